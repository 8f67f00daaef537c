// Candidate lines: the words the game's own entries and exits are keyed on, as typed lines,
// each checked through the parser.
#include "authoring/ExploreLines.h"

#include <array>
#include <map>
#include <set>

#include "language/Catalogue.h"
#include "platform/Trace.h"
#include "runtime/GameState.h"
#include "runtime/Parser.h"

namespace vm {

namespace {

// The word flags 16 to 22 a phrase sets, in that order.
using Phrase = std::array<uint16_t, 7>;
enum { Verb, Noun1, Adjective1, Adverb, Preposition, Noun2, Adjective2 };

bool Typeable(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!(c >= 'A' && c <= 'Z')) return false;
    return true;
}

bool ReadsFlag(int opcode) {
    return opcode == op::ZERO || opcode == op::NOTZERO || opcode == op::EQ || opcode == op::NOTEQ ||
           opcode == op::GREATER || opcode == op::LESSTHAN;
}

// How the conditions and actions of the scanned entries read one word flag: the values they
// compare it with, whether they ask if it is zero, and whether they read it otherwise.
struct WordFlagReads {
    std::set<uint16_t> values;
    bool zero = false;
    bool all = false;
    void Note(const MGameCondAct& c, uint16_t flag) {
        const bool first = c.Data1 == flag, second = c.Data2 == flag;
        if (c.Opcode == op::EQ || c.Opcode == op::NOTEQ) {
            if (first) values.insert(c.Data2);
        } else if (c.Opcode == op::ZERO || c.Opcode == op::NOTZERO) {
            if (first) zero = true;
        } else if (ReadsFlag(c.Opcode) || c.Opcode == op::COPYFF || c.Opcode == op::COPYFO) {
            // COPYFF writes its second flag without reading it.
            if (first) all = true;
        } else if (c.Opcode == op::SAME || c.Opcode == op::NOTSAME || c.Opcode == op::LESS ||
                   c.Opcode == op::MORE || c.Opcode == op::ADD || c.Opcode == op::SUB) {
            if (first || second) all = true;
        }
    }
};

bool IsAutoAction(int opcode) {
    return opcode == op::AUTOG || opcode == op::AUTOD || opcode == op::AUTOW ||
           opcode == op::AUTOR || opcode == op::AUTOP || opcode == op::AUTOT || opcode == op::TABLE;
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
        if (!Typeable(w.Word) || IsAnyWordKey(w.Value) || lookup.Find(w.Word) != &w) continue;
        if (w.Word == SeparatorWord) continue;
        if (text.emplace(std::make_pair(w.WType, w.Value), w.Word).second)
            valuesOf[w.WType].push_back(w.Value);
    }
    auto has = [&](WordType type, uint16_t value) {
        return value == 0 || text.count({type, value}) > 0;
    };

    // The tables a typed phrase reaches: table 3 and those its entries run with TABLE.
    std::vector<uint16_t> scanned;
    std::set<uint16_t> seen;
    std::vector<uint16_t> queue = {3};
    while (!queue.empty()) {
        const uint16_t number = queue.back();
        queue.pop_back();
        if (!seen.insert(number).second) continue;
        const uint16_t index = db.Tables.FindTable(number);
        if (index == NoneIndex) continue;
        scanned.push_back(index);
        for (const MGameTableEntry& e : db.Tables.TableAt(index).Table)
            for (const MGameCondAct& c : e.TableEntry)
                if (c.Opcode == op::TABLE) queue.push_back(c.Data1);
    }

    WordFlagReads verbReads, nounReads, adjectiveReads;
    std::set<uint16_t> keyedVerbs, keyedNouns, autoVerbs;
    std::map<uint16_t, std::set<uint16_t>> keyedNounsOf;  // by verb key, "*" for both
    bool autoAnyVerb = false;
    for (const MGameTable& t : db.Tables.ActionTables) {
        for (const MGameTableEntry& e : t.Table) {
            for (const MGameCondAct& c : e.TableEntry) {
                verbReads.Note(c, FlagVerb);
                nounReads.Note(c, FlagNoun1);
                adjectiveReads.Note(c, FlagAdjective1);
                if (c.Opcode == op::ADJECT1) adjectiveReads.values.insert(c.Data1);
            }
        }
    }
    for (uint16_t index : scanned) {
        for (const MGameTableEntry& e : db.Tables.TableAt(index).Table) {
            if (!IsAnyWordKey(e.Verb)) keyedVerbs.insert(e.Verb);
            if (!IsAnyWordKey(e.Noun)) {
                keyedNouns.insert(e.Noun);
                keyedNounsOf[IsAnyWordKey(e.Verb) ? AnyWordStar : e.Verb].insert(e.Noun);
            }
            bool autos = false;
            for (const MGameCondAct& c : e.TableEntry) autos = autos || IsAutoAction(c.Opcode);
            if (autos && IsAnyWordKey(e.Verb)) autoAnyVerb = true;
            if (autos) autoVerbs.insert(e.Verb);
        }
    }

    // Directions: those some exit follows, every one when MOVE follows them itself.
    std::set<uint16_t> directions;
    bool move = false;
    for (const MGameTable& t : db.Tables.ActionTables)
        for (const MGameTableEntry& e : t.Table)
            for (const MGameCondAct& c : e.TableEntry) move = move || c.Opcode == op::MOVE;
    for (uint16_t i = 0; i < db.Locations.Count(); ++i) {
        const ExitArray& exits = db.Locations.LocationAt(i).Exits;
        for (uint16_t d = FirstDirection; d <= LastDirection; ++d)
            if (move || exits[d - 1] != 0) directions.insert(d);
    }

    // The nouns (with their adjective where several objects share a noun) the AUTO actions
    // tell apart.
    std::map<uint16_t, std::set<uint16_t>> objectNouns;
    for (uint16_t i = 0; i < db.Objects.Count(); ++i) {
        const GameObject* o = db.Objects.ObjectAt(i);
        if (o->Noun != 0) objectNouns[o->Noun].insert(o->Adjective);
    }

    // The nouns a catch-all noun stands for with verb `verb`.
    // Phrases, each marked when it names an object only for an AUTO action.
    // Phrases, each marked as played in every state, as naming an object only for an AUTO
    // action, or as one of the nouns or verbs that only a condact reading the word's value
    // tells apart.
    enum Kind : uint8_t { Always, ObjectLine, AnyNoun, AnyVerb };
    struct Tagged {
        Phrase p;
        Kind kind = Always;
    };
    auto nounPhrases = [&](uint16_t verb) {
        std::vector<Tagged> out;
        out.push_back({{verb, 0, 0, 0, 0, 0, 0}});
        // A direction in a phrase moves the player before any table is scanned, so it needs
        // no line of its own with every verb.
        std::set<uint16_t> nouns = keyedNounsOf[verb];
        nouns.insert(keyedNounsOf[AnyWordStar].begin(), keyedNounsOf[AnyWordStar].end());
        nouns.insert(nounReads.values.begin(), nounReads.values.end());
        if (nounReads.all) {
            for (uint16_t n : valuesOf[WordType::Noun])
                if (!nouns.count(n)) out.push_back({{verb, n, 0, 0, 0, 0, 0}, AnyNoun});
        } else if (nounReads.zero) {
            for (uint16_t n : valuesOf[WordType::Noun]) {
                if (!keyedNouns.count(n) && !directions.count(n)) {
                    nouns.insert(n);
                    break;
                }
            }
        }
        for (uint16_t n : nouns) out.push_back({{verb, n, 0, 0, 0, 0, 0}});
        if (autoVerbs.count(verb) || autoAnyVerb) {
            for (const auto& [noun, adjectives] : objectNouns) {
                out.push_back({{verb, noun, 0, 0, 0, 0, 0}, ObjectLine});
                if (adjectives.size() > 1)
                    for (uint16_t a : adjectives)
                        if (a != 0) out.push_back({{verb, noun, a, 0, 0, 0, 0}, ObjectLine});
            }
        }
        return out;
    };
    // The verbs a catch-all verb stands for with noun `noun`.
    auto verbPhrases = [&](uint16_t noun) {
        std::vector<Tagged> out;
        out.push_back({{0, noun, 0, 0, 0, 0, 0}});
        const std::set<uint16_t>& verbs = verbReads.values;
        for (uint16_t v : verbs) out.push_back({{v, noun, 0, 0, 0, 0, 0}});
        if (verbReads.all)
            for (uint16_t v : valuesOf[WordType::Verb])
                if (!verbs.count(v)) out.push_back({{v, noun, 0, 0, 0, 0, 0}, AnyVerb});
        return out;
    };

    std::vector<Tagged> phrases;
    for (uint16_t d : directions) phrases.push_back({{0, d, 0, 0, 0, 0, 0}});
    for (uint16_t index : scanned) {
        for (const MGameTableEntry& e : db.Tables.TableAt(index).Table) {
            std::vector<Tagged> base;
            const bool anyVerb = IsAnyWordKey(e.Verb), anyNoun = IsAnyWordKey(e.Noun);
            if (!anyVerb && !anyNoun) {
                base.push_back({{e.Verb, e.Noun, 0, 0, 0, 0, 0}});
            } else if (anyVerb && !anyNoun) {
                base = verbPhrases(e.Noun);
            } else if (!anyVerb && anyNoun) {
                base = nounPhrases(e.Verb);
            } else {
                // Every phrase reaches it: the keyed words alone do.
                for (uint16_t v : keyedVerbs) base.push_back({{v, 0, 0, 0, 0, 0, 0}});
                for (uint16_t n : keyedNouns) base.push_back({{0, n, 0, 0, 0, 0, 0}});
                if (base.empty() && !valuesOf[WordType::Verb].empty())
                    base.push_back({{valuesOf[WordType::Verb].front(), 0, 0, 0, 0, 0, 0}});
            }
            // The other words its conditions ask for.
            Phrase extra{};
            bool asks = false;
            for (const MGameCondAct& c : e.TableEntry) {
                const int slot = c.Opcode == op::ADJECT1       ? Adjective1
                                 : c.Opcode == op::ADVERB      ? Adverb
                                 : c.Opcode == op::PREPOSITION ? Preposition
                                 : c.Opcode == op::NOUN2       ? Noun2
                                 : c.Opcode == op::ADJECT2     ? Adjective2
                                                               : -1;
                if (slot < 0) continue;
                extra[static_cast<size_t>(slot)] = c.Data1;
                asks = true;
            }
            for (const Tagged& t : base) {
                phrases.push_back(t);
                if (!asks) continue;
                Phrase q = t.p;
                for (size_t k = Adjective1; k <= Adjective2; ++k)
                    if (extra[k]) q[k] = extra[k];
                // A second adjective needs a first one before it.
                if (q[Adjective2] && !q[Adjective1]) q[Adjective1] = q[Adjective2];
                // A second noun needs a first one.
                if (q[Noun2] && !q[Noun1]) q[Noun1] = q[Noun2];
                phrases.push_back({q, t.kind});
            }
        }
    }

    // An object line stands in its group only where nothing but the object it names tells it
    // from the others: its noun and adjective are keyed and read nowhere.
    auto standsIn = [&](const Phrase& p) {
        return !keyedNouns.count(p[Noun1]) && !nounReads.values.count(p[Noun1]) &&
               !directions.count(p[Noun1]) && !adjectiveReads.values.count(p[Adjective1]);
    };

    // As typed lines, each kept once for what the parser makes of it.
    CandidateSet set;
    for (const MGameTable& t : db.Tables.ActionTables) {
        for (const MGameTableEntry& e : t.Table) {
            std::vector<uint16_t> readers;
            for (size_t i = 0; i < e.TableEntry.size(); ++i) {
                WordFlagReads verb, noun, adjective;
                verb.Note(e.TableEntry[i], FlagVerb);
                noun.Note(e.TableEntry[i], FlagNoun1);
                adjective.Note(e.TableEntry[i], FlagAdjective1);
                if (verb.all || noun.all || adjective.all)
                    readers.push_back(static_cast<uint16_t>(i));
            }
            set.readsWords.push_back(!readers.empty());
            set.wordReaders.push_back(std::move(readers));
        }
    }
    set.byObject.resize(db.Objects.Count());
    // An object inside a container is within reach of AUTOT taking it out of that container
    // (no other action tells where an object out of reach lies).
    set.containers.assign(65536, false);
    for (const MGameTable& t : db.Tables.ActionTables)
        for (const MGameTableEntry& e : t.Table)
            for (const MGameCondAct& c : e.TableEntry)
                if (c.Opcode == op::AUTOT) set.containers[c.Data1] = true;
    std::set<Phrase> parsed;
    std::map<std::pair<Phrase, Kind>, uint32_t> groupOf;
    // As FindByNounAndAdjective answers: the first object with the noun and, unless it is 0,
    // the adjective.
    std::map<std::pair<uint16_t, uint16_t>, uint16_t> objectFor;
    for (uint16_t i = 0; i < db.Objects.Count(); ++i) {
        const GameObject* o = db.Objects.ObjectAt(i);
        objectFor.emplace(std::make_pair(o->Noun, o->Adjective), i);
        objectFor.emplace(std::make_pair(o->Noun, uint16_t{0}), i);
    }
    auto join = [&](uint32_t index, CandidateLine& c, Phrase key, Kind kind) {
        const auto [it, added] =
            groupOf.emplace(std::make_pair(key, kind), static_cast<uint32_t>(set.groups.size()));
        if (added) set.groups.emplace_back();
        c.group = it->second;
        c.grouped = true;
        set.groups[c.group].push_back(index);
    };
    NullTrace trace;
    MGameFlags flags;
    static constexpr WordType types[7] = {
        WordType::Verb,        WordType::Noun, WordType::Adjective, WordType::Adverb,
        WordType::Preposition, WordType::Noun, WordType::Adjective};
    static constexpr int order[7] = {Verb,        Adjective1, Noun1, Adverb,
                                     Preposition, Adjective2, Noun2};
    for (const Tagged& t : phrases) {
        const Phrase& p = t.p;
        bool ok = true;
        for (int k = 0; k < 7; ++k) ok = ok && has(types[k], p[static_cast<size_t>(k)]);
        if (!ok) continue;
        std::string line;
        for (int k : order) {
            const uint16_t value = p[static_cast<size_t>(k)];
            if (value == 0) continue;
            if (!line.empty()) line += ' ';
            line += text[{types[k], value}];
        }
        if (line.empty()) continue;
        const std::vector<std::string> cut = SplitLine(lookup, trace, line);
        if (cut.size() != 1) continue;
        AnalysePhrase(lookup, flags, trace, cut[0]);
        CandidateLine c;
        for (int k = 0; k < 7; ++k)
            c.words[static_cast<size_t>(k)] = flags.GetFlag(static_cast<uint16_t>(FlagVerb + k));
        if (!parsed.insert(c.words).second) continue;
        c.text = std::move(line);
        const uint32_t index = static_cast<uint32_t>(set.lines.size());
        if (t.kind == ObjectLine && standsIn(c.words)) {
            const auto it = objectFor.find({c.words[Noun1], c.words[Adjective1]});
            if (it != objectFor.end()) {
                c.object = it->second;
                Phrase key = c.words;
                key[Noun1] = key[Adjective1] = 0;
                join(index, c, key, ObjectLine);
                set.byObject[c.object].push_back(index);
            }
        } else if (t.kind == AnyNoun && standsIn(c.words) && !objectNouns.count(c.words[Noun1])) {
            Phrase key = c.words;
            key[Noun1] = 0;
            join(index, c, key, AnyNoun);
        } else if (t.kind == AnyVerb && !keyedVerbs.count(c.words[Verb]) &&
                   !verbReads.values.count(c.words[Verb])) {
            Phrase key = c.words;
            key[Verb] = 0;
            join(index, c, key, AnyVerb);
        }
        if (!c.grouped) set.always.push_back(index);
        set.lines.push_back(std::move(c));
    }
    return set;
}

}  // namespace vm
