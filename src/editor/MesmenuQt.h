// TMessageDlg on Qt: the message editor's menu of buttons. The commands live in
// MessageEditor, which is handed the shared boxes and "no more messages" when it is created.
#pragma once

#include <QDialog>

#include "editor/Mesmenu.h"

class QPushButton;

namespace vm {

class TMessageDlg final : public QDialog {
    Q_OBJECT
  public:
    // The dialogs the messages menu's commands open.
    using Opens = MessageEditor::Dialogs;

    TMessageDlg(AppContext& ctx, Opens opens, QWidget* parent);
    MessageEditor& Editor() { return editor_; }

    QPushButton* NewMessageBtn = nullptr;
    QPushButton* DeleteMessageBtn = nullptr;
    QPushButton* ModifyMessageBtn = nullptr;
    QPushButton* ViewMessagesBtn = nullptr;
    QPushButton* ExitBtn = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;  // New Message has the focus

  private:
    MessageEditor editor_;
};

}  // namespace vm
