// The vocabulary menu's view.
#include "editor/VocabmnuQt.h"

#include "editor/AppContext.h"
#include "editor/DelwordQt.h"
#include "editor/MenuQt.h"
#include "editor/ObjclashQt.h"
#include "editor/UndoQt.h"
#include "editor/VcbdlgQt.h"
#include "editor/ViewvcbQt.h"

namespace vm {

TVocabDlg::TVocabDlg(AppContext& ctx, Opens opens, QWidget* parent)
    : QDialog(parent), opens_(opens), editor_(ctx) {
    setObjectName("VocabDlg");
    setWindowTitle("Vocabulary");
    AddNamedButtons(this, {{&NewWordBtn, "&New Word", "NewWordBtn"},
                           {&DelWordBtn, "&Delete Word", "DelWordBtn"},
                           {&ViewVocabBtn, "&View Vocab", "ViewVocabBtn"},
                           {&ExitBtn, "E&xit", "ExitBtn"}});
    connect(NewWordBtn, &QPushButton::clicked, this,
            [this] { editor_.NewWordBtnClick(*opens_.addWordDlg); });
    connect(DelWordBtn, &QPushButton::clicked, this,
            [this] { editor_.DeleteWordBtnClick(*opens_.delWordDlg, *opens_.clashDlg); });
    connect(ViewVocabBtn, &QPushButton::clicked, this,
            [this] { editor_.ViewVocabBtnClick(*opens_.viewVcbDlg); });
    connect(ExitBtn, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(220);
    AddUndoKeys(this, ctx);
}

void TVocabDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    NewWordBtn->setFocus();
}

}  // namespace vm
