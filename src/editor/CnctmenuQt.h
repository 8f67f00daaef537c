// TConnectMenu on Qt: the connections editor's menu. It owns the editor's commands and resets
// the exit dialog whenever it is shown.
#pragma once

#include <QDialog>

#include "editor/Cnctmenu.h"

class QPushButton;

namespace vm {

struct AppContext;
struct Windows;

class TConnectMenu final : public QDialog {
    Q_OBJECT
  public:
    TConnectMenu(AppContext& ctx, Windows& windows, QWidget* parent);

    ConnectionsEditor& Editor() { return editor_; }

    QPushButton* ModifyBtn = nullptr;
    QPushButton* ViewBtn = nullptr;
    QPushButton* ExitBtn = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;  // FormShow

  private:
    Windows& windows_;
    ConnectionsEditor editor_;
};

}  // namespace vm
