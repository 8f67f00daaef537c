// TMessageDlg on Qt.
#include "editor/MesmenuQt.h"

#include "editor/MenuQt.h"
#include "editor/UndoQt.h"

namespace vm {

// Shows the message commands as a column of buttons and passes each click to the MessageEditor it
// owns. The menu stays open after a command; Exit has its trace lines written and then closes the
// dialog with accept().
TMessageDlg::TMessageDlg(AppContext& ctx, Opens opens, QWidget* parent)
    : QDialog(parent), editor_(ctx, std::move(opens)) {
    setWindowTitle(QStringLiteral("Messages"));
    AddMenuButtons(this, {{&NewMessageBtn, "&New Message"},
                          {&DeleteMessageBtn, "&Delete Message"},
                          {&ModifyMessageBtn, "&Modify Message"},
                          {&ViewMessagesBtn, "&View Messages"},
                          {&ExitBtn, "E&xit"}});
    // The button pointers are null until AddMenuButtons has filled them in, so the default button
    // and the connections have to come after that call.
    NewMessageBtn->setDefault(true);

    connect(NewMessageBtn, &QPushButton::clicked, this, [this] { editor_.NewMessageBtnClick(); });
    connect(DeleteMessageBtn, &QPushButton::clicked, this,
            [this] { editor_.DeleteMessageBtnClick(); });
    connect(ModifyMessageBtn, &QPushButton::clicked, this,
            [this] { editor_.ModifyMessageBtnClick(); });
    connect(ViewMessagesBtn, &QPushButton::clicked, this,
            [this] { editor_.ViewMessagesBtnClick(); });
    connect(ExitBtn, &QPushButton::clicked, this, [this] {
        editor_.ExitBtnClick();
        accept();
    });
    AddUndoKeys(this, ctx);
}

void TMessageDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    NewMessageBtn->setFocus();
}

}  // namespace vm
