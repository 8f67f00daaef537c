// Hints for refused entry texts: the compiler's refusal tells what went wrong first; the hint
// reads the text again to say where, and what would be right there.
#include "language/EntryHint.h"

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>

#include "database/GameDatabase.h"
#include "language/Catalogue.h"
#include "language/EntryCompiler.h"
#include "platform/Trace.h"

namespace vm {

namespace {

// Edits (insert, delete, change, swap of two neighbours) from a to b.
size_t Distance(std::string_view a, std::string_view b) {
    // d[i][j] is the number of edits that turn the first i letters of a into the first j letters
    // of b. The extra row and column stand for an empty beginning, so empty strings need no
    // special case.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    // Against an empty beginning, i letters cost i deletions; the next loop does the same for
    // insertions.
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // Two neighbours in the wrong order cost one edit instead of two changes: GTE is 1
            // away from GET, not 2. The tests i > 1 and j > 1 keep the indices i - 2 and j - 2
            // from wrapping below zero.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

bool EndsWith(const std::string& text, std::string_view end) {
    // The length is compared first because the subtraction is unsigned: for a text shorter than
    // `end` it would wrap, and compare would throw.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Turns a row of KeywordTable back into its opcode: row 0 is opcode 1, and row ConditionCount, the
// first action, is ActionOpcodeBase + 1.
int OpcodeAt(size_t row) {
    return row < ConditionCount ? static_cast<int>(row) + 1
                                : ActionOpcodeBase + static_cast<int>(row) - ConditionCount + 1;
}

std::string Items(int count) {
    return count == 1 ? "one data item" : std::to_string(count) + " data items";
}

// Walks the tokens as the compiler does. `visit` gets each condact's opcode, the index of its
// keyword and how many of its data items are there; it answers true to stop.
template <class Visit>
void Walk(const std::vector<MGameInputWord>& tokens, Visit visit) {
    // The index may jump past the end when the last condact lacks data items. The loop then simply
    // stops, so a visitor that reads items must compare their index with tokens.size() itself.
    size_t i = 0;
    while (i < tokens.size()) {
        const int opcode = FindKeyword(tokens[i].Text);
        if (opcode == 0) {
            // A token that is no keyword ends the walk, whatever the visitor answers, since
            // without an operand code there is no telling how far to step. For DONE 5 the visitor
            // sees DONE at 0 and then opcode 0 at 1.
            visit(0, i);
            return;
        }
        if (visit(opcode, i)) return;
        i += 1 + static_cast<size_t>(DataItemCount(OperandCodeOf(opcode)));
    }
}

// The condact whose data item `token` is, by the compiler's walk: its opcode and keyword
// index; 0 when none.
struct Place {
    int opcode = 0;
    size_t at = 0;
};

// Says what would be right for a data item that failed its check. The value is shown as its low 16
// bits: a typed -1 reads 65535, and 65541 reads 5.
std::string KindAdvice(int opcode, int item, int32_t value) {
    const std::string n = std::to_string(static_cast<uint16_t>(value));
    const std::string keyword(KeywordOf(opcode));
    switch (OperandKindOf(OperandCodeOf(opcode), item)) {
        case KindLocation: {
            std::string advice = "There is no location " + n +
                                 ": use the number of one of the game's locations, or 65510 "
                                 "(worn), 65511 (carried), 65512 (not created).";
            // These four take the container's object number but have it checked as a location. An
            // author who sees that object 7 exists would be puzzled by "There is no location 7"
            // without this addition.
            if (opcode == op::PUTIN || opcode == op::TAKEOUT || opcode == op::AUTOP ||
                opcode == op::AUTOT)
                advice += " " + keyword +
                          "'s container is checked as a location: the game needs a location "
                          "with the container's number (one the player never enters stands for "
                          "its inside).";
            return advice;
        }
        case KindMessage:
            return "There is no message " + n + ": add it in the message editor first.";
        case KindIntMess:
            return "There is no internal message " + n + ".";
        case KindObject:
            return "There is no object " + n + ": add it in the object editor first.";
        case KindTable:
            return "There is no table " + n + ": make it with New Table first.";
        case KindFlag:
            return "Flags run from 0 to 256.";
        case KindBulb:
            return "Bulbs run from 0 to 256.";
        case KindWord: {
            const std::string type = OperandName(opcode, item);
            const std::string a = type == "noun" ? "a " : "an ";
            return n + " is not the value of " + a + type + " in the vocabulary: " + keyword +
                   " takes the value of " + a + type + ".";
        }
        default:
            return {};
    }
}

}  // namespace

std::string CondactForm(int opcode) {
    std::string form(KeywordOf(opcode));
    const int count = DataItemCount(OperandCodeOf(opcode));
    for (int item = 1; item <= count; ++item) form += " " + OperandName(opcode, item);
    return form;
}

// Collects suggestions in two passes: first the fixed meanings of the word, then the keywords
// spelled like it. A meaning goes first because spelling cannot find it: nothing in TAKE leads to
// GET.
std::vector<int> NearestCondacts(std::string_view token, size_t most) {
    // Words an author may bring from other languages, and the condacts they mean here.
    struct Meaning {
        std::string_view word;
        std::array<int, 2> condacts;
    };
    // The order within a pair is the order shown to the author. The words are compared exactly
    // with the token.
    static constexpr Meaning Meanings[] = {
        {"SAY", {op::MESSAGE, op::MES}},     {"WRITE", {op::MESSAGE, op::MES}},
        {"TELL", {op::MESSAGE, op::MES}},    {"SHOW", {op::MESSAGE, op::MES}},
        {"MSG", {op::MESSAGE, op::MES}},     {"TEXT", {op::MESSAGE, op::MES}},
        {"GO", {op::GOTO, op::MOVE}},        {"WALK", {op::GOTO, op::MOVE}},
        {"TAKE", {op::GET, op::AUTOG}},      {"PICK", {op::GET, op::AUTOG}},
        {"PUT", {op::DROP, op::PUTIN}},      {"LOOK", {op::DESC, op::LISTOBJ}},
        {"LIST", {op::LISTOBJ, op::LISTAT}}, {"WIN", {op::END, op::SCORE}},
        {"STOP", {op::END, op::DONE}},       {"EXIT", {op::END, op::DONE}},
        {"INC", {op::PLUS, op::ADD}},        {"DEC", {op::MINUS, op::SUB}},
        {"IF", {op::EQ, op::ZERO}},          {"NOT", {op::NOTZERO, op::NOTEQ}},
    };
    std::vector<int> out;
    // Keeps the first place of an opcode and ignores repeats and anything beyond `most`. NOT
    // brings NOTEQ from Meanings; when the spelling pass meets NOTEQ again, it is dropped here.
    const auto add = [&out, most](int opcode) {
        if (out.size() < most && std::find(out.begin(), out.end(), opcode) == out.end())
            out.push_back(opcode);
    };
    for (const Meaning& m : Meanings) {
        if (m.word != token) continue;
        for (const int opcode : m.condacts) add(opcode);
    }
    struct Scored {
        size_t distance;
        bool otherFirstLetter;
        size_t lengthDifference;
        int opcode;
    };
    std::vector<Scored> near;
    // Short tokens get a short reach, because two edits turn a two-letter token into any other
    // two-letter word.
    const size_t reach = token.size() <= 2 ? 1 : token.size() <= 5 ? 2 : 3;
    for (size_t row = 0; row < KeywordTable.size(); ++row) {
        const std::string_view keyword = KeywordTable[row];
        // A keyword the author has begun to type is nearest of all.
        const size_t distance =
            token.size() >= 2 && keyword.starts_with(token) ? 0 : Distance(token, keyword);
        if (distance > reach) continue;
        const size_t difference = keyword.size() > token.size() ? keyword.size() - token.size()
                                                                : token.size() - keyword.size();
        // The test for an empty token comes first so that token[0] is not read when there is none.
        // SAY against SAVE gives distance 2 (Y to V, E added), same first letter, length
        // difference 1.
        near.push_back(
            {distance, token.empty() || keyword[0] != token[0], difference, OpcodeAt(row)});
    }
    // The fewest edits win, then the same first letter, then the closest length. Keywords equal in
    // all three stay in catalogue order, which is why the sort has to be stable.
    std::stable_sort(near.begin(), near.end(), [](const Scored& a, const Scored& b) {
        return std::tie(a.distance, a.otherFirstLetter, a.lengthDifference) <
               std::tie(b.distance, b.otherFirstLetter, b.lengthDifference);
    });
    for (const Scored& s : near) add(s.opcode);
    return out;
}

// Chooses the hint by the wording of the refusal, so the phrases tested here must change together
// with the compiler's messages. The text is split with the compiler's own tokeniser, so that the
// walks meet the same tokens.
std::string EntryHint(std::string_view text, const std::string& refusal, const GameDatabase& db) {
    const std::vector<MGameInputWord> tokens = TokeniseEntryText(text);
    if (refusal.starts_with("Entry is empty"))
        return "Type the condacts of the entry, conditions first, then actions: PRESENT 1 "
               "MESSAGE 2 DONE, say. F1 opens the guide to the game language.";
    if (refusal.starts_with("Entry text is "))
        return "Split it into two entries with the same verb and noun: the second runs after "
               "the first, unless the first ends with DONE.";

    if (EndsWith(refusal, " not matched")) {
        // 12 is the length of " not matched": from "SAY not matched", 15 characters, the first 3
        // remain.
        const std::string token = refusal.substr(0, refusal.size() - 12);
        if (ReadEntryInteger(token)) {
            // A number where a keyword belongs: the condact before it takes fewer items.
            Place before;
            Walk(tokens, [&](int opcode, size_t at) {
                if (opcode == 0) return true;
                before = {opcode, at};
                return false;
            });
            // The walk stopped at the number, so `before` holds the condact in front of it, or
            // nothing if the number came first. SET 3 4 gives "4 stands where a keyword belongs:
            // SET flag takes one data item."
            if (before.opcode == 0)
                return "An entry begins with a condact's keyword, not with a number.";
            const int count = DataItemCount(OperandCodeOf(before.opcode));
            return token + " stands where a keyword belongs: " + CondactForm(before.opcode) +
                   " takes " + (count == 0 ? "no data items" : Items(count)) + ".";
        }
        const std::vector<int> near = NearestCondacts(token);
        if (near.empty())
            return token +
                   " is not a condact, nor near one. F1 opens the guide, which lists all 96.";
        std::string list;
        for (const int opcode : near) list += (list.empty() ? "" : ", ") + CondactForm(opcode);
        return token + " is not a condact. Nearest: " + list + ".";
    }

    if (refusal.find("Not enough tokens for required data") != std::string::npos) {
        Place last;
        Walk(tokens, [&](int opcode, size_t at) {
            // Overwritten at each condact, so the last one remains, and that is the one whose
            // items run out. PLACE 3 leaves PLACE, which takes two.
            last = {opcode, at};
            return false;
        });
        if (last.opcode == 0) return {};
        const int count = DataItemCount(OperandCodeOf(last.opcode));
        return std::string(KeywordOf(last.opcode)) + " takes " + Items(count) +
               " at the end of the line: " + CondactForm(last.opcode) + ".";
    }

    if (refusal.find("wanted integer, got ") != std::string::npos) {
        const std::string token = refusal.substr(refusal.find("got ") + 4);
        Place owner;
        Walk(tokens, [&](int opcode, size_t at) {
            const int count = DataItemCount(OperandCodeOf(opcode));
            for (int k = 1; k <= count; ++k) {
                const size_t item = at + static_cast<size_t>(k);
                // The first item that is no number marks the owner. In PLACE 3 MESSAGE 5, item 2
                // of PLACE is MESSAGE.
                if (item < tokens.size() && !ReadEntryInteger(tokens[item].Text)) {
                    owner = {opcode, at};
                    return true;
                }
            }
            return false;
        });
        if (owner.opcode == 0) return {};
        std::string hint = token + " stands where a number belongs: " + CondactForm(owner.opcode) +
                           ". Data items are numbers, in decimal or "
                           "as $ and hexadecimal digits.";
        // When the misplaced token is itself a keyword, an item was probably forgotten in front of
        // it, so the hint says so: PLACE lacks a data item before MESSAGE.
        if (FindKeyword(token) != 0)
            hint += " " + std::string(KeywordOf(owner.opcode)) + " lacks a data item before " +
                    token + ".";
        return hint;
    }

    // "5 Bad Location" and the like: the first condact whose data item the game lacks.
    NullTrace quiet;
    std::string hint;
    Walk(tokens, [&](int opcode, size_t at) {
        if (opcode == 0) return true;
        const int count = DataItemCount(OperandCodeOf(opcode));
        int32_t values[2] = {0, 0};
        for (int k = 0; k < count; ++k) {
            const size_t item = at + 1 + static_cast<size_t>(k);
            // A missing or unreadable item ends the walk with an empty hint, as there is no value
            // to check.
            if (item >= tokens.size()) return true;
            const std::optional<int32_t> v = ReadEntryInteger(tokens[item].Text);
            if (!v) return true;
            values[k] = *v;
        }
        if (CheckOperands(opcode, count, values[0], values[1], db, quiet)) return false;
        // The first item alone is checked as the compiler checks it; when it passes, the
        // second is the one the game lacks.
        const int bad = CheckOperands(opcode, 1, values[0], 0, db, quiet) ? 2 : 1;
        // For PLACE 1 99 with object 1 present and no location 99, the first item passes alone, so
        // `bad` is 2 and values[1], 99, goes into the advice.
        hint = std::string(KeywordOf(opcode)) + " " + OperandName(opcode, bad) + ": " +
               KindAdvice(opcode, bad, values[bad - 1]);
        return true;
        return false;
    });
    return hint;
}

}  // namespace vm
