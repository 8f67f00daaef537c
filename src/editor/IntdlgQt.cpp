// TIntMsgDlg on Qt.
#include "editor/IntdlgQt.h"

#include "editor/MenuQt.h"
#include "editor/UndoQt.h"

namespace vm {

// Shows a menu of four buttons that AddMenuButtons creates; three run commands of the editor
// object this dialog owns, and Exit closes it with accept. The button pointers start as null, so
// AddMenuButtons must fill them before the connects.
TIntMsgDlg::TIntMsgDlg(AppContext& ctx, Opens opens, QWidget* parent)
    : QDialog(parent), editor_(ctx, std::move(opens)) {
    setWindowTitle(QStringLiteral("Internal Messages"));
    AddMenuButtons(this, {{&NewMessageBtn, "&New Message"},
                          {&ModifyMessageBtn, "&Modify Message"},
                          {&ViewMessagesBtn, "&View Messages"},
                          {&ExitBtn, "E&xit"}});

    connect(NewMessageBtn, &QPushButton::clicked, this, [this] { editor_.NewMessageBtnClick(); });
    connect(ModifyMessageBtn, &QPushButton::clicked, this,
            [this] { editor_.ModifyMessageBtnClick(); });
    connect(ViewMessagesBtn, &QPushButton::clicked, this,
            [this] { editor_.ViewMessagesBtnClick(); });
    connect(ExitBtn, &QPushButton::clicked, this, &QDialog::accept);
    AddUndoKeys(this, ctx);
}

// Runs on each show, so a reopened menu starts at New Message again.
void TIntMsgDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    NewMessageBtn->setFocus();
}

}  // namespace vm
