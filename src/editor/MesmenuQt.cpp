// TMessageDlg on Qt.
#include "editor/MesmenuQt.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "app/WindowsQt.h"
#include "editor/NomesgsQt.h"

namespace vm {

TMessageDlg::TMessageDlg(AppContext& ctx, Windows& windows, QWidget* parent)
    : QDialog(parent), windows_(windows), editor_(ctx) {
    setWindowTitle(QStringLiteral("Messages"));
    auto* layout = new QVBoxLayout(this);
    auto add = [&](const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setMinimumWidth(200);  // as wide as the other editors' menus, and the caption fits
        layout->addWidget(b);
        return b;
    };
    NewMessageBtn = add("&New Message");
    DeleteMessageBtn = add("&Delete Message");
    ModifyMessageBtn = add("&Modify Message");
    ViewMessagesBtn = add("&View Messages");
    ExitBtn = add("E&xit");
    NewMessageBtn->setDefault(true);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(NewMessageBtn, &QPushButton::clicked, this,
            [this] { editor_.NewMessageBtnClick(*windows_.noMoreMessagesDlg); });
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
}

void TMessageDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    NewMessageBtn->setFocus();
}

}  // namespace vm
