// Tiny games made at random from a seed, for checking exploration against a search that types
// every line: a few words of each type, two or three locations, a few objects, and a few
// entries over tables 1, 2, 3 and one run by TABLE, with conditions and actions of every kind
// (the words of the phrase read by keys, word conditions and flag conditions on flags 16 to 22
// among them). Each game reads at most four of the seven words of a phrase, so that lines of
// four words type everything it can tell apart, and keeps its state space small: counters are
// bounded, CHANCE draws at most once, no condition reads the turn counter.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "authoring/ExploreGame.h"
#include "database/GameDatabase.h"
#include "fakes/TableEntries.h"
#include "language/Catalogue.h"
#include "runtime/GameState.h"

namespace vm::testing {

struct GeneratorOptions {
    // A counter (flag 110) that table 2 raises after every phrase and conditions compare with
    // constants up to 3: a game whose raw state space never closes.
    bool counter = false;
};

struct GeneratedGame {
    GameDatabase db;
    ExploreGoal goal;
    // Flags whose values from `from` on no turn tells apart (the counter's beyond the largest
    // constant it is compared with), for a search that keeps states exact otherwise.
    struct Alike {
        uint16_t flag;
        uint16_t from;
    };
    std::vector<Alike> alike;
};

inline GeneratedGame GenerateGame(uint32_t seed, const GeneratorOptions& options = {}) {
    std::mt19937 rng(seed);
    auto below = [&](uint32_t n) { return static_cast<uint16_t>(rng() % n); };
    auto chance = [&](uint32_t percent) { return below(100) < percent; };
    GeneratedGame out;
    GameDatabase& db = out.db;
    for (size_t i = 0; i < MGameIntMessage::DefaultTexts().size(); ++i)
        db.IntMessages.AddMessage(static_cast<uint16_t>(i + 1), MGameIntMessage::DefaultTexts()[i]);
    db.Settings.StartLocation = 1;
    db.Settings.MaxObjects = static_cast<uint16_t>(1 + below(3));
    db.Settings.MaxWeight = 100;
    auto word = [&](const char* text, const char* type, int value) {
        db.Vocabulary.AddWord(text, type, std::to_string(value));
    };

    // Words: verbs and nouns always, two of the five other words of a phrase at most.
    enum { Adj1, Adverb, Prep, Noun2, Adj2 };
    std::vector<int> extras;
    std::vector<int> pool = {Adj1, Adverb, Prep, Noun2, Adj2};
    std::shuffle(pool.begin(), pool.end(), rng);
    for (int k : pool) {
        if (extras.size() == 2 || chance(40)) continue;
        if (k == Adj2 && extras.size() == 1 && extras[0] != Adj1) continue;
        if (k == Adj2 && extras.empty()) extras.push_back(Adj1);
        extras.push_back(k);
    }
    auto uses = [&](int k) { return std::count(extras.begin(), extras.end(), k) > 0; };
    const char* verbs[] = {"GET", "DROP", "OPEN", "PUSH"};
    const uint16_t verbCount = static_cast<uint16_t>(2 + below(2));
    for (uint16_t i = 0; i < verbCount; ++i) word(verbs[i], "Verb", 20 + i);
    if (chance(30)) word("TAKE", "Verb", 20);  // a synonym
    const char* nouns[] = {"LAMP", "BOX", "KEY"};
    const uint16_t nounCount = static_cast<uint16_t>(2 + below(2));
    for (uint16_t i = 0; i < nounCount; ++i) word(nouns[i], "Noun", 30 + i);
    word("NORTH", "Noun", 1);
    if (chance(50)) word("SOUTH", "Noun", 2);
    const bool adjectives = uses(Adj1) || uses(Adj2);
    if (adjectives) {
        word("RED", "Adjective", 40);
        word("BLUE", "Adjective", 41);
    }
    if (uses(Adverb)) word("QUICKLY", "Adverb", 50);
    if (uses(Prep)) word("IN", "Preposition", 60);
    if (chance(20)) word("THE", "Other", 70);

    // Locations 1 to 3 with exits north and south.
    const uint16_t locations = static_cast<uint16_t>(2 + below(2));
    for (uint16_t l = 1; l <= locations; ++l) {
        ExitArray exits{};
        if (chance(60)) exits[0] = static_cast<uint16_t>(1 + below(locations));
        if (chance(40)) exits[1] = static_cast<uint16_t>(1 + below(locations));
        db.Locations.AddLocation(l, "Room " + std::to_string(l), exits);
    }
    const uint16_t messages = static_cast<uint16_t>(1 + below(3));
    for (uint16_t m = 1; m <= messages; ++m)
        db.Messages.MessageList.push_back({m, "Message " + std::to_string(m) + "."});

    // Objects: named by the nouns, two of them sharing one when there are adjectives.
    const uint16_t objects = below(4);
    const uint16_t starts[] = {1, 2, LocCarried, LocWorn, LocNotCreated};
    for (uint16_t o = 1; o <= objects; ++o) {
        uint16_t noun = static_cast<uint16_t>(30 + below(nounCount));
        uint16_t adjective = adjectives && chance(60) ? static_cast<uint16_t>(40 + below(2)) : 0;
        if (o == 2 && adjectives && chance(50)) {
            noun = db.Objects.ObjectAt(0)->Noun;
            adjective = db.Objects.ObjectAt(0)->Adjective == 40 ? 41 : 40;
        }
        const uint16_t start = starts[below(o == 1 ? 3 : 5)];
        db.Objects.Add(o, start, noun, adjective, below(3), 0, "a thing " + std::to_string(o), "",
                       chance(30), chance(30), false, 0, "");
    }

    // Flags 100 to 102 stay below 4; bulbs 0 and 1.
    auto flag = [&] { return static_cast<uint16_t>(100 + below(3)); };
    auto location = [&] { return static_cast<uint16_t>(1 + below(locations)); };
    auto object = [&] { return static_cast<uint16_t>(1 + below(objects)); };
    std::vector<uint16_t> wordFlags = {FlagVerb, FlagNoun1};
    if (uses(Adj1)) wordFlags.push_back(FlagAdjective1);
    if (uses(Adverb)) wordFlags.push_back(FlagVerb + 3);
    if (uses(Prep)) wordFlags.push_back(FlagVerb + 4);
    if (uses(Noun2)) wordFlags.push_back(FlagVerb + 5);
    if (uses(Adj2)) wordFlags.push_back(FlagAdjective2);
    // A value a word flag may hold.
    auto wordValue = [&](uint16_t f) -> uint16_t {
        if (chance(15)) return 0;
        switch (f - FlagVerb) {
            case 0:
                return static_cast<uint16_t>(20 + below(verbCount + 1));  // one no word has
            case 1:
            case 5:
                return chance(20) ? 1 : static_cast<uint16_t>(30 + below(nounCount));
            case 2:
            case 6:
                return static_cast<uint16_t>(40 + below(2));
            case 3:
                return 50;
            default:
                return 60;
        }
    };
    using C = MGameCondAct;
    auto condition = [&](std::vector<C>& e) {
        switch (below(objects ? 14 : 10)) {
            case 0: {
                const int ops[] = {op::AT, op::NOTAT, op::ATGREATER, op::ATLESS};
                e.push_back({ops[below(4)], location(), 0});
                break;
            }
            case 1:
                e.push_back({op::ATBETWEEN, 1, location()});
                break;
            case 2: {
                const int ops[] = {op::ZERO,  op::NOTZERO, op::EQ,
                                   op::NOTEQ, op::GREATER, op::LESSTHAN};
                const int o = ops[below(6)];
                e.push_back({o, flag(), below(3)});
                break;
            }
            case 3: {
                const int ops[] = {op::SAME, op::NOTSAME, op::LESS, op::MORE};
                e.push_back({ops[below(4)], flag(), flag()});
                break;
            }
            case 4:
                e.push_back({chance(50) ? op::ON : op::OFF, below(2), 0});
                break;
            case 5:
                e.push_back({op::QUIT, 0, 0});
                break;
            case 6:
            case 7: {
                // A word of the phrase: a word condition or a flag condition on flags 16-22.
                const uint16_t f = wordFlags[below(static_cast<uint32_t>(wordFlags.size()))];
                const int slot = f - FlagVerb;
                if (slot >= 2 && chance(50)) {
                    const int ops[] = {
                        0, 0, op::ADJECT1, op::ADVERB, op::PREPOSITION, op::NOUN2, op::ADJECT2};
                    e.push_back({ops[slot], wordValue(f), 0});
                    break;
                }
                const int ops[] = {op::EQ,      op::NOTEQ,    op::ZERO, op::NOTZERO,
                                   op::GREATER, op::LESSTHAN, op::SAME, op::LESS};
                const int o = ops[below(8)];
                if (o == op::LESS) {
                    // The word against a flag of the game: its whole value is read.
                    const uint16_t other = flag();
                    const bool first = chance(50);
                    e.push_back(
                        {chance(50) ? op::LESS : op::MORE, first ? f : other, first ? other : f});
                } else if (o == op::SAME) {
                    const uint16_t g = wordFlags[below(static_cast<uint32_t>(wordFlags.size()))];
                    e.push_back({chance(50) ? op::SAME : op::NOTSAME, f, g});
                } else {
                    e.push_back({o, f, wordValue(f)});
                }
                break;
            }
            case 8:
                // CHANCE draws once in a game at most: flag 103 holds that it has.
                e.push_back({op::ZERO, 103, 0});
                e.push_back({op::LET, 103, 1});
                e.push_back({op::CHANCE, below(100), 0});
                break;
            case 9:
                e.push_back({op::EQ, static_cast<uint16_t>(chance(50) ? 2 : 4), below(3)});
                break;
            default: {
                const int ops[] = {op::PRESENT,    op::ABSENT,   op::WEARING,
                                   op::NOTWEARING, op::CARRYING, op::NOTCARRYING};
                if (chance(25))
                    e.push_back({chance(50) ? op::ISAT : op::ISNOTAT, object(), location()});
                else
                    e.push_back({ops[below(6)], object(), 0});
                break;
            }
        }
    };
    auto action = [&](std::vector<C>& e, uint16_t table) {
        switch (below(objects ? 16 : 11)) {
            case 0:
            case 1:
                e.push_back({chance(50) ? op::MESSAGE : op::MES,
                             static_cast<uint16_t>(1 + below(messages)), 0});
                break;
            case 2:
                e.push_back({op::GOTO, location(), 0});
                if (chance(50)) e.push_back({op::DESC, 0, 0});
                break;
            case 3: {
                const uint16_t f = flag();
                const int pick = below(5);
                if (pick == 0) e.push_back({op::SET, f, 0});
                if (pick == 0) e.push_back({op::LET, f, 3});  // SET gives 65500: keep it small
                if (pick == 1) e.push_back({op::CLEAR, f, 0});
                if (pick == 2) e.push_back({op::LET, f, below(4)});
                if (pick == 3) {
                    e.insert(e.begin(), {op::LESSTHAN, f, 3});
                    e.push_back({op::PLUS, f, 1});
                }
                if (pick == 4) e.push_back({op::MINUS, f, 1});
                break;
            }
            case 4:
                e.push_back({chance(50) ? op::TURNON : op::TURNOFF, below(2), 0});
                break;
            case 5:
                e.push_back({chance(70) ? op::DONE : op::NOTDONE, 0, 0});
                break;
            case 6:
                e.push_back({op::END, 0, 0});
                break;
            case 7:
                if (table != 5) e.push_back({op::TABLE, 5, 0});
                break;
            case 8: {
                // A word of the phrase kept: copied into a flag, or the word flags written.
                const uint16_t f = wordFlags[below(static_cast<uint32_t>(wordFlags.size()))];
                const uint16_t pick = below(10);
                if (pick < 5)
                    e.push_back({op::COPYFF, f, flag()});
                else if (pick < 7)
                    e.push_back({op::LET, f, wordValue(f)});
                else if (pick < 8)
                    e.push_back({op::CLEAR, f, 0});
                else if (pick < 9)
                    e.push_back({chance(50) ? op::PLUS : op::MINUS, f, 1});
                else if (objects)
                    e.push_back({op::COPYFO, f, object()});
                break;
            }
            case 9:
                e.push_back({op::MOVE, FlagLocation, 0});
                break;
            case 10:
                e.push_back({op::ABILITY, 100, static_cast<uint16_t>(1 + below(3))});
                break;
            case 11:
            case 12: {
                const int ops[] = {op::AUTOG, op::AUTOD, op::AUTOW, op::AUTOR, op::AUTOE};
                e.push_back({ops[below(5)], 0, 0});
                break;
            }
            case 13: {
                const int ops[] = {op::GET,    op::DROP,   op::WEAR,
                                   op::REMOVE, op::CREATE, op::DESTROY};
                e.push_back({ops[below(6)], object(), 0});
                break;
            }
            case 14:
                if (chance(50))
                    e.push_back({op::PLACE, object(), location()});
                else
                    e.push_back({op::SWAP, object(), object()});
                break;
            default:
                e.push_back({chance(50) ? op::AUTOP : op::AUTOT, object(), 0});
                break;
        }
    };
    auto entry = [&](uint16_t table, uint16_t verb, uint16_t noun) {
        std::vector<C> e;
        const int conditions = below(3), actions = 1 + below(2);
        for (int i = 0; i < conditions; ++i) condition(e);
        for (int i = 0; i < actions; ++i) action(e, table);
        testing::AppendEntry(db, table, verb, noun, std::move(e));
    };
    auto key = [&](bool verb) -> uint16_t {
        if (chance(25)) return AnyWordStar;
        return verb         ? static_cast<uint16_t>(20 + below(verbCount))
               : chance(15) ? 1
                            : static_cast<uint16_t>(30 + below(nounCount));
    };
    const int mainEntries = 2 + below(4);
    for (int i = 0; i < mainEntries; ++i) entry(3, key(true), key(false));
    for (int i = below(3); i > 0; --i) entry(2, AnyWordStar, AnyWordStar);
    for (int i = below(3); i > 0; --i) entry(1, AnyWordStar, AnyWordStar);
    for (int i = below(3); i > 0; --i) entry(5, key(true), key(false));
    if (options.counter) {
        entry(2, AnyWordStar, AnyWordStar);
        std::vector<C>& e = db.Tables.TableAt(db.Tables.FindTable(2)).Table.back().TableEntry;
        e.assign({{op::PLUS, 110, 1}});
        entry(3, key(true), AnyWordStar);
        std::vector<C>& t = db.Tables.TableAt(db.Tables.FindTable(3)).Table.back().TableEntry;
        t.insert(t.begin(),
                 {below(2) ? op::EQ : op::GREATER, 110, static_cast<uint16_t>(1 + below(3))});
        out.alike.push_back({110, 4});
    }

    // The goal: a message, a location, the end, a flag or an object carried.
    switch (below(objects ? 5 : 4)) {
        case 0:
            out.goal = {ExploreGoal::Kind::Message, static_cast<uint16_t>(1 + below(messages))};
            break;
        case 1:
            out.goal = {ExploreGoal::Kind::At, location()};
            break;
        case 2:
            out.goal = {ExploreGoal::Kind::End};
            break;
        case 3:
            out.goal = {ExploreGoal::Kind::Flag, flag(), '=', below(4)};
            break;
        default:
            out.goal = {ExploreGoal::Kind::Carrying, object()};
            break;
    }
    return out;
}

}  // namespace vm::testing
