// TMessageDlg on Qt: the message editor's menu of buttons. The commands live in
// MessageEditor; the "no more messages" dialog is looked up at click time.
#pragma once

#include <QDialog>

#include "editor/Later.h"
#include "editor/Mesmenu.h"

class QPushButton;

namespace vm {

class TNoMoreMessagesDlg;

class TMessageDlg final : public QDialog {
    Q_OBJECT
  public:
    // The dialog the messages menu opens.
    struct Opens {
        Later<TNoMoreMessagesDlg> noMoreMessagesDlg;
    };

    TMessageDlg(AppContext& ctx, Opens opens, QWidget* parent);

    QPushButton* NewMessageBtn = nullptr;
    QPushButton* DeleteMessageBtn = nullptr;
    QPushButton* ModifyMessageBtn = nullptr;
    QPushButton* ViewMessagesBtn = nullptr;
    QPushButton* ExitBtn = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;  // New Message has the focus

  private:
    Opens opens_;
    MessageEditor editor_;
};

}  // namespace vm
