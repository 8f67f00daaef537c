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
        } else if (ReadsFlag(c.Opcode) ||
                   ((c.Opcode == op::SAME || c.Opcode == op::NOTSAME || c.Opcode == op::LESS ||
                     c.Opcode == op::MORE || c.Opcode == op::COPYFF || c.Opcode == op::ADD ||
                     c.Opcode == op::SUB) &&
                    (first || second)) ||
                   (c.Opcode == op::COPYFO && first)) {
            if (first || second) all = true;
        }
    }
};

bool IsAutoAction(int opcode) {
    return opcode == op::AUTOG || opcode == op::AUTOD || opcode == op::AUTOW ||
           opcode == op::AUTOR || opcode == op::AUTOP || opcode == op::AUTOT || opcode == op::TABLE;
}

}  // namespace

std::vector<std::string> CandidateLines(const GameDatabase& db) {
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

    WordFlagReads verbReads, nounReads;
    std::set<uint16_t> keyedVerbs, keyedNouns, autoVerbs;
    std::map<uint16_t, std::set<uint16_t>> keyedNounsOf;  // by verb key, "*" for both
    bool autoAnyVerb = false;
    for (const MGameTable& t : db.Tables.ActionTables) {
        for (const MGameTableEntry& e : t.Table) {
            for (const MGameCondAct& c : e.TableEntry) {
                verbReads.Note(c, FlagVerb);
                nounReads.Note(c, FlagNoun1);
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
    auto nounPhrases = [&](uint16_t verb) {
        std::vector<Phrase> out;
        out.push_back({verb, 0, 0, 0, 0, 0, 0});
        // A direction in a phrase moves the player before any table is scanned, so it needs
        // no line of its own with every verb.
        std::set<uint16_t> nouns = keyedNounsOf[verb];
        nouns.insert(keyedNounsOf[AnyWordStar].begin(), keyedNounsOf[AnyWordStar].end());
        nouns.insert(nounReads.values.begin(), nounReads.values.end());
        if (nounReads.all) {
            const std::vector<uint16_t>& all = valuesOf[WordType::Noun];
            nouns.insert(all.begin(), all.end());
        } else if (nounReads.zero) {
            for (uint16_t n : valuesOf[WordType::Noun]) {
                if (!keyedNouns.count(n) && !directions.count(n)) {
                    nouns.insert(n);
                    break;
                }
            }
        }
        for (uint16_t n : nouns) out.push_back({verb, n, 0, 0, 0, 0, 0});
        if (autoVerbs.count(verb) || autoAnyVerb) {
            for (const auto& [noun, adjectives] : objectNouns) {
                out.push_back({verb, noun, 0, 0, 0, 0, 0});
                if (adjectives.size() > 1)
                    for (uint16_t a : adjectives)
                        if (a != 0) out.push_back({verb, noun, a, 0, 0, 0, 0});
            }
        }
        return out;
    };
    // The verbs a catch-all verb stands for with noun `noun`.
    auto verbPhrases = [&](uint16_t noun) {
        std::vector<Phrase> out;
        out.push_back({0, noun, 0, 0, 0, 0, 0});
        std::set<uint16_t> verbs = verbReads.values;
        if (verbReads.all) {
            const std::vector<uint16_t>& all = valuesOf[WordType::Verb];
            verbs.insert(all.begin(), all.end());
        }
        for (uint16_t v : verbs) out.push_back({v, noun, 0, 0, 0, 0, 0});
        return out;
    };

    std::vector<Phrase> phrases;
    for (uint16_t d : directions) phrases.push_back({0, d, 0, 0, 0, 0, 0});
    for (uint16_t index : scanned) {
        for (const MGameTableEntry& e : db.Tables.TableAt(index).Table) {
            std::vector<Phrase> base;
            const bool anyVerb = IsAnyWordKey(e.Verb), anyNoun = IsAnyWordKey(e.Noun);
            if (!anyVerb && !anyNoun) {
                base.push_back({e.Verb, e.Noun, 0, 0, 0, 0, 0});
            } else if (anyVerb && !anyNoun) {
                base = verbPhrases(e.Noun);
            } else if (!anyVerb && anyNoun) {
                base = nounPhrases(e.Verb);
            } else {
                // Every phrase reaches it: the keyed words alone do.
                for (uint16_t v : keyedVerbs) base.push_back({v, 0, 0, 0, 0, 0, 0});
                for (uint16_t n : keyedNouns) base.push_back({0, n, 0, 0, 0, 0, 0});
                if (base.empty() && !valuesOf[WordType::Verb].empty())
                    base.push_back({valuesOf[WordType::Verb].front(), 0, 0, 0, 0, 0, 0});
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
            for (const Phrase& p : base) {
                phrases.push_back(p);
                if (!asks) continue;
                Phrase q = p;
                for (int s = Adjective1; s <= Adjective2; ++s)
                    if (extra[static_cast<size_t>(s)])
                        q[static_cast<size_t>(s)] = extra[static_cast<size_t>(s)];
                // A second adjective needs a first one before it.
                if (q[Adjective2] && !q[Adjective1]) q[Adjective1] = q[Adjective2];
                // A second noun needs a first one.
                if (q[Noun2] && !q[Noun1]) q[Noun1] = q[Noun2];
                phrases.push_back(q);
            }
        }
    }

    // As typed lines, each kept once for what the parser makes of it.
    std::vector<std::string> lines;
    std::set<Phrase> parsed;
    NullTrace trace;
    MGameFlags flags;
    static constexpr WordType types[7] = {
        WordType::Verb,        WordType::Noun, WordType::Adjective, WordType::Adverb,
        WordType::Preposition, WordType::Noun, WordType::Adjective};
    static constexpr int order[7] = {Verb,        Adjective1, Noun1, Adverb,
                                     Preposition, Adjective2, Noun2};
    for (const Phrase& p : phrases) {
        bool ok = true;
        for (int s = 0; s < 7; ++s) ok = ok && has(types[s], p[static_cast<size_t>(s)]);
        if (!ok) continue;
        std::string line;
        for (int s : order) {
            const uint16_t value = p[static_cast<size_t>(s)];
            if (value == 0) continue;
            if (!line.empty()) line += ' ';
            line += text[{types[s], value}];
        }
        if (line.empty()) continue;
        const std::vector<std::string> cut = SplitLine(lookup, trace, line);
        if (cut.size() != 1) continue;
        AnalysePhrase(lookup, flags, trace, cut[0]);
        Phrase got;
        for (int s = 0; s < 7; ++s)
            got[static_cast<size_t>(s)] = flags.GetFlag(static_cast<uint16_t>(FlagVerb + s));
        if (parsed.insert(got).second) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace vm
