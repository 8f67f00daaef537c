// Replays of a game to a point, and the steps back they give.
#include "runtime/Replay.h"

#include <algorithm>
#include <memory>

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
    explicit ScriptedBox(const ReplayScript& script) : script_(script) {}
    MsgAnswer Show(const std::string& text, const std::string& caption, MsgIcon icon,
                   MsgButtons buttons) override {
        if (next_ < script_.answers.size()) return script_.answers[next_++];
        if (script_.ask) return script_.ask(text, caption, icon, buttons);
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
    }

  private:
    const ReplayScript& script_;
    size_t next_ = 0;
};

// The game's draws again, then new ones.
class ScriptedRandom final : public Random {
  public:
    explicit ScriptedRandom(const ReplayScript& script) : script_(script), seeded_(script.seed) {}
    void Reseed() override {}
    uint32_t Below(uint32_t n) override {
        if (next_ < script_.draws.size()) return script_.draws[next_++];
        return script_.draw ? script_.draw(n) : seeded_.Below(n);
    }
    std::optional<uint32_t> Seed() const override { return script_.seed; }

  private:
    const ReplayScript& script_;
    StdRandom seeded_;
    size_t next_ = 0;
};

// The lines of the line being played, as an output area would show them from its echo on (the
// area itself keeps only what fits).
class TurnLines final : public OutputView {
  public:
    void LineAppended(const std::string& line) override { lines.push_back(line); }
    void LastLineRemoved() override {
        if (!lines.empty()) lines.pop_back();
    }
    void Cleared() override { lines.clear(); }
    std::vector<std::string> lines;
};

// Each line with the event it follows.
class StampedTrace final : public Trace {
  public:
    explicit StampedTrace(std::vector<StampedLine>* lines) : lines_(lines) {}
    void AddText(const std::string& line) override {
        if (lines_) lines_->push_back({observer ? observer->Events() : 0, line});
    }
    bool Keeps() const override { return lines_ != nullptr; }
    const DebugObserver* observer = nullptr;

  private:
    std::vector<StampedLine>* lines_;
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
    ScriptedBox box(script);
    StampedTrace trace(target.trace);
    MemoryTitle title;
    SilentBeep beep;
    ScriptedRandom random(script);
    FixedColumnLayout layout(0, 24);
    GameRuntime runtime(db, layout, RuntimeSeams{box, trace, title, beep, random});
    // A replay keeps no output unless asked: mostly only the state at the stop is wanted.
    runtime.Output.Discard = true;
    TurnLines turnLines;
    if (target.keepOutput) runtime.Output.SetView(&turnLines);
    runtime.State().Waits = false;
    DebugObserver observer(runtime.State());
    trace.observer = &observer;
    observer.breakpoints = target.breakpoints;
    observer.stopAtStep = target.step;
    observer.stopAtTurn = target.turnStart;
    observer.stopAtEvent = target.event;
    observer.after = target.after;
    observer.previous = target.previous;
    observer.depthStop = target.depthStop;
    observer.edits = &script.edits;
    observer.stopped = [](const StopState& s) { throw Stopped{s}; };
    runtime.SetObserver(&observer);

    ReplayEnd end;
    try {
        runtime.WindowShown();
        runtime.StartGame();
        for (size_t i = 0; i < script.lines.size(); ++i) {
            if (runtime.Closed) break;
            // Only the last line's output is kept: what comes before it is never read.
            runtime.Output.Discard = !target.keepOutput || i + 1 < script.lines.size();
            turnLines.lines.clear();
            runtime.RunLine(script.lines[i]);
        }
    } catch (Stopped& s) {
        end.stop = std::move(s.state);
    }
    runtime.SetObserver(nullptr);
    if (!end.stop && target.keepOutput) end.atEnd = observer.State("the line's end");
    end.steps = observer.Steps();
    end.turns = observer.Turn();
    end.events = observer.Events();
    end.entryStarts = std::move(observer.entryStarts);
    runtime.Output.SetView(nullptr);
    end.turnOutput = std::move(turnLines.lines);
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
            } else if (stop.step >= 1) {
                target.step = 1;  // the game's start ran steps before the first line
            } else {
                return std::nullopt;  // step 1, if any, comes after: no going back to it
            }
            break;
    }
    return Replay(game, script, target).stop;
}

}  // namespace vm
