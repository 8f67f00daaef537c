// TIntMsgDlg on Qt: the internal message editor's menu of buttons. The commands live in
// IntMessageEditor; TModifyMessage and the "no more" dialog are looked up at click time.
#pragma once

#include <QDialog>

#include "editor/Intdlg.h"
#include "editor/Later.h"

class QPushButton;

namespace vm {

class TModifyMessage;
class TNoMoreIntMsgsDlg;

class TIntMsgDlg final : public QDialog {
    Q_OBJECT
  public:
    // The dialogs the internal messages menu opens.
    struct Opens {
        Later<TModifyMessage> modifyMessage;
        Later<TNoMoreIntMsgsDlg> noMoreIntMsgsDlg;
    };

    TIntMsgDlg(AppContext& ctx, Opens opens, QWidget* parent);

    QPushButton* NewMessageBtn = nullptr;
    QPushButton* ModifyMessageBtn = nullptr;
    QPushButton* ViewMessagesBtn = nullptr;
    QPushButton* ExitBtn = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;  // New Message has the focus

  private:
    Opens opens_;
    IntMessageEditor editor_;
};

}  // namespace vm
