// Candidate lines: the classes of the seven words of a phrase that some condact of the game can
// tell apart, each typed as a line and checked through the parser.
//
// A phrase reaches the game only through flags 16 to 22. They are read by the keys of the
// entries of the tables scanned with the player's words, by the word conditions, by flag
// conditions and flag actions naming them, by the movement test and MOVE (a direction), and by
// the AUTO actions (the object their noun and adjective name), in any table any phrase can run.
// Each word is sorted by what those reads answer for it; words that every read answers alike
// are one class, and one line stands for it. Where a read takes the whole value (arithmetic, a
// copy into another flag, an order between flags) every value is its own class.
#include "authoring/ExploreLines.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>

#include "authoring/ExploreLinesReads.h"
#include "language/Catalogue.h"
#include "platform/Trace.h"
#include "runtime/GameState.h"
#include "runtime/Parser.h"

namespace vm {

namespace {

using namespace phrase;

// More lines than this are not typed: the words that take every value are then sorted by
// what the other reads answer only, and the search says what it cannot decide.
constexpr size_t MaxLines = 20000;
constexpr size_t MaxPhrases = 400000;
// Nor is a game sorted further than this many entries met and conditions asked (a second or
// so): it gets the lines of its entries' keys and the words their conditions ask for.
constexpr size_t MaxWork = 30000000;
constexpr size_t PhraseWork = 1000;  // a phrase's signature, against a value sorted

bool Typeable(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!(c >= 'A' && c <= 'Z')) return false;
    return true;
}

}  // namespace

CandidateSet CandidateLines(const GameDatabase& db) {
    const VocabularyStore& vocab = db.Vocabulary;
    const WordLookup lookup(vocab, true);

    // One text for each word of each type: the first that the parser finds as that word.
    std::map<std::pair<WordType, uint16_t>, std::string> text;
    std::map<WordType, std::vector<uint16_t>> valuesOf;
    for (uint16_t i = 0; i < vocab.Count(); ++i) {
        const MGameVocab& w = vocab.WordAt(i);
        if (!Typeable(w.Word) || w.Value == 0 || lookup.Find(w.Word) != &w) continue;
        if (w.Word == SeparatorWord) continue;
        if (text.emplace(std::make_pair(w.WType, w.Value), w.Word).second)
            valuesOf[w.WType].push_back(w.Value);
    }
    // A word the game does not know: a phrase of it alone is an empty one.
    std::string unknown = "XYZZY";
    while (lookup.Find(unknown) || unknown == SeparatorWord) unknown += 'Q';

    // What every entry reads of the words, and how the game writes them.
    const Reads phraseReads = ReadPhraseWords(db);
    const std::vector<EntryReads>& reads = phraseReads.entries;
    const std::array<bool, Slots>&written = phraseReads.written, &whole = phraseReads.whole;
    const std::array<std::string, Slots>& wholeWhy = phraseReads.wholeWhy;
    const std::set<uint16_t>&keyVerbs = phraseReads.keyVerbs, &keyNouns = phraseReads.keyNouns;
    const bool anyAuto = phraseReads.anyAuto, anyMove = phraseReads.anyMove;
    CandidateSet set;
    for (const std::vector<uint16_t>& readers : phraseReads.readers) {
        set.readsWords.push_back(!readers.empty());
        set.wordReaders.push_back(readers);
    }
    const bool keysTogether = !written[Verb] && !written[Noun1];
    const bool wordsWritten = std::count(written.begin(), written.end(), true) > 0;
    const bool objectTogether = !written[Noun1] && !written[Adjective1];

    // Directions some exit follows (any other direction is the same as every other).
    std::array<bool, 14> exitTo{};
    for (uint16_t i = 0; i < db.Locations.Count(); ++i) {
        const ExitArray& exits = db.Locations.LocationAt(i).Exits;
        for (uint16_t d = FirstDirection; d <= LastDirection; ++d)
            if (exits[d - 1] != 0) exitTo[d] = true;
    }
    std::set<uint16_t> objectNouns, objectAdjectives;
    for (uint16_t i = 0; i < db.Objects.Count(); ++i) {
        objectNouns.insert(db.Objects.ObjectAt(i)->Noun);
        objectAdjectives.insert(db.Objects.ObjectAt(i)->Adjective);
    }
    // As FindByNounAndAdjective answers, by position; 0xFFFE when there is no noun at all.
    auto objectFor = [&](uint16_t noun, uint16_t adjective) -> uint16_t {
        if (noun == 0) return 0xFFFE;
        for (uint16_t i = 0; i < db.Objects.Count(); ++i) {
            const GameObject* o = db.Objects.ObjectAt(i);
            if (o->Noun == noun && (adjective == 0 || o->Adjective == adjective) &&
                o->Number >= 1 && o->Number <= 65500)
                return i;
        }
        return NoneIndex;
    };
    auto answer = [&](const Test& t, uint16_t x) -> uint32_t {
        switch (t.kind) {
            case Test::Equal:
                return x == t.value;
            case Test::Above:
                return x > t.value;
            case Test::Below:
                return x < t.value;
            case Test::Direction:
                return IsDirection(x) ? (exitTo[x] ? x : 14u) : 0u;
            case Test::ObjectNoun:
                return objectNouns.count(x) ? x + 1u : 0u;
            case Test::ObjectAdjective:
                return x == 0 ? 0u : objectAdjectives.count(x) ? x + 1u : 0x20000u;
        }
        return 0;
    };

    // The tests of each word, over every entry (the verb and the noun are sorted once for
    // all lines); `keys` are those of the keys, which only the entries' matching reads.
    std::array<Tests, Slots> global;
    Tests verbKeys, nounKeys;
    for (uint16_t v : keyVerbs) verbKeys.insert({Test::Equal, v});
    for (uint16_t n : keyNouns) nounKeys.insert({Test::Equal, n});
    global[Noun1].insert({Test::Direction, 0});
    if (anyAuto && !objectTogether) {
        global[Noun1].insert({Test::ObjectNoun, 0});
        global[Adjective1].insert({Test::ObjectAdjective, 0});
    }
    std::set<std::pair<int, int>> allSame;
    for (const EntryReads& r : reads) {
        for (const auto& [slot, test] : r.tests) global[slot].insert(test);
        allSame.insert(r.same.begin(), r.same.end());
    }
    // Words compared with each other are sorted by each other's tests too, so that a word of
    // one class equal to a word of the other is one that both sides see alike.
    auto share = [](std::array<Tests, Slots>& tests, const std::set<std::pair<int, int>>& same) {
        for (bool grew = true; grew;) {
            grew = false;
            for (const auto& [a, b] : same) {
                for (int k : {a, b}) {
                    // The other may be no word at all (a second word typed only after a first).
                    if (tests[k].insert({Test::Equal, 0}).second) grew = true;
                    const int other = k == a ? b : a;
                    for (const Test& t : tests[other])
                        if (t.kind <= Test::Below && tests[k].insert(t).second) grew = true;
                }
            }
        }
    };
    share(global, allSame);

    std::array<bool, Slots> everyValue = whole;
    // The values of word `k` that stand for the others: the first of each class, the value of
    // an earlier word it is compared with, and another of that value's class.
    // With `objects`, the first adjective is sorted by the object it names with the noun.
    auto classOf = [&](int k, const Tests& tests, const Phrase& p, bool objects, uint16_t x) {
        std::vector<uint32_t> c;
        for (const Test& t : tests) c.push_back(answer(t, x));
        if (everyValue[k]) c.push_back(0x40000u + x);
        if (objects) c.push_back(objectFor(p[Noun1], x));
        return c;
    };
    size_t work = 0;  // values sorted, entries met and conditions asked, against MaxWork
    auto choices = [&](int k, const Tests& tests, const Phrase& p,
                       const std::vector<std::pair<int, int>>& same, bool objects = false) {
        std::vector<uint16_t> out;
        std::set<std::vector<uint32_t>> seen;
        std::vector<uint16_t> values = {0};
        const std::vector<uint16_t>& typed = valuesOf[SlotType[k]];
        values.insert(values.end(), typed.begin(), typed.end());
        work += values.size() * (tests.size() + 1);
        for (uint16_t x : values)
            if (seen.insert(classOf(k, tests, p, objects, x)).second) out.push_back(x);
        for (const auto& [a, b] : same) {
            if (b != k) continue;
            const uint16_t x = p[static_cast<size_t>(a)];
            if (!std::count(values.begin(), values.end(), x)) continue;
            out.push_back(x);
            const std::vector<uint32_t> c = classOf(k, tests, p, objects, x);
            for (uint16_t y : values) {
                if (y != x && classOf(k, tests, p, objects, y) == c) {
                    out.push_back(y);
                    break;
                }
            }
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    };

    // What a phrase is to the game: two phrases with the same are played alike in every state.
    struct Sig {
        std::vector<uint32_t> rest;
        uint32_t object = 0xFFFFFFFFu;        // the AUTO actions' object, when they read it
        std::array<int32_t, Slots> values{};  // the words read whole, -1 for the others
        auto operator<=>(const Sig&) const = default;
    };
    Tests verbTests = global[Verb], nounTests = global[Noun1];
    if (!keysTogether) {
        verbTests.insert(verbKeys.begin(), verbKeys.end());
        nounTests.insert(nounKeys.begin(), nounKeys.end());
    }
    Tests verbChoice = verbTests, nounChoice = nounTests;
    verbChoice.insert(verbKeys.begin(), verbKeys.end());
    nounChoice.insert(nounKeys.begin(), nounKeys.end());
    if (anyAuto) nounChoice.insert({Test::ObjectNoun, 0});
    // A second noun or adjective is typed only after a first: a line with a first and one
    // without are both tried where the second is read (the second tells them apart then).
    if (!global[Noun2].empty() || whole[Noun2]) nounChoice.insert({Test::Equal, 0});

    struct Found {
        Phrase p;
        Sig sig;
    };
    std::vector<Found> found;
    std::map<Sig, size_t> bySig;
    size_t phrases = 0;
    bool tooMany = false;
    // The reads a phrase of verb `v` and noun `n` meets: every entry's but those keyed on
    // other words.
    struct Met {
        std::array<Tests, Slots> live;
        std::vector<std::pair<int, int>> same;
        bool autos = false;
        std::vector<uint32_t> keyBits;
        std::vector<const EntryReads*> entries;
    };
    // The entries every phrase meets, and those keyed on a verb, or on a noun only.
    std::vector<size_t> always;
    std::map<uint16_t, std::vector<size_t>> byVerb, byNoun;
    for (size_t i = 0; i < reads.size(); ++i) {
        const EntryReads& r = reads[i];
        if (!r.live) continue;
        if (!r.keyed)
            always.push_back(i);
        else if (!IsAnyWordKey(r.verb))
            byVerb[r.verb].push_back(i);
        else
            byNoun[r.noun].push_back(i);
    }
    auto meet = [&](uint16_t v, uint16_t n) {
        Met m;
        std::vector<size_t> met;
        auto matches = [&](const EntryReads& r) {
            return (IsAnyWordKey(r.verb) || r.verb == v) && (IsAnyWordKey(r.noun) || r.noun == n);
        };
        for (size_t i : always) met.push_back(i);
        if (const auto it = byVerb.find(v); it != byVerb.end())
            for (size_t i : it->second)
                if (matches(reads[i])) met.push_back(i);
        if (const auto it = byNoun.find(n); it != byNoun.end())
            met.insert(met.end(), it->second.begin(), it->second.end());
        std::sort(met.begin(), met.end());
        work += met.size() + 1;
        for (size_t i : met) {
            const EntryReads& r = reads[i];
            if (keysTogether && r.matched && matches(r))
                m.keyBits.push_back(static_cast<uint32_t>(i));
            m.entries.push_back(&r);
            for (const auto& [slot, test] : r.tests)
                if (slot >= Adjective1) m.live[slot].insert(test);
            m.same.insert(m.same.end(), r.same.begin(), r.same.end());
            m.autos = m.autos || r.autos;
        }
        if (m.autos && !objectTogether) m.live[Adjective1].insert({Test::ObjectAdjective, 0});
        std::sort(m.same.begin(), m.same.end());
        m.same.erase(std::unique(m.same.begin(), m.same.end()), m.same.end());
        if (!m.same.empty()) {
            std::array<Tests, Slots> both = m.live;
            for (int k = Verb; k <= Noun1; ++k) both[k] = global[k];
            share(both, std::set<std::pair<int, int>>(m.same.begin(), m.same.end()));
            for (int k = Adjective1; k < Slots; ++k) m.live[k] = both[k];
        }
        return m;
    };
    // With `noDirection`, the first noun counts as a noun that is no direction.
    auto signature = [&](const Phrase& p, const Met& m, bool noDirection = false) {
        Sig s;
        s.rest = m.keyBits;
        s.values.fill(-1);
        for (int j = 0; j < Slots; ++j)
            if (everyValue[j]) s.values[j] = p[j];
        auto ask = [&](const Test& test, int slot) -> uint32_t {
            return noDirection && slot == Noun1 && test.kind == Test::Direction
                       ? 0
                       : answer(test, p[slot]);
        };
        if (!wordsWritten) {
            // Each entry met: its word conditions up to the first that fails (the entry ends
            // there whatever the others answer).
            for (const Test& test : verbTests)
                if (test.kind > Test::Below) s.rest.push_back(ask(test, Verb));
            for (const Test& test : nounTests)
                if (test.kind > Test::Below) s.rest.push_back(ask(test, Noun1));
            for (const EntryReads* r : m.entries) {
                work += r->conditions.size();
                for (const EntryReads::Condition& c : r->conditions) {
                    const bool holds = (c.other >= 0 ? p[c.slot] == p[c.other]
                                                     : answer(c.test, p[c.slot]) != 0) != c.negated;
                    s.rest.push_back(holds);
                    if (!holds) break;
                }
                s.rest.push_back(0xFFFFFFFFu);
            }
        } else {
            // Words the game writes can make a later condition read a written value: every
            // test counts.
            for (int j = 0; j < Slots; ++j) {
                const Tests& t = j == Verb ? verbTests : j == Noun1 ? nounTests : m.live[j];
                for (const Test& test : t) s.rest.push_back(ask(test, j));
                s.rest.push_back(0xFFFFFFFFu);
            }
            for (const auto& [a, b] : m.same) s.rest.push_back(p[a] == p[b]);
        }
        if (m.autos && objectTogether) s.object = objectFor(p[Noun1], p[Adjective1]);
        return s;
    };
    auto enumerate = [&] {
        found.clear();
        bySig.clear();
        phrases = 0;
        work = 0;
        tooMany = false;
        Phrase p{};
        const std::vector<std::pair<int, int>> sameAll(allSame.begin(), allSame.end());
        for (uint16_t v : choices(Verb, verbChoice, p, sameAll)) {
            p[Verb] = v;
            for (uint16_t n : choices(Noun1, nounChoice, p, sameAll)) {
                p[Noun1] = n;
                if (work > MaxWork) {
                    tooMany = true;
                    return;
                }
                const Met m = meet(v, n);
                Tests adjectiveChoice = m.live[Adjective1];
                if (!m.live[Adjective2].empty() || everyValue[Adjective2])
                    adjectiveChoice.insert({Test::Equal, 0});
                // The other five words, in order.
                std::function<void(int)> fill = [&](int k) {
                    if (tooMany) return;
                    if (k == Slots) {
                        work += PhraseWork;
                        if (++phrases > MaxPhrases || work > MaxWork) {
                            tooMany = true;
                            return;
                        }
                        Sig s = signature(p, m);
                        if (bySig.emplace(s, found.size()).second)
                            found.push_back({p, std::move(s)});
                        return;
                    }
                    // A second noun needs a first, a second adjective a first.
                    if ((k == Noun2 && p[Noun1] == 0) || (k == Adjective2 && p[Adjective1] == 0)) {
                        p[k] = 0;
                        fill(k + 1);
                        return;
                    }
                    for (uint16_t x :
                         choices(k, k == Adjective1 ? adjectiveChoice : m.live[k], p, m.same,
                                 k == Adjective1 && m.autos && objectTogether)) {
                        p[k] = x;
                        fill(k + 1);
                    }
                    p[k] = 0;
                };
                fill(Adjective1);
                if (tooMany) return;
            }
        }
    };
    enumerate();
    if (tooMany || found.size() > MaxLines) {
        for (int k = 0; k < Slots; ++k)
            if (everyValue[k]) set.uncovered.push_back(wholeWhy[k]);
        everyValue.fill(false);
        enumerate();
    }
    // Beyond that, the lines of the entries' keys and the words their conditions ask for.
    const bool coarse = tooMany || found.size() > MaxLines;
    if (coarse) {
        set.uncovered.push_back(
            "the game tells apart more kinds of phrase than are typed (more "
            "than " +
            std::to_string(MaxLines) +
            "): the lines are its entries' keys with the words their "
            "conditions ask for");
        found.clear();
        bySig.clear();
        auto add = [&](Phrase p) {
            for (int k = 0; k < Slots; ++k)
                if (p[k] != 0 && !text.count({SlotType[k], p[k]})) p[k] = 0;
            if (p[Noun2] != 0 && p[Noun1] == 0) std::swap(p[Noun1], p[Noun2]);
            if (p[Adjective2] != 0 && p[Adjective1] == 0) std::swap(p[Adjective1], p[Adjective2]);
            Sig s;
            s.rest.assign(p.begin(), p.end());
            s.values.fill(-1);
            if (found.size() < MaxLines && bySig.emplace(s, found.size()).second)
                found.push_back({p, std::move(s)});
        };
        for (uint16_t d = FirstDirection; d <= LastDirection; ++d)
            if (exitTo[d]) add({0, d});
        for (const EntryReads& r : reads) {
            if (!r.live) continue;
            Phrase p{IsAnyWordKey(r.verb) ? uint16_t{0} : r.verb,
                     IsAnyWordKey(r.noun) ? uint16_t{0} : r.noun};
            add(p);
            for (const EntryReads::Condition& c : r.conditions)
                if (c.other < 0 && !c.negated && c.test.kind == Test::Equal && c.test.value != 0)
                    p[c.slot] = c.test.value;
            add(p);
        }
        add({});
    }

    // A direction typed with a verb moves where the exit is, as the direction alone does, and
    // runs table 3 where there is none, as a noun that is no direction does when nothing else
    // tells the two apart: such a line does nothing that those two lines do not. That holds
    // while no MOVE follows the direction itself and the tables run after a move (without the
    // words) read no verb; the direction is then typed without verbs.
    bool verbAfterMove = whole[Verb] || anyMove;
    for (const EntryReads& r : reads) {
        if (!r.plain) continue;
        for (const auto& [slot, test] : r.tests) verbAfterMove = verbAfterMove || slot == Verb;
        for (const auto& [a, b] : r.same) verbAfterMove = verbAfterMove || a == Verb;
    }
    for (const auto& [a, b] : allSame) verbAfterMove = verbAfterMove || a == Noun1 || b == Noun1;
    if (!coarse && !verbAfterMove && !everyValue[Noun1]) {
        std::vector<Found> kept;
        for (Found& f : found) {
            const uint16_t d = f.p[Noun1];
            if (f.p[Verb] != 0 && IsDirection(d) && exitTo[d]) {
                Phrase alone = f.p;
                alone[Verb] = 0;
                const Met m = meet(f.p[Verb], d);
                if (bySig.count(signature(alone, meet(0, d))) &&
                    bySig.count(signature(f.p, m, true)))
                    continue;
            }
            kept.push_back(std::move(f));
        }
        found = std::move(kept);
    }

    // Each as a typed line the parser reads back as the same words.
    NullTrace trace;
    MGameFlags flags;
    auto reads_as = [&](const std::string& line, const Phrase& p) {
        const std::vector<std::string> cut = SplitLine(lookup, trace, line);
        if (cut.size() != 1) return false;
        AnalysePhrase(lookup, flags, trace, cut[0]);
        for (int k = 0; k < Slots; ++k)
            if (flags.GetFlag(static_cast<uint16_t>(FlagVerb + k)) != p[static_cast<size_t>(k)])
                return false;
        return true;
    };
    auto typed = [&](const Phrase& p) -> std::string {
        static constexpr int order[Slots] = {Verb,        Adjective1, Noun1, Adverb,
                                             Preposition, Adjective2, Noun2};
        std::vector<std::string> words;
        for (int k : order)
            if (p[static_cast<size_t>(k)] != 0)
                words.push_back(text[{SlotType[k], p[static_cast<size_t>(k)]}]);
        if (words.empty()) return unknown;
        auto join = [](const std::vector<std::string>& w) {
            std::string line;
            for (const std::string& s : w) line += (line.empty() ? "" : " ") + s;
            return line;
        };
        // A word repeated at the end of a line is dropped: another order, or a word the game
        // does not know after it, keeps it.
        if (reads_as(join(words), p)) return join(words);
        std::vector<std::string> tried = words;
        std::sort(tried.begin(), tried.end());
        do {
            if (reads_as(join(tried), p)) return join(tried);
        } while (std::next_permutation(tried.begin(), tried.end()));
        words.push_back(unknown);
        if (reads_as(join(words), p)) return join(words);
        return "";
    };

    // The phrase of no known word last: it is typed as a word the game does not know.
    std::stable_partition(found.begin(), found.end(),
                          [](const Found& f) { return f.p != Phrase{}; });
    std::map<std::pair<Sig, int>, uint32_t> groupOf;
    for (const Found& f : found) {
        CandidateLine c;
        c.text = typed(f.p);
        if (c.text.empty()) {
            // No order of its words reads back as them: say so rather than leave it out quietly.
            std::string words;
            for (int k = 0; k < Slots; ++k)
                if (f.p[static_cast<size_t>(k)] != 0)
                    words += (words.empty() ? "" : ", ") + std::string(SlotName[k]) + " " +
                             std::to_string(f.p[static_cast<size_t>(k)]);
            set.uncovered.push_back("no line types the phrase of " + words);
            continue;
        }
        c.words = f.p;
        const uint32_t index = static_cast<uint32_t>(set.lines.size());
        // Lines alike but for a word read whole stand for each other until a condact reads it;
        // lines alike but for the object their words name, while it is out of reach.
        Sig key = f.sig;
        int kind = -1;
        for (int k = 0; k < Slots && kind < 0; ++k) {
            if (key.values[k] >= 0) {
                key.values[k] = -1;
                kind = k;
            }
        }
        if (kind < 0 && f.sig.object != 0xFFFFFFFFu) {
            kind = Slots;
            key.object = 0xFFFFFFFFu;
            if (f.sig.object < db.Objects.Count()) c.object = static_cast<uint16_t>(f.sig.object);
        }
        if (kind >= 0) {
            const auto [it, added] = groupOf.emplace(std::make_pair(key, kind),
                                                     static_cast<uint32_t>(set.groups.size()));
            if (added) set.groups.emplace_back();
            c.group = it->second;
            c.grouped = true;
            set.groups[c.group].push_back(index);
        }
        set.lines.push_back(std::move(c));
    }
    // A group of one is a line played in every state.
    for (std::vector<uint32_t>& g : set.groups) {
        if (g.size() == 1) {
            set.lines[g[0]].grouped = false;
            set.lines[g[0]].object = NoneIndex;
        }
    }
    std::vector<std::vector<uint32_t>> groups;
    for (CandidateLine& c : set.lines) c.group = c.grouped ? c.group : 0;
    {
        std::vector<uint32_t> renumber(set.groups.size(), UINT32_MAX);
        for (uint32_t i = 0; i < set.lines.size(); ++i) {
            CandidateLine& c = set.lines[i];
            if (!c.grouped) {
                set.always.push_back(i);
                continue;
            }
            if (renumber[c.group] == UINT32_MAX) {
                renumber[c.group] = static_cast<uint32_t>(groups.size());
                groups.emplace_back();
            }
            c.group = renumber[c.group];
            groups[c.group].push_back(i);
        }
    }
    set.groups = std::move(groups);
    set.byObject.resize(db.Objects.Count());
    for (uint32_t i = 0; i < set.lines.size(); ++i)
        if (set.lines[i].grouped && set.lines[i].object != NoneIndex)
            set.byObject[set.lines[i].object].push_back(i);
    // An object inside a container is within reach of AUTOT taking it out of that container
    // (no other action tells where an object out of reach lies).
    set.containers.assign(65536, false);
    for (const MGameTable& t : db.Tables.ActionTables)
        for (const MGameTableEntry& e : t.Table)
            for (const MGameCondAct& c : e.TableEntry)
                if (c.Opcode == op::AUTOT) set.containers[c.Data1] = true;
    return set;
}

}  // namespace vm
