// The new-word dialog's view. The Value box is a digits-only line so that it can be left empty
// (the command empties it after each use); the command refuses a value outside 1..65,500
// rather than the box changing it behind the author's back.
#include "editor/VcbdlgQt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "database/Types.h"
#include "editor/AppContext.h"
#include "platform/qt/TextCodecQt.h"

namespace vm {

// Shows the new-word dialog, turns typed letters into capitals and carries the fields between the
// widgets and an AddWordState. Execute fills the boxes, lends the state to accept through state_
// while the dialog runs, and reads the boxes back at the end. Pressing OK leads to accept, which
// first checks that the text can be stored, then asks MayClose, and closes the dialog if neither
// objects.
QString CapitalsValidator::Capitals(const QString& text) {
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        // Upper-casing can lengthen a text: "ß" becomes "SS", two characters, so it stays as
        // typed. The result therefore keeps the length of the input.
        const QString up = QString(out[i]).toUpper();
        if (up.size() == 1 && IsGameChar(up[0])) out[i] = up[0];
    }
    return out;
}

QValidator::State CapitalsValidator::validate(QString& input, int&) const {
    input = Capitals(input);
    // The text is rewritten rather than refused. Since its length is unchanged, the cursor
    // position needs no adjustment.
    return Acceptable;
}

namespace {

QGroupBox* Framed(const char* caption, const char* hint, QWidget* inner, QWidget* parent) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setToolTip(hint);
    auto* layout = new QVBoxLayout(frame);
    // The layout makes the frame the parent of the inner widget, which was created as a child of
    // the dialog.
    layout->addWidget(inner);
    return frame;
}

}  // namespace

TAddWordDlg::TAddWordDlg(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName("AddWordDlg");
    setWindowTitle("Add a new word");

    WordBox = new QLineEdit(this);
    WordBox->setObjectName("WordBox");
    WordBox->setToolTip("The word you wish to enter into the vocabulary");
    WordBox->setValidator(new CapitalsValidator(WordBox));

    TypeBox = new QComboBox(this);
    TypeBox->setObjectName("TypeBox");
    TypeBox->setEditable(true);
    // Without NoInsert, pressing Enter on a typed type would add it to the list of seven.
    TypeBox->setInsertPolicy(QComboBox::NoInsert);
    TypeBox->addItems(
        {"Verb", "Noun", "Adverb", "Adjective", "Preposition", "Conjunction", "Other"});
    TypeBox->setToolTip("The wordtype.");

    ValueBox = new QLineEdit(this);
    ValueBox->setObjectName("ValueBox");
    // Five digits still admit 0 and 99999; the range is checked when the dialog is accepted.
    ValueBox->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]{0,5}"), ValueBox));
    ValueBox->setToolTip("The value you wish to assign to the word.");

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("OkBtn");
    ok->setDefault(true);
    buttons->addButton("C&ancel", QDialogButtonBox::RejectRole)->setObjectName("CancelBtn");
    connect(buttons, &QDialogButtonBox::accepted, this, &TAddWordDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Type in the details for the new word", this));
    layout->addWidget(Framed("Word", "The word you wish to add to the vocabulary", WordBox, this));
    layout->addWidget(
        Framed("Type", "The type of word.  Click the button for a list.", TypeBox, this));
    layout->addWidget(Framed("Value", "The value you wish to assign to the word.", ValueBox, this));
    layout->addWidget(buttons);
    setMinimumWidth(300);
}

DialogResult TAddWordDlg::Execute(AddWordState& state) {
    WordBox->setText(GameToQt(state.Word));
    TypeBox->setCurrentText(GameToQt(state.Type));
    ValueBox->setText(GameToQt(state.Value));
    state_ = &state;
    const int result = exec();
    state_ = nullptr;
    // Runs after Cancel as well, so the caller's state then holds what was typed, not what it held
    // before.
    Read(state);
    return result == QDialog::Accepted ? DialogResult::Ok : DialogResult::Cancel;
}

void TAddWordDlg::Read(AddWordState& state) const {
    state.Word = QtToGame(WordBox->text()).text;
    state.Type = QtToGame(TypeBox->currentText()).text;
    state.Value = QtToGame(ValueBox->text()).text;
}

void TAddWordDlg::accept() {
    // A character with no 8-bit form is named, and the dialog stays open for the author.
    for (const QString& text : {WordBox->text(), TypeBox->currentText()}) {
        const GameTextResult r = QtToGame(text);
        if (!r.ok()) {
            ctx_.box.Show(UnencodableCharMessage(r), "Error", MsgIcon::Warning, MsgButtons::Ok);
            return;
        }
    }
    if (state_) {
        // The check judges the state, not the widgets, so the current text must be copied into it
        // first.
        Read(*state_);
        if (!MayClose(*state_)) {
            // Word is the fallback; a refusal that names another field in focus moves the cursor
            // there.
            QWidget* field = WordBox;
            if (state_->focus == AddWordState::Field::Type) field = TypeBox;
            if (state_->focus == AddWordState::Field::Value) field = ValueBox;
            field->setFocus();
            return;
        }
    }
    QDialog::accept();
}

void TAddWordDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Set on showing, so that a dialog used again starts at Word and not where the last use ended.
    WordBox->setFocus();
}

}  // namespace vm
