// The delete-word dialog's view.
#include "editor/DelwordQt.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/AppContext.h"
#include "editor/VcbdlgQt.h"
#include "platform/qt/TextCodecQt.h"

namespace vm {

// Shows the box that asks for the word to delete and hands its text back through DelWordState.
// Execute loads the kept text, runs the dialog and stores what was typed, while accept holds the
// dialog open as long as the text has no 8-bit form. The deletion itself is left to the caller.
TDelWordDlg::TDelWordDlg(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName("DelWordDlg");
    setWindowTitle("Delete A Word");
    WordBox = new QLineEdit(this);
    WordBox->setObjectName("WordBox");
    WordBox->setToolTip("Enter the word you want to delete");
    WordBox->setValidator(new CapitalsValidator(WordBox));

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("OkBtn");
    ok->setDefault(true);
    buttons->addButton("C&ancel", QDialogButtonBox::RejectRole)->setObjectName("CancelBtn");
    // Goes to this class's accept, so the encoding check runs before the dialog can close.
    connect(buttons, &QDialogButtonBox::accepted, this, &TDelWordDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Enter the word you want to remove from the Vocabulary", this));
    layout->addWidget(WordBox);
    layout->addWidget(buttons);
}

DialogResult TDelWordDlg::Execute(DelWordState& state) {
    WordBox->setText(GameToQt(state.Text));
    const int result = exec();
    // Only Cancel can leave a character without an 8-bit form; the kept text is then the last
    // one that could be stored.
    if (const GameTextResult r = QtToGame(WordBox->text()); r.ok()) state.Text = r.text;
    return result == QDialog::Accepted ? DialogResult::Ok : DialogResult::Cancel;
}

// Returning without QDialog::accept leaves exec running, so the author can correct the word. After
// OK, Execute's own conversion therefore succeeds.
void TDelWordDlg::accept() {
    const GameTextResult r = QtToGame(WordBox->text());
    if (!r.ok()) {
        ctx_.box.Show(UnencodableCharMessage(r), "Error", MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    QDialog::accept();
}

// Runs on each showing, so the cursor starts in the word box on later uses too.
void TDelWordDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    WordBox->setFocus();
}

}  // namespace vm
