// The Test window following the edits: its check box and note, the replay after each change of
// the game, and the mark on the first turn that now replies differently.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>

#include "platform/qt/TextCodecQt.h"
#include "runtime/DebugPanelQt.h"
#include "runtime/FollowEdits.h"
#include "runtime/GameRuntime.h"
#include "runtime/GameTurns.h"
#include "runtime/TestQt.h"
#include "runtime/TsmcodeQt.h"

namespace vm {
namespace {

// Changes come in bursts (a dialog's OK, an Undo of several steps): the game is played again
// once they settle.
constexpr int FollowDelayMs = 300;
// The turn's reply in the note's tooltip, at most this many lines of it.
constexpr size_t TooltipLines = 12;

void SetNote(QLabel& note, const QString& text, const QString& tip) {
    note.setProperty("fullText", text);
    note.setText(note.fontMetrics().elidedText(text, Qt::ElideRight, note.width()));
    note.setToolTip(tip.isEmpty() ? text : tip);
}

}  // namespace

void TTestUnit::BuildFollow() {
    QFont small = font();
    small.setPixelSize(11);
    FollowEdits = new QCheckBox("&Follow edits", this);
    FollowEdits->setObjectName("FollowEdits");
    FollowEdits->setFont(small);
    FollowEdits->setFocusPolicy(Qt::NoFocus);  // the game keeps the keyboard
    FollowEdits->setToolTip(
        "Stay open beside the editors and play the game again after each change, with the "
        "lines typed so far.");
    connect(FollowEdits, &QCheckBox::toggled, this, &TTestUnit::SetFollowing);
    FollowNote = new QLabel(this);
    FollowNote->setObjectName("FollowNote");
    FollowNote->setFont(small);
    FollowNote->setTextFormat(Qt::PlainText);
    followTimer_.setSingleShot(true);
    followTimer_.setInterval(FollowDelayMs);
    connect(&followTimer_, &QTimer::timeout, this, &TTestUnit::FollowReplay);
    sliceTimer_.setSingleShot(true);
    sliceTimer_.setInterval(0);
    connect(&sliceTimer_, &QTimer::timeout, this, &TTestUnit::FollowSlice);
}

void TTestUnit::LayOutFollow() {
    // The strip between the output area and the input line holds the box and the note.
    const int editHeight = Edit1->sizeHint().height();
    const int editTop = height() - editHeight;
    Edit1->setGeometry(0, editTop, width(), editHeight);
    const int top = Memo1->geometry().bottom() + 1;
    const int strip = std::max(0, editTop - top);
    const int boxWidth = FollowEdits->sizeHint().width();
    FollowEdits->setGeometry(4, top, boxWidth, strip);
    const int noteLeft = 4 + boxWidth + 10;
    FollowNote->setGeometry(noteLeft, top, std::max(0, width() - noteLeft - 4), strip);
    SetNote(*FollowNote, FollowNote->property("fullText").toString(), FollowNote->toolTip());
}

int TTestUnit::exec() {
    if (!FollowEdits->isChecked()) return QDialog::exec();
    if (isVisible()) {
        // Open already beside the editors: a path to play (the Explore window's) is a new game.
        if (replayLines_.empty()) {
            raise();
            activateWindow();
            return QDialog::Rejected;
        }
        done(QDialog::Rejected);
    }
    setWindowModality(Qt::NonModal);
    show();
    // The game starts now, not at an activation that may come later: the caller goes on, and a
    // line typed must reach this opening's game.
    FormActivate();
    raise();
    activateWindow();
    return QDialog::Rejected;
}

void TTestUnit::ClearFollowMark() {
    SetNote(*FollowNote, {}, {});
    Memo1->setExtraSelections({});
}

void TTestUnit::SetFollowing(bool on) {
    ClearFollowMark();
    if (!on) {
        // The window stays where it is until it closes; its next opening is modal again. A
        // replay under way ends, so that the game stands whole.
        followTimer_.stop();
        followDue_ = false;
        FinishFollow();
        return;
    }
    if (!isVisible() || !isModal()) return;  // the next opening opens beside the editors
    // Shown again without modality. Hiding ends the loop of exec, which returns to the main
    // window once this handler is done; the window comes back when the desktop has taken it
    // away. The game goes on.
    reshowing_ = true;
    hide();
    setWindowModality(Qt::NonModal);
    QTimer::singleShot(0, this, [this] {
        if (isVisible() || !FollowEdits->isChecked()) {
            reshowing_ = false;
            return;
        }
        show();
        activateWindow();
    });
}

void TTestUnit::GameChanged() {
    // A replay under way plays a game that is no more: it begins again once the changes settle.
    if (replay_) {
        sliceTimer_.stop();
        replay_.reset();
    }
    if (!isVisible() || !(FollowEdits->isChecked() || followScript_)) return;
    followTimer_.start();
}

void TTestUnit::FollowNow() {
    if (!FollowPending()) return;
    followTimer_.stop();
    if (!replay_) FollowReplay();
    FinishFollow();
}

void TTestUnit::FollowReplay() {
    if (!followScript_ && (!isVisible() || !FollowEdits->isChecked())) {
        followDue_ = false;
        return;
    }
    // A box of the game is open, in the middle of a turn: the replay comes when it is answered.
    if (turnDepth_ > 0) {
        followDue_ = true;
        return;
    }
    followDue_ = false;
    Memo1->setExtraSelections({});
    if (!CanStartTest(game_->Runtime().State().Db)) {
        Edit1->setEnabled(false);
        SetNote(*FollowNote,
                "The game cannot start as it stands (it needs a word, a location, an action "
                "table, an internal message and a starting location); it plays again once it "
                "can.",
                {});
        return;
    }
    Edit1->setEnabled(true);
    if (!followScript_) {
        followScript_ = undo_->Again();
        if (!followScript_) return;
        if (leftOut_) followScript_->Append(*leftOut_, leftOutFrom_);
        followBefore_ = std::make_unique<TurnTranscript>(*transcript_);
    }
    BeginPlayAgain();
    replay_ = std::make_unique<PlayingAgain>(*game_, *followScript_, PlayHooks());
    FollowSlice();
}

void TTestUnit::FollowSlice() {
    if (!replay_) return;
    QElapsedTimer slice;
    slice.start();
    if (!replay_->PlayOn([this, &slice] { return slice.elapsed() >= FollowSliceMs; })) {
        SetNote(*FollowNote,
                QString("Playing the game again: line %1 of %2...")
                    .arg(replay_->At())
                    .arg(replay_->Of()),
                {});
        sliceTimer_.start();
        return;
    }
    FollowEnded();
}

void TTestUnit::FinishFollow(bool closing) {
    if (!followScript_) return;
    sliceTimer_.stop();
    if (!replay_) {
        if (!CanStartTest(game_->Runtime().State().Db)) return;
        BeginPlayAgain();
        replay_ = std::make_unique<PlayingAgain>(*game_, *followScript_, PlayHooks());
    }
    replay_->PlayOn({});
    FollowEnded(closing);
}

void TTestUnit::DropFollow() {
    if (!followScript_) return;
    sliceTimer_.stop();
    replay_.reset();
    followScript_.reset();
    followBefore_.reset();
    transcript_->SetInner(view_.get());
    undo_->Dropped();
}

void TTestUnit::FollowEnded(bool closing) {
    EndPlayAgain();
    const PlayedAgain played = replay_->Result();
    replay_.reset();
    const PlayUndo::Script script = std::move(*followScript_);
    followScript_.reset();
    const std::unique_ptr<TurnTranscript> before = std::move(followBefore_);
    undo_->Followed(played.stand, played.typed - played.stand);
    debug_->LinesTakenBack(played.stand);  // changes made at stops in lines left out go

    QString note = GameToQt(PlayedAgainNote(played, script));
    leftOut_.reset();
    if (played.stand < played.typed) {
        leftOut_ = script;
        leftOutFrom_ = played.stand;
        note += " A change that mends it plays them again; a line typed lets them go.";
    }
    QString tip;
    const std::optional<size_t> changed = FirstChangedTurn(*before, *transcript_, played.stand + 1);
    if (changed) {
        const QString turn = *changed == 0 ? QString("The game's start")
                                           : QString("Line %1, \"%2\",")
                                                 .arg(*changed)
                                                 .arg(GameToQt(script.lines[*changed - 1]));
        const auto [first, last] =
            transcript_->ShownLines(*changed, game_->Output().Lines().size());
        MarkTurn(*changed);
        const QString said = turn + " replies differently now" +
                             (first < last ? " (marked)." : ", above the lines shown.");
        note = note.isEmpty() ? said : note + " " + said;
        tip = note + "\n\nIts reply now:";
        const std::vector<std::string> reply = transcript_->Reply(*changed);
        for (size_t i = 0; i < reply.size() && i < TooltipLines; ++i)
            tip += "\n" + (reply[i] == "\f" ? QString("(the screen cleared)") : GameToQt(reply[i]));
        if (reply.size() > TooltipLines) tip += "\n...";
    } else if (note.isEmpty()) {
        note = "Played again: no reply changed.";
    }
    SetNote(*FollowNote, note, tip);
    if (closing) return;
    if (played.startWaits) Settle(game_->Waiting());
    if (game_->Ended()) QDialog::accept();
}

void TTestUnit::MarkTurn(size_t turn) {
    const auto [first, last] = transcript_->ShownLines(turn, game_->Output().Lines().size());
    QList<QTextEdit::ExtraSelection> marks;
    for (size_t line = first; line < last; ++line) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(Memo1->document()->findBlockByNumber(static_cast<int>(line)));
        mark.format.setBackground(QColor(0xff, 0xe8, 0x7c));
        mark.format.setForeground(Qt::black);
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks.append(mark);
    }
    Memo1->setExtraSelections(marks);
}

}  // namespace vm
