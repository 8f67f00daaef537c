// The turn cycle of a test game: starting it, handling each line, running the action tables
// and describing the player's location; and the game-state and output helpers.
#include "runtime/GameRuntime.h"

#include "platform/Trace.h"
#include "runtime/Parser.h"

namespace vm {

GameRuntime::GameRuntime(GameDatabase& db, OutputLayout& layout, RuntimeSeams seams)
    : Db(db),
      Seams(seams),
      Output(layout),
      Flags(std::make_unique<MGameFlags>()),
      Bulbs(std::make_unique<MGameBulbs>()) {}

GameRuntime::~GameRuntime() = default;

const WordLookup& GameRuntime::Words() {
    if (!words_) words_ = std::make_unique<WordLookup>(Db.Vocabulary, false);
    return *words_;
}

void GameRuntime::TraceLine(const std::string& line) {
    Seams.Tracer.AddText(line);
}

void GameRuntime::InitGameState() {
    Flags = std::make_unique<MGameFlags>();
    Bulbs = std::make_unique<MGameBulbs>();
    SetFlag(FlagLocation, Db.Settings.StartLocation);
    CLS();
    const uint16_t count = Db.Objects.Count();
    for (uint16_t i = 0; i < count; ++i) {
        GameObject* obj = Db.Objects.ObjectAt(i);
        if (obj->StartLocation == LocCarried)
            SetFlag(FlagCarried, static_cast<uint16_t>(GetFlag(FlagCarried) + 1));
        if (obj->StartLocation == LocWorn)
            SetFlag(FlagWorn, static_cast<uint16_t>(GetFlag(FlagWorn) + 1));
        // Straight to the object: the store's number lookup for each of up to 65,500 objects
        // would make a game start quadratic.
        obj->Location = obj->StartLocation;
    }
}

namespace {

// The name as messages use it: a leading "A", "AN" or "SOME" (any case) is left out.
std::string Shortened(const std::string& name) {
    const size_t space = name.find(' ');
    if (space == std::string::npos) return name;
    std::string first = name.substr(0, space);
    for (char& c : first)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (first == "A" || first == "AN" || first == "SOME") return name.substr(space + 1);
    return name;
}

}  // namespace

std::string GameRuntime::IntMessText(uint16_t n) const {
    const std::string text = Db.IntMessages.GetMessageText(n);
    std::string out;
    out.reserve(text.size());
    // Looked up once, at the first "_" or "&".
    const GameObject* first = nullptr;
    const GameObject* second = nullptr;
    bool firstLooked = false, secondLooked = false;
    auto named = [&](uint16_t noun, uint16_t adjective) -> const GameObject* {
        // A phrase without a noun names no object, not the first one that has no noun.
        if (noun == 0) return nullptr;
        const uint16_t number = Db.Objects.FindByNounAndAdjective(noun, adjective);
        return number == NoneIndex ? nullptr : Db.Objects.FindByNumber(number);
    };
    for (char c : text) {
        if (c == '_') {
            if (!firstLooked) {
                first = named(GetFlag(FlagNoun1), GetFlag(FlagAdjective1));
                firstLooked = true;
            }
            if (first) {
                out += Shortened(first->ShortName);
                continue;
            }
        } else if (c == '&') {
            if (!secondLooked) {
                second = named(GetFlag(FlagNoun2), GetFlag(FlagAdjective2));
                secondLooked = true;
            }
            if (second) {
                out += Shortened(second->ShortName);
                continue;
            }
        }
        out += c;
    }
    return out;
}

void GameRuntime::DoIntMess(uint16_t n) {
    AddText(IntMessText(n), true);
}

void GameRuntime::WindowShown() {
    GameEnded = false;
    PlayAgain = false;
    Output.LineOpen = false;
}

void GameRuntime::StartGame() {
    StartTurnBudget();
    Closed = false;
    EndAnswered = false;
    words_ = std::make_unique<WordLookup>(Db.Vocabulary, true);
    InitGameState();
    DescribeLocation();
    if (!EndAnswered) ProcessActionTables(2, false);
    ShowPrompt();
    ActOnEnd();
}

void GameRuntime::ActOnEnd() {
    while (EndAnswered) {
        if (!PlayAgain) {
            Closed = true;
            if (CloseWindow) CloseWindow();
            return;
        }
        // A new game after END runs no table 2.
        StartTurnBudget();
        EndAnswered = false;
        GameEnded = false;
        InitGameState();
        DescribeLocation();
        ShowPrompt();
    }
}

void GameRuntime::ShowPrompt() {
    AddText(PromptMarker, true);
    AddText(Db.IntMessages.GetMessageText(3), true);
}

std::vector<std::string> GameRuntime::SplitLine(std::string_view line) {
    return vm::SplitLine(Words(), Seams.Tracer, line);
}

void GameRuntime::AnalysePhrase(std::string_view phrase) {
    vm::AnalysePhrase(Words(), *Flags, Seams.Tracer, phrase);
}

void GameRuntime::RunLine(const std::string& line) {
    if (line.empty()) return;
    StartTurnBudget();
    EndAnswered = false;
    AddText(line, true);
    const std::vector<std::string> phrases = SplitLine(line);
    for (const std::string& phrase : phrases) {
        const int16_t r = ProcessPhrase(phrase);
        // The game has ended: nothing more of the line runs, table 2 neither.
        if (EndAnswered) break;
        ProcessActionTables(2, false);
        if (EndAnswered) break;
        // The scene has changed: the rest of the line no longer applies.
        if (r == PhraseMoved) break;
    }
    SetFlag(FlagTurns, static_cast<uint16_t>(GetFlag(FlagTurns) + 1));
    if (ClearInput) ClearInput();
    ShowPrompt();
    ActOnEnd();
}

int16_t GameRuntime::ProcessPhrase(const std::string& phrase) {
    AnalysePhrase(phrase);
    const uint16_t noun = GetFlag(FlagNoun1);
    if (noun >= 1 && noun <= 13) {
        const int16_t r = DoConnect(FlagLocation, noun);
        if (r == ConnectMoved) {
            DescribeLocation();
            return PhraseMoved;
        }
        if (r == ConnectFailed) return PhraseNormal;
    }
    return ProcessActionTables(3, true) == TablesNewText ? PhraseMoved : PhraseNormal;
}

int16_t GameRuntime::ProcessActionTables(uint16_t table, bool matchWords) {
    TraceLine("In ProcessActionTables.  Processing Table " + std::to_string(table));
    if (tableDepth_ >= MaxTableDepth) {
        // A game whose tables keep running each other would otherwise exhaust the stack.
        TraceLine("  Table " + std::to_string(table) + " not run: table runs nested deeper than " +
                  std::to_string(MaxTableDepth));
        Done = true;
        return TablesNormal;
    }
    if (++tableRuns_ > TableRunBudget) {
        if (!budgetTraced_)
            TraceLine("  Table " + std::to_string(table) + " not run: more than " +
                      std::to_string(TableRunBudget) + " table runs in one turn");
        budgetTraced_ = true;
        Done = true;
        return TablesNormal;
    }
    const uint16_t index = Db.Tables.FindTable(table);
    GameEnded = false;
    NewText = false;
    bool ran = false;
    if (index != NoneIndex) {
        struct Nested {
            int& depth;
            explicit Nested(int& d) : depth(d) { ++depth; }
            ~Nested() { --depth; }
        } nested(tableDepth_);
        const MGameTable& t = Db.Tables.TableAt(index);
        // The words are read again only after an entry has run: nothing else changes them.
        uint16_t verb = GetFlag(FlagVerb);
        uint16_t noun = GetFlag(FlagNoun1);
        for (const MGameTableEntry& entry : t.Table) {
            if (matchWords) {
                const bool verbMatches =
                    entry.Verb == AnyWordStar || entry.Verb == AnyWordHash || entry.Verb == verb;
                const bool nounMatches =
                    entry.Noun == AnyWordStar || entry.Noun == AnyWordHash || entry.Noun == noun;
                if (!verbMatches || !nounMatches) continue;
            }
            ran = true;
            const int16_t r = ExecuteEntry(entry, matchWords);
            if (r == EntryGameEnded) GameEnded = true;
            if (r == EntryNewText) NewText = true;
            if (NewText || GameEnded || Done) break;
            verb = GetFlag(FlagVerb);
            noun = GetFlag(FlagNoun1);
        }
    }
    if (!ran && matchWords) {
        const uint16_t verb = GetFlag(FlagVerb);
        const uint16_t noun = GetFlag(FlagNoun1);
        if (verb == 0 && noun == 0)
            DoIntMess(4);
        else if (verb == 0 && noun >= 1 && noun <= 13)
            DoIntMess(5);
        else
            DoIntMess(6);
    }
    return NewText ? TablesNewText : TablesNormal;
}

void GameRuntime::DescribeLocation() {
    const uint16_t index = Db.Locations.LocationIndex(GetFlag(FlagLocation));
    if (index != NoneIndex) AddText(Db.Locations.LocationAt(index).Text, true);
    ProcessActionTables(1, false);
}

int16_t GameRuntime::DoConnect(uint16_t flag, uint16_t direction) {
    const uint16_t index = Db.Locations.LocationIndex(GetFlag(flag));
    if (index == NoneIndex) {
        TraceLine("error occurred retreiving location from list in DoConnect");
        return ConnectFailed;
    }
    if (direction < 1 || direction > ExitCount) return ConnectNoExit;
    const uint16_t dest = Db.Locations.LocationAt(index).Exits[direction - 1];
    if (dest == 0) return ConnectNoExit;
    SetFlag(flag, dest);
    return ConnectMoved;
}

}  // namespace vm
