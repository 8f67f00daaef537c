// Taking back typed lines by replay.
#include "runtime/PlayUndo.h"

namespace vm {

class PlayUndo::HeldTrace final : public Trace {
  public:
    HeldTrace(Trace& inner, const bool& held, const bool& traced)
        : inner_(inner), held_(held), traced_(traced) {}
    void AddText(const std::string& line) override {
        if (!held_ && !traced_) inner_.AddText(line);
    }
    // A line whose trace was written already still makes its lines: they are the same ones.
    bool Keeps() const override { return !held_ && inner_.Keeps(); }
    Trace& inner_;

  private:
    const bool& held_;
    const bool& traced_;
};

class PlayUndo::HeldBeep final : public Beep {
  public:
    HeldBeep(Beep& inner, const bool& held) : inner_(inner), held_(held) {}
    void Sound() override {
        if (!held_) inner_.Sound();
    }

  private:
    Beep& inner_;
    const bool& held_;
};

// Every number drawn in the game, so that a replay draws the same ones: a generator seeded from
// the clock could not give them again. After the replay, a seeded generator goes on as a fresh
// one of the same seed would after those draws, so that a recording of the game, played from its
// seed, gives what was shown.
class PlayUndo::DrawLog final : public Random {
  public:
    explicit DrawLog(Random& inner) : inner_(inner) {}
    void Reseed() override {
        if (replayAt_ < replayTo_) return;
        Live().Reseed();
    }
    uint32_t Below(uint32_t n) override {
        if (replayAt_ < replayTo_) return drawn_[replayAt_++].value;
        const uint32_t value = Live().Below(n);
        drawn_.push_back({n, value});
        replayAt_ = replayTo_ = drawn_.size();
        return value;
    }
    std::optional<uint32_t> Seed() const override { return inner_.Seed(); }

    size_t Count() const { return drawn_.size(); }
    // The numbers the game has taken, from draw `from` on.
    std::vector<uint32_t> Taken(size_t from) const {
        std::vector<uint32_t> out;
        for (size_t i = from; i < replayAt_ && i < drawn_.size(); ++i)
            out.push_back(drawn_[i].value);
        return out;
    }
    uint32_t Ahead(uint32_t n) {
        Live().Reseed();
        const uint32_t value = Live().Below(n);
        drawn_.push_back({n, value});
        replayTo_ = drawn_.size();
        return value;
    }
    // The game starts again: the draws from `from` to `to` come again, then new ones.
    void Rewind(size_t from, size_t to) {
        drawn_.resize(to);
        replayAt_ = from;
        replayTo_ = to;
        if (const std::optional<uint32_t> seed = inner_.Seed()) {
            fresh_ = std::make_unique<StdRandom>(*seed);
            for (const Draw& d : drawn_) fresh_->Below(d.n);
        }
    }

  private:
    struct Draw {
        uint32_t n, value;
    };
    Random& Live() { return fresh_ ? *fresh_ : inner_; }

    Random& inner_;
    std::unique_ptr<StdRandom> fresh_;
    std::vector<Draw> drawn_;
    size_t replayAt_ = 0, replayTo_ = 0;
};

PlayUndo::PlayUndo(Trace& trace, Beep& beep, Random& rng)
    : beep_(beep),
      trace_(std::make_unique<HeldTrace>(trace, replaying_, traced_)),
      beeper_(std::make_unique<HeldBeep>(beep, replaying_)),
      draws_(std::make_unique<DrawLog>(rng)) {}

PlayUndo::~PlayUndo() = default;

Trace& PlayUndo::Tracer() {
    return *trace_;
}
Trace& PlayUndo::PlayerTrace() {
    return trace_->inner_;
}
Beep& PlayUndo::Beeper() {
    return *beeper_;
}
Random& PlayUndo::Rng() {
    return *draws_;
}

void PlayUndo::Started() {
    if (replaying_) return;
    turns_.clear();
    start_ = Turn{};
    start_.drawsBefore = draws_->Count();
}

void PlayUndo::Typed(const std::string& line) {
    if (replaying_) return;
    turns_.push_back({line, {}, draws_->Count()});
}

void PlayUndo::Answered(MsgAnswer answer) {
    if (replaying_) return;
    (turns_.empty() ? start_ : turns_.back()).answers.push_back(answer);
}

ReplayScript PlayUndo::Standing() const {
    ReplayScript script;
    script.seed = draws_->Seed().value_or(0);
    script.answers = start_.answers;
    for (const Turn& t : turns_) {
        script.lines.push_back(t.line);
        script.answers.insert(script.answers.end(), t.answers.begin(), t.answers.end());
    }
    script.draws = draws_->Taken(start_.drawsBefore);
    return script;
}

uint32_t PlayUndo::DrawAhead(uint32_t n) {
    return draws_->Ahead(n);
}

std::optional<PlayUndo::Script> PlayUndo::TakeBack() {
    if (turns_.empty() || replaying_) {
        beep_.Sound();
        return std::nullopt;
    }
    Script script;
    script.undone = turns_.back().line;
    draws_->Rewind(start_.drawsBefore, turns_.back().drawsBefore);
    turns_.pop_back();
    script.answers = start_.answers;
    for (const Turn& t : turns_) {
        script.lines.push_back(t.line);
        script.answers.insert(script.answers.end(), t.answers.begin(), t.answers.end());
    }
    replaying_ = true;
    return script;
}

void PlayUndo::Replayed(const Script& script) {
    replaying_ = false;
    trace_->inner_.AddText(
        "Undo: \"" + script.undone + "\" taken back; the game played again " +
        "from its start with the " + std::to_string(script.lines.size()) +
        (script.lines.size() == 1 ? " line that stands." : " lines that stand."));
}

}  // namespace vm
