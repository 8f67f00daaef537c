// TObjectDlg, the object editor's menu dialog on Qt: five buttons that run the editor's
// commands over the object form (TNewObjDlg) and the shared number box.
#pragma once

#include <QDialog>

#include "editor/Objmenu.h"

class QPushButton;

namespace vm {

struct AppContext;
struct Windows;

class TObjectDlg final : public QDialog {
    Q_OBJECT
  public:
    TObjectDlg(AppContext& ctx, Windows& windows, QWidget* parent);

    ObjectEditor& Editor() { return editor_; }

    QPushButton* NewObjBtn = nullptr;
    QPushButton* ModifyObjBtn = nullptr;
    QPushButton* DeleteObjBtn = nullptr;
    QPushButton* ViewObjBtn = nullptr;
    QPushButton* ExitBtn = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;  // FormShow

  private:
    NewObjDialog& Form();

    ObjectEditor editor_;
    Windows& windows_;
};

}  // namespace vm
