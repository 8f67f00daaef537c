// The object form's view: widgets in the form's tab order, with the limits of each box.
#include "editor/NewobjQt.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "database/Objects.h"
#include "editor/AppContext.h"
#include "editor/Objmenu.h"
#include "editor/ReadOnlyQt.h"
#include "editor/SpellHighlighterQt.h"
#include "platform/qt/TextCodecQt.h"

namespace vm {

namespace {

// The upper bound is only a starting value, since Show raises it for an object whose stored number
// is larger.
QSpinBox* NumberBox(int max, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(0, max);  // five digits at most
    // Text outside the range becomes the nearest bound when it is interpreted, instead of falling
    // back to the previous value.
    box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    return box;
}

// Letters typed into a word box become capitals. A letter whose capital has no 8-bit form
// (or no single-character capital) stays as typed, so nothing turns unstorable.
void ForceCapitals(QLineEdit* edit) {
    // textEdited fires for typing only, not for setText, so the setText below cannot call this
    // again and words filled in by Show keep their case.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        QString upper = text;
        for (QChar& c : upper) {
            const QChar u = c.toUpper();
            if (IsGameChar(u)) c = u;
        }
        // Without a change the text is left alone, because setText would clear the undo history
        // and the selection.
        if (upper == text) return;
        // setText moves the cursor to the end, which would disturb typing in the middle of a word.
        // Capitals replace letters one for one, so the old position still fits: after an "a" typed
        // behind the "L" of "LMP", the cursor stays at 2.
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(cursor);
    });
}

// Game texts end their lines with CR LF; the edit field works with "\n".
QString DescriptionToEdit(const std::string& text) {
    // Read does the reverse, turning each "\n" into CR LF, but only for a description that was
    // edited.
    return GameToQt(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

// Builds the widgets once, each owned through its Qt parent. Their contents come later, from Show
// at the start of each Execute.
TNewObjDlg::TNewObjDlg(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName("NewObjDlg");
    setWindowTitle(GameToQt(NewObjState{}.Caption));

    ObjNumberLabel = new QLabel(this);
    ObjNumberLabel->setObjectName("ObjNumberLabel");
    ShortName = new QLineEdit(this);
    ShortName->setObjectName("ShortName");
    ShortName->setMaxLength(static_cast<int>(MaxShortName));
    Weight = NumberBox(MaxObjectWeight, this);
    Weight->setObjectName("Weight");
    Value = NumberBox(MaxObjectValue, this);
    Value->setObjectName("Value");
    PresentString = new QLineEdit(this);
    PresentString->setObjectName("PresentString");
    PresentString->setMaxLength(static_cast<int>(MaxPresentString));
    StartLocation = NumberBox(MaxObjectStartLocation, this);
    StartLocation->setObjectName("StartLocation");
    Noun = new QLineEdit(this);
    Noun->setObjectName("Noun");
    ForceCapitals(Noun);
    Adjective = new QLineEdit(this);
    Adjective->setObjectName("Adjective");
    ForceCapitals(Adjective);

    Properties = new QGroupBox("Properties", this);
    Container = new QCheckBox("&Container", Properties);
    Container->setObjectName("Container");
    Wearable = new QCheckBox("Wea&rable", Properties);
    Wearable->setObjectName("Wearable");
    Invisible = new QCheckBox("&Invisible", Properties);
    Invisible->setObjectName("Invisible");
    auto* props = new QHBoxLayout(Properties);
    props->addWidget(Container);
    props->addWidget(Wearable);
    props->addWidget(Invisible);

    Description = new QPlainTextEdit(this);
    Description->setObjectName("Description");
    Description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab would otherwise be typed into the text, and the keyboard could not move on from here to
    // OK.
    Description->setTabChangesFocus(true);

    auto* buttons = new QDialogButtonBox(this);
    OkBtn = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
    OkBtn->setObjectName("OkBtn");
    CancelBtn = buttons->addButton("C&ancel", QDialogButtonBox::RejectRole);
    CancelBtn->setObjectName("CancelBtn");
    // OK goes through this class's accept, which can refuse to close. Cancel closes at once, and
    // Execute reads the form afterwards.
    connect(buttons, &QDialogButtonBox::accepted, this, &TNewObjDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* number = new QHBoxLayout;
    number->addWidget(new QLabel("Object Number:", this));
    number->addWidget(ObjNumberLabel);
    number->addStretch(1);
    auto* fields = new QFormLayout;
    // The buddy makes the letter marked with & in the caption move the focus to the field, so
    // Alt+W reaches Weight. The letters have to stay distinct across the rows, the check boxes and
    // the buttons.
    const auto row = [&](const char* caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        fields->addRow(label, field);
    };
    row("Short Na&me", ShortName);
    row("&Weight", Weight);
    row("&Value", Value);
    row("Object &Present String", PresentString);
    row("Starting &Location", StartLocation);
    row("&Noun", Noun);
    row("Ad&jective", Adjective);
    fields->addRow(Properties);
    row("&Description", Description);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(number);
    layout->addLayout(fields, 1);
    layout->addWidget(buttons);
    resize(520, 560);

    // Set explicitly because the button box arranges its buttons by platform style and the widgets
    // were not all created in this order. A new field needs a place in this list as well as a row
    // above.
    QWidget* const order[] = {ShortName,   Weight,    Value,     PresentString, StartLocation,
                              Noun,        Adjective, Container, Wearable,      Invisible,
                              Description, OkBtn,     CancelBtn};
    // Starts at 1 because each step links a widget to the one before it: 13 widgets make 12 links.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// Overwrites every field and both kinds of lock, so nothing is left over from the object shown
// before.
void TNewObjDlg::Show(const NewObjState& s) {
    setWindowTitle(GameToQt(s.Caption));
    ObjNumberLabel->setText(QString::number(s.Number));
    ShortName->setText(GameToQt(s.ShortName));
    // A number loaded from a file may lie above its box's range: it is shown and kept as it
    // is rather than clipped, and the box offers its own range again for the next object.
    const auto setNumber = [](QSpinBox* box, int limit, uint16_t value) {
        // The maximum has to be set before the value, because setValue clips to the current range.
        // If the limit were 1000, a stored 1200 would raise the maximum to 1200, and a following
        // 50 would bring it back to 1000.
        box->setMaximum(std::max(limit, int{value}));
        box->setValue(value);
    };
    setNumber(Weight, MaxObjectWeight, s.Weight);
    setNumber(Value, MaxObjectValue, s.Value);
    PresentString->setText(GameToQt(s.PresentString));
    setNumber(StartLocation, MaxObjectStartLocation, s.StartLocation);
    Noun->setText(GameToQt(s.Noun));
    Adjective->setText(GameToQt(s.Adjective));
    Container->setChecked(s.Container);
    Wearable->setChecked(s.Wearable);
    Invisible->setChecked(s.Invisible);
    // The spelling helpers are null until SetSpelling has been called, and the form works without
    // them.
    if (Spelling) Spelling->Refresh();
    for (TLineSpelling* line : {ShortNameSpelling, PresentSpelling})
        if (line) line->Refresh();
    Description->setPlainText(DescriptionToEdit(s.Description));
    // Taken back from the widget rather than from the state, since the edit field may hold the
    // text in a slightly different form. Read compares widget text with widget text, so only a
    // real edit counts as a change.
    shownDescription_ = Description->toPlainText();

    // The two flags are independent: one makes texts and numbers read-only, the other disables the
    // word boxes and check boxes. showEvent relies on the read-only state of ShortName set here.
    for (QLineEdit* edit : {ShortName, PresentString}) SetReadOnlyLook(edit, s.FieldsReadOnly);
    for (QSpinBox* box : {Weight, Value, StartLocation}) SetReadOnlyLook(box, s.FieldsReadOnly);
    SetReadOnlyLook(Description, s.FieldsReadOnly);
    // The list type is spelled out because line edits and check boxes have no common type that
    // could be deduced.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Noun, Adjective, Container, Wearable, Invisible})
        w->setEnabled(!s.ChoicesDisabled);
}

// Used by accept and, after Cancel, by Execute. Checks run in a fixed order, texts, description
// length, then numbers, and the first failure is the one reported.
bool TNewObjDlg::Read(NewObjState& s, std::string& why) const {
    struct Text {
        const char* field;
        QString typed;
        std::string* into;
        NewObjState::Field id;
    };
    // Work goes into a copy that replaces `s` only at the end. Starting from `s` also carries over
    // what the widgets do not edit, such as the object number and an untouched description.
    NewObjState read = s;
    // An untouched description keeps its bytes exactly (line breaks included).
    const bool descriptionEdited = Description->toPlainText() != shownDescription_;
    // Each entry points into `read`, so `read` must stay in place until the loop below has
    // finished.
    std::vector<Text> texts = {
        {"Short Name", ShortName->text(), &read.ShortName, NewObjState::Field::ShortName},
        {"Object Present String", PresentString->text(), &read.PresentString,
         NewObjState::Field::PresentString},
        {"Noun", Noun->text(), &read.Noun, NewObjState::Field::Noun},
        {"Adjective", Adjective->text(), &read.Adjective, NewObjState::Field::Adjective}};
    if (descriptionEdited)
        texts.push_back({"Description",
                         Description->toPlainText().replace(u'\n', QStringLiteral("\r\n")),
                         &read.Description, NewObjState::Field::Description});
    for (const Text& t : texts) {
        const GameTextResult r = QtToGame(t.typed);
        if (!r.ok()) {
            why = std::string(t.field) + ": " + UnencodableCharMessage(r);
            s.focus = t.id;
            return false;
        }
        *t.into = r.text;
    }
    // An untouched description is measured too. A line break counts as CR LF, so 31,999 letters
    // and one break make 32,001 characters and are refused.
    if (read.Description.size() > MaxDescription) {
        // Counted as stored, each line break taking two characters.
        why = "The description is " + std::to_string(read.Description.size()) +
              " characters long; at most 32000 are allowed.";
        s.focus = NewObjState::Field::Description;
        return false;
    }
    // An empty or half-typed number is refused rather than put back to what it was.
    const struct {
        QSpinBox* box;
        const char* field;
        NewObjState::Field id;
    } numbers[] = {{Weight, "Weight", NewObjState::Field::Weight},
                   {Value, "Value", NewObjState::Field::Value},
                   {StartLocation, "Starting Location", NewObjState::Field::StartLocation}};
    for (const auto& n : numbers) {
        // Has to come before interpretText, which would correct an empty box to some number and
        // hide the mistake.
        if (n.box->hasAcceptableInput()) continue;
        // The box's own maximum is quoted, as Show may have raised it above the usual limit.
        why = std::string(n.field) + ": enter a whole number from 0 to " +
              std::to_string(n.box->maximum()) + ".";
        s.focus = n.id;
        return false;
    }
    // Makes value() agree with the text as it stands, even if the box still has the focus.
    for (const auto& n : numbers) n.box->interpretText();
    read.Weight = static_cast<uint16_t>(Weight->value());
    read.Value = static_cast<uint16_t>(Value->value());
    read.StartLocation = static_cast<uint16_t>(StartLocation->value());
    read.Container = Container->isChecked();
    read.Wearable = Wearable->isChecked();
    read.Invisible = Invisible->isChecked();
    s = std::move(read);
    return true;
}

// Turns the field that a failed check names into the widget that gets the focus. Without a default
// case, the compiler can warn when a new Field value is not handled.
QWidget* TNewObjDlg::FieldWidget(NewObjState::Field field) const {
    switch (field) {
        case NewObjState::Field::ShortName:
            return ShortName;
        case NewObjState::Field::Weight:
            return Weight;
        case NewObjState::Field::Value:
            return Value;
        case NewObjState::Field::PresentString:
            return PresentString;
        case NewObjState::Field::StartLocation:
            return StartLocation;
        case NewObjState::Field::Noun:
            return Noun;
        case NewObjState::Field::Adjective:
            return Adjective;
        case NewObjState::Field::Description:
            return Description;
    }
    return ShortName;
}

// May be called again to change the source: the old helpers go first, so that no field has two at
// work. `source` is copied twice and moved only into the last helper, because a moved-from
// function can no longer be relied on.
void TNewObjDlg::SetSpelling(std::function<const spell::Dictionary*()> source) {
    delete Spelling;
    delete ShortNameSpelling;
    delete PresentSpelling;
    ShortNameSpelling = new TLineSpelling(ShortName, source);
    PresentSpelling = new TLineSpelling(PresentString, source);
    Spelling = new TSpellHighlighter(Description->document(), std::move(source));
}

// accept writes through state_ while exec runs, so on OK the caller's state is already up to date.
// The pointer is cleared afterwards because the state belongs to the caller and may not outlive
// this call.
DialogResult TNewObjDlg::Execute(NewObjState& state) {
    Show(state);
    state_ = &state;
    const int result = exec();
    state_ = nullptr;
    if (result == QDialog::Accepted) return DialogResult::Ok;  // accept() has read the form
    // Cancel: what was typed stays in the form when it can be stored.
    std::string ignored;
    // Read sets the focus even when it fails, so it gets a copy. If the form cannot be read,
    // `state` stays exactly as it was.
    NewObjState typed = state;
    if (Read(typed, ignored)) state = std::move(typed);
    return DialogResult::Cancel;
}

// Closes the dialog only after Read and then MayClose agree. Returning early keeps exec running
// with the form as typed.
void TNewObjDlg::accept() {
    if (state_) {
        std::string why;
        NewObjState typed = *state_;
        if (!Read(typed, why)) {
            ctx_.box.Show(why, "Error", MsgIcon::Warning, MsgButtons::Ok);
            FieldWidget(typed.focus)->setFocus();
            return;
        }
        *state_ = std::move(typed);
        // MayClose judges the values just read, so they are stored first. After a refusal the
        // state therefore already holds them, and its focus member selects the field to return to.
        if (!MayClose(*state_)) {
            FieldWidget(state_->focus)->setFocus();
            return;
        }
    }
    QDialog::accept();
}

// Execute calls Show before exec, so the read-only state tested here already belongs to the object
// about to appear.
void TNewObjDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // View Objects edits nothing: the focus goes to OK, not into a field that cannot change.
    if (ShortName->isReadOnly()) {
        OkBtn->setFocus();
    } else {
        ShortName->setFocus();
    }
}

}  // namespace vm
