// TObjectDlg, the object editor's menu dialog on Qt: five buttons that run the editor's
// commands over the object form (TNewObjDlg) and the shared number box.
#pragma once

#include <QDialog>

#include "editor/Objmenu.h"

class QPushButton;

namespace vm {

struct AppContext;

class TObjectDlg final : public QDialog {
    Q_OBJECT
  public:
    // The dialogs the objects menu's commands open.
    using Opens = ObjectEditor::Dialogs;

    TObjectDlg(AppContext& ctx, Opens opens, QWidget* parent);

    ObjectEditor& Editor() { return editor_; }

    QPushButton* NewObjBtn = nullptr;
    QPushButton* ModifyObjBtn = nullptr;
    QPushButton* DeleteObjBtn = nullptr;
    QPushButton* ViewObjBtn = nullptr;
    QPushButton* ExitBtn = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;  // FormShow

  private:
    ObjectEditor editor_;
};

}  // namespace vm
