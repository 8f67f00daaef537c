// The element rules of the text form of a game.
#include "authoring/GameRules.h"

#include <algorithm>
#include <vector>

#include "authoring/TextEscape.h"
#include "language/Catalogue.h"
#include "language/EntryCompiler.h"
#include "platform/Trace.h"

namespace vm::rules {

namespace {

// Checks the elements of a game against the limits of its files, forms and compiler. Each Problem
// function answers an empty string when the rule holds, else the rest of a sentence whose subject
// the caller supplies. Rules that refer to other elements ask a GameIndex, which turns the
// database into tables looked up by number. EntryChecker goes further and runs the compiler's own
// checks on a small view of the game: first with the elements the game holds, then with the
// missing ones made up, which tells a reference to something absent from a real mistake.
std::string Number(uint32_t n) {
    return std::to_string(n);
}

// The capital the word box makes of a character, when it makes one: letters whose capital is
// a single character of the game's character set (a to z, the accented small letters, and
// the Windows-1252 letters š, œ, ž, ÿ). ß and µ, whose capitals have no 8-bit form, stay.
int CapitalOf(unsigned char b) {
    if (b >= 'a' && b <= 'z') return b - 32;
    // In this range a capital lies 32 below its small letter, as 0xE9 and 0xC9 do. 0xF7 is the
    // division sign, and 32 below it is the multiplication sign, not a capital.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return b - 32;
    switch (b) {
        case 0x9A:
            return 0x8A;
        case 0x9C:
            return 0x8C;
        case 0x9E:
            return 0x8E;
        case 0xFF:
            return 0x9F;
        default:
            return -1;
    }
}

// Collects the compiler's trace lines, which are its only account of a refusal.
class LinesTrace final : public Trace {
  public:
    void AddText(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

// The size is compared first because the subtraction would wrap round for a string shorter than
// the ending.
bool EndsWith(const std::string& s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The trace lines of the condact the compiler refused (it stops at the first), trimmed and
// joined: "SET Action, 1 Data Items; 300 Bad Flag".
std::string Refusal(const std::vector<std::string>& lines) {
    // The last heading wins, since condacts accepted earlier in the entry have left headings of
    // their own. Without a heading the account starts at the first line.
    size_t from = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        if (EndsWith(lines[i], " Data Items") || EndsWith(lines[i], " not matched")) from = i;
    std::string why;
    for (size_t i = from; i < lines.size() && lines[i] != "-----"; ++i) {
        const size_t start = lines[i].find_first_not_of(' ');
        if (start == std::string::npos) continue;
        if (!why.empty()) why += "; ";
        why += lines[i].substr(start);
    }
    return why;
}

}  // namespace

// Takes 32 bits so that a number too large for an element, such as 70000, is reported as it was
// given. The messages here spell the limit out, so they have to change together with MaxNumber.
std::string NumberProblem(uint32_t number) {
    if (number >= 1 && number <= MaxNumber) return {};
    return "has the number " + Number(number) + ", which is not from 1 to 65500";
}

// Tests the range only, with 0 allowed; whether the game holds the location is not asked here.
std::string StartLocationProblem(uint16_t start) {
    if (start <= MaxNumber) return {};
    return "names location " + Number(start) + "; the options take 0 to 65500";
}

// The first problem found is the one reported: length, then the characters from the left. The size
// counts bytes, one for each character of the 8-bit set.
std::string WordTextProblem(std::string_view word) {
    if (word.empty()) return "has no letters";
    if (word.size() > MaxWordLength)
        return "is " + Number(static_cast<uint32_t>(word.size())) +
               " characters long; a word has at most 10";
    for (const char ch : word) {
        // Where char is signed, an accented letter is negative and would pass for a control
        // character in the test below.
        const auto b = static_cast<unsigned char>(ch);
        // The vocabulary file ends a word at its first space and a line at CR LF.
        if (b <= ' ')
            return "holds a space or a control character, which the vocabulary file cannot hold";
        if (CapitalOf(b) >= 0) {
            std::string letter;
            text::AppendEscaped(letter, std::string_view(&ch, 1), text::Escaping::Token);
            return "holds the small letter " + letter +
                   "; the word box makes every letter a capital";
        }
    }
    return {};
}

std::string WordTypeProblem(uint8_t type) {
    if (type >= 1 && type <= 7) return {};
    return "has no word type (ERROR): the type is one of Verb, Noun, Adverb, Adjective, "
           "Preposition, Conjunction and Other";
}

// Unlike a start location, a word may not have the value 0, which ObjectWordProblem lets through
// as no word to look up.
std::string WordValueProblem(uint16_t value) {
    if (value >= 1 && value <= MaxNumber) return {};
    return "has the value " + Number(value) + ", which is not from 1 to 65500";
}

// A text of exactly limit characters passes. The caller's what and file go into the message as
// they are.
std::string StoredTextProblem(std::string_view text, size_t limit, const char* what,
                              const char* file) {
    if (text.size() > limit)
        return std::string("has a ") + what + " of " + Number(static_cast<uint32_t>(text.size())) +
               " characters; it holds at most " + Number(static_cast<uint32_t>(limit));
    if (text.find(TextTerminator) != std::string_view::npos)
        return std::string("has a ") + what +
               " holding the character 26 (Ctrl+Z), which ends a text in the " + file + " file";
    return {};
}

std::string IntMessageTextProblem(std::string_view text) {
    if (text.size() > MaxIntMessageText)
        return "has a text of " + Number(static_cast<uint32_t>(text.size())) +
               " characters; an internal message holds at most 250";
    if (text.find_first_of("\r\n") != std::string_view::npos)
        return "has a text holding a line break, which the internal message file cannot hold";
    return {};
}

std::string AmountProblem(uint16_t amount) {
    if (amount <= MaxNumber) return {};
    return "is " + Number(amount) + "; the object form takes 0 to 65500";
}

// Each table has 65536 places, so any 16-bit number can index it without a range check. words_
// holds eight such blocks, one for each type from 0 to 7, with -1 where no word has that value.
GameIndex::GameIndex(const GameDatabase& db)
    : db_(db),
      locations_(65536, false),
      messages_(65536, false),
      intMessages_(65536, false),
      objects_(65536, false),
      tables_(65536, false),
      operandWords_(65536, false),
      words_(8 * 65536, -1) {
    for (uint16_t i = 0; i < db.Locations.LocationCount(); ++i)
        locations_[db.Locations.LocationAt(i).Number] = true;
    for (const auto& m : db.Messages.MessageList) messages_[m.Number] = true;
    for (uint16_t i = 0; i < db.IntMessages.Count(); ++i)
        intMessages_[db.IntMessages.MessageAt(i)->Number] = true;
    for (uint16_t i = 0; i < db.Objects.Count(); ++i)
        objects_[db.Objects.ObjectAt(i)->Number] = true;
    for (const auto& t : db.Tables.ActionTables) tables_[t.Number] = true;
    // Later words overwrite earlier ones: the last in list order is the one WordOfValue finds.
    for (uint16_t i = 0; i < db.Vocabulary.WordCount(); ++i) {
        const MGameVocab& w = db.Vocabulary.WordAt(i);
        const auto type = static_cast<uint8_t>(w.WType);
        // A type of 8 or more would index past the end of words_. Type 3 with value 40 goes to
        // place 3 * 65536 + 40 = 196648.
        if (type < 8) words_[type * 65536u + w.Value] = i;
        // Marks values that some word of a data item type has, so that MakeView can pass over the
        // other numbers without four lookups.
        if (type >= NounType && type <= 5) operandWords_[w.Value] = true;
    }
}

// Answers null for a type outside the table as well as for a value that no word of the type has.
// The table holds list positions, so it fits the vocabulary only as it stood when the index was
// built.
const MGameVocab* GameIndex::WordOf(uint16_t value, uint8_t type) const {
    if (type >= 8) return nullptr;
    const int32_t i = words_[type * 65536u + value];
    return i < 0 ? nullptr : &db_.Vocabulary.WordAt(static_cast<uint16_t>(i));
}

// Destination 0 is accepted without a lookup; any other has to be a location the game holds.
std::string ExitProblem(uint16_t destination, const GameIndex& index) {
    if (destination == 0 || index.HasLocation(destination)) return {};
    return "leads to location " + Number(destination) + ", which the game does not hold";
}

// The four special places are accepted by number, as they need not be locations of the game.
std::string ObjectStartProblem(uint16_t start, const GameIndex& index) {
    if (start == LocNowhere || start == LocWorn || start == LocCarried || start == LocNotCreated ||
        index.HasLocation(start))
        return {};
    return "starts at location " + Number(start) +
           ", which the game does not hold (nor is it 0, 65510, 65511 or 65512)";
}

// The value has to belong to a word of the given type: one that only an adjective has is refused
// for a noun. The message knows just these two types.
std::string ObjectWordProblem(uint16_t value, uint8_t type, const GameIndex& index) {
    if (value == 0 || index.WordOf(value, type)) return {};
    return "is " + Number(value) + ", which is the value of no " +
           (type == NounType ? "noun" : "adjective");
}

std::string EntryKeyProblem(uint16_t key, uint8_t type, const GameIndex& index) {
    if (key == AnyWordStar || key == AnyWordHash || index.WordOf(key, type)) return {};
    return "is " + Number(key) + ", which is neither * nor # nor the value of a " +
           (type == VerbType ? "verb" : "noun");
}

EntryChecker::EntryChecker(const GameIndex& index) : index_(index) {}

// Fills view_ with only the elements that the given numbers can name, so the compiler works on a
// handful instead of the whole game. With anyElement, each number from 1 to 65500 also gets an
// empty location, message, internal message, object and table, whether the game has them or not.
// Words are not made up, so an unknown word stays an error in either view.
void EntryChecker::MakeView(const std::vector<uint16_t>& numbers, bool anyElement) {
    view_.Vocabulary.Clear();
    view_.Locations.Clear();
    view_.Messages.MessageList.clear();
    view_.IntMessages.Clear();
    view_.Objects.Clear();
    view_.Tables.Clear();
    distinct_ = numbers;
    // Sorting brings equal numbers together for unique, so that data items 5 and 5 add each
    // element once.
    std::sort(distinct_.begin(), distinct_.end());
    distinct_.erase(std::unique(distinct_.begin(), distinct_.end()), distinct_.end());
    for (const uint16_t n : distinct_) {
        const bool any = anyElement && n >= 1 && n <= MaxNumber;
        if (any || index_.HasLocation(n)) view_.Locations.AppendLocation(GameLocation{n, {}, {}});
        if (any || index_.HasMessage(n)) view_.Messages.MessageList.push_back(GameMessage{n, {}});
        if (any || index_.HasIntMessage(n)) view_.IntMessages.AddMessage(n, {});
        if (any || index_.HasObject(n))
            view_.Objects.Add(n, 0, 0, 0, 0, 0, {}, {}, false, false, false, 0, {});
        if (any || index_.HasTable(n)) {
            MGameTable table;
            table.Number = n;
            view_.Tables.AppendTable(std::move(table));
        }
        // Only words follow, so this has to stay the last step for a number.
        if (!index_.HasOperandWord(n)) continue;
        // The word types that data items name.
        for (const uint8_t type : {NounType, uint8_t{3}, AdjectiveType, uint8_t{5}})
            if (const MGameVocab* w = index_.WordOf(n, type))
                view_.Vocabulary.AddWord(w->Word, WTypeToString(static_cast<WordType>(type)),
                                         std::to_string(n));
    }
}

// True lets CondActProblem skip the compiler, so nothing the compiler would refuse may be accepted
// here. False settles nothing: an operand kind or special value not covered merely costs the
// slower check. A condact without data items is valid at once.
bool EntryChecker::ValidInIndex(int opcode, int count, uint16_t first, uint16_t second) const {
    const std::string_view code = OperandCodeOf(opcode);
    for (int k = 1; k <= count; ++k) {
        const uint16_t v = k == 1 ? first : second;
        bool valid = false;
        // The operand code gives the kind of each item by position, counted from 1; a kind not
        // listed leaves valid false.
        switch (OperandKindOf(code, k)) {
            case KindLocation:
                valid =
                    v == LocWorn || v == LocCarried || v == LocNotCreated || index_.HasLocation(v);
                break;
            case KindMessage:
                valid = index_.HasMessage(v);
                break;
            case KindIntMess:
                valid = index_.HasIntMessage(v);
                break;
            case KindObject:
                valid = index_.HasObject(v);
                break;
            case KindTable:
                valid = index_.HasTable(v);
                break;
            case KindNumber:
                valid = true;
                break;
            case KindFlag:
            case KindBulb:
                valid = v <= 256;
                break;
            case KindWord:
                valid =
                    WordTypeOfOperand(opcode) != WordType::None &&
                    index_.WordOf(v, static_cast<uint8_t>(WordTypeOfOperand(opcode))) != nullptr;
                break;
            default:
                break;
        }
        if (!valid) return false;
    }
    return true;
}

// Goes from the cheapest check to the dearest. The opcode comes first because the keyword and the
// operand code are looked up by it, and data items the condact does not take have to be 0.
std::string EntryChecker::CondActProblem(const MGameCondAct& c) {
    if (!IsKnownOpcode(c.Opcode))
        return "has the opcode " + Number(static_cast<uint32_t>(c.Opcode)) +
               ", which is no condact of the language";
    const std::string keyword(KeywordOf(c.Opcode));
    const int count = DataItemCount(OperandCodeOf(c.Opcode));
    if (count < 1 && c.Data1 != 0)
        return "(" + keyword + ") holds the data item " + Number(c.Data1) + ", which " + keyword +
               " does not take";
    if (count < 2 && c.Data2 != 0)
        return "(" + keyword + ") holds a second data item " + Number(c.Data2) + ", which " +
               keyword + " does not take";
    // Most condacts are valid, which the index tells at once; the compiler has the last word
    // on the others.
    if (ValidInIndex(c.Opcode, count, c.Data1, c.Data2)) return {};
    MakeView({c.Data1, c.Data2}, false);
    NullTrace quiet;
    if (CheckOperands(c.Opcode, count, c.Data1, c.Data2, view_, quiet)) return {};
    // The second view supplies the missing elements. If message 40 is refused only because the
    // game lacks it, this check passes and no problem is reported; a refusal that remains lies in
    // the value itself or in an unknown word.
    MakeView({c.Data1, c.Data2}, true);
    LinesTrace trace;
    if (CheckOperands(c.Opcode, count, c.Data1, c.Data2, view_, trace)) return {};
    std::string why;
    for (const std::string& line : trace.lines) {
        // Only the lines that name a bad item are kept, so "  300 Bad Flag" becomes "300 Bad
        // Flag". Such a line holds more than spaces, so the search for its first character
        // succeeds.
        if (line.find(" Bad ") == std::string::npos) continue;
        if (!why.empty()) why += "; ";
        why += line.substr(line.find_first_not_of(' '));
    }
    return "(" + keyword + ") is refused by the compiler: " + why;
}

// On success why is left alone, and namesMissing is set to true but not to false, so the caller
// has to clear it beforehand. Nothing is returned only when the text fails even with every missing
// element made up.
std::optional<MGameTableEntry> EntryChecker::Compile(std::string_view text, uint16_t verb,
                                                     uint16_t noun, std::string& why,
                                                     bool& namesMissing) {
    // The numbers that can be data items: every token, cut to the length the compiler cuts
    // it to, that reads as an integer.
    numbers_.clear();
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        // Spaces at the end of the text leave an empty token, which ends the scan.
        if (i == start) break;
        const std::string_view token = text.substr(start, std::min(i - start, MaxTokenLength));
        if (const auto value = ReadEntryInteger(token))
            numbers_.push_back(static_cast<uint16_t>(*value));
    }
    const std::vector<uint16_t>& numbers = numbers_;
    MakeView(numbers, false);
    // A refusal in the first pass may come only from an element the game lacks, so its trace is
    // dropped and why is taken from the second pass.
    NullTrace quiet;
    if (auto entry = CompileEntry(text, verb, noun, view_, quiet)) return entry;
    // The same numbers serve both passes, so an entry that compiles only now needs elements the
    // game does not hold; it is returned with namesMissing set.
    MakeView(numbers, true);
    LinesTrace trace;
    if (auto entry = CompileEntry(text, verb, noun, view_, trace)) {
        namesMissing = true;
        return entry;
    }
    why = Refusal(trace.lines);
    return std::nullopt;
}

}  // namespace vm::rules
