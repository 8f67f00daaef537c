// Tokenising, checking and building one entry; the trace lines are the author's only
// feedback on a failed compilation, so their wording is fixed.
#include "language/EntryCompiler.h"

#include "database/GameDatabase.h"
#include "language/Catalogue.h"
#include "platform/Trace.h"

namespace vm {

// A token is pushed when the space after it arrives, so the last one needs the extra push after
// the loop. inWord tells a finished token from leading or repeated spaces: "  A  12" gives "A" and
// "12", with no empty tokens. A tab counts as an ordinary character.
std::vector<MGameInputWord> TokeniseEntryText(std::string_view text) {
    std::vector<MGameInputWord> tokens;
    std::string word;
    bool inWord = false;
    for (const char ch : text) {
        if (ch == ' ') {
            if (inWord) tokens.push_back({std::move(word)});
            // A moved-from string has no guaranteed content, so it is cleared before the next
            // token starts.
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        // Characters past the limit are dropped, but the token still runs to the next space: 14
        // characters give one token of 11, not a second one of 3.
        if (word.size() < MaxTokenLength) word.push_back(ch);
    }
    if (inWord) tokens.push_back({std::move(word)});
    return tokens;
}

// Digits are gathered in 64 bits and the range is tested after each one, so the sum itself cannot
// overflow. "$1F" gives 31 and "-12" gives -12, while "$", "+" and "$-1" give no value.
std::optional<int32_t> ReadEntryInteger(std::string_view token) {
    int64_t value = 0;
    constexpr int64_t limit = int64_t{1} << 31;  // magnitude of the most negative value
    if (!token.empty() && token[0] == '$') {
        const std::string_view digits = token.substr(1);
        if (digits.empty()) return std::nullopt;
        for (const char ch : digits) {
            int d;
            if (ch >= '0' && ch <= '9') {
                d = ch - '0';
            } else if (ch >= 'A' && ch <= 'F') {
                d = ch - 'A' + 10;
            } else if (ch >= 'a' && ch <= 'f') {
                d = ch - 'a' + 10;
            } else {
                return std::nullopt;
            }
            value = value * 16 + d;
            // Hexadecimal has no sign, so $7FFFFFFF is the highest accepted and $80000000 is
            // refused.
            if (value >= limit) return std::nullopt;
        }
        return static_cast<int32_t>(value);
    }
    bool negative = false;
    std::string_view digits = token;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) return std::nullopt;
    for (const char ch : digits) {
        if (ch < '0' || ch > '9') return std::nullopt;
        value = value * 10 + (ch - '0');
        // The limit itself must pass here, because the sign is applied later: 2147483648 is still
        // good as -2147483648.
        if (value > limit) return std::nullopt;
    }
    if (negative) value = -value;
    // Refuses 2147483648 without a minus sign, the one value too high that the loop lets through.
    if (value >= limit) return std::nullopt;
    return static_cast<int32_t>(value);
}

namespace {

struct KindText {
    const char* ok;
    const char* bad;
};

KindText TextsOf(int kind) {
    switch (kind) {
        case KindLocation:
            return {" Location OK", " Bad Location"};
        case KindMessage:
            return {" Message OK", " Bad Message"};
        case KindIntMess:
            return {" IntMess OK", " Bad IntMess"};
        case KindObject:
            return {" Object OK", " Bad Object"};
        case KindTable:
            return {" Table OK", " Bad Table"};
        // Both texts agree because IsValid accepts every number.
        case KindNumber:
            return {" Number OK", " Number OK"};
        case KindFlag:
            return {" Flag OK", " Bad Flag"};
        case KindBulb:
            return {" Bulb OK", " Bad Bulb"};
        case KindWord:
            return {" Word OK", " Bad Word"};
        default:
            return {" OK", " Bad Data"};
    }
}

// An inclusive bound: 256 passes, 257 does not.
constexpr uint16_t MaxFlagOrBulb = 256;

// The value arrives already cut to 16 bits, as BuildEntry stores it, so -1 is tested as 65535
// although the trace shows -1.
bool IsValid(int kind, uint16_t value, int opcode, const GameDatabase& db) {
    switch (kind) {
        case KindLocation:
            // The three special places are accepted without a lookup; any other value must be a
            // location in the database.
            return value == LocWorn || value == LocCarried || value == LocNotCreated ||
                   db.Locations.LocationIndex(value) != NoneIndex;
        case KindMessage:
            return db.Messages.FindMessageIndex(value) != NoneIndex;
        case KindIntMess:
            return db.IntMessages.FindMessage(value) != NoneIndex;
        case KindObject:
            return db.Objects.Exists(value);
        case KindTable:
            return db.Tables.FindTable(value) != NoneIndex;
        case KindNumber:
            return true;
        case KindFlag:
        case KindBulb:
            return value <= MaxFlagOrBulb;
        case KindWord: {
            // The kind only says "a word"; which type of word comes from the opcode. An opcode
            // without a word type fails before the vocabulary is asked.
            const WordType type = WordTypeOfOperand(opcode);
            return type != WordType::None && !db.Vocabulary.WordOfValue(value, type).empty();
        }
        default:
            // No condact gives a kind-0 data item; refuse rather than store a meaningless value.
            return false;
    }
}

std::string KeywordLine(const std::string& token, int opcode, int count) {
    return token + (IsAction(opcode) ? " Action, " : " Condition, ") + std::to_string(count) +
           " Data Items";
}

}  // namespace

// The loop goes on after a failure so that the trace gets a line for each item. There are only two
// value parameters, so count must not exceed 2: any k above 1 reads `second`.
bool CheckOperands(int opcode, int count, int32_t first, int32_t second, const GameDatabase& db,
                   Trace& trace, std::string* refusal) {
    const std::string_view code = OperandCodeOf(opcode);
    bool ok = true;
    for (int k = 1; k <= count; ++k) {
        const int32_t read = k == 1 ? first : second;
        const int kind = OperandKindOf(code, k);
        const bool valid = IsValid(kind, static_cast<uint16_t>(read), opcode, db);
        // The line is built only when it has a reader: a trace that keeps text, or a caller still
        // waiting for the first failure.
        if (trace.Keeps() || (!valid && ok && refusal)) {
            const KindText texts = TextsOf(kind);
            const std::string line = "  " + std::to_string(read) + (valid ? texts.ok : texts.bad);
            if (trace.Keeps()) trace.AddText(line);
            if (!valid && ok && refusal) *refusal = line;
        }
        // Must come after the refusal test above, which needs `ok` as the earlier items left it;
        // updated sooner, it would be false at the first failure and no reason would be passed on.
        ok = ok && valid;
    }
    return ok;
}

// Walks the tokens a second time with the same steps as CompileEntry, but refuses nothing: an
// unknown keyword or unreadable item would go into the entry unnoticed. Hence it may only run on
// checked tokens.
MGameTableEntry BuildEntry(const std::vector<MGameInputWord>& tokens, uint16_t verb, uint16_t noun,
                           Trace& trace) {
    MGameTableEntry entry;
    entry.Verb = verb;
    entry.Noun = noun;
    const bool keeps = trace.Keeps();
    if (keeps) trace.AddText(std::to_string(tokens.size()) + " tokens");
    size_t i = 0;
    while (i < tokens.size()) {
        // Trace positions count from 1.
        if (keeps) trace.AddText("Index = " + std::to_string(i + 1));
        const int opcode = FindKeyword(tokens[i].Text);
        const int count = DataItemCount(OperandCodeOf(opcode));
        if (keeps)
            trace.AddText("Token is " + tokens[i].Text + " with " + std::to_string(count) +
                          " pieces of data");
        // A condact is stored with two values whatever its count; those it does not use stay 0.
        uint16_t data[2] = {0, 0};
        for (int k = 0; k < count && i + 1 + k < tokens.size(); ++k) {
            data[k] = static_cast<uint16_t>(ReadEntryInteger(tokens[i + 1 + k].Text).value_or(0));
        }
        ActionTableStore::AppendCondAct(entry, {opcode, data[0], data[1]});
        if (keeps) trace.AddText("Added");
        // Skips the keyword and its data items: with 2 items, a keyword at 0 puts the next at 3.
        i += 1 + count;
    }
    return entry;
}

// Works in two passes over the same tokens: the first checks and traces, the second builds, so no
// partial entry comes out of a failed check. `refusal` is written only when the entry is refused
// and keeps its old content on success.
std::optional<MGameTableEntry> CompileEntry(std::string_view text, uint16_t verb, uint16_t noun,
                                            const GameDatabase& db, Trace& trace,
                                            std::string* refusal) {
    std::string firstRefusal;
    // Traces a line that refuses the entry; the first of them is the reason given.
    const auto refuse = [&](const std::string& line) {
        trace.AddText(line);
        if (firstRefusal.empty()) firstRefusal = line;
    };
    const auto refused = [&]() -> std::optional<MGameTableEntry> {
        if (refusal) {
            // Drops the indentation that the trace lines carry: "  300 Bad Flag" becomes "300 Bad
            // Flag".
            const size_t start = firstRefusal.find_first_not_of(' ');
            *refusal = start == std::string::npos ? std::string() : firstRefusal.substr(start);
        }
        return std::nullopt;
    };
    // Measured before tokenising, so spaces count too.
    if (text.size() > MaxEntryTextLength) {
        refuse("Entry text is " + std::to_string(text.size()) +
               " characters long; at most 255 are allowed. Not compiled");
        trace.AddText("-----");
        return refused();
    }
    const std::vector<MGameInputWord> tokens = TokeniseEntryText(text);
    if (tokens.empty()) {
        refuse("Entry is empty: no tokens");
        trace.AddText("-----");
        return refused();
    }

    bool failed = false;
    size_t i = 0;
    while (i < tokens.size() && !failed) {
        const std::string& token = tokens[i].Text;
        const int opcode = FindKeyword(token);
        // Without a known keyword the number of data items is unknown, so the next keyword cannot
        // be found and the check has to stop here.
        if (opcode == 0) {
            refuse(token + " not matched");
            failed = true;
            break;
        }
        const int count = DataItemCount(OperandCodeOf(opcode));
        if (trace.Keeps()) trace.AddText(KeywordLine(token, opcode, count));
        // A missing or unreadable item stays 0 and is still passed to CheckOperands, so it gets an
        // error line and then a line for the value 0.
        int32_t values[2] = {0, 0};
        for (int k = 0; k < count; ++k) {
            const size_t at = i + 1 + static_cast<size_t>(k);
            if (at >= tokens.size()) {
                refuse("  ERROR - Not enough tokens for required data");
                failed = true;
                // Goes on instead of leaving the loop, so each missing item gets its own error
                // line.
                continue;
            }
            const std::optional<int32_t> value = ReadEntryInteger(tokens[at].Text);
            if (!value) {
                refuse("    Error - wanted integer, got " + tokens[at].Text);
                failed = true;
                continue;
            }
            values[k] = *value;
        }
        std::string bad;
        if (!CheckOperands(opcode, count, values[0], values[1], db, trace, &bad)) {
            failed = true;
            // A reading error of this condact takes precedence, since it was traced first; a bad
            // first item is not the reason given when the second was no integer.
            if (firstRefusal.empty()) firstRefusal = bad;
        }
        i += 1 + static_cast<size_t>(count);
    }
    // Written for both outcomes; on success it parts the lines of the check from those of
    // BuildEntry.
    trace.AddText("-----");
    if (failed) return refused();
    return BuildEntry(tokens, verb, noun, trace);
}

}  // namespace vm
