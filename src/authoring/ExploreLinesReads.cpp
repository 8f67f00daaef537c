// What a game reads of the words of a phrase, entry by entry.
#include "authoring/ExploreLinesReads.h"

#include "language/Catalogue.h"
#include "runtime/GameState.h"

namespace vm::phrase {

namespace {

// An entry holding one of these condacts gets autos set in ReadPhraseWords, which makes the noun
// and adjective matter even when no condition tests them.
bool IsAutoAction(int opcode) {
    return opcode == op::AUTOG || opcode == op::AUTOD || opcode == op::AUTOW ||
           opcode == op::AUTOR || opcode == op::AUTOE || opcode == op::AUTOP || opcode == op::AUTOT;
}

}  // namespace

// Works because the enum slots follow the flags in order: flag 18 gives 2, Adjective1, and flag 23
// gives -1. It sees only a number, so a caller must know from the opcode that the parameter really
// is a flag.
int SlotOf(uint16_t flag) {
    return flag >= FlagVerb && flag <= FlagAdjective2 ? flag - FlagVerb : -1;
}

// The word conditions of an entry in their order.
std::vector<EntryReads::Condition> WordConditions(const MGameTableEntry& e) {
    std::vector<EntryReads::Condition> out;
    for (const MGameCondAct& c : e.TableEntry) {
        // Both parameters are mapped before the opcode is looked at, so a and b can be meaningless
        // here: a parameter that is no flag but happens to be 17 still gives slot 1. Each branch
        // below relies on them only for opcodes that do take a flag there.
        const int a = SlotOf(c.Data1), b = SlotOf(c.Data2);
        const int word = c.Opcode == op::ADJECT1       ? Adjective1
                         : c.Opcode == op::ADVERB      ? Adverb
                         : c.Opcode == op::PREPOSITION ? Preposition
                         : c.Opcode == op::NOUN2       ? Noun2
                         : c.Opcode == op::ADJECT2     ? Adjective2
                                                       : -1;
        // These five condacts name their word by the opcode, and Data1 is the value to match. They
        // must be caught before the test on a: with Data1 of 40, a is -1 and the condition would
        // be skipped.
        if (word >= 0) {
            out.push_back({word, {Test::Equal, c.Data1}, -1, false});
        } else if (a < 0) {
            continue;
        } else if (c.Opcode == op::ZERO || c.Opcode == op::NOTZERO) {
            // A condition and its opposite share one test and differ only in the negated field.
            // NOTZERO 19 becomes the adverb, Equal 0, negated.
            out.push_back({a, {Test::Equal, 0}, -1, c.Opcode == op::NOTZERO});
        } else if (c.Opcode == op::EQ || c.Opcode == op::NOTEQ) {
            out.push_back({a, {Test::Equal, c.Data2}, -1, c.Opcode == op::NOTEQ});
        } else if (c.Opcode == op::GREATER) {
            out.push_back({a, {Test::Above, c.Data2}, -1, false});
        } else if (c.Opcode == op::LESSTHAN) {
            out.push_back({a, {Test::Below, c.Data2}, -1, false});
        } else if ((c.Opcode == op::SAME || c.Opcode == op::NOTSAME) && b >= 0 && a != b) {
            // The test is left at its default, so a reader must look at the other slot first: when
            // it is not -1, the condition compares two words. A word compared with a flag outside
            // 16 to 22 gives no condition here; ReadPhraseWords marks it as read whole instead.
            out.push_back({a, {}, b, c.Opcode == op::NOTSAME});
        }
    }
    return out;
}

Reads ReadPhraseWords(const GameDatabase& db) {
    // The tables a phrase can run: with its words (table 3 and those its entries run with
    // TABLE) and without (tables 1 and 2 and those theirs run).
    const ActionTableStore& tables = db.Tables;
    // Both are indexed by position in the store, while TABLE and the starting lists name tables by
    // number; FindTable turns one into the other.
    std::vector<bool> matched(tables.Count(), false), unmatched(tables.Count(), false);
    auto close = [&](std::vector<bool>& in, std::vector<uint16_t> queue) {
        // A TABLE counts whatever conditions stand before it, so the set may hold tables that
        // never run but misses none that a TABLE names.
        while (!queue.empty()) {
            const uint16_t index = tables.FindTable(queue.back());
            queue.pop_back();
            // Skipping a table already marked is what ends the loop when tables run each other in
            // a circle. A number with no table behind it is dropped.
            if (index == NoneIndex || in[index]) continue;
            in[index] = true;
            for (const MGameTableEntry& e : tables.TableAt(index).Table)
                for (const MGameCondAct& c : e.TableEntry)
                    if (c.Opcode == op::TABLE) queue.push_back(c.Data1);
        }
    };
    close(matched, {3});
    close(unmatched, {1, 2});

    // What every entry reads, and how the game writes the words.
    Reads out;
    std::vector<EntryReads>& reads = out.entries;
    std::array<bool, Slots>&written = out.written, &whole = out.whole;
    std::array<std::string, Slots>& wholeWhy = out.wholeWhy;
    std::set<uint16_t>&keyVerbs = out.keyVerbs, &keyNouns = out.keyNouns;
    bool &anyAuto = out.anyAuto, &anyMove = out.anyMove;
    for (uint16_t t = 0; t < tables.Count(); ++t) {
        const MGameTable& table = tables.TableAt(t);
        for (size_t position = 0; position < table.Table.size(); ++position) {
            const MGameTableEntry& e = table.Table[position];
            EntryReads r;
            std::vector<uint16_t> readers;
            r.live = matched[t] || unmatched[t];
            // An entry whose two keys both accept any word learns nothing from the phrase through
            // its keys, so it does not count as matched.
            r.matched = matched[t] && !(IsAnyWordKey(e.Verb) && IsAnyWordKey(e.Noun));
            r.plain = unmatched[t];
            // A table reached both from table 3 and from table 1 or 2 leaves its entries matched
            // and plain but not keyed, because they are then not tied to the phrase's words alone.
            r.keyed =
                matched[t] && !unmatched[t] && !(IsAnyWordKey(e.Verb) && IsAnyWordKey(e.Noun));
            r.verb = e.Verb;
            r.noun = e.Noun;
            if (matched[t]) {
                if (!IsAnyWordKey(e.Verb)) keyVerbs.insert(e.Verb);
                if (!IsAnyWordKey(e.Noun)) keyNouns.insert(e.Noun);
            }
            // Notes that condact i needs the exact value of a word. Slot -1 is ignored, so callers
            // may pass both parameters unchecked. The same i is stored twice when both are words,
            // as for LESS 16 17.
            auto takesWhole = [&](int slot, size_t i, const char* how) {
                if (slot < 0 || !r.live) return;
                readers.push_back(static_cast<uint16_t>(i));
                // The reason is written before the mark is set, so that the first condact found is
                // the one named and later ones leave it alone.
                if (!whole[slot])
                    wholeWhy[slot] = std::string("the ") + SlotName[slot] + " (flag " +
                                     std::to_string(FlagVerb + slot) + ") " + how + " in table " +
                                     std::to_string(table.Number) + ", entry " +
                                     std::to_string(position + 1);
                whole[slot] = true;
            };
            for (size_t i = 0; i < e.TableEntry.size(); ++i) {
                const MGameCondAct& c = e.TableEntry[i];
                const int a = SlotOf(c.Data1), b = SlotOf(c.Data2);
                switch (c.Opcode) {
                    case op::ADJECT1:
                        r.tests.push_back({Adjective1, {Test::Equal, c.Data1}});
                        break;
                    case op::ADVERB:
                        r.tests.push_back({Adverb, {Test::Equal, c.Data1}});
                        break;
                    case op::PREPOSITION:
                        r.tests.push_back({Preposition, {Test::Equal, c.Data1}});
                        break;
                    case op::NOUN2:
                        r.tests.push_back({Noun2, {Test::Equal, c.Data1}});
                        break;
                    case op::ADJECT2:
                        r.tests.push_back({Adjective2, {Test::Equal, c.Data1}});
                        break;
                    case op::ZERO:
                    case op::NOTZERO:
                        // NOTZERO splits the phrases into the same two classes as ZERO, so one
                        // test serves both; which side holds is kept only in the conditions.
                        if (a >= 0) r.tests.push_back({a, {Test::Equal, 0}});
                        break;
                    case op::EQ:
                    case op::NOTEQ:
                        if (a >= 0) r.tests.push_back({a, {Test::Equal, c.Data2}});
                        break;
                    case op::GREATER:
                        if (a >= 0) r.tests.push_back({a, {Test::Above, c.Data2}});
                        break;
                    case op::LESSTHAN:
                        if (a >= 0) r.tests.push_back({a, {Test::Below, c.Data2}});
                        break;
                    case op::SAME:
                    case op::NOTSAME:
                        if (a >= 0 && b >= 0) {
                            // The pair is put in ascending order, so SAME 17 16 and SAME 16 17
                            // both give (0, 1). Comparing a word with itself has a fixed answer
                            // and is left out.
                            if (a != b) r.same.emplace_back(std::min(a, b), std::max(a, b));
                        } else {
                            // At most one side is a word here. The other flag can hold a value no
                            // list of tests foresees, so every value of the word may matter.
                            takesWhole(a, i, "is compared with another flag");
                            takesWhole(b, i, "is compared with another flag");
                        }
                        break;
                    case op::LESS:
                    case op::MORE:
                        // Unlike SAME, an order between two words is not kept as a pair: both are
                        // taken whole.
                        if (a != b) {
                            takesWhole(a, i, "is compared with another flag");
                            takesWhole(b, i, "is compared with another flag");
                        }
                        break;
                    case op::SET:
                    case op::CLEAR:
                    case op::LET:
                    case op::RANDOM:
                    case op::WEIGHT:
                        // These replace the word without looking at it, so it is written but not
                        // read whole. PLUS, MINUS and MOVE below do both, since their result
                        // depends on the old value.
                        if (a >= 0) written[a] = true;
                        break;
                    case op::PLUS:
                    case op::MINUS:
                    case op::MOVE:
                        takesWhole(a, i, c.Opcode == op::MOVE ? "is moved by MOVE" : "is counted");
                        if (a >= 0) written[a] = true;
                        break;
                    case op::ADD:
                    case op::SUB:
                        // The sum or difference goes into the second flag, so both are read but
                        // only b is written: ADD 17 60 reads the first noun whole and writes no
                        // word.
                        takesWhole(a, i, "is added to another flag");
                        takesWhole(b, i, "is counted");
                        if (b >= 0) written[b] = true;
                        break;
                    case op::COPYFF:
                        takesWhole(a, i, "is copied into another flag");
                        if (b >= 0) written[b] = true;
                        break;
                    case op::COPYFO:
                        takesWhole(a, i, "is copied into an object's place");
                        break;
                    case op::COPYOF:
                        // Data1 is an object number here, so a is ignored even when it falls
                        // between 16 and 22.
                        if (b >= 0) written[b] = true;
                        break;
                    default:
                        if (IsAutoAction(c.Opcode)) r.autos = true;
                        break;
                }
            }
            r.conditions = WordConditions(e);
            // An entry that cannot run asks nothing of the phrase, yet it is still pushed below,
            // because entries and readers are matched up by position in store order.
            if (!r.live) {
                r.conditions.clear();
                r.tests.clear();
                r.same.clear();
                r.autos = false;
            }
            anyAuto = anyAuto || r.autos;
            for (const MGameCondAct& c : e.TableEntry)
                anyMove = anyMove || (r.live && c.Opcode == op::MOVE);
            out.readers.push_back(std::move(readers));
            reads.push_back(std::move(r));
        }
    }
    // A word the game writes is read at the value written: what is read with it (the other
    // key, the other half of an object's name, the other side of a comparison) must be told
    // apart on its own.
    if (written[Verb] || written[Noun1])
        for (EntryReads& r : reads) r.keyed = false;
    for (EntryReads& r : reads) {
        // With the first noun written by the game, SAME 17 21 makes the second noun read whole, as
        // the value it meets need not be one the player typed. One pass is enough: the outcome
        // depends on written, which no longer changes.
        for (const auto& [a, b] : r.same) {
            if (written[a] && !whole[b]) {
                whole[b] = true;
                wholeWhy[b] = std::string("the ") + SlotName[b] + " is compared with a word " +
                              "the game writes";
            }
            if (written[b] && !whole[a]) {
                whole[a] = true;
                wholeWhy[a] = std::string("the ") + SlotName[a] + " is compared with a word " +
                              "the game writes";
            }
        }
    }
    return out;
}

}  // namespace vm::phrase
