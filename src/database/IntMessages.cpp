// The internal messages store, Project.Int and the 53 default internal messages.
#include <algorithm>
#include <charconv>

#include "database/DropTally.h"
#include "database/Messages.h"
#include "database/StoreOrder.h"
#include "database/TextLines.h"
#include "database/Vocabulary.h"

namespace vm {

namespace {
// Items are kept in ascending number and numbers are unique, so a binary search finds the
// same element as a scan from the front.
auto LowerBound(const std::vector<IntMessage>& items, uint16_t number) {
    // Gives the first item whose number is not below the one asked for, or the end. It doesn't say
    // the number is there, so callers must test for the end and compare Number themselves.
    return std::lower_bound(items.begin(), items.end(), number,
                            [](const IntMessage& m, uint16_t n) { return m.Number < n; });
}
}  // namespace

// Inserting at the lower bound is what keeps the list ascending and unique. A number already
// present gives false and leaves the stored text as it was.
bool MGameIntMessage::AddMessage(uint16_t number, std::string text) {
    const auto it = LowerBound(items_, number);
    if (it != items_.end() && it->Number == number) return false;
    items_.insert(it, IntMessage{number, std::move(text)});
    return true;
}

// The old item must go first, because AddMessage refuses a number in use. After the removal it
// can't refuse, so its answer is ignored.
ChangeMessageResult MGameIntMessage::ChangeMessage(uint16_t number, std::string text) {
    const uint16_t pos = FindMessage(number);
    const bool existed = pos != NoneIndex;
    if (existed) RemoveAt(pos);
    AddMessage(number, std::move(text));
    return existed ? ChangeMessageResult::Replaced : ChangeMessageResult::Added;
}

// Answers a position in the list, not a number. Any insertion or removal before it shifts it, so
// look it up afresh after a change.
uint16_t MGameIntMessage::FindMessage(uint16_t number) const {
    const auto it = LowerBound(items_, number);
    if (it == items_.end() || it->Number != number) return NoneIndex;
    return static_cast<uint16_t>(it - items_.begin());
}

// The pointer goes into the vector, so adding or removing messages may leave it dangling.
const IntMessage* MGameIntMessage::MessageAt(uint16_t position) const {
    return position < items_.size() ? &items_[position] : nullptr;
}

// An unknown number yields an error sentence as the text itself; a caller who must tell the two
// apart should use FindMessage.
std::string MGameIntMessage::GetMessageText(uint16_t number) const {
    const uint16_t pos = FindMessage(number);
    if (pos == NoneIndex) return "Error.  Message " + std::to_string(number) + " not found.";
    return items_[pos].Text;
}

uint16_t MGameIntMessage::FirstFreeNumber() const {
    return LowestFreeNumber(items_, NoneIndex);
}

void MGameIntMessage::RemoveAt(uint16_t position) {
    if (position < items_.size()) items_.erase(items_.begin() + position);
}

// Adds to what the store already holds. A bad line ends the reading, but the lines accepted before
// it are still stored.
LoadStatus MGameIntMessage::Load(std::string_view bytes) {
    // Lines are taken in file order (the first of two equal numbers wins and each later one
    // is counted and skipped), collected, and sorted into the store once at the end. The
    // texts are made only once the lines are in order, so they lie in memory in list order.
    struct Line {
        uint16_t Number;
        // A view into `bytes`, which must stay alive until the strings are made at the end.
        std::string_view Text;
    };
    // One flag for each 16-bit number, set beforehand for those in the store, so an existing
    // message wins over a line of the file.
    std::vector<bool> taken(65536, false);
    for (const auto& m : items_) taken[m.Number] = true;
    std::vector<Line> added;
    LoadStatus status;
    DropTally duplicates("internal message whose number was already used was skipped",
                         "internal messages whose numbers were already used were skipped");
    DropTally wideNumbers(
        "internal message number outside 0 to 65535 was cut to its low 16 bits",
        "internal message numbers outside 0 to 65535 were cut to their low 16 bits");
    LineReader lines(bytes);
    const auto place = [&lines] { return lines.Place(); };
    while (!lines.AtEnd()) {
        const std::string_view line = lines.Next();
        // Only the first space separates: "12 You drop the _" gives 12 and "You drop the _".
        // Without a space the whole line is the number and the text is empty.
        const size_t space = line.find(' ');
        const std::string_view field = line.substr(0, space);
        const std::string_view text =
            space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
        std::string error;
        const std::optional<int64_t> read = ReadWholeNumber(field, error);
        if (!read) {
            status = LoadStatus::Failed(lines.Place() + ": the number " + error);
            break;
        }
        const int64_t value = *read;
        // Keeps the low 16 bits: 65537 becomes 1 and -1 becomes 65535.
        const auto number = static_cast<uint16_t>(static_cast<uint64_t>(value) & 0xFFFF);
        if (items_.size() + added.size() >= MaxListLength) {
            status = LoadStatus::Failed(lines.Place() +
                                        " is beyond the 65535 internal messages the store "
                                        "can hold");
            break;
        }
        // Tested on the cut number, so 65537 after a 1 counts as a duplicate and not as a wide
        // number.
        if (taken[number]) {
            duplicates.Add(place);
            continue;
        }
        if (value < 0 || value > 0xFFFF) wideNumbers.Add(place);
        taken[number] = true;
        added.push_back(Line{number, text});
    }
    // Reported after the loop, since a failure there assigns a new status and would wipe out
    // sentences added earlier.
    duplicates.ReportTo(status);
    wideNumbers.ReportTo(status);
    SortByUniqueNumber(added);
    const bool wasEmpty = items_.empty();
    items_.reserve(items_.size() + added.size());
    constexpr size_t ahead = 8;
    for (size_t i = 0; i < added.size(); ++i) {
        // Asks for the text eight lines ahead, so it may be in the cache when its turn to be
        // copied comes.
        if (i + ahead < added.size())
            PrefetchBytes(added[i + ahead].Text.data(),
                          added[i + ahead].Text.data() + added[i + ahead].Text.size());
        items_.push_back(IntMessage{added[i].Number, std::string(added[i].Text)});
    }
    // Lines appended to an empty store are already in order. Otherwise a 3 added behind an
    // existing 5 has to be moved before it.
    if (!wasEmpty) SortByUniqueNumber(items_);
    return status;
}

std::string MGameIntMessage::Save() const {
    size_t size = 0;
    // Eight covers the most a line adds to its text: five digits, a space, CR and LF.
    for (const auto& m : items_) size += 8 + m.Text.size();
    std::string out;
    out.reserve(size);
    for (const auto& m : items_) {
        char number[8];
        // No terminator is written; the returned end gives the length. The largest number, 65535,
        // fits easily.
        out.append(number, std::to_chars(number, number + sizeof number, m.Number).ptr);
        out += ' ';
        out += m.Text;
        out += "\r\n";
    }
    return out;
}

// Position decides the number: the first text is message 1, so inserting or removing one renumbers
// all after it.
const std::vector<std::string>& MGameIntMessage::DefaultTexts() {
    static const std::vector<std::string> texts = {
        "It's dark.",
        "You can also see:",
        "What next?",
        "I didn't understand.",
        "You can't go that way",
        "You can't do that",
        "You are carrying",
        "and are wearing",
        "nothing",
        "Do you really want to quit?",
        "Game Over",
        "Do you want to play again?",
        "OK",
        "Press a key...",
        "You have taken ",
        " turn",
        "s",
        ".",
        "You have scored ",
        "%",
        "Y",
        "N",
        "more...",
        "I don't see the _ here",
        "I don't know what one of those is.",
        "You pick up the _",
        "You drop the _",
        "You put on the _",
        "You take off the _",
        "You can't pick up the _.  Your hands are full",
        "You can't pick up the _.  It's too heavy",
        "You can't pick up the _",
        "You can't drop the _",
        "You can't wear the _",
        "You can't take off the _.  Your hands are full",
        "You put the _ in the &",
        "You can't put the _ in the & - the & isn't a container!",
        "You take the _ out of the &",
        "You can't take the _ out of the &.  You can't carry any more.",
        "You can't drop the _.  You're wearing it",
        "You don't have the _",
        "You don't have one of those",
        "You can't take the _ out of the & - the & isn't a container!",
        "There isn't one of those here",
        "You already have the _",
        "You are already wearing the _",
        "You're not wearing the _",
        "You're not wearing one of those",
        "You can't take the _ off",
        "The _ isn't in the &",
        "There isn't one of those in the &",
        "The _ weighs too much to take it out of the &",
        "You can't, you're wearing the _",
    };
    return texts;
}

std::string MGameIntMessage::DefaultFile() {
    std::string out;
    const auto& texts = DefaultTexts();
    // Writes the same line layout as Save, starting with "1 It's dark.".
    for (size_t i = 0; i < texts.size(); ++i)
        out += std::to_string(i + 1) + " " + texts[i] + "\r\n";
    return out;
}

}  // namespace vm
