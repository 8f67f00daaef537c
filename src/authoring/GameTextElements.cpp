// Reading the blocks of objects, internal messages and tables, and filling the stores that
// need all their blocks first.
#include <algorithm>
#include <iterator>
#include <optional>

#include "authoring/GameRules.h"
#include "authoring/GameTextBlocks.h"
#include "authoring/TextEscape.h"
#include "authoring/TextLines.h"

namespace vm::reading {

using namespace text;

// Takes one line of an object's block into object_, which FinishObject stores once the block ends.
// The name picks the field by its position in ObjectFields, and the enum ObjectField lists the
// same names in the same order, so the two have to change together. Quoted texts and yes/no fields
// are done in the first switch; what is left takes a number.
void Reader::ObjectLine(std::string_view content) {
    const std::string_view name = FirstWord(content);
    const size_t id = FindName(ObjectFields, name);
    if (id == std::size(ObjectFields))
        return Error("\"" + std::string(name) +
                     "\" is no field of an object: they are short-name, present-string, "
                     "start-location, noun, adjective, weight, value, container, wearable "
                     "and invisible, then the description as \"|\" lines");
    // The field counts as given before its value is read, so a line with a bad value gets one
    // error and not a second one from RequireFields for lacking the field.
    if (!NewField(id, name)) return;
    GameObject& o = object_.object;
    switch (id) {
        case ShortName:
        case PresentString: {
            const bool shortName = id == ShortName;
            std::string& value = shortName ? o.ShortName : o.PresentString;
            // QuotedField adds to the string it is given. That string is empty here because
            // StartBlock cleared it and NewField lets each field through once.
            if (!QuotedField(content.substr(name.size()), value)) return;
            Rule(where_,
                 rules::StoredTextProblem(value, shortName ? MaxShortName : MaxPresentString,
                                          shortName ? "short name" : "present string", "object"));
            return;
        }
        case Container:
        case Wearable:
        case Invisible: {
            const Fields v(WithoutComment(content));
            if (v.size() != 2 || (v[1] != "yes" && v[1] != "no"))
                return Error(std::string(name) + " is followed by yes or no");
            (id == Container  ? o.Container
             : id == Wearable ? o.Wearable
                              : o.Invisible) = v[1] == "yes";
            return;
        }
        default:
            break;
    }
    const std::optional<uint16_t> value = NumberField(content);
    if (!value) return;
    switch (id) {
        case StartLocation:
            o.StartLocation = *value;
            object_.startLine = lineNumber_;
            break;
        case Noun:
            o.Noun = *value;
            object_.nounLine = lineNumber_;
            break;
        case Adjective:
            o.Adjective = *value;
            object_.adjectiveLine = lineNumber_;
            break;
        default:
            (id == Weight ? o.Weight : o.Value) = *value;
            // Number fields are read as any 16-bit number, so 65501 comes this far and is then
            // refused by the rule, under a name such as "object 5 weight".
            if (const std::string why = rules::AmountProblem(*value); !why.empty())
                Rule(where_ + " " + std::string(name), why);
            break;
    }
}

// Puts the text between the quotes into `value`, unescaped. On false the error has already been
// reported, so callers just return.
bool Reader::QuotedField(std::string_view rest, std::string& value) {
    rest = Trim(rest);
    if (rest.empty() || rest[0] != '"') {
        Error("the text is written in double quotes");
        return false;
    }
    // A backslash takes the character after it along, so an escaped quote does not end the text.
    // In "a\"b" the position goes 1, 2, 4, 5 and stops at the last quote. A backslash at the very
    // end steps past the size, which the test below treats as a missing quote.
    size_t end = 1;
    while (end < rest.size() && rest[end] != '"') end += rest[end] == '\\' ? 2 : 1;
    if (end >= rest.size()) {
        Error("the closing double quote is missing");
        return false;
    }
    const std::string_view after = Trim(rest.substr(end + 1));
    if (!after.empty() && after[0] != ';') {
        Error("nothing but a remark after \";\" may follow the closing double quote");
        return false;
    }
    std::string error;
    if (!text::Unescape(rest.substr(1, end - 1), value, error)) {
        Error(error);
        return false;
    }
    return true;
}

// Runs when the block ends, since only then is it known which fields are missing and how long the
// description is. The object is stored even after an error: reading goes on to find further
// errors, and the caller throws the game away.
void Reader::FinishObject() {
    RequireFields(ObjectFields, std::size(ObjectFields), where_);
    const GameObject& o = object_.object;
    RuleAt(blockLine_, where_,
           rules::StoredTextProblem(text_out_, MaxDescription, "description", "object"));
    // The start location, noun and adjective may stand in later blocks or be read by another
    // reader, so they are only noted here, each with its line, and checked by ReadGameText when
    // the whole game is there.
    objectRefs_.push_back(ObjectRefs{o.Number, o.StartLocation, o.Noun, o.Adjective,
                                     object_.startLine, object_.nounLine, object_.adjectiveLine});
    // The store keeps its objects in number order: an object that comes in that order
    // joins it at once, at its end.
    const GameObject* last = db_.Objects.ObjectAt(static_cast<uint16_t>(db_.Objects.Count() - 1));
    // Once one object has come late, those after it are set aside too, even with a higher number.
    // Of 3, 7, 5, 9 the first two join the store while 5 and 9 wait for FinishStores. A repeated
    // number is not greater than the last and so waits as well.
    if (lateObjects_.empty() && (!last || last->Number < o.Number)) {
        AddObject(o, text_out_);
    } else {
        lateObjects_.push_back(o);
        lateObjects_.back().Description = text_out_;
    }
}

void Reader::AddObject(const GameObject& o, const std::string& description) {
    db_.Objects.Add(o.Number, o.StartLocation, o.Noun, o.Adjective, o.Weight, o.Value, o.ShortName,
                    o.PresentString, o.Container, o.Wearable, o.Invisible,
                    static_cast<uint16_t>(description.size()), description);
}

// Reads "NUMBER "TEXT"" into intMessages_. The store is filled later by FinishIntMessages, because
// the lines may come in any order of numbers.
void Reader::IntMessageLine(std::string_view content) {
    const size_t space = content.find_first_of(" \t");
    const std::optional<uint16_t> number =
        Number(content.substr(0, space), "the internal message number");
    if (!number) return;
    const std::string where = "internal message " + std::to_string(*number);
    Rule(where, rules::NumberProblem(*number));
    // One slot for each 16-bit number, so any number that was read can be an index without a range
    // test, even one the rule above refused. It is made at the first message only.
    if (intMessageLines_.empty()) intMessageLines_.assign(65536, 0);
    if (intMessageLines_[*number] != 0)
        return Rule(where, "comes a second time (the first at line " +
                               std::to_string(intMessageLines_[*number]) + ")");
    // Noted before the text is read, so that a second line with this number is reported even when
    // the text of this one is faulty.
    intMessageLines_[*number] = lineNumber_;
    std::string text;
    if (space == std::string_view::npos || !QuotedField(content.substr(space), text)) {
        if (space == std::string_view::npos)
            Error("the number is followed by the text in double quotes");
        return;
    }
    Rule(where, rules::IntMessageTextProblem(text));
    intMessages_.push_back(IntMessage{*number, std::move(text)});
}

// Reads one key of an entry. The two signs stand for the constants AnyWordStar and AnyWordHash;
// whether a numeric key fits the vocabulary is not tested here.
std::optional<uint16_t> Reader::Key(std::string_view s) {
    if (s == "*") return AnyWordStar;
    if (s == "#") return AnyWordHash;
    const std::optional<uint16_t> n = ParseNumber(s);
    if (!n)
        Error("the key \"" + std::string(s) + "\" is none of *, # and a number from 0 to 65535");
    return n;
}

void Reader::EntryLine(std::string_view content) {
    // There is a table to take: StartBlock adds one to tables_ whenever it makes a table the
    // current block.
    PendingTable& table = tables_.back();
    // The first colon ends the head, so further colons belong to the entry text.
    const size_t colon = content.find(':');
    const std::string_view head =
        colon == std::string_view::npos ? content : content.substr(0, colon);
    const Fields f(head);
    if (colon == std::string_view::npos || f.empty() || (f[0] != "entry" && f[0] != "and"))
        return Error(
            "a table block holds \"entry VERB NOUN: ENTRY TEXT\" lines and their "
            "\"and: ENTRY TEXT\" lines");
    const std::optional<std::string_view> text =
        EntryText(WithoutComment(content.substr(colon + 1)));
    if (!text) return;
    if (f[0] == "and") {
        if (f.size() != 1) return Error("\"and:\" goes on with the entry above it");
        if (table.entries.empty())
            return Error("\"and:\" goes on with an entry, but none is above it");
        // The piece keeps its own line number beside its text, apart from the line of the entry it
        // continues.
        table.entries.back().more.push_back(EntryPiece{lineNumber_, *text});
        return;
    }
    if (f.size() != 3) return Error("an entry is written as: entry VERB NOUN: ENTRY TEXT");
    const std::optional<uint16_t> verb = Key(f[1]);
    // Both keys are read before either is tested, so a line with two bad keys gets an error for
    // each.
    const std::optional<uint16_t> noun = Key(f[2]);
    if (!verb || !noun) return;
    if (table.entries.size() >= MaxEntriesPerTable)
        return Error(where_ + " holds more than the 65500 entries a table can hold");
    table.entries.push_back(PendingEntry{lineNumber_, *verb, *noun, {lineNumber_, *text}, {}});
}

// The view returned points either into the game text or into a string of owned_, so both must live
// as long as the pending entries. Bytes from 0x80 up fail the test whether char is signed or not,
// and go through Unescape.
std::optional<std::string_view> Reader::EntryText(std::string_view written) {
    if (std::all_of(written.begin(), written.end(),
                    [](char ch) { return ch >= 0x20 && ch < 0x7F && ch != '\\'; }))
        return written;
    // A deque does not move its elements when it grows at the end. In a vector, growth would move
    // the strings and leave views of short ones pointing at freed memory.
    std::string& text = owned_.emplace_back();
    std::string error;
    if (!text::Unescape(written, text, error)) {
        Error(error);
        return std::nullopt;
    }
    return text;
}

void Reader::FinishStores() {
    // The stores that keep themselves in number order are filled in that order, each
    // element going to the end.
    if ((kinds_ & ObjectsKind) && !lateObjects_.empty()) {
        // Objects out of number order: the store is made again from all of them, sorted
        // once, rather than by inserting each in the middle.
        std::vector<GameObject> all;
        all.reserve(db_.Objects.Count() + lateObjects_.size());
        for (uint16_t i = 0; i < db_.Objects.Count(); ++i) all.push_back(*db_.Objects.ObjectAt(i));
        for (GameObject& o : lateObjects_) all.push_back(std::move(o));
        // Stable, so objects with the same number keep the order in which they were gathered.
        std::stable_sort(all.begin(), all.end(), [](const GameObject& a, const GameObject& b) {
            return a.Number < b.Number;
        });
        db_.Objects.Clear();
        for (const GameObject& o : all) AddObject(o, o.Description);
    }
    if (kinds_ & IntMessagesKind) FinishIntMessages();
    if (kinds_ & TablesKind) FinishTables();
}

void Reader::FinishIntMessages() {
    std::stable_sort(intMessages_.begin(), intMessages_.end(),
                     [](const IntMessage& a, const IntMessage& b) { return a.Number < b.Number; });
    // The test is for the block's heading, not for messages: a block that stands there empty
    // leaves the game without internal messages instead of bringing in the defaults.
    if (intMessagesLine_ == 0) {
        // A text without the block is like a folder without Project.Int: the game gets
        // the default internal messages.
        db_.IntMessages.Load(MGameIntMessage::DefaultFile());
    }
    for (IntMessage& m : intMessages_) db_.IntMessages.AddMessage(m.Number, std::move(m.Text));
}

void Reader::FinishTables() {
    // Only the tables' numbers go into the store, in the order of the text. The entries stay in
    // tables_, which Run hands on, because compiling them needs the whole game.
    for (const PendingTable& t : tables_) {
        MGameTable table;
        table.Number = t.number;
        db_.Tables.AppendTable(std::move(table));
    }
    // Loading makes the first table the current one.
    db_.Tables.CurrentTable = tables_.empty() ? 0 : tables_.front().number;
}

}  // namespace vm::reading
