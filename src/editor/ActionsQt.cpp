/*
 * Shows the action table editor and its small dialogs as Qt windows, and leaves changes to the
 * game to ActionTableEditor. TActDlg sends its command buttons and F9 through Run, which calls one
 * editor command and then copies the editor's two label texts to the screen. The small dialogs
 * share a pattern: Execute fills the widgets from the caller's state, keeps a pointer to it in
 * state_ while exec runs, and clears the pointer before it returns. Handlers that need the state
 * therefore test state_ first. In the two entry dialogs OK stores the text and closes only if
 * MayClose agrees.
 */
#include "editor/ActionsQt.h"

#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

#include "editor/GuideQt.h"
#include "editor/ReadOnlyQt.h"
#include "editor/UndoQt.h"
#include "language/EntryCompiler.h"
#include "platform/qt/TextCodecQt.h"

namespace vm {

namespace {

QFrame* Rule(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QFont FixedPitch() {
    QFont font("Courier New");
    // Where Courier New is missing, the hint makes Qt look for another monospaced font, so that
    // the listings' columns still line up.
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

// Four large buttons in two columns, filled in reading order.
QGridLayout* ButtonSquare(QWidget* parent,
                          std::initializer_list<std::pair<QPushButton**, const char*>> buttons) {
    auto* grid = new QGridLayout;
    int i = 0;
    for (auto [slot, caption] : buttons) {
        auto* button = new QPushButton(caption, parent);
        button->setMinimumSize(150, 44);
        // Integer division gives the row and the remainder the column: the third button has i = 2
        // and goes to row 1, column 0.
        grid->addWidget(button, i / 2, i % 2);
        *slot = button;
        ++i;
    }
    return grid;
}

// The OK and Cancel row of the small dialogs; Cancel rejects, OK is for the caller to connect.
QPushButton* AddOkCancelRow(QDialog* dialog, QVBoxLayout* layout) {
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("&OK", dialog);
    auto* cancel = new QPushButton("C&ancel", dialog);
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return ok;
}

// The read-only fixed-pitch listings of the match and view dialogs.
QPlainTextEdit* ListingMemo(QWidget* parent, int width, int height) {
    auto* memo = new QPlainTextEdit(parent);
    SetReadOnlyLook(memo, true);
    memo->setFont(FixedPitch());
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setMinimumSize(width, height);
    return memo;
}

QString Lines(const std::vector<std::string>& lines) {
    // Joined this way, each string becomes one text block as long as it holds no newline itself.
    // TViewInfoDlg relies on that when it uses a block number as an index into the caller's lines.
    QStringList out;
    for (const auto& line : lines) out << GameToQt(line);
    return out.join('\n');
}

// Reads a line edit as the game's characters; a character without an 8-bit form is refused
// with a message naming it and the edit keeps the focus.
bool ReadGameText(AppContext& ctx, QLineEdit* edit, std::string& out) {
    // The out parameter is written on success alone, so after a refusal the caller's state still
    // has its former text.
    const GameTextResult result = QtToGame(edit->text());
    if (!result.ok()) {
        ctx.box.Show(UnencodableCharMessage(result), "Error", MsgIcon::Warning, MsgButtons::Ok);
        edit->setFocus();
        return false;
    }
    out = result.text;
    return true;
}

}  // namespace

void ForceUpperCase(QLineEdit* edit) {
    // The textEdited signal comes from the user's typing and pasting but not from setText, so the
    // replacement below does not call this slot again, and a text set by a dialog's Execute is not
    // folded.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text) return;
        // Calling setText puts the cursor at the end. When a P is typed after the O of OEN the
        // cursor stands at 2, and restoring it keeps the next letter from landing after the N.
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(cursor);
    });
}

TActDlg::TActDlg(AppContext& ctx, Opens opens, QWidget* parent)
    : QDialog(parent), ctx_(ctx), editor_(ctx, std::move(opens)) {
    setWindowTitle("Actions");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);

    layout->addLayout(ButtonSquare(this, {{&NewTable, "&New Table"},
                                          {&DelTable, "D&elete Table"},
                                          {&SelTable, "&Select Table"},
                                          {&ViewTable, "View Table &Info"}}));
    layout->addWidget(Rule(this));
    layout->addLayout(ButtonSquare(this, {{&AddEntry, "&Add Entry"},
                                          {&DelEntry, "&Delete Entry"},
                                          {&ModEntry, "&Modify Entry"},
                                          {&ViewEntries, "&View Entries"}}));
    layout->addWidget(Rule(this));

    auto* bottom = new QHBoxLayout;
    auto* labels = new QVBoxLayout;
    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    label2_ = new QLabel(this);
    label2_->setObjectName("Label2");
    labels->addWidget(label1_);
    labels->addWidget(label2_);
    bottom->addLayout(labels, 1);
    ExitBtn = new QPushButton("E&xit", this);
    bottom->addWidget(ExitBtn, 0, Qt::AlignRight | Qt::AlignVCenter);
    layout->addLayout(bottom);
    // The layout holds the window at its preferred size, so it follows the length of the label
    // texts and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ShowLabels();

    connect(NewTable, &QPushButton::clicked, this,
            [this] { Run(&ActionTableEditor::NewTableClick); });
    connect(SelTable, &QPushButton::clicked, this,
            [this] { Run(&ActionTableEditor::SelTableClick); });
    connect(DelTable, &QPushButton::clicked, this,
            [this] { Run(&ActionTableEditor::DelTableClick); });
    connect(ViewTable, &QPushButton::clicked, this,
            [this] { Run(&ActionTableEditor::ViewTableClick); });
    connect(AddEntry, &QPushButton::clicked, this,
            [this] { Run(&ActionTableEditor::AddEntryClick); });
    connect(ModEntry, &QPushButton::clicked, this,
            [this] { Run(&ActionTableEditor::ModEntryClick); });
    connect(DelEntry, &QPushButton::clicked, this,
            [this] { Run(&ActionTableEditor::DelEntryClick); });
    connect(ViewEntries, &QPushButton::clicked, this,
            [this] { Run(&ActionTableEditor::ViewEntriesClick); });
    connect(ExitBtn, &QPushButton::clicked, this, &QDialog::accept);
    AddUndoKeys(this, ctx);
    // An Undo or Redo may take back or make again a table: the labels follow at once.
    listener_ = ctx.history.Listen([this] {
        // The order matters: RefreshLabels rebuilds the texts in the editor's form, and ShowLabels
        // copies them from there.
        editor_.RefreshLabels();
        ShowLabels();
    });
}

TActDlg::~TActDlg() {
    // The listener captures this, so it must be gone before the dialog is; a later Undo would
    // otherwise call into a destroyed window.
    ctx_.history.Unlisten(listener_);
}

// The command shows its own dialogs and returns after they have closed. It changes the editor's
// form and not the widgets, so the texts are copied after every command, even a cancelled one.
void TActDlg::Run(void (ActionTableEditor::*command)()) {
    (editor_.*command)();
    ShowLabels();
}

void TActDlg::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F9) {
        Run(&ActionTableEditor::BreakEntryClick);
        return;
    }
    // Passing the other keys on keeps QDialog's own handling, such as Escape to close the window.
    QDialog::keyPressEvent(e);
}

void TActDlg::ShowLabels() {
    label1_->setText(GameToQt(editor_.form.Label1));
    label2_->setText(GameToQt(editor_.form.Label2));
}

// FormShow may open a message box, so the base class handles the event first. It runs each time
// the window is shown, so the labels catch up with a current table that changed while it was
// hidden.
void TActDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Run(&ActionTableEditor::FormShow);
}

TNewEntryDlg::TNewEntryDlg(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setWindowTitle("New Action Table Entry");
    auto* layout = new QVBoxLayout(this);
    label1_ = new QLabel(this);
    layout->addWidget(label1_);
    auto* boxes = new QHBoxLayout;
    auto* verbGroup = new QGroupBox("Verb", this);
    auto* nounGroup = new QGroupBox("Noun", this);
    VerbBox = new QLineEdit(verbGroup);
    NounBox = new QLineEdit(nounGroup);
    for (auto [group, edit] : {std::pair{verbGroup, VerbBox}, std::pair{nounGroup, NounBox}}) {
        auto* inner = new QVBoxLayout(group);
        inner->addWidget(edit);
        edit->setMaxLength(static_cast<int>(MaxWordLength));
        ForceUpperCase(edit);
        boxes->addWidget(group);
    }
    layout->addLayout(boxes);
    OkButton = AddOkCancelRow(this, layout);
    connect(OkButton, &QPushButton::clicked, this, &TNewEntryDlg::OkButtonClick);
}

void TNewEntryDlg::OkButtonClick() {
    if (!state_) return;
    // The first refusal ends the evaluation, so a bad verb is reported alone and ReadGameText
    // leaves the focus on it. When both boxes can be read, the state holds the new words before
    // MayClose judges them.
    if (!ReadGameText(ctx_, VerbBox, state_->VerbBox) ||
        !ReadGameText(ctx_, NounBox, state_->NounBox))
        return;
    // After a refusal the dialog stays open, and the state's focus field decides which of the two
    // boxes the user is sent back to.
    if (MayClose(*state_)) {
        accept();
        return;
    }
    (state_->focus == NewEntryState::Focus::Verb ? VerbBox : NounBox)->setFocus();
}

DialogResult TNewEntryDlg::Execute(NewEntryState& state) {
    state_ = &state;
    setWindowTitle(GameToQt(state.Caption));
    label1_->setText(GameToQt(state.Prompt));
    VerbBox->setText(GameToQt(state.VerbBox));
    NounBox->setText(GameToQt(state.NounBox));
    VerbBox->setFocus();  // FormShow
    // On OK the words were stored by OkButtonClick before it accepted, so only a cancelled dialog
    // has anything left to read back.
    const bool ok = exec() == QDialog::Accepted;
    if (!ok) {
        // Keep what was typed, as far as it can be held.
        state.VerbBox = QtToGame(VerbBox->text()).text;
        state.NounBox = QtToGame(NounBox->text()).text;
    }
    state_ = nullptr;
    return ok ? DialogResult::Ok : DialogResult::Cancel;
}

TEnterEntryDlg::TEnterEntryDlg(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setWindowTitle("Enter new Entry");
    auto* layout = new QVBoxLayout(this);
    label1_ = new QLabel(this);
    label2_ = new QLabel(this);
    Edit1 = new QLineEdit(this);
    // The box never cuts a text: a pasted text too long for an entry is refused whole, with
    // the compiler's reason, rather than shortened into a different entry.
    Edit1->setMaxLength(std::numeric_limits<int>::max());
    Edit1->setMinimumWidth(480);
    ForceUpperCase(Edit1);
    layout->addWidget(label1_);
    layout->addWidget(label2_);
    layout->addWidget(Edit1);
    // Below the text, after a refusal: what to do about it.
    HintLabel = new QLabel(this);
    HintLabel->setObjectName("HintLabel");
    HintLabel->setWordWrap(true);
    // Wrapping at the edit's minimum width of 480 pixels makes a long hint take more lines instead
    // of widening the dialog.
    HintLabel->setMaximumWidth(Edit1->minimumWidth());
    HintLabel->hide();
    layout->addWidget(HintLabel);
    OkButton = AddOkCancelRow(this, layout);
    // The guide to the game language, from the box where condacts are typed.
    HelpButton = new QPushButton("&Help", this);
    // Push buttons in a dialog are auto-default unless told otherwise. With that off, Help does
    // not take over from OK as the default button when it gets the focus.
    HelpButton->setAutoDefault(false);
    HelpButton->setToolTip("The guide to the game language and its condacts (F1)");
    layout->addWidget(HelpButton, 0, Qt::AlignLeft);
    connect(HelpButton, &QPushButton::clicked, this, [] { ShowLanguageGuide("Every condact"); });
    connect(OkButton, &QPushButton::clicked, this, [this] {
        std::string text;
        if (!ReadGameText(ctx_, Edit1, text)) return;
        if (state_) {
            // The text has to be in the state before MayClose runs, as the check compiles what it
            // finds there. A refusal leaves the dialog open with the text in place and the check's
            // hint below it.
            state_->Edit1 = text;
            if (!MayClose(*state_)) {
                ShowHint(state_->Hint);
                Edit1->setFocus();
                return;
            }
        }
        accept();
    });
}

void TEnterEntryDlg::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::HelpContents)) {
        ShowLanguageGuide("Every condact");
        return;
    }
    QDialog::keyPressEvent(e);
}

void TEnterEntryDlg::ShowHint(const std::string& hint) {
    HintLabel->setText(GameToQt(hint));
    HintLabel->setVisible(!hint.empty());
    adjustSize();  // the hint's lines, and no room when there is none
}

DialogResult TEnterEntryDlg::Execute(EnterEntryState& state) {
    setWindowTitle(GameToQt(state.Caption));
    label1_->setText(GameToQt(state.Label1));
    label2_->setText(GameToQt(state.Label2));
    Edit1->setText(GameToQt(state.Edit1));
    ShowHint(state.Hint);
    Edit1->setFocus();
    state_ = &state;
    const bool ok = exec() == QDialog::Accepted;
    state_ = nullptr;
    if (!ok) state.Edit1 = QtToGame(Edit1->text()).text;  // kept as far as it can be held
    return ok ? DialogResult::Ok : DialogResult::Cancel;
}

TMatchDialog::TMatchDialog(AppContext&, QWidget* parent) : QDialog(parent) {
    setWindowTitle("Match Found");
    auto* layout = new QVBoxLayout(this);
    label5_ = new QLabel(this);
    layout->addWidget(label5_);
    auto* words = new QHBoxLayout;
    label1_ = new QLabel(this);
    label2_ = new QLabel(this);
    words->addWidget(new QLabel("Verb:", this));
    words->addWidget(label1_);
    words->addSpacing(24);
    words->addWidget(new QLabel("Noun:", this));
    words->addWidget(label2_);
    words->addStretch();
    layout->addLayout(words);
    memo1_ = ListingMemo(this, 520, 140);
    layout->addWidget(memo1_);
    label6_ = new QLabel(this);
    layout->addWidget(label6_);
    auto* buttons = new QHBoxLayout;
    auto* yes = new QPushButton("&Yes", this);
    noButton_ = new QPushButton("&No", this);
    auto* all = allButton_ = new QPushButton("&Delete All", this);
    auto* cancel = new QPushButton("C&ancel", this);
    all->setToolTip("Delete this entry and every matching entry after it");
    cancel->setToolTip("Offer no more entries");
    // These three give up auto-default so that the focus does not make one of them the default
    // button. No remains the default, and Enter pressed as the dialog opens deletes nothing.
    for (QPushButton* b : {yes, all, cancel}) b->setAutoDefault(false);
    noButton_->setDefault(true);
    buttons->addStretch();
    for (QPushButton* b : {yes, noButton_, all, cancel}) buttons->addWidget(b);
    layout->addLayout(buttons);
    // The reply is stored before accept ends exec, since the caller of Execute reads it straight
    // afterwards. The slots capture this lambda by value because the local is gone once the
    // constructor returns.
    const auto reply = [this](MatchState::Reply r) {
        if (state_) state_->reply = r;
        accept();
    };
    connect(yes, &QPushButton::clicked, this, [reply] { reply(MatchState::Reply::Yes); });
    connect(noButton_, &QPushButton::clicked, this, [reply] { reply(MatchState::Reply::No); });
    connect(all, &QPushButton::clicked, this, [reply] { reply(MatchState::Reply::All); });
    // Cancel, Escape and the close box end the offers.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

DialogResult TMatchDialog::Execute(MatchState& state) {
    setWindowTitle(GameToQt(state.Caption));
    label5_->setText(GameToQt(state.Label5));
    label1_->setText(GameToQt(state.Label1));
    label2_->setText(GameToQt(state.Label2));
    label6_->setText(GameToQt(state.Label6));
    allButton_->setVisible(state.OfferAll);
    memo1_->setPlainText(Lines(state.Memo1));
    noButton_->setFocus();  // FormShow
    state_ = &state;
    // A rejected dialog leaves the reply as the caller set it, so the result must be tested before
    // the reply is read.
    const bool answered = exec() == QDialog::Accepted;
    state_ = nullptr;
    memo1_->clear();  // FormHide
    return answered ? DialogResult::Ok : DialogResult::Cancel;
}

TViewInfoDlg::TViewInfoDlg(AppContext&, QWidget* parent) : QDialog(parent) {
    setWindowTitle("View Table Information");
    auto* layout = new QVBoxLayout(this);
    auto* labels = new QHBoxLayout;
    label1_ = new QLabel(this);
    label2_ = new QLabel(this);
    labels->addWidget(label1_);
    labels->addSpacing(40);
    labels->addWidget(label2_);
    labels->addStretch();
    layout->addLayout(labels);
    memo1_ = ListingMemo(this, 560, 320);
    // Tab stops are set to the width of 8 characters in this font. A 16-bit table number has at
    // most 5 digits, so the three tabs after it in the table listing lead to column 24 on every
    // row and the counts line up.
    memo1_->setTabStopDistance(QFontMetricsF(memo1_->font()).horizontalAdvance(' ') * 8);
    layout->addWidget(memo1_);
    auto* ok = new QPushButton("&OK", this);
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);  // BitBtn1Click
}

DialogResult TViewInfoDlg::Execute(ViewInfoState& state) {
    setWindowTitle(GameToQt(state.Caption));
    label1_->setText(GameToQt(state.Label1));
    label2_->setText(GameToQt(state.Label2));
    memo1_->setPlainText(Lines(state.Memo1));
    memo1_->setToolTip(state.breakAtLine ? "F9 on a condact's line: a breakpoint there" : "");
    state_ = &state;
    // How the dialog was closed is ignored: it asks nothing, so Ok is returned after Escape as
    // well.
    exec();
    state_ = nullptr;
    memo1_->clear();  // FormHide
    return DialogResult::Ok;
}

void TViewInfoDlg::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F9 && state_ && state_->breakAtLine) {
        // Block numbers start at 0, as the caller's lines do, so the cursor's block names the line
        // to break at. An empty answer means that the line lists nothing, and the label keeps its
        // last message.
        const std::string done =
            state_->breakAtLine(static_cast<size_t>(memo1_->textCursor().blockNumber()));
        if (!done.empty()) label1_->setText(GameToQt(done));
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace vm
