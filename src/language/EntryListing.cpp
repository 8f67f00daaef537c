// Formatting of entry listings.
#include "language/EntryListing.h"

#include "database/Vocabulary.h"
#include "language/Catalogue.h"

namespace vm {

namespace {

// Pads on the right; a longer text (an 11-character keyword) is kept whole.
std::string Column(std::string text) {
    // The test also guards the unsigned subtraction, which would wrap for a longer text.
    if (text.size() < ListingColumnWidth) text.append(ListingColumnWidth - text.size(), ' ');
    return text;
}

}  // namespace

// The two wildcard keys are tested before the vocabulary is asked, since they stand for any word.
std::string EntryKeyText(uint16_t key, WordType wordType, const VocabularyStore& vocabulary) {
    if (key == AnyWordStar) return "*";
    if (key == AnyWordHash) return "#";
    return vocabulary.WordOfValue(key, wordType);
}

std::vector<std::string> ListEntry(const MGameTableEntry& entry,
                                   const VocabularyStore& vocabulary) {
    const std::string keys = Column(EntryKeyText(entry.Verb, WordType::Verb, vocabulary)) + " " +
                             Column(EntryKeyText(entry.Noun, WordType::Noun, vocabulary)) + " ";
    // As wide as two padded columns with a space after each, so later condacts line up under the
    // first.
    const std::string blank(2 * (ListingColumnWidth + 1), ' ');
    std::vector<std::string> lines;
    // An entry without condacts still gets a line, so that its verb and noun show in the listing.
    if (entry.TableEntry.empty()) {
        lines.push_back(keys);
        return lines;
    }
    for (const MGameCondAct& ca : entry.TableEntry) {
        std::string line = lines.empty() ? keys : blank;
        int count;
        if (IsKnownOpcode(ca.Opcode)) {
            line += Column(std::string(KeywordOf(ca.Opcode))) + " ";
            count = DataItemCount(OperandCodeOf(ca.Opcode));
        } else {
            line += Column("?" + std::to_string(ca.Opcode)) + " ";
            // The catalogue cannot say how many items an unknown opcode has, so both are shown.
            count = 2;
        }
        if (count >= 1) line += std::to_string(ca.Data1);
        if (count == 2) line += " " + std::to_string(ca.Data2);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string EntryText(const MGameTableEntry& entry) {
    std::string text;
    for (const MGameCondAct& ca : entry.TableEntry) {
        if (!text.empty()) text += ' ';
        int items = 2;
        if (IsKnownOpcode(ca.Opcode)) {
            text += KeywordOf(ca.Opcode);
            items = DataItemCount(OperandCodeOf(ca.Opcode));
        } else {
            text += "?" + std::to_string(ca.Opcode);
        }
        // Stored data beyond what the catalogue counts is written too, instead of being hidden.
        // DONE with Data1 0 and Data2 7 becomes "DONE 0 7": the 0 is needed to keep 7 in second
        // place.
        if (ca.Data2 != 0) items = 2;
        if (ca.Data1 != 0 && items < 1) items = 1;
        if (items >= 1) text += " " + std::to_string(ca.Data1);
        if (items == 2) text += " " + std::to_string(ca.Data2);
    }
    return text;
}

}  // namespace vm
