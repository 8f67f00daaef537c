// The vocabulary menu's view.
#include "editor/VocabmnuQt.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "app/WindowsQt.h"
#include "editor/AppContext.h"
#include "editor/DelwordQt.h"
#include "editor/ObjclashQt.h"
#include "editor/VcbdlgQt.h"
#include "editor/ViewvcbQt.h"

namespace vm {

TVocabDlg::TVocabDlg(AppContext& ctx, Windows& windows, QWidget* parent)
    : QDialog(parent), windows_(windows), editor_(ctx) {
    setObjectName("VocabDlg");
    setWindowTitle("Vocabulary");
    auto button = [this](const char* caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        return b;
    };
    // Created in tab order.
    NewWordBtn = button("&New Word", "NewWordBtn");
    DelWordBtn = button("&Delete Word", "DelWordBtn");
    ViewVocabBtn = button("&View Vocab", "ViewVocabBtn");
    ExitBtn = button("E&xit", "ExitBtn");
    connect(NewWordBtn, &QPushButton::clicked, this,
            [this] { editor_.NewWordBtnClick(*windows_.addWordDlg); });
    connect(DelWordBtn, &QPushButton::clicked, this,
            [this] { editor_.DeleteWordBtnClick(*windows_.delWordDlg, *windows_.clashDlg); });
    connect(ViewVocabBtn, &QPushButton::clicked, this,
            [this] { editor_.ViewVocabBtnClick(*windows_.viewVcbDlg); });
    connect(ExitBtn, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    for (QPushButton* b : {NewWordBtn, DelWordBtn, ViewVocabBtn, ExitBtn}) layout->addWidget(b);
    setMinimumWidth(220);
}

void TVocabDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    NewWordBtn->setFocus();
}

}  // namespace vm
