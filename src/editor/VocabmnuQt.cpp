// The vocabulary menu's view.
#include "editor/VocabmnuQt.h"

#include "editor/AppContext.h"
#include "editor/MenuQt.h"
#include "editor/UndoQt.h"

namespace vm {

// Builds the vocabulary menu and passes its button clicks to the editor it owns, which does the
// work with the dialogs moved into it here. Exit closes the menu by accepting it.
TVocabDlg::TVocabDlg(AppContext& ctx, Opens opens, QWidget* parent)
    : QDialog(parent), editor_(ctx, std::move(opens)) {
    setObjectName("VocabDlg");
    setWindowTitle("Vocabulary");
    // Fills in the four button pointers, so it must come before the connections that use them.
    AddNamedButtons(this, {{&NewWordBtn, "&New Word", "NewWordBtn"},
                           {&DelWordBtn, "&Delete Word", "DelWordBtn"},
                           {&ViewVocabBtn, "&View Vocab", "ViewVocabBtn"},
                           {&ExitBtn, "E&xit", "ExitBtn"}});
    connect(NewWordBtn, &QPushButton::clicked, this, [this] { editor_.NewWordBtnClick(); });
    connect(DelWordBtn, &QPushButton::clicked, this, [this] { editor_.DeleteWordBtnClick(); });
    connect(ViewVocabBtn, &QPushButton::clicked, this, [this] { editor_.ViewVocabBtnClick(); });
    connect(ExitBtn, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(220);
    AddUndoKeys(this, ctx);
}

void TVocabDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    NewWordBtn->setFocus();
}

}  // namespace vm
