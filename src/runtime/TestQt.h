// TTestUnit, the Test window in which the author plays the game: the output area Memo1 with
// its hidden wrapping twin Memo2, and the input line Edit1. Opening the window starts a new
// game; each line entered goes to the turn cycle.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "runtime/GameOutput.h"
#include "runtime/PlayUndo.h"
#include "runtime/RuntimeState.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace vm {

class GameRuntime;
class GameTurns;
struct GameWait;
class TSMemo;
class TSMemoLayout;
class TSMemoView;
class GameBoxes;
class TestWindowListener;
class DebugPanel;
class BreakpointList;
class TurnTranscript;
struct PlayedAgain;
struct PlayAgainHooks;
class PlayingAgain;

// The window's outer height; only its width can change.
inline constexpr int TestWindowOuterHeight = 468;

class TTestUnit final : public QDialog {
    Q_OBJECT
  public:
    // Plays the game in `db`; the game's boxes and the window's own question go through
    // seams.Box.
    TTestUnit(GameDatabase& db, RuntimeSeams seams, QWidget* parent);
    ~TTestUnit() override;

    TSMemo* Memo1 = nullptr;
    TSMemo* Memo2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    // Shows what wrote the output line the author clicks; hidden by typing.
    QLabel* Explanation = nullptr;
    GameRuntime& Runtime();

    // The authoring tools told about each game (recording, explaining); the window owns them.
    void SetListener(std::unique_ptr<TestWindowListener> listener);
    TestWindowListener* Listener() const { return listener_.get(); }
    // Shows the explanation of line `index` of the output area beside `at` (a point in Memo1).
    void ExplainLine(size_t index, QPoint at);
    // The next opening's game plays `lines` after its start, as if typed, the game's boxes on
    // the way answered from `answers` in order without being shown: a path found elsewhere (an
    // exploration) replayed to the state it leads to.
    void ReplayOnOpen(std::vector<std::string> lines, std::vector<MsgAnswer> answers);
    // Ctrl+Z: takes back the last line typed (and its boxes' answers) by playing the game again
    // from its start with the lines that stand; beeps when no line stands.
    void UndoLine();
    // The Debug panel (F9 shows or hides it); its breakpoints are `list` once given.
    DebugPanel* Debugger() const { return debug_.get(); }
    void UseBreakpoints(BreakpointList& list);

    // Follow edits (FollowEditsQt.cpp). Checked, the window stays open beside the editors, not
    // modal, and each change of the game plays it again from its start with the lines that
    // stand, a short while after the changes settle; the first turn that now replies
    // differently is marked. The box keeps its state for the run.
    QCheckBox* FollowEdits = nullptr;
    // Where the last replay ended early, or which turn changed; empty when nothing to say.
    QLabel* FollowNote = nullptr;
    // The game was changed (the editors' history tells the window).
    void GameChanged();
    // Whether a replay waits for the changes to settle (or for a box of the game), or is under
    // way: on a large game it plays a slice at a time, leaving the editors free between.
    bool FollowPending() const {
        return followTimer_.isActive() || followDue_ || followScript_.has_value();
    }
    // Plays the pending replay at once, before a line is typed or taken back.
    void FollowNow();
    // A replay holds the program's thread at most about this long at once (a turn more): on a
    // large game with a long history it plays in slices, the editors' events between them.
    // 0 plays one turn a slice.
    qint64 FollowSliceMs = 8;
    // Modal as the main window opens it, unless it follows the edits: then it opens beside the
    // editors and this returns at once; opened already, it comes to the front.
    int exec() override;

    // Published for the runtime: the game's output.
    void AddText(const std::string& text, bool lineEnd);
    void CLS();

  public slots:
    // Escape (or the desktop's close): asks whether to leave the game.
    void reject() override;
    // Every way of closing ends here; the listener hears of it once the window is hidden.
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* e) override;  // FormShow
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;              // FormResize
    bool event(QEvent* e) override;                          // activation: FormActivate
    bool eventFilter(QObject* watched, QEvent* e) override;  // Edit1KeyUp

  private:
    void FormActivate();
    // Answers what the game waits for until it waits for a line or has ended.
    void Settle(const GameWait& first);
    void HoldHeight();
    void WatchFrame();
    void Edit1Edited(const QString& text);
    void TypeLine(const std::string& line);
    void PlayLine(const std::string& line);
    // The tools and the debugger hear that a new game is about to start; `again`: the game
    // that stands played again (the changes made at stops are made again).
    void GameOpening(bool again = false);
    // Starts the game again and plays `script` (the lines that stand), as its player hears it.
    PlayedAgain PlayAgain(const PlayUndo::Script& script);
    // What PlayAgain does around the replay, and how its player hears it.
    void BeginPlayAgain();
    void EndPlayAgain();
    PlayAgainHooks PlayHooks();
    void BuildFollow();
    void LayOutFollow();
    void SetFollowing(bool on);
    void FollowReplay();
    void FollowSlice();
    // Plays the replay under way to its end at once (a line is typed, the window closes:
    // `closing`, and a box of the game's start is then not shown).
    void FinishFollow(bool closing = false);
    void FollowEnded(bool closing = false);
    void DropFollow();
    void MarkTurn(size_t turn);
    void ClearFollowMark();

    MessageBox& box_;
    std::unique_ptr<GameBoxes> boxes_;
    std::unique_ptr<TSMemoLayout> layout_;
    std::unique_ptr<PlayUndo> undo_;  // before the game, which plays through its seams
    std::unique_ptr<GameTurns> game_;
    std::unique_ptr<TSMemoView> view_;
    // After the runtime, so that it goes first: it watches the runtime's output.
    std::unique_ptr<TestWindowListener> listener_;
    // Watches the game in front of the tools, so it goes before them.
    std::unique_ptr<DebugPanel> debug_;
    std::optional<size_t> clickedLine_;  // the output line clicked last
    // Where the window's frame stood when it last closed: it opens there again. Only the
    // first opening centres it.
    std::optional<QPoint> openAt_;
    int frameTries_ = 0;
    bool startPending_ = false;  // a game starts once per opening, at the first activation
    std::vector<std::string> replayLines_;  // ReplayOnOpen's
    std::vector<MsgAnswer> replayAnswers_;
    // The output area's colours as this opening's game started, for a game played again.
    std::optional<Rgb> startBackground_;
    Rgb startTextColour_ = 0;
    // Following the edits.
    std::unique_ptr<TurnTranscript> transcript_;  // every turn's reply, whole
    QTimer followTimer_;
    bool followDue_ = false;  // a replay waits for the turn under way (a box) to end
    // The replay begun and not yet ended: its script, the replies before it, and the slices
    // (none when a change dropped it: it begins again once the changes settle).
    std::optional<PlayUndo::Script> followScript_;
    std::unique_ptr<TurnTranscript> followBefore_;
    std::unique_ptr<PlayingAgain> replay_;
    QTimer sliceTimer_;
    // The last replay's script when it left lines out, and the lines that stood: a later change
    // that lets them play (an Undo of the one that broke them) plays them again, until a line
    // is typed or taken back.
    std::optional<PlayUndo::Script> leftOut_;
    size_t leftOutFrom_ = 0;
    int turnDepth_ = 0;       // turns under way: a box of the game runs the event loop
    bool reshowing_ = false;  // shown again to change modality: the game goes on
};

}  // namespace vm
