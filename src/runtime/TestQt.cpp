// The Test window's view.
#include "runtime/TestQt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <functional>

#include "platform/GameCharset.h"
#include "platform/MessageBox.h"
#include "platform/Pause.h"
#include "platform/qt/FrameQt.h"
#include "platform/qt/SignalsQt.h"
#include "platform/qt/TextCodecQt.h"
#include "runtime/DebugPanelQt.h"
#include "runtime/FollowEdits.h"
#include "runtime/GameRuntime.h"
#include "runtime/GameTurns.h"
#include "runtime/Parser.h"
#include "runtime/PlayUndo.h"
#include "runtime/TestWindowListener.h"
#include "runtime/TsmcodeQt.h"

namespace vm {
namespace {

constexpr int ClientWidth = 619;
constexpr int ClientHeight = 441;
constexpr int Memo1Height = 401;

// A key that only changes what other keys mean.
bool IsModifierKey(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The game's boxes, shown by the program's message boxes. ANYKEY's (the one placed at a screen
// position) says "Press a key...", so any key closes it, not only the keys of its OK button.
class GameBoxes final : public QObject, public MessageBox {
  public:
    using Answered = std::function<void(MsgButtons, MsgAnswer, const std::string& caption)>;
    GameBoxes(MessageBox& boxes, Answered answered)
        : boxes_(boxes), answered_(std::move(answered)) {}

    // Answers given in advance, taken before any box is shown (a replay).
    std::deque<MsgAnswer> scripted;

    MsgAnswer Show(const std::string& text, const std::string& title, MsgIcon icon,
                   MsgButtons buttons) override {
        if (!scripted.empty()) return Scripted(buttons, title);
        const MsgAnswer answer = boxes_.Show(text, title, icon, buttons);
        answered_(buttons, answer, title);
        return answer;
    }
    MsgAnswer ShowAt(const std::string& text, const std::string& title, MsgIcon icon,
                     MsgButtons buttons, int x, int y) override {
        if (!scripted.empty()) return Scripted(buttons, title);
        qApp->installEventFilter(this);
        const MsgAnswer answer = boxes_.ShowAt(text, title, icon, buttons, x, y);
        qApp->removeEventFilter(this);
        answered_(buttons, answer, title);
        return answer;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (!box || !widget || widget->window() != box) return false;
        if (IsModifierKey(static_cast<QKeyEvent*>(e)->key())) return false;
        if (QAbstractButton* button = box->escapeButton()) {
            button->click();
        } else {
            box->accept();
        }
        return true;
    }

  private:
    MsgAnswer Scripted(MsgButtons buttons, const std::string& title) {
        const MsgAnswer answer = scripted.front();
        scripted.pop_front();
        answered_(buttons, answer, title);
        return answer;
    }

    MessageBox& boxes_;
    Answered answered_;
};

TTestUnit::TTestUnit(GameDatabase& db, RuntimeSeams seams, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinMaxButtonsHint),
      box_(seams.Box) {
    setObjectName("TestUnit");
    setWindowTitle("Project");
    QFont arial("Arial");
    arial.setPixelSize(13);
    setFont(arial);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Text, Qt::black);
    setPalette(pal);

    // The twin is created first so that Memo1 lies above it.
    Memo2 = new TSMemo(this);
    Memo2->setObjectName("Memo2");
    Memo2->hide();
    Memo1 = new TSMemo(this);
    Memo1->setObjectName("Memo1");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->installEventFilter(this);
    connect(Edit1, &QLineEdit::textEdited, this, &TTestUnit::Edit1Edited);
    Memo1->viewport()->installEventFilter(this);
    Explanation = new QLabel(this);
    Explanation->setObjectName("Explanation");
    Explanation->setFrameShape(QFrame::Box);
    Explanation->setAutoFillBackground(true);
    Explanation->setTextFormat(Qt::PlainText);
    Explanation->setMargin(4);
    Explanation->setFocusPolicy(Qt::NoFocus);
    QPalette tip = Explanation->palette();
    tip.setColor(QPalette::Window, QColor(0xff, 0xff, 0xe1));
    tip.setColor(QPalette::WindowText, Qt::black);
    Explanation->setPalette(tip);
    QFont mono("DejaVu Sans Mono");
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(12);
    Explanation->setFont(mono);
    Explanation->hide();

    boxes_ = std::make_unique<GameBoxes>(
        seams.Box, [this](MsgButtons buttons, MsgAnswer answer, const std::string& caption) {
            undo_->Answered(answer, caption);
            if (listener_) listener_->BoxAnswered(buttons, answer);
        });
    layout_ = std::make_unique<TSMemoLayout>(*Memo1, *Memo2);
    undo_ = std::make_unique<PlayUndo>(seams.Tracer, seams.Beeper, seams.Rng);
    game_ = std::make_unique<GameTurns>(
        db, *layout_, TurnSeams{undo_->Tracer(), seams.AppTitle, undo_->Beeper(), undo_->Rng()});
    view_ = std::make_unique<TSMemoView>(*Memo1, game_->Output());
    transcript_ = std::make_unique<TurnTranscript>(view_.get());
    game_->Output().SetView(transcript_.get());
    // A game played again neither empties the line being typed nor closes the window.
    game_->ClearInput = [this] {
        if (!undo_->Replaying()) Edit1->clear();
    };
    game_->CloseWindow = [this] {
        if (!undo_->Replaying()) QDialog::accept();
    };
    BuildFollow();
    DebugPanel::Hooks hooks;
    hooks.standing = [this] { return undo_->Standing(); };
    hooks.drawAhead = [this](uint32_t n) { return undo_->DrawAhead(n); };
    hooks.play = [this](const DebugSession::Finished& f) {
        // The replays traced the line already; its boxes take the answers they gave.
        boxes_->scripted.assign(f.answers.begin(), f.answers.end());
        undo_->HoldTrace(true);
        PlayLine(f.line);
        undo_->HoldTrace(false);
        boxes_->scripted.clear();
        if (listener_ && !f.notes.empty()) listener_->DebuggerChanged(f.notes);
    };
    hooks.clickedWriters = [this] {
        return listener_ && clickedLine_ ? listener_->WritersOf(*clickedLine_)
                                         : std::vector<Breakpoint>{};
    };
    debug_ =
        std::make_unique<DebugPanel>(db, seams.Box, undo_->PlayerTrace(), std::move(hooks), this);

    resize(ClientWidth, ClientHeight);
    setMinimumWidth(200);
}

TTestUnit::~TTestUnit() {
    replay_.reset();
    debug_.reset();
    listener_.reset();
    game_->Output().SetView(nullptr);
}

void TTestUnit::SetListener(std::unique_ptr<TestWindowListener> listener) {
    listener_ = std::move(listener);
}

void TTestUnit::UseBreakpoints(BreakpointList& list) {
    debug_->UseBreakpoints(list);
}

void TTestUnit::GameOpening(bool again) {
    if (listener_) listener_->Opened(game_->Runtime());
    debug_->GameOpening(game_->Runtime(), again);
}

void TTestUnit::ExplainLine(size_t index, QPoint at) {
    // Half played again, the game's lines are not yet the ones shown.
    if (followScript_) {
        Explanation->hide();
        return;
    }
    clickedLine_ = index;
    const std::vector<std::string> lines =
        listener_ ? listener_->ExplainLine(index) : std::vector<std::string>{};
    if (lines.empty()) {
        Explanation->hide();
        return;
    }
    QString text;
    for (const std::string& line : lines) {
        if (!text.isEmpty()) text += u'\n';
        text += GameToQt(line);
    }
    // A line an entry wrote can be stopped at: say how, where the author looks.
    if (!listener_->WritersOf(index).empty())
        text += "\nF8: a breakpoint on the condact that wrote it (F8 again takes it off)";
    Explanation->setText(text);
    Explanation->adjustSize();
    // Below the line clicked, inside the output area, as far as the box fits.
    const QPoint inMemo = Memo1->mapTo(this, at);
    const int x = std::clamp(inMemo.x(), 0, std::max(0, width() - Explanation->width()));
    int y = inMemo.y() + Memo1->fontMetrics().height();
    if (y + Explanation->height() > Memo1->height())
        y = std::max(0, inMemo.y() - Explanation->height() - 4);
    Explanation->move(x, y);
    Explanation->show();
    Explanation->raise();
}

void TTestUnit::AddText(const std::string& text, bool lineEnd) {
    game_->Output().AddText(text, lineEnd);
}

void TTestUnit::CLS() {
    game_->Output().CLS();
}

void TTestUnit::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (openAt_) {
        // Where the first opening put it, or where the author last moved it: centring it
        // again would place it by a frame that the first opening did not know yet.
        move(*openAt_);
    } else if (const QScreen* s = screen()) {
        const QRect avail = s->availableGeometry();
        move(avail.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    frameTries_ = 20;
    WatchFrame();
    Memo1->setGeometry(0, 0, width(), Memo1Height);
    Memo1->RecomputeVisibleLines();
    Memo2->setGeometry(Memo1->geometry());
    Memo2->setFont(Memo1->font());
    Memo1->RecomputeVisibleLines();
    LayOutFollow();
    if (reshowing_) {  // the same game, now modal or not
        reshowing_ = false;
        Edit1->setFocus();
        return;
    }
    game_->Runtime().WindowShown();
    game_->Output().LineOpen = false;
    Explanation->hide();
    ClearFollowMark();
    leftOut_.reset();
    DropFollow();  // a replay that could not end, the game unable to start, goes with its game
    Edit1->setEnabled(true);  // a game that could not start while followed can now
    Edit1->setFocus();
    GameOpening();
    startPending_ = true;
    // Activation normally follows at once; if the window is already active, start now, and
    // should the desktop not activate it, start anyway: every opening starts a game.
    if (isActiveWindow()) FormActivate();
    QTimer::singleShot(300, this, [this] { FormActivate(); });
}

void TTestUnit::hideEvent(QHideEvent* e) {
    openAt_ = pos();
    if (!reshowing_) {
        // A closed window plays nothing more: the next opening starts a new game anyway.
        followTimer_.stop();
        sliceTimer_.stop();
        followDue_ = false;
    }
    QDialog::hideEvent(e);
}

void TTestUnit::HoldHeight() {
    // The frame's share of the outer height is known once the desktop has framed the window;
    // until then, or on a screen without frames, the whole height is the client's.
    const int frame = FrameHeightOf(*this);
    const int client = TestWindowOuterHeight - frame;
    setMinimumHeight(client);
    setMaximumHeight(client);
    if (height() != client) resize(width(), client);
}

void TTestUnit::WatchFrame() {
    // The desktop frames the window a moment after it is shown, without telling the window.
    HoldHeight();
    if (FrameHeightOf(*this) == 0 && isVisible() && --frameTries_ > 0)
        QTimer::singleShot(50, this, [this] { WatchFrame(); });
}

void TTestUnit::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    HoldHeight();
    Memo1->setGeometry(0, 0, width(), Memo1Height);
    Memo2->setGeometry(Memo1->x(), Memo1->y(), Memo1->width(), Memo2->height());
    LayOutFollow();
    Memo1->RecomputeVisibleLines();
}

bool TTestUnit::event(QEvent* e) {
    const bool handled = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return handled;
}

void TTestUnit::FormActivate() {
    // A box of the game (ANYKEY, QUIT, END) that closes hands activation back; only the
    // opening of the window starts a game.
    if (!startPending_ || !isVisible()) return;
    startPending_ = false;
    boxes_->scripted.assign(replayAnswers_.begin(), replayAnswers_.end());
    undo_->Started();
    startBackground_ = game_->Output().Background;
    startTextColour_ = game_->Output().TextColour;
    transcript_->Restart();
    Settle(game_->Start());
    // A path found elsewhere is played to its end, where the author asked to be put: the
    // debugger stops only typed lines (a stop would leave the rest of the path unplayed).
    size_t played = 0;
    for (const std::string& line : replayLines_) {
        if (game_->Ended()) break;
        PlayLine(line);
        ++played;
    }
    if (played > 0) debug_->PathPlayed(played);
    boxes_->scripted.clear();
    replayLines_.clear();
    replayAnswers_.clear();
}

void TTestUnit::TypeLine(const std::string& line) {
    FollowNow();  // the game the line is typed into is the game as it now stands
    leftOut_.reset();
    ClearFollowMark();
    // A line that stops is held by the debugger, which plays it here once it lets it go.
    if (!debug_->Holds(line)) PlayLine(line);
}

void TTestUnit::PlayLine(const std::string& line) {
    undo_->Typed(line, KnownWords(WordLookup(game_->Runtime().State().Db.Vocabulary), line));
    if (listener_) listener_->Typed(line);
    transcript_->TurnBegins();
    Settle(game_->Type(line));
}

void TTestUnit::UndoLine() {
    FollowNow();
    leftOut_.reset();
    if (debug_->AbandonHeld()) return;  // a held line was never played: nothing to take back
    const std::optional<PlayUndo::Script> script = undo_->TakeBack();
    if (!script) return;
    debug_->LinesTakenBack(script->lines.size());
    ClearFollowMark();
    const PlayedAgain played = PlayAgain(*script);
    undo_->Replayed(*script);
    if (played.startWaits) Settle(game_->Waiting());
    Edit1->setFocus();
}

PlayAgainHooks TTestUnit::PlayHooks() {
    // The game as it was opened: an empty area, then the start and the lines of the script,
    // their boxes answered as before without being shown. The tools hear it as a new game, so
    // the recording holds only the lines that stand.
    PlayAgainHooks hooks;
    hooks.restart = [this] {
        undo_->Rewind();
        game_->Output().CLS();
        game_->Output().LineOpen = false;
        game_->Output().Background = startBackground_;
        game_->Output().SetTextColour(startTextColour_);
        GameOpening(true);
        undo_->Started();
        transcript_->Restart();
    };
    hooks.typed = [this](const std::string& line, std::vector<std::string> known) {
        undo_->Typed(line, std::move(known));
        if (listener_) listener_->Typed(line);
        transcript_->TurnBegins();
    };
    hooks.answered = [this](MsgButtons buttons, MsgAnswer answer, const std::string& caption) {
        undo_->Answered(answer, caption);
        if (listener_) listener_->BoxAnswered(buttons, answer);
    };
    return hooks;
}

void TTestUnit::BeginPlayAgain() {
    Explanation->hide();
    // The area is drawn once, at the end.
    transcript_->SetInner(nullptr);
}

void TTestUnit::EndPlayAgain() {
    transcript_->SetInner(view_.get());
    view_->Cleared();
    for (const std::string& line : game_->Output().Lines()) view_->LineAppended(line);
    view_->ColoursChanged();
}

PlayedAgain TTestUnit::PlayAgain(const PlayUndo::Script& script) {
    ++turnDepth_;
    BeginPlayAgain();
    const PlayedAgain played = vm::PlayAgain(*game_, script, PlayHooks());
    EndPlayAgain();
    --turnDepth_;
    return played;
}

GameRuntime& TTestUnit::Runtime() {
    return game_->Runtime();
}

void TTestUnit::Settle(const GameWait& first) {
    // The game's boxes are the program's modal boxes and its PAUSE holds the window, as they
    // did when the game waited inside them; the answer plays the rest of the turn.
    static SleepPause sleep;
    const GameWait* wait = &first;
    // A box of the game runs the event loop: a change of the game waits for the turn's end.
    ++turnDepth_;
    struct Ended {
        TTestUnit& w;
        ~Ended() {
            if (--w.turnDepth_ == 0 && w.followDue_)
                QTimer::singleShot(0, &w, [&w = w] { w.FollowNow(); });
        }
    } ended{*this};
    while (true) {
        if (wait->kind == GameWait::Kind::Box) {
            wait =
                &game_->Answer(boxes_->Show(wait->text, wait->caption, wait->icon, wait->buttons));
        } else if (wait->kind == GameWait::Kind::Key) {
            wait = &game_->Answer(boxes_->ShowAt(wait->text, wait->caption, wait->icon,
                                                 wait->buttons, wait->x, wait->y));
        } else if (wait->kind == GameWait::Kind::Pause) {
            // A game played again to take a line back does not wait through its pauses.
            if (!undo_->Replaying()) sleep.Wait(wait->pause);
            wait = &game_->Answer(MsgAnswer::Ok);
        } else {
            return;
        }
    }
}

void TTestUnit::ReplayOnOpen(std::vector<std::string> lines, std::vector<MsgAnswer> answers) {
    replayLines_ = std::move(lines);
    replayAnswers_ = std::move(answers);
}

bool TTestUnit::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Memo1->viewport() && e->type() == QEvent::MouseButtonRelease) {
        const auto* me = static_cast<QMouseEvent*>(e);
        const QTextCursor at = Memo1->cursorForPosition(me->position().toPoint());
        const QRect block = Memo1->cursorRect(at);
        // A click below the last line explains nothing.
        if (me->position().y() > block.bottom() + 1 || Memo1->document()->isEmpty())
            Explanation->hide();
        else
            ExplainLine(static_cast<size_t>(at.blockNumber()),
                        QPoint(me->position().toPoint().x(), block.top()));
        // The game keeps the keyboard.
        Edit1->setFocus();
        return false;
    }
    if (watched == Edit1 && e->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(e)->matches(QKeySequence::Undo)) {
        e->accept();  // the key comes to the line as a key press, below
        return true;
    }
    if (watched == Edit1 && e->type() == QEvent::KeyRelease) {
        const auto* ke = static_cast<QKeyEvent*>(e);
        if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && !ke->isAutoRepeat() &&
            !Edit1->text().isEmpty()) {
            Explanation->hide();
            TypeLine(QtToGame(Edit1->text()).text);
            return true;
        }
    }
    if (watched == Edit1 && e->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(e);
        // Ctrl+Z takes back the game's last line, not the letters of the one being typed.
        if (ke->matches(QKeySequence::Undo)) {
            UndoLine();
            return true;
        }
        if (ke->key() == Qt::Key_F9) {
            debug_->Toggle();
            return true;
        }
        if (ke->key() == Qt::Key_F8) {
            debug_->BreakAtClickedLine();
            return true;
        }
        // Enter acts when released; on press it must not reach the dialog's default button.
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) return true;
    }
    return QDialog::eventFilter(watched, e);
}

void TTestUnit::Edit1Edited(const QString& text) {
    Explanation->hide();
    // Every letter becomes a capital as it is typed; a character that a game text cannot
    // hold is not taken, and a box names it.
    QString upper;
    upper.reserve(text.size());
    GameTextResult refused;
    for (QChar c : text) {
        const GameTextResult b = QtToGame(QString(c));
        if (b.ok()) {
            // The capitals of the game's own set, as vellumark-cli makes them.
            const char capital =
                static_cast<char>(GameUpper(static_cast<unsigned char>(b.text[0])));
            upper.append(GameToQt(std::string_view(&capital, 1)));
        } else if (refused.ok()) {
            refused.failedAt = upper.size();
            refused.failedChar = c;
        }
    }
    if (upper == text) return;
    const int cursor = Edit1->cursorPosition() - static_cast<int>(text.size() - upper.size());
    Edit1->setText(upper);
    Edit1->setCursorPosition(std::max(0, cursor));
    if (!refused.ok()) {
        box_.Show(UnencodableCharMessage(refused) + " It was not typed.", "Project",
                  MsgIcon::Warning, MsgButtons::Ok);
        Edit1->setFocus();
    }
}

void TTestUnit::reject() {
    // A shutdown by signal leaves the game without asking: a No here must not keep the
    // program, and the author's files, from closing.
    if (TerminationRequested()) {
        QDialog::reject();
        return;
    }
    if (box_.Show("Do you want to leave the test game?", "Project", MsgIcon::Question,
                  MsgButtons::YesNo) == MsgAnswer::Yes) {
        QDialog::reject();
    }
}

void TTestUnit::done(int result) {
    // A replay under way ends first: the recording keeps the game whole.
    FinishFollow(true);
    const bool wasOpen = isVisible();
    // A line held at a stop was never played: it goes with the window, and the trace says so.
    if (wasOpen) debug_->AbandonHeld(": the window closed");
    QDialog::done(result);
    if (wasOpen && listener_) listener_->Closed(TerminationRequested());
}

}  // namespace vm
