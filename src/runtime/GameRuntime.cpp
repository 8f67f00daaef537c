// The turn cycle of a test game: starting it, handling each line the player types and acting
// on END's answer. The table scan and the entries are the executor's.
#include "runtime/GameRuntime.h"

#include "runtime/Executor.h"

namespace vm {

// Plays a text game one typed line at a time over a single RuntimeState. Text enters by RunLine or
// RunPrepared and goes through RunPhrases, which has each phrase's words put in flags 16 to 22 and
// then runs ProcessPhrase and table 2 on them. EndAnswered is the signal the steps share: it cuts
// a turn short and makes ActOnEnd close the game or begin another. StartGame comes before the
// first line, as it indexes the words and sets up the state.
bool CanStartTest(const GameDatabase& db) {
    return db.Vocabulary.Count() > 0 && db.Locations.Count() > 0 && db.Tables.Count() > 0 &&
           db.IntMessages.Count() > 0 && db.Settings.StartLocation != 0;
}

namespace {

// Results of ProcessPhrase.
inline constexpr int16_t PhraseMoved = 30000;
inline constexpr int16_t PhraseNormal = 0;

}  // namespace

// Output is declared before state_ in the class, so it is already built when state_ is handed it.
// Swapping the two members would pass on an object that does not exist yet.
GameRuntime::GameRuntime(GameDatabase& db, OutputLayout& layout, RuntimeSeams seams)
    : Output(layout), state_(db, Output, seams) {}

GameRuntime::~GameRuntime() = default;

void GameRuntime::WindowShown() {
    state_.GameEnded = false;
    state_.PlayAgain = false;
    Output.LineOpen = false;
}

void GameRuntime::StartGame() {
    state_.StartTurnBudget();
    Closed = false;
    state_.EndAnswered = false;
    state_.IndexWords();
    state_.InitGameState();
    Describe();
    // The first description can already end the game, and table 2 must not run on a game that is
    // over.
    if (!state_.EndAnswered) ProcessActionTables(state_, 2, false);
    ShowPrompt();
    ActOnEnd();
}

void GameRuntime::ActOnEnd() {
    while (state_.EndAnswered) {
        if (!state_.PlayAgain) {
            Closed = true;
            if (CloseWindow) CloseWindow();
            return;
        }
        // A new game after END runs no table 2.
        state_.StartTurnBudget();
        // Cleared before the new description, so that the loop goes round again only if this new
        // game is ended too.
        state_.EndAnswered = false;
        state_.GameEnded = false;
        state_.InitGameState();
        Describe();
        ShowPrompt();
    }
}

void GameRuntime::Describe() {
    if (state_.Observer) state_.Observer->TurnStep(RuntimeObserver::Step::Description, NoneIndex);
    DescribeLocation(state_);
}

void GameRuntime::ShowPrompt() {
    if (state_.Observer) {
        state_.Observer->TurnStep(RuntimeObserver::Step::Prompt, NoneIndex);
        state_.Observer->IntMessageShown(3);
    }
    Output.AddText(PromptMarker, true);
    Output.AddText(state_.Db.IntMessages.GetMessageText(3), true);
}

void GameRuntime::RunLine(const std::string& line) {
    if (line.empty()) return;
    std::vector<std::string> phrases;
    // The phrases are cut only when RunPhrases calls the first lambda, and phrase k is analysed
    // just before it is played. Phrases after a break are therefore never looked up.
    RunPhrases(
        line,
        [&] {
            phrases = state_.SplitLine(line);
            return phrases.size();
        },
        [&](size_t k) { state_.AnalysePhrase(phrases[k]); });
}

GameRuntime::PreparedLine GameRuntime::Prepare(const std::string& line) {
    PreparedLine prepared{line, {}};
    for (const std::string& phrase : state_.SplitLine(line))
        prepared.phrases.push_back(state_.PhraseWords(phrase));
    return prepared;
}

void GameRuntime::RunPrepared(const PreparedLine& line) {
    if (line.text.empty()) return;
    RunPhrases(
        line.text, [&] { return line.phrases.size(); },
        [&](size_t k) {
            // The seven words fill consecutive flags: i = 0 is the verb in flag 16, i = 6 the
            // second adjective in flag 22.
            for (uint16_t i = 0; i < 7; ++i)
                state_.SetFlag(static_cast<uint16_t>(FlagVerb + i), line.phrases[k][i]);
        });
}

void GameRuntime::RunPhrases(const std::string& line, const std::function<size_t()>& split,
                             const std::function<void(size_t)>& analyse) {
    state_.StartTurnBudget();
    // An answer left from an earlier turn would stop this line after its first phrase.
    state_.EndAnswered = false;
    if (state_.Observer) state_.Observer->TurnStep(RuntimeObserver::Step::Echo, NoneIndex);
    Output.AddText(line, true);
    // Cut after the echo, so that the parser's trace lines follow it.
    const size_t count = split();
    for (size_t k = 0; k < count; ++k) {
        analyse(k);
        const int16_t r = ProcessPhrase();
        // The game has ended: nothing more of the line runs, table 2 neither.
        if (state_.EndAnswered) break;
        ProcessActionTables(state_, 2, false);
        if (state_.EndAnswered) break;
        // The scene has changed: the rest of the line no longer applies.
        if (r == PhraseMoved) break;
    }
    // Flag 5 counts lines, not phrases: a line of three phrases adds one, and so does a line
    // broken off early.
    state_.SetFlag(FlagTurns, static_cast<uint16_t>(state_.GetFlag(FlagTurns) + 1));
    if (ClearInput) ClearInput();
    ShowPrompt();
    ActOnEnd();
}

int16_t GameRuntime::ProcessPhrase() {
    const uint16_t noun = state_.GetFlag(FlagNoun1);
    if (IsDirection(noun)) {
        const ConnectResult r = DoConnect(state_, FlagLocation, noun);
        if (r == ConnectResult::Moved) {
            Describe();
            return PhraseMoved;
        }
        // A direction that failed is finished here, without table 3. Other results go on to the
        // table, as does a noun that is no direction.
        if (r == ConnectResult::Failed) return PhraseNormal;
    }
    return ProcessActionTables(state_, 3, true) == TablesResult::NewText ? PhraseMoved
                                                                         : PhraseNormal;
}

}  // namespace vm
