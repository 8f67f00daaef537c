// A test game played one step at a time: start it, then hand it a typed line or the answer to
// what it asked, and each step returns what the game now waits for (a line, a box, a key, the
// end of a pause, or nothing: the game has ended). Nothing inside waits: a box or a PAUSE in the
// middle of a turn ends the step, and the answer resumes the turn where it stood. This is the
// face the command line's player, the transcript tests and the web player drive, so that they
// play a game exactly as the Test window does.
//
// How a turn resumes: the game's state is kept as the turn began. When the turn reaches a box
// (or PAUSE) that has no answer yet, the step reports it and the rest of the turn runs muted (no
// output, trace, observer, beep or title; random numbers not drawn) to its end, and the kept
// state is put back. The answer then plays the turn again from the kept state, muted, with the
// answers given so far and the random numbers drawn so far, up to the point where it stood, and
// on from there as it would have gone on with a box that waited. The turn cycle is deterministic
// given those, so every output line, trace line and observer event comes exactly once and in
// the order the waiting run gives them.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "runtime/GameRuntime.h"

namespace vm {

class Beep;
class Random;
class Title;
class Trace;

// What the game waits for after a step.
struct GameWait {
    enum class Kind : uint8_t {
        Line,   // a typed line
        Box,    // an answer to a box (QUIT, END): caption, text, buttons
        Key,    // any key: a box with only OK (ANYKEY), shown at `x`, `y`
        Pause,  // the end of a pause of `pause` (or a key, which ends it early)
        Ended,  // nothing: the game has ended and closed
    };
    Kind kind = Kind::Line;
    std::string caption, text;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    bool defaultNo = false;  // the box's second button is its default
    int x = 0, y = 0;
    std::chrono::microseconds pause{0};
};

// The seams a turn-based game uses; boxes and pauses are its own.
struct TurnSeams {
    Trace& Tracer;
    Title& AppTitle;
    Beep& Beeper;
    Random& Rng;
};

class GameTurns {
  public:
    GameTurns(GameDatabase& db, OutputLayout& layout, TurnSeams seams);
    ~GameTurns();
    GameTurns(const GameTurns&) = delete;
    GameTurns& operator=(const GameTurns&) = delete;

    // The output area's model; a view set on it sees each line as the game writes it.
    GameOutput& Output() { return runtime_.Output; }
    // The turn cycle underneath, for the tools that watch it (an observer, the state).
    GameRuntime& Runtime() { return runtime_; }
    // An observer set on Runtime() before Start is taken over by Start.
    void SetObserver(RuntimeObserver* observer);

    // A new game, as the Test window starts one when it opens.
    const GameWait& Start();
    // A line the player typed, while the game waits for a line; an empty line is ignored.
    const GameWait& Type(const std::string& line);
    // The answer to a box (Yes, No, OK, Cancel), the key of ANYKEY (any answer) or the end of a
    // pause (any answer), while the game waits for one.
    const GameWait& Answer(MsgAnswer answer);

    // While the game waits for an answer, its state is as it stood at the box or pause.
    const GameWait& Waiting() const { return wait_; }
    bool Ended() const { return wait_.kind == GameWait::Kind::Ended; }

    // Told after each line of a turn is done (the Test window empties its input line) and when
    // the game closes the window; called only where the waiting run would call them.
    std::function<void()> ClearInput;
    std::function<void()> CloseWindow;

  private:
    class Seams;
    struct Kept;
    enum class Mode : uint8_t { Live, Muted, Replaying };

    // Plays the step's turn (the start or a line) from where it stands.
    void PlayTurn();
    void Finish();
    void SetMode(Mode mode);
    // A box or a pause reached by the turn: the answer to give it, or, in a live turn, the wait
    // reported and the turn muted (the answer given is then the one that ends the turn soonest).
    MsgAnswer Reached(GameWait wait);
    void Keep(Kept& k);
    void PutBack(const Kept& k);
    // Tells an observer that hears turn replays where the turn stands.
    void TellReplay(RuntimeObserver::TurnPhase phase);

    std::unique_ptr<Seams> seams_;
    GameRuntime runtime_;
    RuntimeObserver* observer_ = nullptr;
    bool hostDiscards_ = false;

    Mode mode_ = Mode::Live;
    GameWait wait_;
    // The turn under way: the start (no line) or a typed line, the state kept as it began, the
    // answers given in it and the random numbers drawn in it.
    bool turnIsStart_ = true;
    std::string turnLine_;
    std::unique_ptr<Kept> kept_;
    std::unique_ptr<Kept> atWait_;  // the game as it stood when the turn waited
    std::vector<MsgAnswer> answers_;
    size_t answered_ = 0;  // answers used in a replay
    std::vector<uint32_t> draws_;
    size_t drawn_ = 0;  // draws used in a replay

    friend class Seams;
};

}  // namespace vm
