// The vocabulary menu's view.
#include "editor/VocabmnuQt.h"

#include "app/WindowsQt.h"
#include "editor/AppContext.h"
#include "editor/DelwordQt.h"
#include "editor/MenuQt.h"
#include "editor/ObjclashQt.h"
#include "editor/UndoQt.h"
#include "editor/VcbdlgQt.h"
#include "editor/ViewvcbQt.h"

namespace vm {

TVocabDlg::TVocabDlg(AppContext& ctx, Windows& windows, QWidget* parent)
    : QDialog(parent), windows_(windows), editor_(ctx) {
    setObjectName("VocabDlg");
    setWindowTitle("Vocabulary");
    AddNamedButtons(this, {{&NewWordBtn, "&New Word", "NewWordBtn"},
                           {&DelWordBtn, "&Delete Word", "DelWordBtn"},
                           {&ViewVocabBtn, "&View Vocab", "ViewVocabBtn"},
                           {&ExitBtn, "E&xit", "ExitBtn"}});
    connect(NewWordBtn, &QPushButton::clicked, this,
            [this] { editor_.NewWordBtnClick(*windows_.addWordDlg); });
    connect(DelWordBtn, &QPushButton::clicked, this,
            [this] { editor_.DeleteWordBtnClick(*windows_.delWordDlg, *windows_.clashDlg); });
    connect(ViewVocabBtn, &QPushButton::clicked, this,
            [this] { editor_.ViewVocabBtnClick(*windows_.viewVcbDlg); });
    connect(ExitBtn, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(220);
    AddUndoKeys(this, ctx);
}

void TVocabDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    NewWordBtn->setFocus();
}

}  // namespace vm
