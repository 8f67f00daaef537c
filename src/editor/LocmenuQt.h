// TLocationDlg on Qt: the location editor's menu of buttons. The commands live in
// LocationEditor, which is handed the shared number and text boxes when it is created.
#pragma once

#include <QDialog>

#include "editor/Locmenu.h"

class QPushButton;

namespace vm {

class TLocationDlg final : public QDialog {
    Q_OBJECT
  public:
    // The dialogs the location menu's commands open: the shared number box and text box.
    using Opens = LocationEditor::Dialogs;

    TLocationDlg(AppContext& ctx, Opens opens, QWidget* parent);

    LocationEditor& Editor() { return editor_; }

    QPushButton* NewLocationBtn = nullptr;
    QPushButton* ModifyLocationBtn = nullptr;
    QPushButton* DeleteLocationBtn = nullptr;
    QPushButton* ViewLocationsBtn = nullptr;
    QPushButton* ExitBtn = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;  // New Location has the focus

  private:
    LocationEditor editor_;
};

}  // namespace vm
