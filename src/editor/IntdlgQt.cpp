// TIntMsgDlg on Qt.
#include "editor/IntdlgQt.h"

#include "editor/MdIntMsgQt.h"
#include "editor/MenuQt.h"
#include "editor/NmintmsgQt.h"
#include "editor/UndoQt.h"

namespace vm {

TIntMsgDlg::TIntMsgDlg(AppContext& ctx, Opens opens, QWidget* parent)
    : QDialog(parent), opens_(opens), editor_(ctx) {
    setWindowTitle(QStringLiteral("Internal Messages"));
    AddMenuButtons(this, {{&NewMessageBtn, "&New Message"},
                          {&ModifyMessageBtn, "&Modify Message"},
                          {&ViewMessagesBtn, "&View Messages"},
                          {&ExitBtn, "E&xit"}});

    connect(NewMessageBtn, &QPushButton::clicked, this, [this] {
        editor_.NewMessageBtnClick(*opens_.modifyMessage, *opens_.noMoreIntMsgsDlg);
    });
    connect(ModifyMessageBtn, &QPushButton::clicked, this,
            [this] { editor_.ModifyMessageBtnClick(*opens_.modifyMessage); });
    connect(ViewMessagesBtn, &QPushButton::clicked, this,
            [this] { editor_.ViewMessagesBtnClick(*opens_.modifyMessage); });
    connect(ExitBtn, &QPushButton::clicked, this, &QDialog::accept);
    AddUndoKeys(this, ctx);
}

void TIntMsgDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    NewMessageBtn->setFocus();
}

}  // namespace vm
