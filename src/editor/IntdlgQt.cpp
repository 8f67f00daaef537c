// TIntMsgDlg on Qt.
#include "editor/IntdlgQt.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "app/WindowsQt.h"
#include "editor/MdIntMsgQt.h"
#include "editor/NmintmsgQt.h"

namespace vm {

TIntMsgDlg::TIntMsgDlg(AppContext& ctx, Windows& windows, QWidget* parent)
    : QDialog(parent), windows_(windows), editor_(ctx) {
    setWindowTitle(QStringLiteral("Internal Messages"));
    auto* layout = new QVBoxLayout(this);
    auto add = [&](const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setMinimumWidth(200);  // as wide as the other editors' menus, and the caption fits
        layout->addWidget(b);
        return b;
    };
    NewMessageBtn = add("&New Message");
    ModifyMessageBtn = add("&Modify Message");
    ViewMessagesBtn = add("&View Messages");
    ExitBtn = add("E&xit");
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(NewMessageBtn, &QPushButton::clicked, this, [this] {
        editor_.NewMessageBtnClick(*windows_.modifyMessage, *windows_.noMoreIntMsgsDlg);
    });
    connect(ModifyMessageBtn, &QPushButton::clicked, this,
            [this] { editor_.ModifyMessageBtnClick(*windows_.modifyMessage); });
    connect(ViewMessagesBtn, &QPushButton::clicked, this,
            [this] { editor_.ViewMessagesBtnClick(*windows_.modifyMessage); });
    connect(ExitBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TIntMsgDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    NewMessageBtn->setFocus();
}

}  // namespace vm
