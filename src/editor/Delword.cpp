// The delete-word procedure. Each step asks only when something uses the word and takes
// effect as soon as the author confirms it; a later No keeps the word but not what was
// already cleared.
#include "editor/Delword.h"

#include <vector>

#include "language/Catalogue.h"
#include "platform/MessageBox.h"

namespace vm {

namespace {

constexpr uint8_t VerbType = 1;
constexpr uint8_t NounType = 2;
constexpr uint8_t AdjectiveType = 4;
constexpr uint16_t LastMovementNoun = 13;

void Inform(MessageBox& box, const char* text) {
    box.Show(text, "Information", MsgIcon::Information, MsgButtons::Ok);
}

bool Ask(MessageBox& box, const char* text) {
    return box.Show(text, "Question", MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes;
}

// The keys "*" (0) and "#" (65535) stand for any word, not for a word of that value, so a
// stray word with one of those values does not take the catch-all entries with it.
bool KeyNames(uint16_t key, uint16_t value) {
    return key == value && key != AnyWordStar && key != AnyWordHash;
}

// A use counts only where the position takes a word of the word's own type: the verb key for
// a verb, the noun key for a noun, and the vocabulary conditions' data item for the type each
// of them tests (NOUN2 a noun, ADVERB an adverb, ...).
bool EntryUses(const MGameTableEntry& entry, uint8_t type, uint16_t value) {
    if (type == VerbType && KeyNames(entry.Verb, value)) return true;
    if (type == NounType && KeyNames(entry.Noun, value)) return true;
    for (const MGameCondAct& c : entry.TableEntry) {
        if (WordTypeOfOperand(c.Opcode) == type && c.Data1 == value) return true;
    }
    return false;
}

// Another word of the same type and value (a synonym, or a second copy of the same text read
// from a file) means the same to the game, so it keeps every use of the value alive.
bool ValueStaysInUse(const VocabularyStore& vocab, uint16_t position) {
    const MGameVocab& word = vocab.WordAt(position);
    for (uint16_t i = 0; i < vocab.WordCount(); ++i) {
        const MGameVocab& other = vocab.WordAt(i);
        if (i != position && other.WType == word.WType && other.Value == word.Value) return true;
    }
    return false;
}

// Step 2: objects whose noun or adjective is the word. Answers whether to go on.
bool ClearObjects(MGameObject& objects, uint8_t type, uint16_t value, MessageBox& box,
                  ClashDialog& clashDlg, ClashState& clash) {
    std::vector<uint16_t> users;
    for (uint16_t i = 0; i < objects.Count(); ++i) {
        const GameObject& o = *objects.ObjectAt(i);
        if ((type == NounType ? o.Noun : o.Adjective) == value) users.push_back(i);
    }
    if (users.empty()) return true;
    const GameObject& last = *objects.ObjectAt(users.back());
    clash.ObjectNumber = std::to_string(last.Number);
    clash.ShortName = last.ShortName;
    if (clashDlg.Execute(clash) != DialogResult::Ok) {
        Inform(box, "Word NOT Deleted");
        return false;
    }
    for (uint16_t i : users) {
        if (type == NounType) {
            objects.ClearNoun(i);
        } else {
            objects.ClearAdjective(i);
        }
    }
    Inform(box,
           "If the noun or adjective field of an object referenced this word,\n\r"
           "it has been reset.");
    return true;
}

// Step 3: exits that belong to a movement noun.
bool ClearExits(LocationsStore& locations, uint16_t value, MessageBox& box) {
    const size_t exit = value - 1u;
    bool used = false;
    for (uint16_t i = 0; i < locations.LocationCount() && !used; ++i) {
        used = locations.LocationAt(i).Exits[exit] != 0;
    }
    if (!used) return true;
    if (!Ask(box,
             "The word you are about to delete is a movement noun,\n\r"
             "which has no synonyms, and is used to indicate an exit\n\r"
             "from one or more locations, in the connections table.\n\n\r"
             "Deleting this word would reset the connections.\n\n\r"
             "Do you want to delete this word?")) {
        Inform(box, "Word NOT Deleted");
        return false;
    }
    for (uint16_t i = 0; i < locations.LocationCount(); ++i)
        locations.LocationAt(i).Exits[exit] = 0;
    locations.SortLocations();
    Inform(box, "Any connections which used this word have been reset");
    return true;
}

// Step 4: action table entries keyed by the word or testing it.
bool DeleteEntries(ActionTableStore& tables, uint8_t type, uint16_t value, MessageBox& box) {
    bool used = false;
    for (uint16_t t = 0; t < tables.TableCount() && !used; ++t) {
        for (const MGameTableEntry& e : tables.TableAt(t).Table) {
            if (EntryUses(e, type, value)) {
                used = true;
                break;
            }
        }
    }
    if (!used) return true;
    if (!Ask(box,
             "The word you are about to delete is used in one or\n\r"
             "more of the Action Tables in this game, either as\n\r"
             "the verb or noun of an entry, or is referenced by\n\r"
             "one of the Vocabulary conditions, such as 'ADJECT1'\n\r"
             "Deleting this word would delete the entries concerned.\n\n\r"
             "Do you want to delete this word?")) {
        Inform(box, "Word NOT Deleted");
        return false;
    }
    for (uint16_t t = 0; t < tables.TableCount(); ++t) {
        // Backwards, so that the positions still to visit do not move.
        for (size_t e = tables.TableAt(t).Table.size(); e-- > 0;) {
            if (EntryUses(tables.TableAt(t).Table[e], type, value)) {
                tables.DeleteEntryAt(t, static_cast<uint16_t>(e));
            }
        }
    }
    return true;
}

}  // namespace

bool DeleteWord(GameDatabase& db, MessageBox& box, ClashDialog& clashDlg, ClashState& clash,
                const std::string& text) {
    const uint16_t position = db.Vocabulary.WordIndex(text);
    if (position == NoneIndex) {
        box.Show("Word NOT in Vocab", "Error", MsgIcon::Warning, MsgButtons::Ok);
        return false;
    }
    const MGameVocab word = db.Vocabulary.WordAt(position);
    const bool synonym = ValueStaysInUse(db.Vocabulary, position);

    if ((word.WType == NounType || word.WType == AdjectiveType) && !synonym &&
        db.Objects.Count() > 0 &&
        !ClearObjects(db.Objects, word.WType, word.Value, box, clashDlg, clash)) {
        return false;
    }
    if (word.WType == NounType && word.Value >= 1 && word.Value <= LastMovementNoun && !synonym &&
        db.Locations.LocationCount() > 0 && !ClearExits(db.Locations, word.Value, box)) {
        return false;
    }
    if (!synonym && db.Tables.TableCount() > 0 &&
        !DeleteEntries(db.Tables, word.WType, word.Value, box))
        return false;

    db.Vocabulary.RemoveWordAt(position);
    Inform(box, "Word Deleted");
    return true;
}

}  // namespace vm
