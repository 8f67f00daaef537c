// Taking back typed lines by replay.
#include "runtime/PlayUndo.h"

#include <algorithm>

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
// the clock could not give them again. A replay draws them again as long as it asks for the same
// ranges in the same order; a changed game that asks for another range draws afresh from there.
// After the replay, a seeded generator goes on as a fresh one of the same seed would after the
// draws that stand, so that a recording of the game, played from its seed, gives what was shown.
class PlayUndo::DrawLog final : public Random {
  public:
    explicit DrawLog(Random& inner) : inner_(inner) {}
    void Reseed() override {
        if (replayAt_ < replayTo_) return;
        Live().Reseed();
    }
    uint32_t Below(uint32_t n) override {
        if (replayAt_ < replayTo_) {
            if (drawn_[replayAt_].n == n) return drawn_[replayAt_++].value;
            Keep(replayAt_);  // the game no longer draws as it did
        }
        const uint32_t value = Live().Below(n);
        drawn_.push_back({n, value});
        replayAt_ = replayTo_ = drawn_.size();
        return value;
    }
    std::optional<uint32_t> Seed() const override { return inner_.Seed(); }

    // The draws made so far in the game as it is played now.
    size_t Count() const { return replayAt_ < replayTo_ ? replayAt_ : drawn_.size(); }
    // The numbers the game has taken, from draw `from` on.
    std::vector<uint32_t> Taken(size_t from) const {
        std::vector<uint32_t> out;
        for (size_t i = from; i < replayAt_ && i < drawn_.size(); ++i)
            out.push_back(drawn_[i].value);
        return out;
    }
    // A number drawn before the game asks for it: its next draw gives it.
    uint32_t Ahead(uint32_t n) {
        Live().Reseed();
        const uint32_t value = Live().Below(n);
        drawn_.push_back({n, value});
        replayTo_ = drawn_.size();
        return value;
    }
    // The game starts again: the draws from `from` to `to` come again, then new ones.
    void Rewind(size_t from, size_t to) {
        Keep(to);
        replayAt_ = from;
    }
    // The replay starts over at `from`: every draw logged may come again.
    void Restart(size_t from) {
        replayTo_ = drawn_.size();
        replayAt_ = std::min(from, replayTo_);
    }
    // The draws not made again by the replay are forgotten.
    void Settle() { Keep(Count()); }

  private:
    struct Draw {
        uint32_t n, value;
    };
    Random& Live() { return fresh_ ? *fresh_ : inner_; }
    // Only the first `count` draws stand; the next ones are new.
    void Keep(size_t count) {
        if ((fresh_ || !inner_.Seed()) && count == drawn_.size() && replayAt_ == replayTo_ &&
            replayTo_ == count)
            return;
        drawn_.resize(count);
        replayAt_ = replayTo_ = count;
        if (const std::optional<uint32_t> seed = inner_.Seed()) {
            fresh_ = std::make_unique<StdRandom>(*seed);
            for (const Draw& d : drawn_) fresh_->Below(d.n);
        }
    }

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
    turns_.clear();
    start_ = Turn{};
    start_.drawsBefore = draws_->Count();
}

void PlayUndo::Typed(const std::string& line, std::vector<std::string> known) {
    turns_.push_back({line, std::move(known), {}, {}, draws_->Count()});
}

void PlayUndo::Answered(MsgAnswer answer, std::string caption) {
    Turn& t = turns_.empty() ? start_ : turns_.back();
    t.answers.push_back(answer);
    t.captions.push_back(std::move(caption));
}

PlayUndo::Script PlayUndo::StandingLines() const {
    Script script;
    script.answers = start_.answers;
    script.captions = start_.captions;
    script.turnAnswers.push_back(start_.answers.size());
    for (const Turn& t : turns_) {
        script.lines.push_back(t.line);
        script.known.push_back(t.known);
        script.answers.insert(script.answers.end(), t.answers.begin(), t.answers.end());
        script.captions.insert(script.captions.end(), t.captions.begin(), t.captions.end());
        script.turnAnswers.push_back(t.answers.size());
    }
    return script;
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

PlayUndo::Script PlayUndo::Script::Head(size_t count) const {
    Script head;
    count = std::min(count, lines.size());
    head.lines.assign(lines.begin(), lines.begin() + static_cast<ptrdiff_t>(count));
    head.known.assign(known.begin(),
                      known.begin() + static_cast<ptrdiff_t>(std::min(count, known.size())));
    head.turnAnswers.assign(
        turnAnswers.begin(),
        turnAnswers.begin() + static_cast<ptrdiff_t>(std::min(count + 1, turnAnswers.size())));
    size_t answered = 0;
    for (const size_t n : head.turnAnswers) answered += n;
    answered = std::min(answered, answers.size());
    head.answers.assign(answers.begin(), answers.begin() + static_cast<ptrdiff_t>(answered));
    head.captions.assign(captions.begin(), captions.begin() + static_cast<ptrdiff_t>(std::min(
                                                                  answered, captions.size())));
    head.undone = undone;
    return head;
}

void PlayUndo::Script::Append(const Script& other, size_t from) {
    // The answers of the start and of the lines before `from` come first in `other`.
    size_t skipped = 0;
    for (size_t t = 0; t <= from && t < other.turnAnswers.size(); ++t)
        skipped += other.turnAnswers[t];
    for (size_t k = from; k < other.lines.size(); ++k) {
        lines.push_back(other.lines[k]);
        known.push_back(k < other.known.size() ? other.known[k] : std::vector<std::string>{});
        const size_t count = k + 1 < other.turnAnswers.size() ? other.turnAnswers[k + 1] : 0;
        turnAnswers.push_back(count);
        for (size_t a = skipped; a < skipped + count && a < other.answers.size(); ++a) {
            answers.push_back(other.answers[a]);
            captions.push_back(a < other.captions.size() ? other.captions[a] : std::string());
        }
        skipped += count;
    }
}

std::optional<PlayUndo::Script> PlayUndo::TakeBack() {
    if (turns_.empty() || replaying_) {
        beep_.Sound();
        return std::nullopt;
    }
    const std::string undone = turns_.back().line;
    draws_->Rewind(start_.drawsBefore, turns_.back().drawsBefore);
    turns_.pop_back();
    Script script = StandingLines();
    script.undone = undone;
    replaying_ = true;
    return script;
}

std::optional<PlayUndo::Script> PlayUndo::Again() {
    if (replaying_) return std::nullopt;
    Script script = StandingLines();
    draws_->Rewind(start_.drawsBefore, draws_->Count());
    replaying_ = true;
    return script;
}

void PlayUndo::Rewind() {
    draws_->Restart(start_.drawsBefore);
}

void PlayUndo::EndReplay() {
    replaying_ = false;
    draws_->Settle();
}

void PlayUndo::Replayed(const Script& script) {
    EndReplay();
    trace_->inner_.AddText(
        "Undo: \"" + script.undone + "\" taken back; the game played again " +
        "from its start with the " + std::to_string(script.lines.size()) +
        (script.lines.size() == 1 ? " line that stands." : " lines that stand."));
}

void PlayUndo::Followed(size_t stand, size_t dropped) {
    EndReplay();
    std::string line = "Follow edits: the game played again from its start with the " +
                       std::to_string(stand) +
                       (stand == 1 ? " line that stands" : " lines that stand");
    if (dropped > 0)
        line += "; " + std::to_string(dropped) + (dropped == 1 ? " line" : " lines") + " left out";
    trace_->inner_.AddText(line + ".");
}

}  // namespace vm
