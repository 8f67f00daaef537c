// The Debug panel's view.
#include "runtime/DebugPanelQt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <charconv>

#include "platform/Trace.h"
#include "platform/qt/TextCodecQt.h"
#include "runtime/GameRuntime.h"

namespace vm {

namespace {

// Builds a text view `lines` rows tall: at a font height of 14, 7 lines give 7 * 14 + 10 = 108
// pixels. The height is fixed, so longer text scrolls and the panel's layout stays still.
QPlainTextEdit* ReadOnlyMemo(QWidget* parent, const char* name, int lines) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono("DejaVu Sans Mono");
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(12);
    memo->setFont(mono);
    memo->setFixedHeight(QFontMetrics(mono).height() * lines + 10);
    return memo;
}

void Show(QPlainTextEdit* memo, const std::vector<std::string>& lines) {
    QString text;
    for (const std::string& line : lines) {
        if (!text.isEmpty()) text += u'\n';
        text += GameToQt(line);
    }
    memo->setPlainText(text);
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text, const QString& tip) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    // A QDialog presses an auto-default button on Enter. Without this, Enter in BreakEdit or
    // ChangeEdit could press a button besides firing returnPressed.
    b->setAutoDefault(false);
    return b;
}

QLabel* Heading(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

// The order matters: the session exists before its callbacks are set, and the widgets exist before
// UseBreakpoints and Refresh at the end, as both write into them. The Test window is the Qt
// parent, so it deletes the panel with itself if nothing has done so before.
DebugPanel::DebugPanel(const GameDatabase& db, MessageBox& box, Trace& trace, Hooks hooks,
                       QWidget* testWindow)
    : QDialog(testWindow, Qt::Tool),
      db_(db),
      box_(box),
      trace_(trace),
      hooks_(std::move(hooks)),
      testWindow_(testWindow),
      own_(&db),
      session_(std::make_unique<DebugSession>(db, own_)) {
    setObjectName("DebugPanel");
    setWindowTitle("Debug");
    session_->ask = [this](const std::string& text, const std::string& caption, MsgIcon icon,
                           MsgButtons buttons) { return box_.Show(text, caption, icon, buttons); };
    session_->drawAhead = [this](uint32_t n) { return hooks_.drawAhead ? hooks_.drawAhead(n) : 0; };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    Status = new QLabel(this);
    Status->setObjectName("Status");
    Status->setWordWrap(true);
    layout->addWidget(Status);

    auto* go = new QHBoxLayout;
    StepBtn = Button(this, "StepBtn", "Step", "One condact or entry start (F10)");
    OverBtn = Button(this, "OverBtn", "Over", "To the next entry of this table (F11)");
    OutBtn = Button(this, "OutBtn", "Out", "To the end of this table's run (Shift+F11)");
    ContinueBtn = Button(this, "ContinueBtn", "Continue", "To the next breakpoint (F5)");
    PauseBtn = Button(this, "PauseBtn", "Stop at next line", "Stop as the next typed line starts");
    PauseBtn->setCheckable(true);
    for (QPushButton* b : {StepBtn, OverBtn, OutBtn, ContinueBtn, PauseBtn}) go->addWidget(b);
    layout->addLayout(go);
    auto* back = new QHBoxLayout;
    back->addWidget(new QLabel("Back:", this));
    BackStepBtn = Button(this, "BackStepBtn", "Step", "Back one condact or entry start");
    BackEntryBtn = Button(this, "BackEntryBtn", "Entry", "Back to the start of an entry");
    BackTurnBtn = Button(this, "BackTurnBtn", "Turn", "Back to the start of a typed line");
    for (QPushButton* b : {BackStepBtn, BackEntryBtn, BackTurnBtn}) back->addWidget(b);
    back->addStretch();
    layout->addLayout(back);

    layout->addWidget(Heading(this, "Entry"));
    ListingMemo = ReadOnlyMemo(this, "ListingMemo", 7);
    layout->addWidget(ListingMemo);
    auto* grid = new QGridLayout;
    grid->addWidget(Heading(this, "Table runs and words"), 0, 0);
    grid->addWidget(Heading(this, "Watch (changed since the last stop in bold)"), 0, 1);
    StackMemo = ReadOnlyMemo(this, "StackMemo", 11);
    grid->addWidget(StackMemo, 1, 0);
    WatchList = new QListWidget(this);
    WatchList->setObjectName("WatchList");
    WatchList->setFixedHeight(StackMemo->height());
    grid->addWidget(WatchList, 1, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    layout->addLayout(grid);
    layout->addWidget(Heading(this, "The line's output so far"));
    OutputMemo = ReadOnlyMemo(this, "OutputMemo", 4);
    layout->addWidget(OutputMemo);

    layout->addWidget(Heading(this, "Breakpoints"));
    BreakList = new QListWidget(this);
    BreakList->setObjectName("BreakList");
    BreakList->setFixedHeight(70);
    layout->addWidget(BreakList);
    auto* add = new QHBoxLayout;
    BreakEdit = new QLineEdit(this);
    BreakEdit->setObjectName("BreakEdit");
    BreakEdit->setPlaceholderText("entry 3:1, condact 3:1:2, flag 11=5, bulb 4, object 2, ...");
    AddBtn = Button(this, "AddBtn", "Add", "Add the breakpoint typed");
    RemoveBtn = Button(this, "RemoveBtn", "Remove", "Remove the breakpoint selected");
    ClickedBtn = Button(this, "ClickedBtn", "Clicked line",
                        "Break at the writer of the output line clicked last (F8)");
    add->addWidget(BreakEdit, 1);
    for (QPushButton* b : {AddBtn, RemoveBtn, ClickedBtn}) add->addWidget(b);
    layout->addLayout(add);
    auto* change = new QHBoxLayout;
    change->addWidget(new QLabel("At the stop, set:", this));
    ChangeEdit = new QLineEdit(this);
    ChangeEdit->setObjectName("ChangeEdit");
    ChangeEdit->setPlaceholderText("flag 11=5, bulb 4=1, object 2=7");
    ChangeBtn = Button(this, "ChangeBtn", "Set", "Change the game from this point on");
    change->addWidget(ChangeEdit, 1);
    change->addWidget(ChangeBtn);
    layout->addLayout(change);

    connect(StepBtn, &QPushButton::clicked, this, [this] { Go(DebugSession::Go::Step); });
    connect(OverBtn, &QPushButton::clicked, this, [this] { Go(DebugSession::Go::Over); });
    connect(OutBtn, &QPushButton::clicked, this, [this] { Go(DebugSession::Go::Out); });
    connect(ContinueBtn, &QPushButton::clicked, this, [this] { Go(DebugSession::Go::Continue); });
    connect(BackStepBtn, &QPushButton::clicked, this, [this] { Back(StepBack::Step); });
    connect(BackEntryBtn, &QPushButton::clicked, this, [this] { Back(StepBack::Entry); });
    connect(BackTurnBtn, &QPushButton::clicked, this, [this] { Back(StepBack::Turn); });
    // The flag follows the button's state, so unchecking the button in code, as Holds does, clears
    // the request too.
    connect(PauseBtn, &QPushButton::toggled, this,
            [this](bool on) { session_->breakAtNextLine = on; });
    connect(AddBtn, &QPushButton::clicked, this, &DebugPanel::AddTyped);
    connect(BreakEdit, &QLineEdit::returnPressed, this, &DebugPanel::AddTyped);
    connect(RemoveBtn, &QPushButton::clicked, this, &DebugPanel::RemoveSelected);
    connect(ClickedBtn, &QPushButton::clicked, this, &DebugPanel::BreakAtClickedLine);
    connect(ChangeBtn, &QPushButton::clicked, this, &DebugPanel::ChangeTyped);
    connect(ChangeEdit, &QLineEdit::returnPressed, this, &DebugPanel::ChangeTyped);
    // A filter on the panel itself sees the keys that its focused child leaves unhandled, as Qt
    // passes those up to the dialog.
    installEventFilter(this);
    // It goes and comes with the Test window.
    if (testWindow_) testWindow_->installEventFilter(this);
    UseBreakpoints(own_);
    resize(640, sizeHint().height());
    Refresh();
}

DebugPanel::~DebugPanel() {
    // The list may belong to someone else and live on, so its callback, which captures this panel,
    // is taken out.
    breakpoints_->changed = nullptr;
    // The game outlives the panel by a moment (the window's end): it must not call the count.
    if (game_) game_->SetObserver(nullptr);
}

// Moves the panel and its session to another list. The old list is unhooked first, or its changes
// would go on redrawing the panel. The new one is kept by address and must live until it is
// replaced or the panel is gone.
void DebugPanel::UseBreakpoints(BreakpointList& list) {
    breakpoints_->changed = nullptr;
    breakpoints_ = &list;
    session_->UseBreakpoints(list);
    list.changed = [this] { RefreshBreakpoints(); };
    RefreshBreakpoints();
}

// Decides whether a typed line is kept from the game. True means held: either an earlier line is
// still at a stop, or this one runs into a stop in the session. False leaves the line to be played
// as usual.
bool DebugPanel::Holds(const std::string& line) {
    givenUpSaid_ = false;
    if (session_->Holding()) {
        Status->setText(
            "A line is held at a stop: step, go on or press Ctrl+Z in the Test "
            "window to give it up before typing another.");
        return true;
    }
    if (!hooks_.standing) return false;
    const bool stops = session_->Typed(hooks_.standing(), line, events_ ? events_->Events() : 0);
    // The stop at the next line serves once. Unchecking before Typed would clear the request
    // before this line could meet it.
    PauseBtn->setChecked(false);
    RefreshBreakpoints();
    if (!stops) {
        // Taken and dropped, so that WriteTrace does not write it out later as part of another
        // line's trace.
        session_->TakeTrace();
        return false;
    }
    WriteTrace();
    if (!isVisible()) Toggle();
    Refresh();
    return true;
}

// Prepares for a game that starts. With `again`, the same game replayed, the session is not reset.
// A held line outlasts neither kind of opening, so it is abandoned first.
void DebugPanel::GameOpening(GameRuntime& game, bool again) {
    if (session_->Holding()) session_->Abandon();
    if (!again) session_->Reset();
    // The first game's observer is the tools' (set as they heard of the opening); the count goes
    // in front of it, and the turn-based game keeps it for every later game.
    if (!events_ || game_ != &game) {
        events_ = std::make_unique<DebugEvents>(game.State(), session_->Edits());
        // Read before SetObserver puts the count in its place; the other way round the count would
        // be its own inner observer.
        events_->inner = game.State().Observer;
        game_ = &game;
        game.SetObserver(events_.get());
    }
    events_->Restart();
    breakpoints_->Follow();
    // Both refreshes below write the status of a game that is not stopped, so the text is saved
    // first and can be put back at the end.
    const QString said = Status->text();
    RefreshBreakpoints();
    Refresh();
    // The game played again after a change (the Test window follows the edits) keeps the word
    // that the held line was given up, until a line is typed.
    if (!again) givenUpSaid_ = false;
    if (givenUpSaid_) Status->setText(said);
}

void DebugPanel::LinesTakenBack(size_t standing) {
    session_->Truncate(standing);
}

// Gives up the held line, if there is one, and says whether there was. `why` is joined on directly
// and brings its own punctuation: ": the game was changed" makes the trace line end in "given up:
// the game was changed".
bool DebugPanel::AbandonHeld(const std::string& why) {
    if (!session_->Holding()) return false;
    session_->Abandon();
    // The line is asked for after Abandon, so this relies on the session still knowing its text
    // then.
    trace_.AddText("Debugger: the held line \"" + session_->HeldLine() + "\" given up" + why);
    Refresh();
    return true;
}

// The status is set after AbandonHeld, whose Refresh would overwrite it. givenUpSaid_ then lets
// GameOpening keep it through the replay, and Holds clears it at the next typed line.
void DebugPanel::GameEdited() {
    if (!AbandonHeld(": the game was changed")) return;
    givenUpSaid_ = true;
    Status->setText(
        "The game was changed while a line was held: the line was given up (it is still in "
        "the input line, to be typed again).");
}

// Speaks up only where a stop could have been expected: with no breakpoint set and no stop asked
// for at the next line there is nothing to explain.
void DebugPanel::PathPlayed(size_t lines) {
    if (breakpoints_->All().empty() && !session_->breakAtNextLine) return;
    trace_.AddText("Debugger: the path's " + std::to_string(lines) +
                   (lines == 1 ? " line" : " lines") +
                   " played without stops, to where it leads; a line typed now stops as set");
}

void DebugPanel::Toggle() {
    setVisible(!isVisible());
    if (isVisible()) raise();
}

void DebugPanel::BreakAtClickedLine() {
    const std::vector<Breakpoint> writers =
        hooks_.clickedWriters ? hooks_.clickedWriters() : std::vector<Breakpoint>{};
    if (writers.empty()) {
        box_.Show("Click a line of the game's output that an entry wrote first.", "Debug",
                  MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    // Each writer is switched separately, so a second call on the same line removes what the first
    // one set.
    for (const Breakpoint& b : writers) breakpoints_->Toggle(b);
}

// The keys reach this even while the buttons are disabled, so the state is tested here. Resume
// tells whether the line stopped again; if not, it has run to its end and Release hands it to the
// window.
void DebugPanel::Go(DebugSession::Go how) {
    if (!session_->Stopped()) return;
    const bool stopped = session_->Resume(how);
    WriteTrace();
    if (!stopped) return Release();
    Refresh();
}

void DebugPanel::Back(StepBack how) {
    if (!session_->Stopped()) return;
    if (!session_->Back(how)) {
        Status->setText("The game's first step: nothing comes before it.");
        return;
    }
    WriteTrace();
    Refresh();
}

// The held line has finished: its result is taken out of the session, the view goes back to
// playing, and the play hook receives the result so that the window's game catches up with the
// replay.
void DebugPanel::Release() {
    std::optional<DebugSession::Finished> f = session_->TakeFinished();
    Refresh();
    if (!f || !hooks_.play) return;
    hooks_.play(*f);
    // The window's game must stand where the replay ended; a box or pause answered in a way the
    // replay could not repeat would part them, and the author is told.
    if (f->end && events_) {
        // Read after play has run, so this is the window's state. Flags, bulbs and objects are
        // compared; a difference elsewhere is not noticed.
        const StopState now = events_->Now();
        if (now.flags != f->end->flags || now.bulbs != f->end->bulbs ||
            now.objects != f->end->objects) {
            Status->setText(
                "The game in the window went another way than the debugger's "
                "replay of the line: its state now is the window's.");
            trace_.AddText("Debugger: the game in the window parted from the replay");
        }
    }
}

void DebugPanel::AddTyped() {
    const std::string text = QtToGame(BreakEdit->text().trimmed()).text;
    std::string error;
    const std::optional<Breakpoint> b = ParseBreakpoint(text, error);
    if (!b) {
        box_.Show("The breakpoint " + error + ".", "Debug", MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    // The view is not refreshed here, since the list's `changed` callback does it.
    breakpoints_->Add(*b);
    BreakEdit->clear();
}

void DebugPanel::RemoveSelected() {
    const int row = BreakList->currentRow();
    // Rows stand in the order of All(), one for each breakpoint, so the row is the index.
    // currentRow is -1 when there is no current item.
    if (row < 0 || row >= static_cast<int>(breakpoints_->All().size())) return;
    breakpoints_->Remove(breakpoints_->All()[static_cast<size_t>(row)]);
}

// Reads the part before '=' as a breakpoint and the part after it as a number: "flag 11=5" gives
// kind Flag, number 11 and value 5. The text is checked before the session is asked to change, and
// refused text stays in the field to be corrected.
void DebugPanel::ChangeTyped() {
    const std::string text = QtToGame(ChangeEdit->text().trimmed()).text;
    const auto fail = [this](const std::string& why) {
        box_.Show(why, "Debug", MsgIcon::Warning, MsgButtons::Ok);
    };
    if (!session_->Stopped()) return fail("The game can be changed only while it is stopped.");
    // "flag N=V" and "bulb N=V" read as breakpoints do; "object N=L" names the new place.
    const size_t eq = text.find('=');
    std::string error;
    const std::optional<Breakpoint> what = ParseBreakpoint(
        text.substr(0, text.rfind('=') == std::string::npos ? text.size() : text.find('=')), error);
    uint32_t value = 0;
    // Without '=' the range is empty, and from_chars reports an error instead of reading a number
    // out of the name.
    const char* first = text.data() + (eq == std::string::npos ? text.size() : eq + 1);
    const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    // from_chars skips no spaces and stops at the first non-digit, so "flag 11=5x" fails the end
    // test and "flag 11= 5" the error test. The limit of 65535 keeps the cast to uint16_t below
    // from cutting the value: 65541 would turn into 5.
    if (!what || eq == std::string::npos || ec != std::errc() || end != text.data() + text.size() ||
        value > 65535 ||
        (what->kind != Breakpoint::Kind::Flag && what->kind != Breakpoint::Kind::Bulb &&
         what->kind != Breakpoint::Kind::Object))
        return fail("'" + text + "' is no change: flag N=V, bulb N=0 or 1, object N=LOCATION.");
    const ScriptEdit::Kind kind = what->kind == Breakpoint::Kind::Flag   ? ScriptEdit::Kind::Flag
                                  : what->kind == Breakpoint::Kind::Bulb ? ScriptEdit::Kind::Bulb
                                                                         : ScriptEdit::Kind::Object;
    // An empty answer means the change was made; otherwise it is the reason for the refusal.
    if (const std::string why = session_->Change(kind, what->number, static_cast<uint16_t>(value));
        !why.empty())
        return fail(why);
    ChangeEdit->clear();
    WriteTrace();
    Refresh();
}

void DebugPanel::WriteTrace() {
    for (const std::string& line : session_->TakeTrace()) trace_.AddText(line);
}

// Redraws everything except the breakpoint list from the session. It must not call
// RefreshBreakpoints, which itself calls this while the game is not stopped.
void DebugPanel::Refresh() {
    const bool stopped = session_->Stopped();
    for (QPushButton* b :
         {StepBtn, OverBtn, OutBtn, ContinueBtn, BackStepBtn, BackEntryBtn, BackTurnBtn, ChangeBtn})
        b->setEnabled(stopped);
    if (!stopped) {
        Status->setText(breakpoints_->All().empty()
                            ? "No breakpoints: the game plays on. Set one here, in the action "
                              "table editor (F9), View Entries or on an output line (F8)."
                            : "Playing: a typed line that reaches a breakpoint stops there.");
        for (QPlainTextEdit* m : {ListingMemo, StackMemo, OutputMemo}) m->clear();
        WatchList->clear();
        return;
    }
    const StopState& s = session_->Stop();
    // A step's own stop needs no reason beside its step.
    const bool byStep = s.reason.starts_with("step ");
    Status->setText(GameToQt("Stopped at turn " + std::to_string(s.turn) + ", step " +
                             std::to_string(s.step) + (byStep ? "" : ": " + s.reason) +
                             ". The line \"" + session_->HeldLine() +
                             "\" is held; the output area shows the game before it."));
    Show(ListingMemo, session_->Listing());
    std::vector<std::string> stack = session_->Stack();
    // An empty line parts the table runs from the words.
    stack.push_back("");
    for (const std::string& w : session_->Words()) stack.push_back(w);
    Show(StackMemo, stack);
    WatchList->clear();
    for (const DebugSession::Watched& w : session_->Watch()) {
        auto* item = new QListWidgetItem(GameToQt(w.text), WatchList);
        if (w.changed) {
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
            item->setForeground(QColor(0xa0, 0x20, 0x00));
        }
    }
    Show(OutputMemo, session_->Output());
}

void DebugPanel::RefreshBreakpoints() {
    BreakList->clear();
    for (const Breakpoint& b : breakpoints_->All()) {
        // One that names what the game lacks stays set (the game may get it) but says so.
        const std::string missing = BreakpointMissing(b, db_);
        auto* item = new QListWidgetItem(
            GameToQt(BreakpointText(b) +
                     (missing.empty() ? "" : " (never stops: " + missing + ")")),
            BreakList);
        if (!missing.empty()) item->setForeground(QColor(0x90, 0x90, 0x90));
    }
    // Whether the list is empty decides the wording of the status while playing. At a stop the
    // status does not depend on the list and stays.
    if (!session_->Stopped()) Refresh();
}

void DebugPanel::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The game may have changed since the list was last shown.
    breakpoints_->Follow();
    RefreshBreakpoints();
    // Beside the Test window, on its right where the screen has room, else on its left.
    if (placed_ || !testWindow_) return;
    // Placed once; later shows leave the panel where the author moved it.
    placed_ = true;
    const QRect w = testWindow_->frameGeometry();
    QPoint at(w.right() + 4, w.top());
    if (const QScreen* s = testWindow_->screen()) {
        const QRect avail = s->availableGeometry();
        // Beside it on the right, else on the left, else over its right edge.
        const int width = frameGeometry().width();
        // For a Test window from x 1000 to 1799 on a screen that ends at 1919, a panel 640 wide
        // would start at 1803 and overrun, so it goes to 1000 - 640 - 4 = 356.
        if (at.x() + width > avail.right())
            at.setX(w.left() - width - 4 >= avail.left()
                        ? w.left() - width - 4
                        : std::max(avail.left(), avail.right() - width));
        // The inner max matters for a panel taller than the screen: std::clamp needs a lower bound
        // that is not above the upper one, and the panel then starts at the top.
        at.setY(std::clamp(at.y(), avail.top(), std::max(avail.top(), avail.bottom() - height())));
    }
    move(at);
}

// Serves two objects: the Test window, whose hiding and showing the panel follows, and the panel
// itself for its keys.
bool DebugPanel::eventFilter(QObject* watched, QEvent* e) {
    if (watched == testWindow_) {
        if (e->type() == QEvent::Hide) {
            // Noted before hide(), which would make the answer false. A panel that was already
            // closed stays closed when the window returns.
            shownWithWindow_ = isVisible();
            hide();
        } else if (e->type() == QEvent::Show && shownWithWindow_) {
            show();
        }
        return false;
    }
    if (e->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(e);
        switch (ke->key()) {
            case Qt::Key_F5:
                Go(DebugSession::Go::Continue);
                // True swallows the key, even when Go did nothing for want of a stop.
                return true;
            case Qt::Key_F10:
                Go(DebugSession::Go::Step);
                return true;
            case Qt::Key_F11:
                Go(ke->modifiers() & Qt::ShiftModifier ? DebugSession::Go::Out
                                                       : DebugSession::Go::Over);
                return true;
            case Qt::Key_F9:
                Toggle();
                return true;
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace vm
