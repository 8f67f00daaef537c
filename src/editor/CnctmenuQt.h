// TConnectMenu on Qt: the connections editor's menu. It owns the editor's commands and resets
// the exit dialog whenever it is shown.
#pragma once

#include <QDialog>

#include "editor/Cnctmenu.h"

class QPushButton;

namespace vm {

struct AppContext;

class TConnectMenu final : public QDialog {
    Q_OBJECT
  public:
    // The dialogs the connections menu's commands open.
    using Opens = ConnectionsEditor::Dialogs;

    TConnectMenu(AppContext& ctx, Opens opens, QWidget* parent);

    ConnectionsEditor& Editor() { return editor_; }

    QPushButton* ModifyBtn = nullptr;
    QPushButton* ViewBtn = nullptr;
    QPushButton* ExitBtn = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;  // FormShow

  private:
    ConnectionsEditor editor_;
};

}  // namespace vm
