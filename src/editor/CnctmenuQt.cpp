// The connections menu's view.
#include "editor/CnctmenuQt.h"

#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/WindowsQt.h"
#include "editor/AppContext.h"
#include "editor/ChngcnctQt.h"

namespace vm {

TConnectMenu::TConnectMenu(AppContext& ctx, Windows& windows, QWidget* parent)
    : QDialog(parent), windows_(windows), editor_(ctx) {
    setObjectName("ConnectMenu");
    setWindowTitle("Connections");
    auto button = [this](const char* caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        return b;
    };
    ModifyBtn = button("&Modify Connections", "ModifyBtn");
    ViewBtn = button("&View Connections", "ViewBtn");
    ExitBtn = button("E&xit", "ExitBtn");
    connect(ModifyBtn, &QPushButton::clicked, this,
            [this] { editor_.ModifyBtnClick(*windows_.chngCnctDlg); });
    connect(ViewBtn, &QPushButton::clicked, this,
            [this] { editor_.ViewBtnClick(*windows_.chngCnctDlg); });
    connect(ExitBtn, &QPushButton::clicked, this, [this] {
        editor_.ExitBtnClick();
        accept();
    });

    auto* layout = new QVBoxLayout(this);
    for (QPushButton* b : {ModifyBtn, ViewBtn, ExitBtn}) layout->addWidget(b);
    setMinimumWidth(240);
}

void TConnectMenu::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous()) editor_.FormShow();  // not when the desktop merely restores it
    ModifyBtn->setFocus();
}

}  // namespace vm
