// TLocationDlg on Qt: the location editor's menu of buttons. The commands live in
// LocationEditor; the shared number and text boxes are reached through the context.
#pragma once

#include <QDialog>

#include "editor/Locmenu.h"

class QPushButton;

namespace vm {

class TLocationDlg final : public QDialog {
    Q_OBJECT
  public:
    TLocationDlg(AppContext& ctx, QWidget* parent);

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
