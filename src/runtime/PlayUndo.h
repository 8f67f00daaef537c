// Taking back typed lines in a game played turn by turn, and playing it again after the game was
// changed. The game is played again from its start with the lines and box answers that stand, and
// the random numbers it drew then are drawn again in the same order (as long as it asks for them
// as it did), so an unchanged game stands exactly as it did before the line taken back; while it
// is played again, its trace and beeps are held back and one trace line says what happened. What
// the replay plays is recorded afresh, as the game now plays it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Beep.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "runtime/Replay.h"

namespace vm {

class PlayUndo {
  public:
    PlayUndo(Trace& trace, Beep& beep, Random& rng);
    ~PlayUndo();
    PlayUndo(const PlayUndo&) = delete;
    PlayUndo& operator=(const PlayUndo&) = delete;

    // The seams the game plays through: the given ones, held back while the game is replayed.
    Trace& Tracer();
    Beep& Beeper();
    Random& Rng();
    // The trace behind Tracer(), never held back.
    Trace& PlayerTrace();
    // While set, the game's trace lines are held back: a line the debugger has traced already.
    void HoldTrace(bool held) { traced_ = held; }

    // A new game is about to start: nothing typed stands yet.
    void Started();
    // A line the player typed, before the game plays it, with the words of it the parser knew
    // (KnownWords); then the answers its boxes get, with the caption of each box.
    void Typed(const std::string& line, std::vector<std::string> known = {});
    void Answered(MsgAnswer answer, std::string caption = {});
    size_t Lines() const { return turns_.size(); }

    // The game that stands, to replay it: its lines, their boxes' answers and its draws, in
    // order (the seed, when the generator has one).
    ReplayScript Standing() const;
    // A number the game's next draw is to give, drawn now: a line replayed before it is played
    // (to find where it stops) draws what the game will draw when it plays the line.
    uint32_t DrawAhead(uint32_t n);

    // What to play again from the start.
    struct Script {
        std::vector<std::string> lines;
        std::vector<std::vector<std::string>> known;  // each line's known words
        std::vector<MsgAnswer> answers;     // in the order the boxes open, the start's first
        std::vector<std::string> captions;  // each answer's box
        std::vector<size_t> turnAnswers;    // how many answers each turn gave: the start, each line
        std::string undone;                 // the line taken back
        // The same script up to its first `lines` lines.
        Script Head(size_t lines) const;
        // Appends the lines of `other` from its line `from` (counted from 0) on, with their
        // known words and their boxes' answers.
        void Append(const Script& other, size_t from);
    };
    // Takes back the last line: the game is then to be started and played from the script, with
    // the seams held back until Replayed. nullopt (and a beep) when no line stands.
    std::optional<Script> TakeBack();
    // Every line that stands, to play the game again after it was changed; the seams are held
    // back until Followed. nullopt while a replay is under way.
    std::optional<Script> Again();
    // The replay starts over from the game's start (it ended early and plays fewer lines).
    void Rewind();
    // The replay is over: the seams are the player's again, and the trace says what was done.
    void Replayed(const Script& script);
    // The same after Again: `stand` lines stand, `dropped` of those typed were left out.
    void Followed(size_t stand, size_t dropped);
    // A replay after Again that will not end (the game it played is gone): the seams are the
    // player's again, and nothing is traced.
    void Dropped() { EndReplay(); }
    bool Replaying() const { return replaying_; }

  private:
    class HeldTrace;
    class HeldBeep;
    class DrawLog;
    struct Turn {
        std::string line;  // empty: the game's start
        std::vector<std::string> known;
        std::vector<MsgAnswer> answers;
        std::vector<std::string> captions;
        size_t drawsBefore = 0;  // random numbers drawn in the game before this turn
    };
    Script StandingLines() const;
    void EndReplay();

    Beep& beep_;
    std::unique_ptr<HeldTrace> trace_;
    std::unique_ptr<HeldBeep> beeper_;
    std::unique_ptr<DrawLog> draws_;
    Turn start_;
    std::vector<Turn> turns_;
    bool replaying_ = false;
    bool traced_ = false;
};

}  // namespace vm
