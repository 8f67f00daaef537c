// The shared text box's view.
#include "editor/ChnglocQt.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "database/Locations.h"
#include "editor/AppContext.h"
#include "editor/ReadOnlyQt.h"
#include "editor/SpellHighlighterQt.h"
#include "platform/qt/TextCodecQt.h"

namespace vm {

TChangeLocDlg::TChangeLocDlg(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName("ChangeLocDlg");
    const ChangeLocState designed;
    setWindowTitle(GameToQt(designed.Caption));
    Label1 = new QLabel(GameToQt(designed.Label), this);
    NumberLabel = new QLabel(this);
    NumberLabel->setObjectName("NumberLabel");
    TextBox = new QPlainTextEdit(this);
    TextBox->setObjectName("TextBox");
    TextBox->setTabChangesFocus(true);

    auto* buttons = new QDialogButtonBox(this);
    okBtn_ = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
    buttons->addButton("C&ancel", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TChangeLocDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* labels = new QHBoxLayout;
    labels->addWidget(Label1);
    labels->addWidget(NumberLabel);
    labels->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(labels);
    layout->addWidget(TextBox, 1);
    layout->addWidget(buttons);
    resize(520, 320);
}

DialogResult TChangeLocDlg::Execute(ChangeLocState& state) {
    setWindowTitle(GameToQt(state.Caption));
    Label1->setText(GameToQt(state.Label));
    NumberLabel->setText(GameToQt(state.NumberLabel));
    // Game texts end their lines with CR LF; the edit field works with "\n".
    original_ = state.Text;
    shown_ = GameToQt(state.Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (Spelling) Spelling->Refresh();
    TextBox->setPlainText(shown_);
    SetReadOnlyLook(TextBox, state.ReadOnly);
    state_ = &state;
    const int result = exec();
    state_ = nullptr;
    if (result == QDialog::Accepted) return DialogResult::Ok;  // accept() has stored the text
    // Cancel: the text as typed stays in the box when it can be stored, else the old one.
    if (Unchanged()) return DialogResult::Cancel;
    const GameTextResult typed =
        QtToGame(TextBox->toPlainText().replace(u'\n', QStringLiteral("\r\n")));
    if (typed.ok() && typed.text.size() <= MaxLocationText) state.Text = typed.text;
    return DialogResult::Cancel;
}

bool TChangeLocDlg::Unchanged() const {
    return TextBox->toPlainText() == shown_;
}

void TChangeLocDlg::accept() {
    // An untouched text keeps its bytes as they were: line ends the box cannot show as they
    // are (a lone CR or LF) are not rewritten as CR LF.
    if (Unchanged()) {
        Close(original_);
        return;
    }
    const GameTextResult r =
        QtToGame(TextBox->toPlainText().replace(u'\n', QStringLiteral("\r\n")));
    if (!r.ok()) {
        ctx_.box.Show(UnencodableCharMessage(r), "Error", MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    if (r.text.size() > MaxLocationText) {
        // Counted as stored, each line break taking two characters.
        ctx_.box.Show("The text is " + std::to_string(r.text.size()) +
                          " characters long; at most 32000 are allowed.",
                      "Error", MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    Close(r.text);
}

void TChangeLocDlg::Close(const std::string& text) {
    if (state_) {
        state_->Text = text;
        if (!MayClose(*state_)) {
            TextBox->setFocus();
            return;
        }
    }
    QDialog::accept();
}

void TChangeLocDlg::SetSpelling(std::function<const spell::Dictionary*()> source) {
    delete Spelling;
    Spelling = new TSpellHighlighter(TextBox->document(), std::move(source));
}

void TChangeLocDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A walk shows texts it does not change: the focus goes to OK, which goes on to the next.
    if (TextBox->isReadOnly()) {
        okBtn_->setFocus();
    } else {
        TextBox->setFocus();
    }
}

}  // namespace vm
