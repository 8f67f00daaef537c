// The turn-based game: the seams it puts between the turn cycle and its host, the state it keeps
// as each turn begins, and the replay that resumes a turn after a box or a pause.
#include "runtime/GameTurns.h"

#include "platform/Beep.h"
#include "platform/Pause.h"
#include "platform/Random.h"
#include "platform/Title.h"
#include "platform/Trace.h"

namespace vm {

// Between the turn cycle and the host's seams: what passes depends on the mode.
class GameTurns::Seams final : public MessageBox,
                               public Trace,
                               public Title,
                               public Beep,
                               public Random,
                               public Pause,
                               public RuntimeObserver {
  public:
    Seams(GameTurns& game, TurnSeams host)
        : title_(host.AppTitle.GetTitle()), game_(game), host_(host) {}

    MsgAnswer Show(const std::string& text, const std::string& title, MsgIcon icon,
                   MsgButtons buttons) override {
        return game_.Reached(BoxWait(GameWait::Kind::Box, text, title, icon, buttons));
    }
    MsgAnswer ShowAt(const std::string& text, const std::string& title, MsgIcon icon,
                     MsgButtons buttons, int x, int y) override {
        GameWait wait = BoxWait(GameWait::Kind::Key, text, title, icon, buttons);
        wait.x = x;
        wait.y = y;
        return game_.Reached(std::move(wait));
    }
    MsgAnswer ShowDefaultNo(const std::string& text, const std::string& title, MsgIcon icon,
                            MsgButtons buttons) override {
        GameWait wait = BoxWait(GameWait::Kind::Box, text, title, icon, buttons);
        wait.defaultNo = true;
        return game_.Reached(std::move(wait));
    }
    void Wait(std::chrono::microseconds length) override {
        GameWait wait;
        wait.kind = GameWait::Kind::Pause;
        wait.pause = length;
        game_.Reached(std::move(wait));
    }

    void AddText(const std::string& line) override {
        if (Live()) host_.Tracer.AddText(line);
    }
    bool Keeps() const override { return host_.Tracer.Keeps(); }

    // The title the game reads is its own, kept with the turn, so that a replayed turn reads
    // what the waiting run read; the host's follows it while the turn is live.
    void SetTitle(const std::string& title) override {
        title_ = title;
        if (Live()) host_.AppTitle.SetTitle(title);
    }
    std::string GetTitle() const override { return title_; }

    void Sound() override {
        if (Live()) host_.Beeper.Sound();
    }

    void Reseed() override {
        if (Live()) host_.Rng.Reseed();
    }
    uint32_t Below(uint32_t n) override {
        switch (game_.mode_) {
            case Mode::Live:
                game_.draws_.push_back(host_.Rng.Below(n));
                return game_.draws_.back();
            case Mode::Replaying:
                if (game_.drawn_ < game_.draws_.size()) return game_.draws_[game_.drawn_++];
                return 0;
            case Mode::Muted:
                break;
        }
        return 0;
    }
    std::optional<uint32_t> Seed() const override { return host_.Rng.Seed(); }

    // The host's observer hears only what a live turn does, and the replay that resumes a turn
    // when it asks to. The executor holds on to the observer for a whole entry, so it is this
    // one, whatever the mode.
    void EntryStarted(uint16_t t, uint16_t e) override {
        if (Heard()) game_.observer_->EntryStarted(t, e);
    }
    void EntryConditionsHeld(uint16_t t, uint16_t e) override {
        if (Heard()) game_.observer_->EntryConditionsHeld(t, e);
    }
    void CondactStarted(uint16_t t, uint16_t e, uint16_t c) override {
        if (Heard()) game_.observer_->CondactStarted(t, e, c);
    }
    void LocationDescribed(uint16_t l) override {
        if (Heard()) game_.observer_->LocationDescribed(l);
    }
    void ExitTaken(uint16_t from, uint16_t d, uint16_t to) override {
        if (Heard()) game_.observer_->ExitTaken(from, d, to);
    }
    void MessageShown(uint16_t m) override {
        if (Heard()) game_.observer_->MessageShown(m);
    }
    void IntMessageShown(uint16_t m) override {
        if (Heard()) game_.observer_->IntMessageShown(m);
    }
    void ObjectMoved(uint16_t o) override {
        if (Heard()) game_.observer_->ObjectMoved(o);
    }
    void WordTyped(uint16_t w) override {
        if (Heard()) game_.observer_->WordTyped(w);
    }
    void TurnStep(Step s, uint16_t t) override {
        if (Heard()) game_.observer_->TurnStep(s, t);
    }
    void FlagWritten(uint16_t f, uint16_t before, uint16_t after) override {
        if (Heard()) game_.observer_->FlagWritten(f, before, after);
    }
    void BulbWritten(uint16_t b, bool before, bool after) override {
        if (Heard()) game_.observer_->BulbWritten(b, before, after);
    }
    void TableRunStarted(uint16_t t) override {
        if (Heard()) game_.observer_->TableRunStarted(t);
    }
    void TableRunEnded(uint16_t t) override {
        if (Heard()) game_.observer_->TableRunEnded(t);
    }

    std::string HostTitle() const { return host_.AppTitle.GetTitle(); }

    std::string title_;

  private:
    bool Live() const { return game_.mode_ == Mode::Live; }
    bool Heard() const {
        return Live() || (game_.mode_ == Mode::Replaying && game_.observer_->hearsTurnReplays);
    }
    static GameWait BoxWait(GameWait::Kind kind, const std::string& text, const std::string& title,
                            MsgIcon icon, MsgButtons buttons) {
        GameWait wait;
        wait.kind = kind;
        wait.caption = title;
        wait.text = text;
        wait.icon = icon;
        wait.buttons = buttons;
        return wait;
    }

    GameTurns& game_;
    TurnSeams host_;
};

// What a turn changes, as it began.
struct GameTurns::Kept {
    MGameFlags flags;
    MGameBulbs bulbs;
    std::vector<uint16_t> objects;  // each object's location, in store order
    bool done, newText, gameEnded, playAgain, endAnswered, closed, budgetTraced;
    long tableRuns;
    int tableDepth;
    std::string title;
    std::optional<Rgb> background;  // the output's colours, put back only after a wait
    Rgb textColour;
};

GameTurns::GameTurns(GameDatabase& db, OutputLayout& layout, TurnSeams seams)
    : seams_(std::make_unique<Seams>(*this, seams)),
      runtime_(db, layout, RuntimeSeams{*seams_, *seams_, *seams_, *seams_, *seams_}),
      kept_(std::make_unique<Kept>()),
      atWait_(std::make_unique<Kept>()) {
    runtime_.State().Pauser = seams_.get();
    runtime_.ClearInput = [this] {
        if (mode_ == Mode::Live && ClearInput) ClearInput();
    };
    runtime_.CloseWindow = [this] {
        if (mode_ == Mode::Live && CloseWindow) CloseWindow();
    };
}

GameTurns::~GameTurns() = default;

void GameTurns::SetObserver(RuntimeObserver* observer) {
    observer_ = observer;
    // The forwarder hears the writes when the host's observer does.
    seams_->hearsWrites = observer && observer->hearsWrites;
    runtime_.SetObserver(observer ? seams_.get() : nullptr);
}

void GameTurns::SetMode(Mode mode) {
    if (mode_ == Mode::Live) hostDiscards_ = runtime_.Output.Discard;
    mode_ = mode;
    const bool live = mode == Mode::Live;
    runtime_.Output.Discard = live ? hostDiscards_ : true;
}

const GameWait& GameTurns::Start() {
    // An observer set on the turn cycle directly (a tool's hook) hears live turns only too.
    RuntimeObserver* set = runtime_.State().Observer;
    if (set && set != static_cast<RuntimeObserver*>(seams_.get())) SetObserver(set);
    runtime_.WindowShown();
    turnIsStart_ = true;
    turnLine_.clear();
    PlayTurn();
    return wait_;
}

const GameWait& GameTurns::Type(const std::string& line) {
    if (wait_.kind != GameWait::Kind::Line || line.empty()) return wait_;
    turnIsStart_ = false;
    turnLine_ = line;
    PlayTurn();
    return wait_;
}

void GameTurns::PlayTurn() {
    // The title as the host has it now: someone else may have changed it since the last turn.
    seams_->title_ = seams_->HostTitle();
    answers_.clear();
    draws_.clear();
    Keep(*kept_);
    TellReplay(RuntimeObserver::TurnPhase::Began);
    if (turnIsStart_)
        runtime_.StartGame();
    else
        runtime_.RunLine(turnLine_);
    Finish();
}

const GameWait& GameTurns::Answer(MsgAnswer answer) {
    if (wait_.kind == GameWait::Kind::Line || wait_.kind == GameWait::Kind::Ended) return wait_;
    answers_.push_back(answer);
    PutBack(*kept_);
    answered_ = 0;
    drawn_ = 0;
    SetMode(Mode::Replaying);
    TellReplay(RuntimeObserver::TurnPhase::Again);
    if (turnIsStart_)
        runtime_.StartGame();
    else
        runtime_.RunLine(turnLine_);
    Finish();
    return wait_;
}

MsgAnswer GameTurns::Reached(GameWait wait) {
    const MsgButtons buttons = wait.buttons;
    switch (mode_) {
        case Mode::Replaying: {
            const MsgAnswer answer = answers_[answered_++];
            // The turn stands where it waited: from here it is played for real.
            if (answered_ == answers_.size()) {
                SetMode(Mode::Live);
                TellReplay(RuntimeObserver::TurnPhase::Live);
            }
            return answer;
        }
        case Mode::Live:
            wait_ = std::move(wait);
            Keep(*atWait_);
            SetMode(Mode::Muted);
            break;
        case Mode::Muted:
            break;
    }
    // The answer that ends the turn soonest; what the turn does after it is not kept.
    switch (buttons) {
        case MsgButtons::YesNo:
            return MsgAnswer::No;
        case MsgButtons::OkCancel:
            return MsgAnswer::Cancel;
        case MsgButtons::Ok:
            break;
    }
    return MsgAnswer::Ok;
}

void GameTurns::TellReplay(RuntimeObserver::TurnPhase phase) {
    // Only while the observer is still the one the turn cycle tells (a host may have taken it
    // off the runtime directly).
    const bool heard = observer_ && runtime_.State().Observer == seams_.get();
    if (heard && observer_->hearsTurnReplays) observer_->TurnReplay(phase);
}

void GameTurns::Finish() {
    // A replay that never reached the wait (it cannot, as the turn is deterministic) ends here.
    if (mode_ == Mode::Replaying) TellReplay(RuntimeObserver::TurnPhase::Live);
    if (mode_ == Mode::Live) {
        wait_ = GameWait{};
        wait_.kind = runtime_.Closed ? GameWait::Kind::Ended : GameWait::Kind::Line;
        return;
    }
    // The turn waits: what the muted rest of it did is undone, and the game stands as it stood
    // when it waited.
    PutBack(*atWait_);
    runtime_.Output.Background = atWait_->background;
    runtime_.Output.TextColour = atWait_->textColour;
    SetMode(Mode::Live);
}

void GameTurns::Keep(Kept& k) {
    RuntimeState& s = runtime_.State();
    k.flags = *s.Flags;
    k.bulbs = *s.Bulbs;
    const GameDatabase& db = s.Db;
    const uint16_t count = db.Objects.Count();
    k.objects.resize(count);
    for (uint16_t i = 0; i < count; ++i) k.objects[i] = db.Objects.ObjectAt(i)->Location;
    k.done = s.Done;
    k.newText = s.NewText;
    k.gameEnded = s.GameEnded;
    k.playAgain = s.PlayAgain;
    k.endAnswered = s.EndAnswered;
    k.budgetTraced = s.BudgetTraced;
    k.tableRuns = s.TableRuns;
    k.tableDepth = s.TableDepth;
    k.closed = runtime_.Closed;
    k.title = seams_->title_;
    k.background = runtime_.Output.Background;
    k.textColour = runtime_.Output.TextColour;
}

void GameTurns::PutBack(const Kept& k) {
    RuntimeState& s = runtime_.State();
    *s.Flags = k.flags;
    *s.Bulbs = k.bulbs;
    GameDatabase& db = s.Db;
    const uint16_t count = db.Objects.Count();
    for (uint16_t i = 0; i < count && i < k.objects.size(); ++i)
        db.Objects.ObjectAt(i)->Location = k.objects[i];
    s.Done = k.done;
    s.NewText = k.newText;
    s.GameEnded = k.gameEnded;
    s.PlayAgain = k.playAgain;
    s.EndAnswered = k.endAnswered;
    s.BudgetTraced = k.budgetTraced;
    s.TableRuns = k.tableRuns;
    s.TableDepth = k.tableDepth;
    runtime_.Closed = k.closed;
    seams_->title_ = k.title;
}

}  // namespace vm
