// Making the index of a game in one pass over each store.
#include "authoring/Index.h"

#include <algorithm>
#include <unordered_map>

#include "authoring/FindMatch.h"
#include "language/Catalogue.h"

namespace vm::index {

namespace {

// Changes only the letters A to Z and leaves the other bytes as they are, so the result does not
// depend on the locale. MakeIndex uses it for the keys of wordsByType.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The same test that finds where a word starts, so CountWords judges the bytes around an
// apostrophe as it judges the rest.
bool IsLetter(char c) {
    return find::detail::IsWordByte(static_cast<unsigned char>(c));
}

// Adds to the counts already in `words`, so one map can gather the texts of every store. Each turn
// skips to the next word byte, takes the run from there, folds it and counts the folded form, so
// spellings that fold alike share one count.
void CountWords(std::string_view text, std::unordered_map<std::string, size_t>& words) {
    size_t i = 0;
    std::string word;
    while (i < text.size()) {
        while (i < text.size() && !find::detail::IsWordByte(static_cast<unsigned char>(text[i])))
            ++i;
        const size_t start = i;
        // An apostrophe between letters is part of the word: "can't", "keeper's".
        while (i < text.size() &&
               (IsLetter(text[i]) || ((text[i] == '\'' || text[i] == '\x92') && i > start &&
                                      i + 1 < text.size() && IsLetter(text[i + 1]))))
            ++i;
        // True when the skipping reached the end of the text, as after a closing full stop. There
        // is no word then, and word[0] below must not be looked at for an empty piece.
        if (i == start) continue;
        find::detail::FoldInto(text.substr(start, i - start), word);
        // A word that begins with a digit is not counted: "12" and "3rd" are left out, while "R2"
        // counts.
        if (word[0] < '0' || word[0] > '9') ++words[word];
    }
}

// Which words (by type and value) an entry or an object uses.
std::vector<bool> UsedWords(const GameDatabase& db) {
    // One place for each pair of type and value, at type * 65536 + value: type 2 with value 5 is
    // at 131077. The number of a type must stay below 8, or the index runs past the end.
    std::vector<bool> used(8 * 65536, false);
    const auto mark = [&](WordType t, uint16_t v) {
        used[static_cast<size_t>(t) * 65536 + v] = true;
    };
    for (const MGameTable& t : db.Tables.ActionTables) {
        for (const MGameTableEntry& e : t.Table) {
            mark(WordType::Verb, e.Verb);
            mark(WordType::Noun, e.Noun);
            // Only the first operand is looked at as a word, and the opcode alone tells which type
            // of word it is.
            for (const MGameCondAct& c : e.TableEntry)
                if (WordTypeOfOperand(c.Opcode) != WordType::None)
                    mark(WordTypeOfOperand(c.Opcode), c.Data1);
        }
    }
    for (uint16_t i = 0; i < db.Objects.Count(); ++i) {
        mark(WordType::Noun, db.Objects.ObjectAt(i)->Noun);
        mark(WordType::Adjective, db.Objects.ObjectAt(i)->Adjective);
    }
    // The movement words are followed by the exits, and conjunctions split the typed line.
    for (uint16_t v = FirstDirection; v <= LastDirection; ++v) mark(WordType::Noun, v);
    // The counter is wider than the values it runs through: a uint16_t would wrap from 65535 to 0
    // and the loop would never end.
    for (uint32_t v = 0; v < 65536; ++v) mark(WordType::Conjunction, static_cast<uint16_t>(v));
    return used;
}

}  // namespace

// Gathers the sizes and words of the texts while it passes over the stores, then reads the tables,
// and last derives what needs the whole picture: the unprinted messages, the unused words and the
// two lists by size.
GameIndex MakeIndex(const GameDatabase& db) {
    GameIndex x;
    for (uint16_t i = 0; i < db.Vocabulary.Count(); ++i)
        ++x.wordsByType[Lower(WTypeToString(db.Vocabulary.WordAt(i).WType))];
    std::unordered_map<std::string, size_t> words;
    std::vector<SizedText> sizes;
    x.locations = db.Locations.Count();
    for (uint16_t i = 0; i < db.Locations.Count(); ++i) {
        const GameLocation& l = db.Locations.LocationAt(i);
        // An exit that holds 0 is not counted as one.
        x.exits += static_cast<size_t>(
            std::count_if(l.Exits.begin(), l.Exits.end(), [](uint16_t e) { return e != 0; }));
        CountWords(l.Text, words);
        sizes.push_back({find::Where::Location, l.Number, l.Text.size()});
    }
    x.objects = db.Objects.Count();
    for (uint16_t i = 0; i < db.Objects.Count(); ++i) {
        const GameObject& o = *db.Objects.ObjectAt(i);
        x.containers += o.Container;
        x.wearables += o.Wearable;
        x.invisibles += o.Invisible;
        // The first object of a location makes its list. The lists keep the order of the object
        // store, and the map keeps the locations in ascending order.
        x.objectsByStart[o.StartLocation].push_back(o.Number);
        CountWords(o.ShortName, words);
        CountWords(o.PresentString, words);
        CountWords(o.Description, words);
        // Only the description competes for the largest and emptiest texts; the short name and the
        // present string just add their words.
        sizes.push_back({find::Where::ObjectDescription, o.Number, o.Description.size()});
    }
    x.messages = db.Messages.Count();
    // One place for each 16-bit number, so an operand can be marked even when no message has that
    // number.
    std::vector<bool> printed(65536, false);
    for (const GameMessage& m : db.Messages.MessageList) {
        CountWords(m.Text, words);
        sizes.push_back({find::Where::Message, m.Number, m.Text.size()});
    }
    // Internal messages add their words, but are left out of the lists by size and of the
    // unprinted messages.
    x.intMessages = db.IntMessages.Count();
    for (uint16_t i = 0; i < db.IntMessages.Count(); ++i)
        CountWords(db.IntMessages.MessageAt(i)->Text, words);
    // Counting went through the hash map; the sorted map gives the output a fixed order.
    x.textWords = std::map<std::string, size_t>(words.begin(), words.end());

    // The flags and bulbs, each with its writers and readers, and what the entries print.
    std::map<uint16_t, Counter> flags, bulbs;
    x.tables = db.Tables.Count();
    for (const MGameTable& t : db.Tables.ActionTables) {
        x.entriesPerTable.emplace_back(t.Number, t.Table.size());
        x.entries += t.Table.size();
        for (size_t e = 0; e < t.Table.size(); ++e) {
            for (const MGameCondAct& c : t.Table[e].TableEntry) {
                // An unknown opcode adds to no condact, flag or bulb, though its entry is already
                // in the entry counts.
                if (!IsKnownOpcode(c.Opcode)) continue;
                ++x.condacts[std::string(KeywordOf(c.Opcode))];
                if (c.Opcode == op::MES || c.Opcode == op::MESSAGE) printed[c.Data1] = true;
                const std::string_view code = OperandCodeOf(c.Opcode);
                // Operands are numbered from 1: item 1 is Data1 and item 2 is Data2.
                for (int item = 1; item <= DataItemCount(code); ++item) {
                    const int kind = OperandKindOf(code, item);
                    if (kind != KindFlag && kind != KindBulb) continue;
                    const uint16_t n = item == 1 ? c.Data1 : c.Data2;
                    // Naming a flag or bulb is enough to make its counter, so it is listed even if
                    // the condact neither writes nor reads it.
                    Counter& counter = (kind == KindFlag ? flags : bulbs)[n];
                    counter.number = n;
                    const EntryRef ref{t.Number, static_cast<uint16_t>(e + 1),
                                       find::CondactLine(c)};
                    // Two separate tests, since one condact may both write and read its operand;
                    // it then stands in both lists.
                    if (find::WritesItem(c.Opcode, item)) counter.writers.push_back(ref);
                    if (find::ReadsItem(c.Opcode, item)) counter.readers.push_back(ref);
                }
            }
        }
    }
    // The map runs by number, which gives the lists their ascending order. The counters are moved
    // out, so `flags` and `bulbs` are spent after this.
    for (auto& [n, c] : flags) x.flags.push_back(std::move(c));
    for (auto& [n, c] : bulbs) x.bulbs.push_back(std::move(c));
    for (const GameMessage& m : db.Messages.MessageList)
        if (!printed[m.Number]) x.unprintedMessages.push_back(m.Number);

    const std::vector<bool> used = UsedWords(db);
    for (uint16_t i = 0; i < db.Vocabulary.Count(); ++i) {
        const MGameVocab& w = db.Vocabulary.WordAt(i);
        // Use is known by type and value, so words that share both are used or unused together.
        // What is kept is the position in the vocabulary, not the value.
        if (!used[static_cast<size_t>(w.WType) * 65536 + w.Value]) x.unusedWords.push_back(i);
    }

    // With fewer than SizedTexts texts both lists hold all of them: 4 texts give two lists of 4,
    // in opposite orders of length.
    const size_t n = std::min(SizedTexts, sizes.size());
    const auto longer = [](const SizedText& a, const SizedText& b) { return a.length > b.length; };
    std::stable_sort(sizes.begin(), sizes.end(), longer);
    x.largest.assign(sizes.begin(), sizes.begin() + static_cast<long>(n));
    // Sorting again is harmless to ties: both sorts are stable, so texts of equal length stay in
    // the order they were gathered, locations before objects before messages.
    std::stable_sort(sizes.begin(), sizes.end(),
                     [](const SizedText& a, const SizedText& b) { return a.length < b.length; });
    x.emptiest.assign(sizes.begin(), sizes.begin() + static_cast<long>(n));
    return x;
}

}  // namespace vm::index
