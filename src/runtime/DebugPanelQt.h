// The Test window's Debug panel: a tool window beside it (F9 shows or hides it) that lists the
// breakpoints and, while a typed line stands at a stop, shows the entry with its condact marked,
// the table runs, the phrase's words, the watched flags, bulbs and objects and the line's output
// so far, with the buttons that step, go on and step back. The work is DebugSession's; the
// window hands it the lines it is typed and plays a held line once the session lets it go.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "runtime/DebugSession.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace vm {

class GameRuntime;
class Trace;

class DebugPanel final : public QDialog {
    Q_OBJECT
  public:
    // What the panel needs of the Test window.
    struct Hooks {
        std::function<ReplayScript()> standing;                   // the game that stands
        std::function<uint32_t(uint32_t)> drawAhead;              // PlayUndo::DrawAhead
        std::function<void(const DebugSession::Finished&)> play;  // plays a released line
        std::function<std::vector<Breakpoint>()> clickedWriters;  // of the last line clicked
    };
    DebugPanel(const GameDatabase& db, MessageBox& box, Trace& trace, Hooks hooks,
               QWidget* testWindow);
    ~DebugPanel() override;

    // The list the editors set breakpoints in; the panel's own until one is given.
    void UseBreakpoints(BreakpointList& list);
    BreakpointList& Breakpoints() { return *breakpoints_; }
    DebugSession& Session() { return *session_; }

    // A line typed in the window: true when the debugger holds it (it stops, or a line is held
    // already), and the window must not play it now.
    bool Holds(const std::string& line);
    // A new game is about to start in `game` (its observer set by the tools): the debugger
    // counts its events and makes the author's changes in it.
    // `again`: the lines that stand played again, with the changes made in them.
    void GameOpening(GameRuntime& game, bool again);
    // Lines were taken back (Ctrl+Z); `standing` lines stand.
    void LinesTakenBack(size_t standing);
    // Ctrl+Z at a stop: the held line goes, unplayed; `why` ends the trace's line about it.
    // False when no line is held.
    bool AbandonHeld(const std::string& why = "");
    // The game was changed in the editors (a Test window that no longer follows the edits
    // stays open beside them): a held line's stops were of the game as it was, and the lines
    // before it were played in that game, so it is given up.
    void GameEdited();
    // A path found elsewhere (an exploration) was played on opening, `lines` lines without
    // stops; the trace says so when breakpoints could have stopped it.
    void PathPlayed(size_t lines);
    void Toggle();
    // Sets or removes breakpoints on the writers of the output line clicked last.
    void BreakAtClickedLine();

    // The parts, for the tests and the screenshots.
    QLabel* Status = nullptr;
    QPlainTextEdit* ListingMemo = nullptr;
    QPlainTextEdit* StackMemo = nullptr;
    QListWidget* WatchList = nullptr;
    QPlainTextEdit* OutputMemo = nullptr;
    QListWidget* BreakList = nullptr;
    QLineEdit* BreakEdit = nullptr;
    QLineEdit* ChangeEdit = nullptr;
    QPushButton *StepBtn = nullptr, *OverBtn = nullptr, *OutBtn = nullptr, *ContinueBtn = nullptr;
    QPushButton *BackStepBtn = nullptr, *BackEntryBtn = nullptr, *BackTurnBtn = nullptr;
    QPushButton *PauseBtn = nullptr, *AddBtn = nullptr, *RemoveBtn = nullptr, *ChangeBtn = nullptr;
    QPushButton* ClickedBtn = nullptr;

    // The commands behind the buttons.
    void Go(DebugSession::Go how);
    void Back(StepBack how);
    void AddTyped();
    void RemoveSelected();
    void ChangeTyped();

  protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void Refresh();
    void RefreshBreakpoints();
    void WriteTrace();
    // The held line ran to its end: the window plays it.
    void Release();

    const GameDatabase& db_;
    MessageBox& box_;
    Trace& trace_;
    Hooks hooks_;
    QWidget* testWindow_;
    BreakpointList own_;
    BreakpointList* breakpoints_ = &own_;
    std::unique_ptr<DebugSession> session_;
    std::unique_ptr<DebugEvents> events_;
    GameRuntime* game_ = nullptr;
    bool placed_ = false;
    bool givenUpSaid_ = false;      // the status says a held line was given up for a change
    bool shownWithWindow_ = false;  // open as the Test window last closed
};

}  // namespace vm
