// TIntMsgDlg on Qt: the internal message editor's menu of buttons. The commands live in
// IntMessageEditor; TModifyMessage and the "no more" dialog are looked up at click time.
#pragma once

#include <QDialog>

#include "editor/Intdlg.h"

class QPushButton;

namespace vm {

struct Windows;

class TIntMsgDlg final : public QDialog {
    Q_OBJECT
  public:
    TIntMsgDlg(AppContext& ctx, Windows& windows, QWidget* parent);

    QPushButton* NewMessageBtn = nullptr;
    QPushButton* ModifyMessageBtn = nullptr;
    QPushButton* ViewMessagesBtn = nullptr;
    QPushButton* ExitBtn = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;  // New Message has the focus

  private:
    Windows& windows_;
    IntMessageEditor editor_;
};

}  // namespace vm
