// Replays of a game to a point, and the steps back they give.
#include "runtime/Replay.h"

#include <algorithm>

#include "database/GameDatabase.h"
#include "platform/Beep.h"
#include "platform/Random.h"
#include "platform/Title.h"
#include "platform/Trace.h"
#include "runtime/GameRuntime.h"

namespace vm {

namespace {

class ScriptedBox final : public MessageBox {
  public:
    explicit ScriptedBox(const std::vector<MsgAnswer>& answers) : answers_(answers) {}
    MsgAnswer Show(const std::string&, const std::string&, MsgIcon, MsgButtons buttons) override {
        if (next_ < answers_.size()) return answers_[next_++];
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
    }

  private:
    const std::vector<MsgAnswer>& answers_;
    size_t next_ = 0;
};

class SilentBeep final : public Beep {
  public:
    void Sound() override {}
};

// Thrown by the observer to end the run at a stop; nothing outside this file sees it.
struct Stopped {
    StopState state;
};

}  // namespace

ReplayEnd Replay(const GameDatabase& game, const ReplayScript& script, const ReplayTarget& target) {
    GameDatabase db(game);
    ScriptedBox box(script.answers);
    NullTrace trace;
    MemoryTitle title;
    SilentBeep beep;
    StdRandom random(script.seed);
    FixedColumnLayout layout(0, 24);
    GameRuntime runtime(db, layout, RuntimeSeams{box, trace, title, beep, random});
    // A replay keeps no output: only the state at the stop is wanted.
    runtime.Output.Discard = true;
    runtime.State().Waits = false;
    DebugObserver observer(runtime.State());
    observer.breakpoints = target.breakpoints;
    observer.stopAtStep = target.step;
    observer.stopAtTurn = target.turnStart;
    observer.after = target.after;
    observer.previous = target.previous;
    observer.stopped = [](const StopState& s) { throw Stopped{s}; };
    runtime.SetObserver(&observer);

    ReplayEnd end;
    try {
        runtime.WindowShown();
        runtime.StartGame();
        for (const std::string& line : script.lines) {
            if (runtime.Closed) break;
            runtime.RunLine(line);
        }
    } catch (Stopped& s) {
        end.stop = std::move(s.state);
    }
    runtime.SetObserver(nullptr);
    end.steps = observer.Steps();
    end.turns = observer.Turn();
    end.entryStarts = std::move(observer.entryStarts);
    return end;
}

std::optional<StopState> StepBackFrom(const GameDatabase& game, const ReplayScript& script,
                                      const StopState& stop, StepBack how) {
    ReplayTarget target;
    switch (how) {
        case StepBack::Step:
            // A stop within a step (a flag written by a condact) or after it (a turn's start)
            // goes back to that step's start.
            if (stop.atStepStart ? stop.step <= 1 : stop.step == 0) return std::nullopt;
            target.step = stop.atStepStart ? stop.step - 1 : stop.step;
            break;
        case StepBack::Entry: {
            ReplayTarget there;
            there.step = stop.step;
            const std::vector<uint64_t> starts = Replay(game, script, there).entryStarts;
            // The start of the stop's own entry when the stop is past it, else the one before.
            auto it = std::upper_bound(starts.begin(), starts.end(), stop.step);
            if (it == starts.begin()) return std::nullopt;
            --it;
            if (*it == stop.step && stop.atStepStart) {
                if (it == starts.begin()) return std::nullopt;
                --it;
            }
            target.step = *it;
            break;
        }
        case StepBack::Turn:
            if (stop.turn == 0) {
                if (stop.step <= 1) return std::nullopt;
                target.step = 1;
            } else if (!stop.atTurnStart) {
                target.turnStart = stop.turn;
            } else if (stop.turn > 1) {
                target.turnStart = stop.turn - 1;
            } else {
                target.step = 1;
            }
            break;
    }
    return Replay(game, script, target).stop;
}

}  // namespace vm
