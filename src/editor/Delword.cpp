// The delete-word procedure. It first finds everything that uses the word, then asks its
// questions in order, each naming what it would change, and changes nothing until the last
// one is answered Yes: a No at any step leaves the game as it was.
#include "editor/Delword.h"

#include <vector>

#include "editor/AppContext.h"
#include "editor/Naming.h"
#include "language/Catalogue.h"
#include "platform/MessageBox.h"

namespace vm {

namespace {

void Inform(MessageBox& box, const char* text) {
    box.Show(text, "Information", MsgIcon::Information, MsgButtons::Ok);
}

bool Ask(MessageBox& box, const std::string& text) {
    // Yes deletes, so No is the default.
    return box.ShowDefaultNo(text, "Question", MsgIcon::Question, MsgButtons::YesNo) ==
           MsgAnswer::Yes;
}

// The keys "*" (0) and "#" (65535) stand for any word, not for a word of that value, so a
// stray word with one of those values does not take the catch-all entries with it.
bool KeyNames(uint16_t key, uint16_t value) {
    return key == value && !IsAnyWordKey(key);
}

// A use counts only where the position takes a word of the word's own type: the verb key for
// a verb, the noun key for a noun, and the vocabulary conditions' data item for the type each
// of them tests (NOUN2 a noun, ADVERB an adverb, ...).
bool EntryUses(const MGameTableEntry& entry, WordType type, uint16_t value) {
    if (type == WordType::Verb && KeyNames(entry.Verb, value)) return true;
    if (type == WordType::Noun && KeyNames(entry.Noun, value)) return true;
    for (const MGameCondAct& c : entry.TableEntry) {
        if (WordTypeOfOperand(c.Opcode) == type && c.Data1 == value) return true;
    }
    return false;
}

// Another word of the same type and value (a synonym, or a second copy of the same text read
// from a file) means the same to the game, so it keeps every use of the value alive.
bool ValueStaysInUse(const VocabularyStore& vocab, uint16_t position) {
    const MGameVocab& word = vocab.WordAt(position);
    for (uint16_t i = 0; i < vocab.Count(); ++i) {
        const MGameVocab& other = vocab.WordAt(i);
        if (i != position && other.WType == word.WType && other.Value == word.Value) return true;
    }
    return false;
}

// Everything that uses the word, found before anything is asked.
struct WordUses {
    std::vector<uint16_t> objects;    // positions in the objects store
    std::vector<uint16_t> locations;  // positions of locations whose exit is set
    // Per table position, the positions of its entries that use the word.
    std::vector<std::pair<uint16_t, std::vector<uint16_t>>> entries;
};

WordUses FindUses(const GameDatabase& db, const MGameVocab& word) {
    WordUses uses;
    const bool objectWord = word.WType == WordType::Noun || word.WType == WordType::Adjective;
    for (uint16_t i = 0; objectWord && i < db.Objects.Count(); ++i) {
        const GameObject& o = *db.Objects.ObjectAt(i);
        if ((word.WType == WordType::Noun ? o.Noun : o.Adjective) == word.Value)
            uses.objects.push_back(i);
    }
    if (word.WType == WordType::Noun && IsDirection(word.Value)) {
        for (uint16_t i = 0; i < db.Locations.Count(); ++i)
            if (db.Locations.LocationAt(i).Exits[word.Value - 1u] != 0) uses.locations.push_back(i);
    }
    for (uint16_t t = 0; t < db.Tables.Count(); ++t) {
        std::vector<uint16_t> used;
        const auto& entries = db.Tables.TableAt(t).Table;
        for (size_t e = 0; e < entries.size(); ++e)
            if (EntryUses(entries[e], word.WType, word.Value))
                used.push_back(static_cast<uint16_t>(e));
        if (!used.empty()) uses.entries.emplace_back(t, std::move(used));
    }
    return uses;
}

bool AskAboutObjects(const GameDatabase& db, const MGameVocab& word, const WordUses& uses,
                     ClashDialog& clashDlg, ClashState& clash) {
    const GameObject& last = *db.Objects.ObjectAt(uses.objects.back());
    clash.ObjectNumber = std::to_string(last.Number);
    clash.ShortName = last.ShortName;
    clash.Word = word.Word;
    std::vector<std::string> names;
    for (const uint16_t i : uses.objects) {
        const GameObject& o = *db.Objects.ObjectAt(i);
        names.push_back(std::to_string(o.Number) + " " + o.ShortName);
    }
    clash.Objects = NamedLines(names);
    return clashDlg.Execute(clash) == DialogResult::Ok;
}

bool AskAboutExits(const GameDatabase& db, const MGameVocab& word, const WordUses& uses,
                   MessageBox& box) {
    std::vector<std::string> exits;
    for (const uint16_t i : uses.locations) {
        const GameLocation& loc = db.Locations.LocationAt(i);
        exits.push_back("location " + std::to_string(loc.Number) + " to " +
                        std::to_string(loc.Exits[word.Value - 1u]));
    }
    return Ask(box,
               "The word you are about to delete is a movement noun,\n\r"
               "which has no synonyms, and is used to indicate an exit\n\r"
               "from one or more locations, in the connections table.\n\n\r"
               "Deleting this word would reset the connections.\n\n\r"
               "The " +
                   word.Word + " exits that would be reset:\n\r" + NamedLines(exits) +
                   "\n\r"
                   "Do you want to delete this word?");
}

bool AskAboutEntries(const GameDatabase& db, const MGameVocab& word, const WordUses& uses,
                     MessageBox& box) {
    std::vector<std::string> tables;
    for (const auto& [t, entries] : uses.entries)
        tables.push_back(std::to_string(entries.size()) +
                         (entries.size() == 1 ? " entry" : " entries") + " in table " +
                         std::to_string(db.Tables.TableAt(t).Number));
    return Ask(box,
               "The word you are about to delete is used in one or\n\r"
               "more of the Action Tables in this game, either as\n\r"
               "the verb or noun of an entry, or is referenced by\n\r"
               "one of the Vocabulary conditions, such as 'ADJECT1'\n\r"
               "Deleting this word would delete the entries concerned.\n\n\r"
               "The entries using " +
                   word.Word + " that would be deleted:\n\r" + NamedLines(tables) +
                   "\n\r"
                   "Do you want to delete this word?");
}

}  // namespace

bool DeleteWord(AppContext& ctx, ClashDialog& clashDlg, ClashState& clash,
                const std::string& text) {
    GameDatabase& db = ctx.db;
    MessageBox& box = ctx.box;
    const uint16_t position = db.Vocabulary.WordIndex(text);
    if (position == NoneIndex) {
        box.Show("Word NOT in Vocab", "Error", MsgIcon::Warning, MsgButtons::Ok);
        return false;
    }
    const MGameVocab word = db.Vocabulary.WordAt(position);
    const WordUses uses =
        ValueStaysInUse(db.Vocabulary, position) ? WordUses{} : FindUses(db, word);

    const bool confirmed =
        (uses.objects.empty() || AskAboutObjects(db, word, uses, clashDlg, clash)) &&
        (uses.locations.empty() || AskAboutExits(db, word, uses, box)) &&
        (uses.entries.empty() || AskAboutEntries(db, word, uses, box));
    if (!confirmed) {
        Inform(box, "Word NOT Deleted");
        return false;
    }

    GameEdit edit(db);
    for (const uint16_t i : uses.objects) {
        if (word.WType == WordType::Noun) {
            edit.ClearNoun(i);
        } else {
            edit.ClearAdjective(i);
        }
    }
    if (!uses.locations.empty()) {
        for (const uint16_t i : uses.locations) {
            ExitArray exits = db.Locations.LocationAt(i).Exits;
            exits[word.Value - 1u] = 0;
            edit.SetExits(i, exits);
        }
        edit.SortLocations();
    }
    for (const auto& [t, entries] : uses.entries) {
        // Backwards, so that the positions still to visit do not move.
        for (size_t e = entries.size(); e-- > 0;) edit.DeleteEntryAt(t, entries[e]);
    }
    edit.RemoveWordAt(position);
    ctx.history.Record("Delete Word " + word.Word, std::move(edit));

    if (!uses.objects.empty())
        Inform(box,
               "If the noun or adjective field of an object referenced this word,\n\r"
               "it has been reset.");
    if (!uses.locations.empty())
        Inform(box, "Any connections which used this word have been reset");
    Inform(box, "Word Deleted");
    return true;
}

}  // namespace vm
