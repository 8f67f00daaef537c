// TIntMsgDlg on Qt.
#include "editor/IntdlgQt.h"

#include "app/WindowsQt.h"
#include "editor/MdIntMsgQt.h"
#include "editor/MenuQt.h"
#include "editor/NmintmsgQt.h"
#include "editor/UndoQt.h"

namespace vm {

TIntMsgDlg::TIntMsgDlg(AppContext& ctx, Windows& windows, QWidget* parent)
    : QDialog(parent), windows_(windows), editor_(ctx) {
    setWindowTitle(QStringLiteral("Internal Messages"));
    AddMenuButtons(this, {{&NewMessageBtn, "&New Message"},
                          {&ModifyMessageBtn, "&Modify Message"},
                          {&ViewMessagesBtn, "&View Messages"},
                          {&ExitBtn, "E&xit"}});

    connect(NewMessageBtn, &QPushButton::clicked, this, [this] {
        editor_.NewMessageBtnClick(*windows_.modifyMessage, *windows_.noMoreIntMsgsDlg);
    });
    connect(ModifyMessageBtn, &QPushButton::clicked, this,
            [this] { editor_.ModifyMessageBtnClick(*windows_.modifyMessage); });
    connect(ViewMessagesBtn, &QPushButton::clicked, this,
            [this] { editor_.ViewMessagesBtnClick(*windows_.modifyMessage); });
    connect(ExitBtn, &QPushButton::clicked, this, &QDialog::accept);
    AddUndoKeys(this, ctx);
}

void TIntMsgDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    NewMessageBtn->setFocus();
}

}  // namespace vm
