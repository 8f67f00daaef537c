// What every condact does, as the guide to the game language tells it: one sentence or three
// per keyword, in catalogue order, and the guide's list of the condacts made from them and from
// the catalogue's operand codes. Each sentence was checked against the runtime's routines.
#include <array>
#include <string>

#include "language/Catalogue.h"

namespace vm {

namespace {

// In the order of KeywordTable. Data items are named as OperandName names them.
constexpr std::array<std::string_view, CatalogueSize> Summaries = {
    // Conditions.
    "Shows internal message 10 (\"Do you really want to quit?\") in a Yes/No box; true when the "
    "player answers Yes.",
    "True when the player is at *location* (flag 4 holds it).",
    "True when the player is anywhere but at *location*.",
    "True when the number of the player's location is greater than *location*.",
    "True when the number of the player's location is less than *location*.",
    "True when *object* is carried, worn or at the player's location (invisible or not).",
    "True when *object* is not present (see PRESENT).",
    "True when the player wears *object*.",
    "True when the player does not wear *object*.",
    "True when the player carries *object* (in hand: a worn object is not carried).",
    "True when the player does not carry *object*.",
    "True when *flag* holds 0.",
    "True when *flag* holds anything but 0.",
    "True when *bulb* is on.",
    "True when *bulb* is off.",
    "True when the phrase's first adjective (flag 18) is *adjective*.",
    "True when the phrase's adverb (flag 19) is *adverb*.",
    "True when the phrase's preposition (flag 20) is *preposition*.",
    "True when the phrase's second noun (flag 21) is *noun*.",
    "True when the phrase's second adjective (flag 22) is *adjective*.",
    "True when a random number from 0 to 99 is at most *number*: CHANCE 49 holds half the "
    "time, CHANCE 99 always.",
    "True when the number of the player's location lies strictly between *location1* and "
    "*location2*.",
    "True when *object* is at *location* (a location, 65510 worn, 65511 carried, 65512 not "
    "created, 0 nowhere, or the number of the container that holds it).",
    "True when *object* is anywhere but at *location*.",
    "True when *flag* holds *number*.",
    "True when *flag* holds anything but *number*.",
    "True when *flag* holds more than *number*.",
    "True when *flag* holds less than *number*.",
    "True when *flag1* and *flag2* hold the same value.",
    "True when *flag1* and *flag2* hold different values.",
    "True when *flag1* holds less than *flag2*.",
    "True when *flag1* holds more than *flag2*.",
    // Actions.
    "Moves every *worn* object to the player's location (carried ones stay); flags 2 and 3 are "
    "left as they are.",
    "GET of the object that the phrase names (its first noun and adjective). Fails like GET; "
    "with no noun, internal message 25, with no such object, 44.",
    "DROP of the object that the phrase names; fails like DROP (internal message 42 when there "
    "is no such object).",
    "WEAR of the object that the phrase names; fails like WEAR.",
    "REMOVE of the object that the phrase names; fails like REMOVE.",
    "No effect.",
    "Writes \"You have taken N turns.\" (internal messages 15 to 18, flag 5) and ends the line.",
    "Writes \"You have scored N%\" (internal messages 19 and 20, flag 27) and ends the line.",
    "Clears the output area.",
    "Writes an empty line. It does not end a line that MES left open: the text after it goes "
    "on the empty line.",
    "Writes internal message 2 (\"You can also see:\") and the short name of every visible "
    "object at the player's location, one a line; nothing at all when there is none. Table 1 "
    "runs it after a description, or no object is ever listed.",
    "Writes internal message 7, the carried objects (or message 9, \"nothing\"), message 8 and "
    "the worn objects (or message 9).",
    "Describes the player's location again (its text, then table 1), ends the entry and the "
    "table's scan, and the rest of the typed line is not run.",
    "Ends the entry and the table's scan: no later entry of this table runs for the phrase. "
    "Table 2 still runs after it.",
    "Ends the entry and the table's scan, as DONE does.",
    "Shows internal messages 11 and 12 (\"Game Over\", \"Do you want to play again?\") in a "
    "Yes/No box; nothing more of the typed line runs, table 2 neither. Yes starts a new game, "
    "No closes the Test window.",
    "No effect.",
    "No effect.",
    "Shows internal message 14 (\"Press a key...\") in a box and waits for it to be closed.",
    "When it is the last condact the entry runs, the table's scan stops and the rest of the "
    "typed line is not run; a condact after it undoes that.",
    "The player takes *object*: it must be at the player's location, not make the weight in "
    "flag 28 exceed the maximum weight, nor the objects carried exceed the maximum number. "
    "Then it is carried, flag 2 rises by 1 and internal message 26 is written; otherwise one "
    "of messages 44, 45, 31 or 30, and the action fails: the entry and the scan end and the "
    "rest of the typed line is not run.",
    "The player drops the carried *object* at the player's location: flag 2 falls by 1, "
    "internal message 27. Fails (as GET) with message 40 when it is worn, 41 when it is here, "
    "42 otherwise.",
    "The player puts on the carried, wearable *object*: flag 2 falls by 1, flag 3 rises by 1, "
    "internal message 28. Fails (as GET) with message 41, 46, 42 or 34.",
    "The player takes off the worn *object*, hands permitting: flag 2 rises by 1, flag 3 falls "
    "by 1, internal message 29. Fails (as GET) with message 47, 48, 49 or 35.",
    "Puts *object* at the player's location (flag 2 falls by 1 when it was carried).",
    "Puts *object* at 65512, not created (flag 2 falls by 1 when it was carried).",
    "No effect: *location* is not used.",
    "PUTIN of the object that the phrase names into container *location* (the container's "
    "object number, checked as a location number: see Containers).",
    "TAKEOUT of the object that the phrase names from container *location* (see Containers).",
    "*flag* becomes 65500 (not 1).",
    "*flag* becomes 0.",
    "Turns *bulb* on.",
    "Turns *bulb* off.",
    "*flag* becomes a random number from 0 to 99.",
    "Moves the location held in *flag* through its exit in the direction of the phrase's first "
    "noun (1 to 13). Writes nothing; fails, ending the entry and the scan, when that noun is no "
    "direction or there is no exit.",
    "The player is at *location* now (flag 4). Nothing is written and nothing described: "
    "DESC after it describes the new place.",
    "*flag* becomes the weight of what the player carries and wears, with what lies in the "
    "carried and worn containers.",
    "Writes the number *flag* itself (not the value of that flag) and leaves the line open.",
    "Writes message *message* and leaves the line open: the next text goes on the same line.",
    "Writes message *message* and ends the line.",
    "Writes internal message *intmess* (\"_\" and \"&\" become the names of the objects the "
    "phrase names) and ends the line.",
    "Sets the background colour of the output area to *number*: 1 black, 2 maroon, 3 green, 4 "
    "olive, 5 navy, 6 purple, 7 teal, 8 gray, 9 silver, 10 red, 11 lime, 12 yellow, 13 blue, "
    "14 fuchsia, 15 aqua; 0 and above 15 white.",
    "Sets the colour of the output's text to *number* (the colours of BG).",
    "Writes the short name of every visible object inside the container *object*, one a line, "
    "or internal message 9 (\"nothing\").",
    "Waits *number* tenths of a millisecond.",
    "Runs the entries of table *table* there and then (comparing words when the table that "
    "runs TABLE does); then the entry goes on, unless that run ended the way DONE ends one.",
    "No effect: *location* is not used.",
    "*object1* and *object2* change places.",
    "Puts *object* at *location* (flags 2 and 3 fall when it leaves the hands or the body; "
    "they do not rise).",
    "Puts the carried *object* into the container *location* (its object number; see "
    "Containers): flag 2 falls by 1, internal message 36. A refusal writes message 44, 37, 53, "
    "41 or 42, and the entry goes on.",
    "Takes *object* out of the container *location* into the hands: flag 2 rises by 1, "
    "internal message 38. A refusal writes message 44, 43, 45, 50, 51, 52 or 39, and the entry "
    "goes on.",
    "*object2* goes where *object1* is.",
    "*flag* becomes the location of *object*.",
    "*object* goes to the location that *flag* holds.",
    "Adds *number* to *flag*, up to 65500.",
    "Takes *number* from *flag*, down to 0.",
    "Adds *flag1* to *flag2* (*flag2* changes), up to 65500.",
    "Takes *flag1* from *flag2* (*flag2* changes), down to 0.",
    "*flag2* becomes what *flag1* holds.",
    "Plays the system's beep; *number1* and *number2* are not used.",
    "The maximum weight becomes *number1* and the maximum number of objects *number2* (they "
    "stay so after the game).",
    "Writes the description of *object* when it is carried, worn or here; otherwise internal "
    "message 44, and the entry goes on.",
    "EXAMINE of the object that the phrase names; when it is not here, ends the entry (the "
    "scan goes on).",
    "*flag* becomes *number*.",
};

// Gives the printed name of an operand kind. The names match those the sentences in Summaries put
// between asterisks, so a name changed here must be changed in the sentences as well, or the
// guide's first column and its text would speak of different things. The result points at a string
// literal, so it stays valid for as long as the program runs.
std::string_view KindName(int kind) {
    switch (kind) {
        case KindLocation:
            return "location";
        case KindMessage:
            return "message";
        case KindIntMess:
            return "intmess";
        case KindObject:
            return "object";
        case KindTable:
            return "table";
        case KindNumber:
            return "number";
        case KindFlag:
            return "flag";
        case KindBulb:
            return "bulb";
        // KindWord ends up here too if it is passed in. OperandName keeps it away and names words
        // by their type, because "data" would not tell the author which sort of word is wanted.
        default:
            return "data";
    }
}

// Turns an opcode into its row in Summaries. Condition opcodes count from 1 and fill the first
// rows; action opcodes count from ActionOpcodeBase + 1 and follow on without a gap. Opcode 1 gets
// row 0. With the 32 sentences under Conditions, ActionOpcodeBase + 1 gets 32 + 1 - 1 = row 32,
// and the 64th action gets row 95, the last. OpcodeAt in EntryHint.cpp does this sum the other way
// round, so a change to the numbering has to be made in both.
int RowOf(int opcode) {
    if (IsCondition(opcode)) return opcode - 1;
    if (IsAction(opcode)) return ConditionCount + opcode - ActionOpcodeBase - 1;
    // The opcode belongs to neither range. SummaryOf tests for this value before it indexes, since
    // -1 cast to size_t would be a huge index.
    return -1;
}

// Appends one Markdown table for the opcodes from `first` to `last`, both included. The keyword,
// the names of the data items and the sentence are looked up by opcode, so a row cannot mix two
// condacts as long as the catalogue and Summaries are in the same order. The caller picks a range
// that lies wholly in the conditions or wholly in the actions; the opcodes between the two groups,
// if there are some, would come out as rows without a sentence.
void AddRows(std::string& out, int first, int last) {
    out += "| Condact | Opcode | What it does |\n|---|---|---|\n";
    for (int opcode = first; opcode <= last; ++opcode) {
        // KeywordOf and SummaryOf results are wrapped in std::string because a string_view cannot
        // be joined to a string with +.
        out += "| `" + std::string(KeywordOf(opcode)) + "`";
        const int count = DataItemCount(OperandCodeOf(opcode));
        // Items are counted from 1, as OperandName expects. The names get the same asterisks as in
        // the sentences, so that *flag1* in the first column and *flag1* in the text read as one
        // thing. A condact without data items shows its keyword alone.
        for (int item = 1; item <= count; ++item) out += " *" + OperandName(opcode, item) + "*";
        // The sentence goes into the cell as it stands. It must hold no vertical bar and no line
        // break, because either would split the row of the Markdown table. The long sentences in
        // Summaries are adjacent literals that join into one line, so they meet this.
        out += " | " + std::to_string(opcode) + " | " + std::string(SummaryOf(opcode)) + " |\n";
    }
}

}  // namespace

// Finds the sentence by position alone: nothing in Summaries says which keyword a sentence belongs
// to. A condact added to the catalogue needs its sentence at the same place here. If one is left
// out in the middle, the code still compiles, because an array may have fewer initialisers than
// elements: the later sentences move up by one and the last row is empty. A comma forgotten
// between two sentences has the same effect, as the two literals then join. An opcode that is
// neither condition nor action gives an empty view.
std::string_view SummaryOf(int opcode) {
    const int row = RowOf(opcode);
    return row < 0 ? std::string_view() : Summaries[static_cast<size_t>(row)];
}

// Names data item `item` (1 or 2) of a condact the way the guide and the hints print it. The
// operand code gives the kind, and a word is named more closely by its word type. PUTIN has an
// object and a location, two different kinds, so its items are plain "object" and "location"; ADD
// has two flags and gets "flag1" and "flag2". CondactForm, KindAdvice and AddRows all take their
// names from here, so the guide and the hints in the entry box agree.
std::string OperandName(int opcode, int item) {
    const std::string_view code = OperandCodeOf(opcode);
    const int count = DataItemCount(code);
    // An item the condact does not have gives an empty name rather than a lookup past the end of
    // its operand code.
    if (item < 1 || item > count) return {};
    const int kind = OperandKindOf(code, item);
    std::string name;
    if (kind == KindWord) {
        // The kind says just that a word is wanted; which type depends on the condact, so the
        // opcode is asked and not the operand code. The answer covers the whole condact: it is not
        // asked for item 1 and item 2 apart.
        switch (WordTypeOfOperand(opcode)) {
            case WordType::Adjective:
                name = "adjective";
                break;
            case WordType::Adverb:
                name = "adverb";
                break;
            case WordType::Preposition:
                name = "preposition";
                break;
            case WordType::Noun:
                name = "noun";
                break;
            default:
                name = "word";
                break;
        }
    } else {
        name = KindName(kind);
    }
    // Two items of one kind are told apart by their place.
    if (count == 2 && OperandKindOf(code, 1) == OperandKindOf(code, 2))
        name += std::to_string(item);
    // The digit was added only when both items have the same kind. A condact with a single flag
    // keeps "flag", as in the sentence "*flag* becomes 0.", and does not become "flag1".
    return name;
}

// Builds the whole reference as Markdown, anew on each call: how data items are written and
// checked, then the conditions, then the actions. The ranges named in the introduction are plain
// text and are not read from the checks, so a change to what the entry box accepts must be
// repeated here by hand. KindAdvice in EntryHint.cpp states the same limits for flags and bulbs.
std::string CondactReference() {
    std::string out =
        "Each condact is written as its keyword followed by its data items, in the order "
        "shown. A data item is a number: decimal, or `$` and hexadecimal digits. The entry "
        "box checks each one: a *location*, *message*, *intmess* (internal message), "
        "*object* or *table* must exist in the game when the entry is added (a *location* may "
        "also be 65510 worn, 65511 carried or 65512 not created); a *flag* or *bulb* runs from "
        "0 to 256; an *adjective*, *adverb*, *preposition* or *noun* is the value of a word "
        "of that type; a *number* may be anything from 0 to 65535.\n\n"
        "### Conditions\n\n"
        "A condition that is not true ends its entry at once, silently; the table's scan goes "
        "on with the next entry.\n\n";
    // Conditions run from opcode 1 to ConditionCount inclusive, the same range that RowOf maps to
    // the first rows. The introduction ends with an empty line, which Markdown needs before the
    // table starts.
    AddRows(out, 1, ConditionCount);
    // AddRows ends its last row with a single line break. The break at the start of this text
    // makes the empty line that closes the table; without it the heading would follow directly on
    // the last row.
    out +=
        "\n### Actions\n\n"
        "An action does its work and the entry goes on with the next condact, except where "
        "the table says that it ends the entry.\n\n";
    // Starts one above ActionOpcodeBase, since the base itself is no action: RowOf would give it
    // the row of the last condition.
    AddRows(out, ActionOpcodeBase + 1, ActionOpcodeBase + ActionCount);
    return out;
}

}  // namespace vm
