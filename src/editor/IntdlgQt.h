// TIntMsgDlg on Qt: the internal message editor's menu of buttons. The commands live in
// IntMessageEditor, which is handed the number box, TModifyMessage and the "no more" dialog
// when it is created.
#pragma once

#include <QDialog>

#include "editor/Intdlg.h"

class QPushButton;

namespace vm {

class TIntMsgDlg final : public QDialog {
    Q_OBJECT
  public:
    // The dialogs the internal messages menu's commands open.
    using Opens = IntMessageEditor::Dialogs;

    TIntMsgDlg(AppContext& ctx, Opens opens, QWidget* parent);
    IntMessageEditor& Editor() { return editor_; }

    QPushButton* NewMessageBtn = nullptr;
    QPushButton* ModifyMessageBtn = nullptr;
    QPushButton* ViewMessagesBtn = nullptr;
    QPushButton* ExitBtn = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;  // New Message has the focus

  private:
    IntMessageEditor editor_;
};

}  // namespace vm
