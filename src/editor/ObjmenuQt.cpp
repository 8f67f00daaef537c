// The object editor's menu dialog.
#include "editor/ObjmenuQt.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "app/WindowsQt.h"
#include "editor/NewobjQt.h"

namespace vm {

TObjectDlg::TObjectDlg(AppContext& ctx, Windows& windows, QWidget* parent)
    : QDialog(parent), editor_(ctx), windows_(windows) {
    setObjectName("ObjectDlg");
    setWindowTitle("Objects");
    const auto button = [this](const char* caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        return b;
    };
    NewObjBtn = button("&New Object", "NewObjBtn");
    ModifyObjBtn = button("&Modify Object", "ModifyObjBtn");
    DeleteObjBtn = button("&Delete Object", "DeleteObjBtn");
    ViewObjBtn = button("&View Objects", "ViewObjBtn");
    ExitBtn = button("E&xit", "ExitBtn");
    NewObjBtn->setDefault(true);

    connect(NewObjBtn, &QPushButton::clicked, this, [this] { editor_.NewObjBtnClick(Form()); });
    connect(ModifyObjBtn, &QPushButton::clicked, this,
            [this] { editor_.ModifyObjBtnClick(Form()); });
    connect(DeleteObjBtn, &QPushButton::clicked, this, [this] { editor_.DeleteObjBtnClick(); });
    connect(ViewObjBtn, &QPushButton::clicked, this, [this] { editor_.ViewObjBtnClick(Form()); });
    connect(ExitBtn, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    for (QPushButton* b : {NewObjBtn, ModifyObjBtn, DeleteObjBtn, ViewObjBtn, ExitBtn})
        layout->addWidget(b);
    setMinimumWidth(220);
}

NewObjDialog& TObjectDlg::Form() {
    return *windows_.newObjDlg;
}

void TObjectDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    NewObjBtn->setDefault(true);
    NewObjBtn->setFocus();
}

}  // namespace vm
