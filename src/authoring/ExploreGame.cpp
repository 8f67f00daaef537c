// The explorer's view of a game: goals, the plan of a state, and a copy of the game that plays
// one line from a saved state.
#include "authoring/ExploreGame.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "language/Catalogue.h"
#include "runtime/GameState.h"

namespace vm {

namespace {

// The pieces are views into text, so they are valid only as long as the characters behind it. Runs
// of blanks and blanks at either end give no empty words.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t') ++j;
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole word has to be a number: "12x" stops before its end, "-1" and the empty word do not
// parse as unsigned, and 65536 is past what a flag or number can hold. All of these give no value.
std::optional<uint16_t> Number(std::string_view text) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value > 65535) return std::nullopt;
    return static_cast<uint16_t>(value);
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

// The first word picks the kind and is the only one whose case is ignored. Words are split at
// blanks alone, so "flag 5 = 3" is four words, while "flag 5=3" fails on "5=3" as a number. The
// error is written only on a failure. Whether the number exists in the game is left to
// GoalProblem.
std::optional<ExploreGoal> ParseGoal(std::string_view text, std::string& error) {
    const std::vector<std::string_view> w = Words(text);
    const std::string kind = w.empty() ? "" : Lower(w[0]);
    ExploreGoal g;
    auto number = [&](size_t i, uint16_t& out) {
        const std::optional<uint16_t> n = i < w.size() ? Number(w[i]) : std::nullopt;
        if (!n) {
            error = "the goal \"" + std::string(text) + "\" needs a number from 0 to 65535" +
                    (i < w.size() ? ", not \"" + std::string(w[i]) + "\"" : "");
            return false;
        }
        out = *n;
        return true;
    };
    // n counts the kind itself, so "at 5" has two words and a flag goal has four.
    auto count = [&](size_t n) {
        if (w.size() == n) return true;
        error = "the goal \"" + std::string(text) + "\" has " +
                (w.size() > n ? "more words than it takes" : "too few words");
        return false;
    };
    if (kind == "end") {
        if (!count(1)) return std::nullopt;
        return g;
    }
    if (kind == "message" || kind == "at" || kind == "carrying") {
        g.kind = kind == "message" ? ExploreGoal::Kind::Message
                 : kind == "at"    ? ExploreGoal::Kind::At
                                   : ExploreGoal::Kind::Carrying;
        // The number is checked before the count, so a bare "at" is told that it needs a number,
        // and "at 5 6" that it has too many words.
        if (!number(1, g.number) || !count(2)) return std::nullopt;
        return g;
    }
    if (kind == "flag") {
        g.kind = ExploreGoal::Kind::Flag;
        if (!number(1, g.number)) return std::nullopt;
        const std::string_view op = w.size() > 2 ? w[2] : "";
        if (op == "=" || op == "==") {
            g.op = '=';
        } else if (op == "!=") {
            g.op = '!';
        } else if (op == "<" || op == ">") {
            g.op = op[0];
        } else {
            error = "the goal \"" + std::string(text) + "\" needs one of = != < > after the flag";
            return std::nullopt;
        }
        if (!number(3, g.value) || !count(4)) return std::nullopt;
        return g;
    }
    error = "the goal \"" + std::string(text) +
            "\" is none of: end, message N, flag N OP V, at N, carrying N";
    return std::nullopt;
}

// An empty text means that the goal can be used with this game; otherwise the text is the reason
// it cannot.
std::string GoalProblem(const ExploreGoal& goal, const GameDatabase& db) {
    const std::string n = std::to_string(goal.number);
    switch (goal.kind) {
        case ExploreGoal::Kind::Message:
            return db.Messages.FindMessageIndex(goal.number) == NoneIndex
                       ? "there is no message " + n
                       : "";
        case ExploreGoal::Kind::At:
            return db.Locations.LocationIndex(goal.number) == NoneIndex
                       ? "there is no location " + n
                       : "";
        case ExploreGoal::Kind::Carrying:
            return db.Objects.Exists(goal.number) ? "" : "there is no object " + n;
        case ExploreGoal::Kind::Flag:
            // Game code names flags 0 to 256 only; the runtime's own above them are no goal.
            return goal.number > 256 ? "there is no flag " + n + " (game code names flags 0 to 256)"
                                     : "";
        case ExploreGoal::Kind::End:
            return "";
    }
    return "";
}

// Gives a text that ParseGoal reads back as the same goal; the operator kept as '!' is written out
// as "!=" for that.
std::string GoalText(const ExploreGoal& g) {
    switch (g.kind) {
        case ExploreGoal::Kind::End:
            return "end";
        case ExploreGoal::Kind::Message:
            return "message " + std::to_string(g.number);
        case ExploreGoal::Kind::At:
            return "at " + std::to_string(g.number);
        case ExploreGoal::Kind::Carrying:
            return "carrying " + std::to_string(g.number);
        case ExploreGoal::Kind::Flag:
            return "flag " + std::to_string(g.number) + " " +
                   (g.op == '!' ? "!=" : std::string(1, g.op)) + " " + std::to_string(g.value);
    }
    return "";
}

// Gives each entry of all tables one running number: First of its table plus its position there.
// With tables of 3 and 5 entries, First is 0 and 3 and Count ends at 8, so the entry at position 2
// of the second table is number 5.
EntryNumbering::EntryNumbering(const GameDatabase& db) : TableIndex(65536, NoneIndex) {
    const ActionTableStore& tables = db.Tables;
    First.resize(tables.Count());
    for (uint16_t t = 0; t < tables.Count(); ++t) {
        First[t] = Count;
        Count += static_cast<uint32_t>(tables.TableAt(t).Table.size());
        const uint16_t number = tables.TableAt(t).Number;
        // When two tables carry the same number, the first one answers for it. The later table
        // still takes up its own range of entry numbers.
        if (TableIndex[number] == NoneIndex) TableIndex[number] = t;
    }
}

// --- The plan of a state ---

namespace {

bool ReadsFlag(int op) {
    return op == op::ZERO || op == op::NOTZERO || op == op::EQ || op == op::NOTEQ ||
           op == op::GREATER || op == op::LESSTHAN;
}
bool ComparesFlags(int op) {
    return op == op::SAME || op == op::NOTSAME || op == op::LESS || op == op::MORE;
}

// Actions that only write text, colours or boxes, or wait: an entry made of these and
// conditions changes nothing a later turn reads, whatever its conditions answer.
bool OnlyShows(int op) {
    switch (op) {
        case op::TURNS:
        case op::SCORE:
        case op::CLS:
        case op::NEWLINE:
        case op::LISTOBJ:
        case op::INVEN:
        case op::ANYKEY:
        case op::BEEP:
        case op::PRINT:
        case op::MES:
        case op::MESSAGE:
        case op::INTMESS:
        case op::BG:
        case op::FG:
        case op::LISTAT:
        case op::PAUSE:
        case op::EXAMINE:
        case op::AUTOE:  // its failure ends the entry but not the table's scan
        case op::WHATO:
        case op::PUTO:
        case op::DOALL:
        case op::SAVE:
        case op::LOAD:
            return true;
        default:
            // An action missing from this list counts as a change. That can keep a flag in the key
            // needlessly and cost states, but it cannot join two states that differ; listing an
            // action wrongly can.
            return false;
    }
}

// Whether condact `i` of the entry changes something a later turn can read, or decides more
// than text: every action but those that only show, a CHANCE (it draws from the generator), and
// the goal's message.
bool Changes(const MGameCondAct& c, const ExploreGoal& goal) {
    // CHANCE has to be tested first, because the test for conditions just below would answer false
    // for it.
    if (c.Opcode == op::CHANCE) return true;
    if (IsCondition(c.Opcode)) return false;
    if (goal.kind == ExploreGoal::Kind::Message &&
        (c.Opcode == op::MES || c.Opcode == op::MESSAGE) && c.Data1 == goal.number)
        return true;
    return IsAction(c.Opcode) && !OnlyShows(c.Opcode);
}

bool IsWordFlag(uint16_t f) {
    return f >= FlagVerb && f <= FlagAdjective2;
}

std::string NumberList(const std::vector<uint16_t>& numbers) {
    std::string out;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) out += ", ";
        // The list is cut only when it saves something: 13 or 14 numbers are written in full, and
        // 20 numbers become the first 12 followed by "... (20 in all)".
        if (i == 12 && numbers.size() > 14) {
            out += "... (" + std::to_string(numbers.size()) + " in all)";
            break;
        }
        out += std::to_string(numbers[i]);
    }
    return out;
}

}  // namespace

// The terms stand in the order in which the constructor of ExploreGame lays out the words, and
// Load and Save split a state at this count, so the two must change together. Bulbs are packed 16
// to a word, rounded up: 17 bulbs take 2 words.
size_t StatePlan::KeyWords() const {
    return flags.size() + (bulbs.size() + 15) / 16 + objects.size() + (limits ? 2 : 0) +
           (random ? 4 : 0);
}

size_t StatePlan::ExtraWords() const {
    return shownFlags.size() + (shownBulbs.size() + 15) / 16;
}

// The place in flags is also the place in the key, because the flags come first there with one
// word each. PlanState counts this flag as both read and written, whatever the tables contain.
size_t StatePlan::LocationWord() const {
    return static_cast<size_t>(std::find(flags.begin(), flags.end(), FlagLocation) - flags.begin());
}

// Splits what the game can change in two. What is written and can influence a later turn goes into
// the key, by which states are told apart; what is written but only shown is carried along beside
// it. What nothing writes is left out. Counting too much as read costs states, while missing a
// read would join states with different futures.
StatePlan PlanState(const GameDatabase& db, const ExploreGoal& goal) {
    StatePlan plan;
    // These two sets start with flags that count even if no condact names them. A flag that is
    // read but never written, as FlagWeight may be, still stays out of the key.
    std::set<uint16_t> read = {FlagCarried, FlagWorn, FlagLocation, FlagWeight};
    std::set<uint16_t> written = {FlagCarried, FlagWorn, FlagLocation, FlagTurns};
    std::set<uint16_t> bulbsRead, bulbsWritten;
    std::set<uint16_t> objectsNamed;  // by number
    bool byWords = false, dropAll = false;
    // Flags whose value flows into another: (from, to); 0xFFFF stands for an object's place.
    std::vector<std::pair<uint16_t, uint16_t>> flows;
    if (goal.kind == ExploreGoal::Kind::Flag) read.insert(goal.number);

    for (const MGameTable& t : db.Tables.ActionTables) {
        for (const MGameTableEntry& e : t.Table) {
            // A condition decides something only when a condact after it changes something:
            // otherwise whether it holds shows at most in the text.
            std::vector<bool> decides(e.TableEntry.size(), false);
            // Runs from the back, and a condact does not count for itself, so the last one never
            // decides anything. In ZERO 5, MES 3, SET 6 the test of flag 5 decides, because SET
            // follows; in ZERO 5, MES 3 alone it does not, and flag 5 is not marked as read here.
            for (size_t i = e.TableEntry.size(); i-- > 1;)
                decides[i - 1] = decides[i] || Changes(e.TableEntry[i], goal);
            for (size_t i = 0; i < e.TableEntry.size(); ++i) {
                const MGameCondAct& c = e.TableEntry[i];
                const uint16_t a = c.Data1, b = c.Data2;
                if (decides[i]) {
                    if (ReadsFlag(c.Opcode)) read.insert(a);
                    if (ComparesFlags(c.Opcode)) read.insert({a, b});
                    if (c.Opcode == op::ON || c.Opcode == op::OFF) bulbsRead.insert(a);
                }
                switch (c.Opcode) {
                    case op::CHANCE:
                    case op::RANDOM:
                        plan.random = true;
                        break;
                    case op::ABILITY:
                        plan.limits = true;
                        break;
                    case op::TURNON:
                    case op::TURNOFF:
                        bulbsWritten.insert(a);
                        break;
                    default:
                        break;
                }
                switch (c.Opcode) {
                    case op::SET:
                    case op::CLEAR:
                    case op::LET:
                    case op::PLUS:
                    case op::MINUS:
                    case op::RANDOM:
                    case op::WEIGHT:
                        written.insert(a);
                        break;
                    case op::MOVE:
                        written.insert(a);
                        read.insert(a);  // where it leads decides whether the entry goes on
                        break;
                    case op::ADD:
                    case op::SUB:
                    case op::COPYFF:
                        written.insert(b);
                        // The source is not marked as read yet: its value matters only if the
                        // target's does, which is known once all the tables have been gone
                        // through.
                        flows.emplace_back(a, b);
                        break;
                    case op::COPYOF:
                        written.insert(b);
                        objectsNamed.insert(a);
                        break;
                    case op::COPYFO:
                        // The flag's value becomes the place of an object. Places of movable
                        // objects are part of the key, so this flow counts as read without any
                        // further test.
                        flows.emplace_back(a, 0xFFFF);
                        objectsNamed.insert(b);
                        break;
                    case op::GET:
                    case op::DROP:
                    case op::WEAR:
                    case op::REMOVE:
                    case op::CREATE:
                    case op::DESTROY:
                    case op::PLACE:
                    case op::PUTIN:
                    case op::TAKEOUT:
                        objectsNamed.insert(a);
                        break;
                    case op::SWAP:
                        objectsNamed.insert({a, b});
                        break;
                    case op::COPYOO:
                        objectsNamed.insert(b);
                        break;
                    case op::AUTOG:
                    case op::AUTOD:
                    case op::AUTOW:
                    case op::AUTOR:
                    case op::AUTOP:
                    case op::AUTOT:
                        byWords = true;
                        break;
                    case op::DROPALL:
                        dropAll = true;
                        break;
                    default:
                        break;
                }
            }
        }
    }
    // A flag that feeds one a later turn reads is read too.
    for (bool grew = true; grew;) {
        // Repeats until a pass adds nothing, since flows can form chains in any order. With 7 to
        // 8, then 8 to 9, and only 9 read, the first pass adds 8, the second adds 7 and the third
        // ends the loop. The set only grows, so cycles end too.
        grew = false;
        for (const auto& [from, to] : flows) {
            if ((to == 0xFFFF || read.count(to)) && read.insert(from).second) grew = true;
        }
    }

    std::vector<uint16_t> shownFlags;
    // The set yields the flags in ascending order, so the same game and goal give the same layout
    // of words in every copy of the game.
    for (uint16_t f : written) {
        if (IsWordFlag(f)) continue;
        if (read.count(f) || f == FlagCarried || f == FlagWorn || f == FlagLocation)
            plan.flags.push_back(f);
        else
            plan.shownFlags.push_back(f);
    }
    for (uint16_t b : bulbsWritten)
        (bulbsRead.count(b) ? plan.bulbs : plan.shownBulbs).push_back(b);
    const std::vector<CounterClass> classes = CounterClasses(db, goal);
    std::vector<uint16_t> counters;
    for (uint16_t f : plan.flags) {
        // Kept in step with plan.flags: the class at position i belongs to the flag at position i,
        // which ExploreGame relies on when it looks a class up by the number of a word.
        plan.flagClasses.push_back(classes[f]);
        if (classes[f].Classes()) counters.push_back(f);
    }

    // Objects: those an action names by number, those the words of a phrase can name, those
    // DROPALL can put down (worn ones, which only these can have become).
    const uint16_t count = db.Objects.Count();
    // The plan keeps positions in the object store, while the tables name objects by number, so
    // the number is used only for the lookup here.
    for (uint16_t i = 0; i < count; ++i) {
        const GameObject* o = db.Objects.ObjectAt(i);
        const bool moves = objectsNamed.count(o->Number) || (byWords && o->Noun != 0) ||
                           (dropAll && o->StartLocation == LocWorn);
        if (moves) plan.objects.push_back(i);
    }

    // Entries that test what is carried along.
    const std::set<uint16_t> shownFlagSet(plan.shownFlags.begin(), plan.shownFlags.end());
    const std::set<uint16_t> shownBulbSet(plan.shownBulbs.begin(), plan.shownBulbs.end());
    // Marks the entries that test a value outside the key. Two plays that count as one state can
    // differ in such a value, so that the entry never ran in a search that closed does not prove
    // that it cannot run. One mark is added per entry, table after table, also for entries that
    // are not blind.
    for (const MGameTable& t : db.Tables.ActionTables) {
        for (const MGameTableEntry& e : t.Table) {
            bool blind = false;
            for (const MGameCondAct& c : e.TableEntry) {
                if (ReadsFlag(c.Opcode) && shownFlagSet.count(c.Data1)) blind = true;
                if (ComparesFlags(c.Opcode) &&
                    (shownFlagSet.count(c.Data1) || shownFlagSet.count(c.Data2)))
                    blind = true;
                if ((c.Opcode == op::ON || c.Opcode == op::OFF) && shownBulbSet.count(c.Data1))
                    blind = true;
            }
            plan.blindEntries.push_back(blind);
        }
    }

    plan.leftOut.push_back(
        "flags 16 to 22 (the words of the phrase): every phrase sets them before anything "
        "reads them");
    if (!plan.shownFlags.empty())
        plan.leftOut.push_back((plan.shownFlags.size() == 1 ? "flag " : "flags ") +
                               NumberList(plan.shownFlags) +
                               ": only shown, or tested by entries that only write text; each "
                               "state keeps the values of its shortest path");
    if (!plan.shownBulbs.empty())
        plan.leftOut.push_back((plan.shownBulbs.size() == 1 ? "bulb " : "bulbs ") +
                               NumberList(plan.shownBulbs) +
                               ": only tested by entries that only write text; each state keeps "
                               "the values of its shortest path");
    if (!counters.empty())
        plan.leftOut.push_back(
            (counters.size() == 1 ? "counter " : "counters ") + NumberList(counters) +
            ": the values past the largest number it is compared with (or, counting down, "
            "below the smallest) are one state, since no turn can tell them apart");
    plan.leftOut.push_back("flags and bulbs no action writes: they keep their start values");
    if (plan.objects.size() < count)
        plan.leftOut.push_back(count - plan.objects.size() == 1
                                   ? "1 object no action can move: it stays where it starts"
                                   : std::to_string(count - plan.objects.size()) +
                                         " objects no action can move: they stay where they "
                                         "start");
    if (!plan.random)
        plan.leftOut.push_back("the random generator: no CHANCE or RANDOM draws from it");
    if (!plan.limits) plan.leftOut.push_back("the carrying limits: no ABILITY changes them");
    plan.leftOut.push_back(
        "the output area, its colours and the window title: nothing the game tests reads them");
    return plan;
}

// --- The generator ---

namespace {

// The engine as the distribution sees it, counting every value it hands out.
struct CountedEngine {
    using result_type = std::mt19937::result_type;
    // Held by reference, so that every number taken through the distribution moves the real engine
    // and its count, even if the distribution works on a copy of this object.
    std::mt19937& engine;
    uint64_t& drawn;
    static constexpr result_type min() { return std::mt19937::min(); }
    static constexpr result_type max() { return std::mt19937::max(); }
    result_type operator()() {
        ++drawn;
        return engine();
    }
};

}  // namespace

// The distribution may take more than one value from the engine for one result, so the count is of
// engine values and not of calls to this method; SetDrawn needs exactly that number. The
// distribution is made anew each time and so keeps nothing between calls that the count would
// miss. n must be at least 1, since n - 1 wraps round for 0.
uint32_t CountingRandom::Below(uint32_t n) {
    CountedEngine counted{engine_, drawn_};
    std::uniform_int_distribution<uint32_t> dist(0, n - 1);
    return dist(counted);
}

// Puts the generator where it stands after that many values from the seed. The engine cannot step
// back: from 10 to 4 it is seeded again and skips 4, while from 4 to 10 it only skips 6. The count
// alone therefore describes the generator in a saved state.
void CountingRandom::SetDrawn(uint64_t drawn) {
    if (drawn == drawn_) return;
    if (drawn < drawn_) {
        engine_.seed(seed_);
        drawn_ = 0;
    }
    engine_.discard(drawn - drawn_);
    drawn_ = drawn;
}

// --- Hits ---

ExploreHits::ExploreHits(const GameDatabase& db, const EntryNumbering& numbering)
    : entries(numbering.Count, NotHit),
      messages(db.Messages.Count(), NotHit),
      locations(db.Locations.Count(), NotHit),
      numbering_(numbering),
      messageIndex_(65536, UINT32_MAX),
      locationIndex_(65536, UINT32_MAX) {
    // The last of a number is the one the game shows.
    for (uint16_t i = 0; i < db.Messages.Count(); ++i)
        messageIndex_[db.Messages.MessageList[i].Number] = i;
    // Numbers that no location has keep UINT32_MAX, and LocationDescribed then records nothing for
    // them.
    for (uint16_t i = 0; i < db.Locations.Count(); ++i)
        locationIndex_[db.Locations.LocationAt(i).Number] = i;
}

// Keeps the smallest value of current under which the entry's conditions held, so the order in
// which lines are played does not matter. current must be set before the line is played. A table
// number that the game does not have is passed over.
void ExploreHits::EntryConditionsHeld(uint16_t table, uint16_t entryPosition) {
    const uint16_t t = numbering_.TableIndex[table];
    if (t == NoneIndex) return;
    uint64_t& hit = entries[numbering_.First[t] + entryPosition];
    hit = std::min(hit, current);
}

// The goal's message is noted apart from the lasting records, because Play clears that mark before
// each line and reads it after.
void ExploreHits::MessageShown(uint16_t message) {
    if (goalMessage != 0 && message == goalMessage) goalMessageShown = true;
    const uint32_t i = messageIndex_[message];
    if (i != UINT32_MAX) messages[i] = std::min(messages[i], current);
}

void ExploreHits::LocationDescribed(uint16_t location) {
    const uint32_t i = locationIndex_[location];
    if (i != UINT32_MAX) locations[i] = std::min(locations[i], current);
}

// Finds out whether the line being played got as far as a condact listed as reading the words of
// the phrase. Once one has started, the rest of the line can add nothing. The mark per entry is
// looked at first and spares the search through the list for entries without such condacts.
void ExploreHits::CondactStarted(uint16_t table, uint16_t entryPosition, uint16_t condact) {
    if (!readsWords || wordsRead) return;
    const uint16_t t = numbering_.TableIndex[table];
    if (t == NoneIndex) return;
    const uint32_t e = numbering_.First[t] + entryPosition;
    if (!(*readsWords)[e]) return;
    const std::vector<uint16_t>& readers = (*readers_)[e];
    wordsRead = std::find(readers.begin(), readers.end(), condact) != readers.end();
}

// Both sides must be built from the same game and numbering, since positions are matched one to
// one. Taking the smaller value makes the result independent of the order of merging. The marks
// for a single line are not merged.
void ExploreHits::Merge(const ExploreHits& other) {
    auto merge = [](std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
        for (size_t i = 0; i < a.size(); ++i) a[i] = std::min(a[i], b[i]);
    };
    merge(entries, other.entries);
    merge(messages, other.messages);
    merge(locations, other.locations);
}

// --- One copy of the game ---

MsgAnswer ExploreGame::Box::Show(const std::string&, const std::string& title, MsgIcon,
                                 MsgButtons buttons) {
    MsgAnswer answer = MsgAnswer::Ok;
    if (buttons == MsgButtons::YesNo) {
        // QUIT asks whether to stop; END whether to play again, which a search never does.
        const bool quit = title == "QUIT";
        if (quit) {
            // Bit i of answers_ is the answer to question i of this line, 1 for Yes: with answers
            // 2, the first QUIT gets No and the second Yes. Questions past MaxQuitAnswers get No
            // but are still counted, and Play hands that count back.
            const unsigned i = game_.quits_++;
            if (i < MaxQuitAnswers && (game_.answers_ >> i & 1))
                answer = MsgAnswer::Yes;
            else
                answer = MsgAnswer::No;
        } else {
            answer = MsgAnswer::No;
        }
    } else if (buttons == MsgButtons::OkCancel) {
        answer = MsgAnswer::Ok;
    }
    if (game_.recordBoxes) game_.boxes.push_back({title, buttons, answer});
    return answer;
}

// Plays on its own copy of the game, as lines change object places and settings. Every changeable
// value of the plan gets a word, first those of the key and then those carried along, and the
// tables built here lead from a flag, bulb or object to its word. The candidate set is kept by
// pointer and must outlive this object.
ExploreGame::ExploreGame(const GameDatabase& game, const StatePlan& plan, const ExploreGoal& goal,
                         uint32_t seed, const EntryNumbering& numbering, const CandidateSet& lines)
    : hits(game, numbering),
      db_(game),
      plan_(plan),
      goal_(goal),
      lines_(lines),
      random_(seed),
      box_(*this),
      runtime_(db_, layout_, {box_, trace_, title_, beep_, random_}),
      flagWord_(65536, UINT32_MAX),
      bulbWord_(65536, UINT32_MAX),
      objectWord_(65536, UINT32_MAX) {
    title_.SetTitle(ApplicationTitle);
    runtime_.Output.Discard = true;
    runtime_.State().Waits = false;
    runtime_.SetObserver(&hits);
    // The observer fills this log of moved objects, and Load, KeyChanged and Save read it; an
    // object moved without being logged would not be put back by the next Load from the same
    // state.
    hits.moved = &movedObjects_;
    hits.readsWords = &lines.readsWords;
    hits.readers_ = &lines.wordReaders;
    groupDone_.assign(lines.groups.size(), false);
    if (goal.kind == ExploreGoal::Kind::Message) hits.goalMessage = goal.number;

    // Words are numbered in the order of these calls, so the blocks below must follow the order in
    // StatePlan::KeyWords, with the shown values after all of the key.
    auto word = [&](Word::Kind kind, uint32_t index) {
        words_.push_back({kind, index});
        return static_cast<uint32_t>(words_.size() - 1);
    };
    auto bulbWords = [&](const std::vector<uint16_t>& bulbs) {
        for (size_t i = 0; i < bulbs.size(); ++i) {
            // Every 16 bulbs a new word is opened, and it remembers the place of its first bulb in
            // the list. The bulb at place 18 is thus bit 2 of the word that starts at 16.
            if (i % 16 == 0) word(Word::Kind::Bulbs, static_cast<uint32_t>(i));
            bulbWord_[bulbs[i]] = static_cast<uint32_t>(words_.size() - 1);
        }
    };
    for (uint16_t f : plan.flags) flagWord_[f] = word(Word::Kind::Flag, f);
    classes_ = plan.flagClasses;
    bulbWords(plan.bulbs);
    placeWord_.assign(db_.Objects.Count(), UINT32_MAX);
    for (uint16_t i : plan.objects) {
        GameObject* o = db_.Objects.ObjectAt(i);
        objectWord_[o->Number] = word(Word::Kind::Object, static_cast<uint32_t>(objects_.size()));
        // The same word can be found in two ways: by object number for the log of moves, and by
        // position in the store for OutOfReach.
        placeWord_[i] = objectWord_[o->Number];
        objects_.push_back(o);
    }
    if (plan.limits) {
        word(Word::Kind::MaxWeight, 0);
        word(Word::Kind::MaxObjects, 0);
    }
    if (plan.random)
        for (uint32_t k = 0; k < 4; ++k) word(Word::Kind::Random, k);
    for (uint16_t f : plan.shownFlags) flagWord_[f] = word(Word::Kind::Flag, f);
    bulbWords(plan.shownBulbs);
    // Kept for the objects without a word: no action moves them, so OutOfReach takes their place
    // from here.
    for (uint16_t i = 0; i < db_.Objects.Count(); ++i)
        startPlace_.push_back(db_.Objects.ObjectAt(i)->StartLocation);
    cur_.resize(words_.size());
}

// Begins the game afresh and makes its first state the one loaded. The log of writes is off
// meanwhile, because cur_ is read in full afterwards; from then on the logs hold exactly what may
// differ from cur_. As no id is loaded, the next Load compares every word. False means that the
// game ended while starting.
bool ExploreGame::Start() {
    random_.SetDrawn(0);
    runtime_.State().Written = nullptr;
    runtime_.WindowShown();
    runtime_.StartGame();
    hits.Visited(runtime_.State().GetFlag(FlagLocation));
    for (size_t i = 0; i < words_.size(); ++i) cur_[i] = Current(i);
    written_ = {};
    movedObjects_.clear();
    runtime_.State().Written = &written_;
    loaded_ = UINT32_MAX;
    return !runtime_.Closed;
}

// A bulb word's index counts within its own list, so the position of the word has to tell which of
// the two lists is meant.
const std::vector<uint16_t>& ExploreGame::BulbsOf(size_t i) const {
    return i >= plan_.KeyWords() ? plan_.shownBulbs : plan_.bulbs;
}

uint16_t ExploreGame::Current(size_t i) {
    const Word& w = words_[i];
    RuntimeState& rt = runtime_.State();
    switch (w.kind) {
        case Word::Kind::Flag:
            // Flags of the key come first among the words, so a position within classes_ is one of
            // them and is given as its class. Shown flags lie further on and are given exactly.
            return i < classes_.size() ? classes_[i].Of(rt.GetFlag(static_cast<uint16_t>(w.index)))
                                       : rt.GetFlag(static_cast<uint16_t>(w.index));
        case Word::Kind::Bulbs: {
            const std::vector<uint16_t>& bulbs = BulbsOf(i);
            uint16_t bits = 0;
            for (size_t k = 0; k < 16 && w.index + k < bulbs.size(); ++k)
                if (rt.GetBulb(bulbs[w.index + k])) bits = static_cast<uint16_t>(bits | (1u << k));
            return bits;
        }
        case Word::Kind::Object:
            return objects_[w.index]->Location;
        case Word::Kind::MaxWeight:
            return db_.Settings.MaxWeight;
        case Word::Kind::MaxObjects:
            return db_.Settings.MaxObjects;
        case Word::Kind::Random:
            // The 64-bit count is cut into four words, the lowest 16 bits first; Drawn puts them
            // together again.
            return static_cast<uint16_t>(random_.Drawn() >> (16 * w.index));
    }
    return 0;
}

// The reverse of Current for one word. For a counter it writes the value that stands for the
// class, so the live flag may then differ from the number that was actually reached.
void ExploreGame::Apply(size_t i, uint16_t v) {
    const Word& w = words_[i];
    RuntimeState& rt = runtime_.State();
    switch (w.kind) {
        case Word::Kind::Flag:
            // Past the log: loading is no line's writing.
            rt.Flags->SetFlag(static_cast<uint16_t>(w.index), v);
            break;
        case Word::Kind::Bulbs: {
            const std::vector<uint16_t>& bulbs = BulbsOf(i);
            for (size_t k = 0; k < 16 && w.index + k < bulbs.size(); ++k) {
                if (v & (1u << k))
                    rt.Bulbs->TurnOnBulb(bulbs[w.index + k]);
                else
                    rt.Bulbs->TurnOffBulb(bulbs[w.index + k]);
            }
            break;
        }
        case Word::Kind::Object:
            // FlagCarried and FlagWorn are not worked out again here: they have words of their own
            // in the key and are restored with those.
            objects_[w.index]->Location = v;
            break;
        case Word::Kind::MaxWeight:
            db_.Settings.MaxWeight = v;
            break;
        case Word::Kind::MaxObjects:
            db_.Settings.MaxObjects = v;
            break;
        case Word::Kind::Random:
            break;  // the four words together, by Load
    }
}

// Brings the runtime to a saved state in as few writes as it can. The logs first undo the last
// line, after which the runtime matches cur_ again, and then only words that differ are written.
// Without the undo, that comparison would overlook what the last line changed.
void ExploreGame::Load(uint32_t id, const uint16_t* key, const uint16_t* extra) {
    // Undo what the last line wrote: the words it touched go back to the state loaded.
    for (uint16_t f : written_.flags)
        if (flagWord_[f] != UINT32_MAX) Apply(flagWord_[f], cur_[flagWord_[f]]);
    for (uint16_t b : written_.bulbs)
        if (bulbWord_[b] != UINT32_MAX) Apply(bulbWord_[b], cur_[bulbWord_[b]]);
    for (uint16_t o : movedObjects_)
        if (objectWord_[o] != UINT32_MAX) Apply(objectWord_[o], cur_[objectWord_[o]]);
    written_.flags.clear();
    written_.bulbs.clear();
    movedObjects_.clear();
    const size_t kw = plan_.KeyWords();
    // Trying many lines from one state costs just the undo, as the same id skips the comparison.
    // An id must therefore stand for the same words each time; UINT32_MAX stands for none and
    // forces the comparison.
    if (id != loaded_ || id == UINT32_MAX) {
        for (size_t i = 0; i < words_.size(); ++i) {
            const uint16_t v = i < kw ? key[i] : extra[i - kw];
            if (v == cur_[i]) continue;
            cur_[i] = v;
            Apply(i, v);
        }
        loaded_ = id;
    }
    // What no log tells of is set every time.
    for (size_t i = 0; i < kw; ++i)
        if (words_[i].kind == Word::Kind::MaxWeight || words_[i].kind == Word::Kind::MaxObjects)
            Apply(i, cur_[i]);
    if (plan_.random) random_.SetDrawn(Drawn(cur_.data()));
    // The line before may have ended the game, which must not carry over to the next one.
    runtime_.Closed = false;
}

// Only for a plan with the random words, which are the last four of the key; otherwise it would
// read words of another kind. The words 1, 2, 0, 0 give 1 + 2 * 65536 = 131073.
uint64_t ExploreGame::Drawn(const uint16_t* words) const {
    const size_t kw = plan_.KeyWords();
    uint64_t drawn = 0;
    for (size_t k = 0; k < 4; ++k) drawn |= uint64_t{words[kw - 4 + k]} << (16 * k);
    return drawn;
}

// Tells whether the line just played led to another state, looking only at what the logs name and
// at the limits and the generator, which no log covers. Values written back to what they were do
// not count, nor does a counter that moves within its class.
bool ExploreGame::KeyChanged() {
    const size_t kw = plan_.KeyWords();
    // The test against kw drops the words carried along and also UINT32_MAX, which marks something
    // without a word.
    auto changed = [&](uint32_t i) { return i < kw && Current(i) != cur_[i]; };
    for (uint16_t f : written_.flags)
        if (changed(flagWord_[f])) return true;
    for (uint16_t b : written_.bulbs)
        if (changed(bulbWord_[b])) return true;
    for (uint16_t o : movedObjects_)
        if (changed(objectWord_[o])) return true;
    for (size_t i = 0; i < kw; ++i)
        if ((words_[i].kind == Word::Kind::MaxWeight || words_[i].kind == Word::Kind::MaxObjects) &&
            changed(static_cast<uint32_t>(i)))
            return true;
    return plan_.random && Drawn(cur_.data()) != random_.Drawn();
}

// Writes the state after the line: a copy of the loaded words, with those that may have changed
// read anew. cur_ and the logs stay as they are, so a Load can still undo the line. The two
// buffers need room for KeyWords and ExtraWords values.
void ExploreGame::Save(uint16_t* key, uint16_t* extra) {
    const size_t kw = plan_.KeyWords();
    std::copy(cur_.begin(), cur_.begin() + static_cast<long>(kw), key);
    std::copy(cur_.begin() + static_cast<long>(kw), cur_.end(), extra);
    auto put = [&](uint32_t i) {
        if (i != UINT32_MAX) (i < kw ? key[i] : extra[i - kw]) = Current(i);
    };
    for (uint16_t f : written_.flags) put(flagWord_[f]);
    for (uint16_t b : written_.bulbs) put(bulbWord_[b]);
    for (uint16_t o : movedObjects_) put(objectWord_[o]);
    for (size_t i = 0; i < kw; ++i) {
        const Word::Kind k = words_[i].kind;
        if (k == Word::Kind::MaxWeight || k == Word::Kind::MaxObjects || k == Word::Kind::Random)
            put(static_cast<uint32_t>(i));
    }
}

// Takes the object's place from the loaded words but the player's location from the live flag. The
// two belong together only between Load and Play, so it must not be asked about a state after a
// line has been played from it.
bool ExploreGame::OutOfReach(uint16_t position) const {
    const uint32_t w = placeWord_[position];
    const uint16_t place = w == UINT32_MAX ? startPlace_[position] : cur_[w];
    if (place == LocCarried || place == LocWorn) return false;
    if (place == const_cast<GameRuntime&>(runtime_).State().GetFlag(FlagLocation)) return false;
    // Inside a container, wherever that is, an object is within reach of the container's
    // actions.
    return !lines_.containers[place];
}

// A line stands if it names no object, or one that is out of reach in the loaded state. Lines in a
// group stand in for each other only while this holds.
bool ExploreGame::Standing(const CandidateLine& c) const {
    return c.object == NoneIndex || OutOfReach(c.object);
}

// Adds the lines that LinesToTry passed over when it took one for the whole group. A group is
// added at most once until LinesToTry clears the marks, so it is called after that, with the state
// that the lines are tried from loaded.
void ExploreGame::RestOfGroup(uint32_t line, std::vector<uint32_t>& out) {
    const CandidateLine& c = lines_.lines[line];
    if (!c.grouped || !Standing(c) || groupDone_[c.group]) return;
    groupDone_[c.group] = true;
    for (uint32_t other : lines_.groups[c.group])
        if (other != line && Standing(lines_.lines[other])) out.push_back(other);
}

void ExploreGame::LinesToTry(std::vector<uint32_t>& out) {
    std::fill(groupDone_.begin(), groupDone_.end(), false);
    out = lines_.always;
    for (const std::vector<uint32_t>& group : lines_.groups) {
        for (uint32_t line : group) {
            if (Standing(lines_.lines[line])) {
                out.push_back(line);
                break;
            }
        }
    }
    for (uint16_t o = 0; o < lines_.byObject.size(); ++o) {
        if (lines_.byObject[o].empty() || OutOfReach(o)) continue;
        out.insert(out.end(), lines_.byObject[o].begin(), lines_.byObject[o].end());
    }
    // Lines are then tried by ascending number, whichever of the three parts they came from.
    std::sort(out.begin(), out.end());
}

// Answers for goals that can be read off the state. Message and End are events of a line and give
// false here; Play finds them out.
bool ExploreGame::GoalHolds() {
    const RuntimeState& rt = runtime_.State();
    switch (goal_.kind) {
        case ExploreGoal::Kind::Flag: {
            const uint16_t v = rt.GetFlag(goal_.number);
            return goal_.op == '='   ? v == goal_.value
                   : goal_.op == '!' ? v != goal_.value
                   : goal_.op == '<' ? v < goal_.value
                                     : v > goal_.value;
        }
        case ExploreGoal::Kind::At:
            return rt.GetFlag(FlagLocation) == goal_.number;
        case ExploreGoal::Kind::Carrying:
            // An object that is worn is at LocWorn, so it does not meet this goal.
            return db_.Objects.LocationOf(goal_.number) == LocCarried;
        default:
            return false;
    }
}

// Plays one line on the loaded state and leaves its changes in the runtime, so KeyChanged and Save
// have to be called before the next Load. What is kept for a single line is cleared first. The
// number of QUIT questions in the result shows which bits of answers were used.
ExploreGame::Outcome ExploreGame::Play(uint32_t line, uint32_t answers) {
    answers_ = answers;
    quits_ = 0;
    hits.goalMessageShown = false;
    hits.wordsRead = false;
    const CandidateLine& c = lines_.lines[line];
    runtime_.RunPrepared({c.text, {c.words}});
    Outcome out;
    out.quits = quits_;
    out.wordsRead = hits.wordsRead;
    out.ended = runtime_.Closed;
    hits.Visited(runtime_.State().GetFlag(FlagLocation));
    out.holds = GoalHolds();
    // The goal counts as reached if its message was shown, the game ended for an end goal, or the
    // state meets it. holds keeps the last case apart, as it is true of the state and not of the
    // line alone.
    out.goal =
        hits.goalMessageShown || (goal_.kind == ExploreGoal::Kind::End && out.ended) || out.holds;
    return out;
}

}  // namespace vm
