// Reading a game text back into the stores. The text is read whole first: every block is
// checked as it is read, the references between elements once all of them are known, and the
// entries are compiled last, against the whole game. Nothing reaches the caller's files until
// all of that has passed; the caller throws the stores away on any error.
#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <unordered_map>

#include "authoring/GameRules.h"
#include "authoring/GameText.h"
#include "authoring/TextEscape.h"

namespace vm {

namespace {

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> Fields(std::string_view s) {
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsBlank(s[i])) ++i;
        const size_t start = i;
        while (i < s.size() && !IsBlank(s[i])) ++i;
        if (i > start) fields.push_back(s.substr(start, i - start));
    }
    return fields;
}

// The line without what follows its first ";", a remark for the reader.
std::string_view WithoutComment(std::string_view s) {
    const size_t semicolon = s.find(';');
    return Trim(semicolon == std::string_view::npos ? s : s.substr(0, semicolon));
}

// A number as the writer writes it: decimal digits, at most 65535.
std::optional<uint16_t> ParseNumber(std::string_view s) {
    if (s.empty() || s.size() > 5) return std::nullopt;
    uint32_t value = 0;
    for (const char ch : s) {
        if (ch < '0' || ch > '9') return std::nullopt;
        value = value * 10 + static_cast<uint32_t>(ch - '0');
    }
    if (value > 0xFFFF) return std::nullopt;
    return static_cast<uint16_t>(value);
}

enum class Block { None, Skip, Settings, Words, Location, Object, Message, IntMessages, Table };

// An object as its block gives it; added to the store once all are read, in number order.
struct ObjectBlock {
    size_t line = 0;
    GameObject object;
    size_t startLine = 0, nounLine = 0, adjectiveLine = 0;
};

struct ExitRef {
    size_t line;
    uint16_t location;
    int exit;
    uint16_t destination;
};

struct EntryPiece {
    size_t line;
    std::string text;
};
struct PendingEntry {
    size_t line;
    uint16_t verb, noun;
    std::vector<EntryPiece> pieces;
};
struct PendingTable {
    uint16_t number;
    std::vector<PendingEntry> entries;
};

class Reader {
  public:
    Reader(std::string_view text, GameDatabase& db) : text_(text), db_(db) {}

    ReadGameTextResult Run() {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);  // a UTF-8 mark
        size_t pos = 0;
        while (pos < text_.size() && !stopped_) {
            size_t end = text_.find('\n', pos);
            if (end == std::string_view::npos) end = text_.size();
            std::string_view line = text_.substr(pos, end - pos);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++lineNumber_;
            Line(line);
            pos = end + 1;
        }
        if (!stopped_) {
            if (!formatSeen_)
                ErrorAt(1, "the text is empty: a game text begins with the line \"" +
                               std::string(GameTextFormatLine) + "\"");
            FinishBlock();
        }
        if (result_.errors.empty()) Build();
        if (moreErrors_ > 0)
            result_.errors.push_back("... and " + std::to_string(moreErrors_) + " more errors");
        return std::move(result_);
    }

  private:
    // ----- reporting

    void ErrorAt(size_t line, const std::string& text) {
        if (result_.errors.size() < MaxReadErrors)
            result_.errors.push_back("line " + std::to_string(line) + ": " + text);
        else
            ++moreErrors_;
    }
    void Error(const std::string& text) { ErrorAt(lineNumber_, text); }
    // A rule of the element `where`, as the writer checks it.
    void RuleAt(size_t line, const std::string& where, const std::string& why) {
        if (!why.empty()) ErrorAt(line, where + " " + why);
    }
    void Rule(const std::string& where, const std::string& why) { RuleAt(lineNumber_, where, why); }

    // ----- lines

    void Line(std::string_view line) {
        if (Trim(line).empty()) {
            blankAfterText_ = textStarted_;
            return;
        }
        if (line[0] == '#') return;
        if (!formatSeen_) return FormatLine(Trim(line));
        if (!IsBlank(line[0])) {
            FinishBlock();
            return StartBlock(line);
        }
        const std::string_view content = Trim(line);
        if (content[0] == '|') return TextLine(content);
        if (textStarted_) {
            Error("a block's text comes last: this line follows the block's \"|\" lines");
            return;
        }
        switch (block_) {
            case Block::None:
                return Error("this line is indented, but no block begins before it");
            case Block::Skip:
                return;
            case Block::Settings:
                return SettingsLine(content);
            case Block::Words:
                return WordLine(content);
            case Block::Location:
                return ExitLine(content);
            case Block::Object:
                return ObjectLine(content);
            case Block::Message:
                return Error("a message block holds only its text, as \"|\" lines");
            case Block::IntMessages:
                return IntMessageLine(content);
            case Block::Table:
                return EntryLine(content);
        }
    }

    void FormatLine(std::string_view line) {
        formatSeen_ = true;
        if (line == GameTextFormatLine) return;
        const std::string_view family = GameTextFormatLine.substr(0, GameTextFormatLine.rfind(' '));
        if (line.substr(0, family.size()) == family)
            Error("this text is of the format \"" + std::string(line) +
                  "\"; this Vellumark reads \"" + std::string(GameTextFormatLine) + "\"");
        else
            Error("a game text begins with the line \"" + std::string(GameTextFormatLine) + "\"");
        stopped_ = true;  // not a game text: its other lines mean nothing
    }

    void TextLine(std::string_view content) {
        if (block_ == Block::Skip) return;
        if (block_ != Block::Location && block_ != Block::Object && block_ != Block::Message)
            return Error("only a location, an object and a message have a text of \"|\" lines");
        if (blankAfterText_) {
            blankAfterText_ = false;
            return Error("an empty line inside a text is written as a lone \"|\"");
        }
        std::string_view rest = content.substr(1);
        if (!rest.empty()) {
            if (rest[0] != ' ') return Error("after \"|\" comes a space, then the text");
            rest.remove_prefix(1);
        }
        if (textStarted_) text_out_ += "\r\n";
        textStarted_ = true;
        std::string error;
        if (!text::Unescape(rest, text_out_, error)) Error(error);
    }

    // ----- blocks

    void StartBlock(std::string_view line) {
        const std::vector<std::string_view> f = Fields(line);
        const std::string_view kind = f[0];
        blockLine_ = lineNumber_;
        block_ = Block::Skip;
        const auto single = [&](Block b, size_t& seen) {
            if (f.size() != 1) return Error(std::string(kind) + " stands alone on its line");
            if (seen != 0)
                return Error("a second " + std::string(kind) + " block (the first at line " +
                             std::to_string(seen) + ")");
            seen = lineNumber_;
            block_ = b;
        };
        fieldLines_ = {};
        if (kind == "settings") return single(Block::Settings, settingsLine_);
        if (kind == "words") return single(Block::Words, wordsLine_);
        if (kind == "internal-messages") return single(Block::IntMessages, intMessagesLine_);
        Block numbered = Block::None;
        if (kind == "location") numbered = Block::Location;
        if (kind == "object") numbered = Block::Object;
        if (kind == "message") numbered = Block::Message;
        if (kind == "table") numbered = Block::Table;
        if (numbered == Block::None)
            return Error("\"" + std::string(kind) +
                         "\" begins no block: the blocks are settings, words, location N, "
                         "object N, message N, internal-messages and table N");
        const std::optional<uint16_t> number = f.size() == 2 ? ParseNumber(f[1]) : std::nullopt;
        if (!number)
            return Error(std::string(kind) + " is followed by its number, and nothing else");
        where_ = std::string(kind) + " " + std::to_string(*number);
        number_ = *number;
        Rule(where_, rules::NumberProblem(number_));
        std::vector<size_t>& first = numbered == Block::Location  ? locationLines_
                                     : numbered == Block::Object  ? objectLines_
                                     : numbered == Block::Message ? messageLines_
                                                                  : tableLines_;
        if (first.empty()) first.assign(65536, 0);
        if (first[number_] != 0)
            Rule(where_,
                 "comes a second time (the first at line " + std::to_string(first[number_]) + ")");
        else
            first[number_] = lineNumber_;
        block_ = numbered;
        text_out_.clear();
        textStarted_ = blankAfterText_ = false;
        fieldLines_ = {};
        exits_ = {};
        object_ = ObjectBlock{};
        object_.line = lineNumber_;
        object_.object.Number = number_;
        if (numbered == Block::Table) tables_.push_back(PendingTable{number_, {}});
    }

    void FinishBlock() {
        switch (block_) {
            case Block::Settings:
                RequireFields(SettingNames, std::size(SettingNames), "the settings block");
                break;
            case Block::Location:
                RuleAt(blockLine_, where_,
                       rules::StoredTextProblem(text_out_, MaxLocationText, "text", "location"));
                db_.Locations.AppendLocation(GameLocation{number_, text_out_, exits_});
                break;
            case Block::Object:
                FinishObject();
                break;
            case Block::Message:
                RuleAt(blockLine_, where_,
                       rules::StoredTextProblem(text_out_, MaxMessageText, "text", "message"));
                db_.Messages.MessageList.push_back(GameMessage{number_, text_out_});
                break;
            default:
                break;
        }
        block_ = Block::None;
        textStarted_ = blankAfterText_ = false;
    }

    // The line of each field of the block (by a small number of the block's own), so that a
    // field given twice or not at all is named.
    bool NewField(size_t id, std::string_view name) {
        if (fieldLines_[id] != 0) {
            Error(std::string(name) + " comes a second time in this block (the first at line " +
                  std::to_string(fieldLines_[id]) + ")");
            return false;
        }
        fieldLines_[id] = lineNumber_;
        return true;
    }
    void RequireFields(const char* const* names, size_t count, const std::string& who) {
        for (size_t id = 0; id < count; ++id)
            if (fieldLines_[id] == 0)
                ErrorAt(blockLine_, who + " lacks its " + names[id] + " line");
    }

    std::optional<uint16_t> Number(std::string_view s, std::string_view what) {
        const std::optional<uint16_t> n = ParseNumber(s);
        if (!n)
            Error(std::string(what) + " \"" + std::string(s) +
                  "\" is not a number from 0 to 65535");
        return n;
    }

    // "name VALUE ; remark": the value, or nullopt after an error.
    std::optional<uint16_t> NumberField(std::string_view content) {
        const std::vector<std::string_view> f = Fields(WithoutComment(content));
        if (f.size() != 2) {
            Error(std::string(f.empty() ? content : f[0]) + " is followed by one number");
            return std::nullopt;
        }
        return Number(f[1], f[0]);
    }

    static constexpr const char* SettingNames[] = {"start-location", "max-objects", "max-weight"};

    void SettingsLine(std::string_view content) {
        const std::string_view name = Fields(content)[0];
        const size_t id = std::find(std::begin(SettingNames), std::end(SettingNames), name) -
                          std::begin(SettingNames);
        if (id == std::size(SettingNames))
            return Error("\"" + std::string(name) +
                         "\" is no setting: they are start-location, max-objects and max-weight");
        if (!NewField(id, name)) return;
        const std::optional<uint16_t> value = NumberField(content);
        if (!value) return;
        uint16_t* fields[] = {&db_.Settings.StartLocation, &db_.Settings.MaxObjects,
                              &db_.Settings.MaxWeight};
        *fields[id] = *value;
        if (id == 0) Rule("settings: start-location", rules::StartLocationProblem(*value));
    }

    void WordLine(std::string_view content) {
        const std::vector<std::string_view> f = Fields(content);
        if (f.size() != 3) return Error("a word is written as WORD VALUE TYPE");
        std::string word;
        std::string error;
        if (f[0] != "\"\"" && !text::Unescape(f[0], word, error)) return Error(error);
        const std::string where = "word " + std::string(f[0]);
        const std::optional<uint16_t> value = Number(f[1], "the value");
        if (!value) return;
        const uint8_t type = StringToWordType(f[2]);
        if (type == 0 && !IsErrorType(f[2]))
            return Error(where + ": \"" + std::string(f[2]) +
                         "\" is not a word type (Verb, Noun, Adverb, Adjective, Preposition, "
                         "Conjunction, Other)");
        Rule(where, rules::WordTextProblem(word));
        Rule(where, rules::WordTypeProblem(type));
        Rule(where, rules::WordValueProblem(*value));
        const auto [it, added] = words_.emplace(word, lineNumber_);
        if (!added)
            Rule(where,
                 "comes a second time (the first at line " + std::to_string(it->second) + ")");
        if (db_.Vocabulary.WordCount() >= MaxListLength)
            return Error("a vocabulary holds at most 65535 words");
        db_.Vocabulary.AddWord(word, WTypeToString(type), std::to_string(*value));
    }
    static bool IsErrorType(std::string_view name) {
        return name.size() == 5 && StringToWordType(name) == 0 &&
               std::equal(name.begin(), name.end(), "ERROR",
                          [](char a, char b) { return (a >= 'a' && a <= 'z' ? a - 32 : a) == b; });
    }

    void ExitLine(std::string_view content) {
        const std::vector<std::string_view> f = Fields(WithoutComment(content));
        if (f.empty() || f[0] != "exit")
            return Error("a location block holds exit lines and its text");
        if (f.size() != 3) return Error("an exit is written as: exit K DESTINATION");
        const std::optional<uint16_t> k = Number(f[1], "the exit");
        const std::optional<uint16_t> to = Number(f[2], "the destination");
        if (!k || !to) return;
        if (*k < 1 || *k > ExitCount) return Error("the exits are numbered 1 to 14");
        if (!NewField(*k - 1u, "exit " + std::to_string(*k))) return;
        exits_[*k - 1] = *to;
        if (*to != 0) exitRefs_.push_back(ExitRef{lineNumber_, number_, *k, *to});
    }

    static constexpr const char* ObjectFields[] = {
        "short-name", "present-string", "start-location", "noun",     "adjective",
        "weight",     "value",          "container",      "wearable", "invisible"};
    enum ObjectField : size_t {
        ShortName,
        PresentString,
        StartLocation,
        Noun,
        Adjective,
        Weight,
        Value,
        Container,
        Wearable,
        Invisible
    };

    void ObjectLine(std::string_view content) {
        const std::string_view name = Fields(content)[0];
        const size_t id = std::find(std::begin(ObjectFields), std::end(ObjectFields), name) -
                          std::begin(ObjectFields);
        if (id == std::size(ObjectFields))
            return Error("\"" + std::string(name) +
                         "\" is no field of an object: they are short-name, present-string, "
                         "start-location, noun, adjective, weight, value, container, wearable "
                         "and invisible, then the description as \"|\" lines");
        if (!NewField(id, name)) return;
        GameObject& o = object_.object;
        switch (id) {
            case ShortName:
            case PresentString: {
                std::string value;
                if (!QuotedField(content.substr(name.size()), value)) return;
                const bool shortName = id == ShortName;
                Rule(where_, rules::StoredTextProblem(
                                 value, shortName ? MaxShortName : MaxPresentString,
                                 shortName ? "short name" : "present string", "object"));
                (shortName ? o.ShortName : o.PresentString) = std::move(value);
                return;
            }
            case Container:
            case Wearable:
            case Invisible: {
                const std::vector<std::string_view> v = Fields(WithoutComment(content));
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
                Rule(where_ + " " + std::string(name), rules::AmountProblem(*value));
                break;
        }
    }

    // `rest`: what follows the field's name: a quoted text, then at most a remark.
    bool QuotedField(std::string_view rest, std::string& value) {
        rest = Trim(rest);
        if (rest.empty() || rest[0] != '"') {
            Error("the text is written in double quotes");
            return false;
        }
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

    void FinishObject() {
        RequireFields(ObjectFields, std::size(ObjectFields), where_);
        object_.object.Description = text_out_;
        RuleAt(blockLine_, where_,
               rules::StoredTextProblem(text_out_, MaxDescription, "description", "object"));
        objects_.push_back(std::move(object_));
    }

    void IntMessageLine(std::string_view content) {
        const size_t space = content.find_first_of(" \t");
        const std::optional<uint16_t> number =
            Number(content.substr(0, space), "the internal message number");
        if (!number) return;
        const std::string where = "internal message " + std::to_string(*number);
        Rule(where, rules::NumberProblem(*number));
        if (intMessageLines_.empty()) intMessageLines_.assign(65536, 0);
        if (intMessageLines_[*number] != 0)
            return Rule(where, "comes a second time (the first at line " +
                                   std::to_string(intMessageLines_[*number]) + ")");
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

    std::optional<uint16_t> Key(std::string_view s) {
        if (s == "*") return AnyWordStar;
        if (s == "#") return AnyWordHash;
        const std::optional<uint16_t> n = ParseNumber(s);
        if (!n)
            Error("the key \"" + std::string(s) +
                  "\" is none of *, # and a number from 0 to 65535");
        return n;
    }

    void EntryLine(std::string_view content) {
        PendingTable& table = tables_.back();
        const size_t colon = content.find(':');
        const std::string_view head =
            colon == std::string_view::npos ? content : content.substr(0, colon);
        const std::vector<std::string_view> f = Fields(head);
        if (colon == std::string_view::npos || f.empty() || (f[0] != "entry" && f[0] != "and"))
            return Error(
                "a table block holds \"entry VERB NOUN: ENTRY TEXT\" lines and their "
                "\"and: ENTRY TEXT\" lines");
        std::string text;
        std::string error;
        if (!text::Unescape(WithoutComment(content.substr(colon + 1)), text, error))
            return Error(error);
        if (f[0] == "and") {
            if (f.size() != 1) return Error("\"and:\" goes on with the entry above it");
            if (table.entries.empty())
                return Error("\"and:\" goes on with an entry, but none is above it");
            table.entries.back().pieces.push_back(EntryPiece{lineNumber_, std::move(text)});
            return;
        }
        if (f.size() != 3) return Error("an entry is written as: entry VERB NOUN: ENTRY TEXT");
        const std::optional<uint16_t> verb = Key(f[1]);
        const std::optional<uint16_t> noun = Key(f[2]);
        if (!verb || !noun) return;
        if (table.entries.size() >= MaxEntriesPerTable)
            return Error(where_ + " holds more than the 65500 entries a table can hold");
        PendingEntry entry{lineNumber_, *verb, *noun, {}};
        entry.pieces.push_back(EntryPiece{lineNumber_, std::move(text)});
        table.entries.push_back(std::move(entry));
    }

    // ----- building

    void Build() {
        // The stores that keep themselves in number order are filled in that order, each
        // element going to the end.
        std::stable_sort(objects_.begin(), objects_.end(),
                         [](const ObjectBlock& a, const ObjectBlock& b) {
                             return a.object.Number < b.object.Number;
                         });
        for (const ObjectBlock& b : objects_) {
            const GameObject& o = b.object;
            db_.Objects.Add(o.Number, o.StartLocation, o.Noun, o.Adjective, o.Weight, o.Value,
                            o.ShortName, o.PresentString, o.Container, o.Wearable, o.Invisible,
                            static_cast<uint16_t>(o.Description.size()), o.Description);
        }
        std::stable_sort(
            intMessages_.begin(), intMessages_.end(),
            [](const IntMessage& a, const IntMessage& b) { return a.Number < b.Number; });
        if (intMessagesLine_ == 0) {
            // A text without the block is like a folder without Project.Int: the game gets
            // the default internal messages.
            db_.IntMessages.Load(MGameIntMessage::DefaultFile());
        }
        for (IntMessage& m : intMessages_) db_.IntMessages.AddMessage(m.Number, std::move(m.Text));
        for (const PendingTable& t : tables_) {
            MGameTable table;
            table.Number = t.number;
            db_.Tables.AppendTable(std::move(table));
        }
        // Loading makes the first table the current one.
        db_.Tables.CurrentTable = tables_.empty() ? 0 : tables_.front().number;

        const rules::GameIndex index(db_);
        for (const ExitRef& r : exitRefs_)
            RuleAt(r.line,
                   "location " + std::to_string(r.location) + " exit " + std::to_string(r.exit),
                   rules::ExitProblem(r.destination, index));
        for (const ObjectBlock& b : objects_) {
            const std::string where = "object " + std::to_string(b.object.Number);
            RuleAt(b.startLine, where, rules::ObjectStartProblem(b.object.StartLocation, index));
            RuleAt(b.nounLine, where + " noun",
                   rules::ObjectWordProblem(b.object.Noun, rules::NounType, index));
            RuleAt(b.adjectiveLine, where + " adjective",
                   rules::ObjectWordProblem(b.object.Adjective, rules::AdjectiveType, index));
        }
        CompileEntries(index);
    }

    void CompileEntries(const rules::GameIndex& index) {
        rules::EntryChecker checker(index);
        size_t missingCount = 0, firstMissing = 0;
        for (size_t t = 0; t < tables_.size(); ++t) {
            const PendingTable& pending = tables_[t];
            MGameTable& table = db_.Tables.TableAt(static_cast<uint16_t>(t));
            for (size_t e = 0; e < pending.entries.size(); ++e) {
                const PendingEntry& p = pending.entries[e];
                const std::string where =
                    "table " + std::to_string(pending.number) + ", entry " + std::to_string(e + 1);
                RuleAt(p.line, where + " verb",
                       rules::EntryKeyProblem(p.verb, rules::VerbType, index));
                RuleAt(p.line, where + " noun",
                       rules::EntryKeyProblem(p.noun, rules::NounType, index));
                MGameTableEntry entry;
                entry.Verb = p.verb;
                entry.Noun = p.noun;
                bool namesMissing = false;
                for (const EntryPiece& piece : p.pieces) {
                    std::string why;
                    const std::optional<MGameTableEntry> compiled =
                        checker.Compile(piece.text, p.verb, p.noun, why, namesMissing);
                    if (!compiled) {
                        ErrorAt(piece.line,
                                where + ": the compiler refuses the entry text: " + why);
                        continue;
                    }
                    for (const MGameCondAct& c : compiled->TableEntry) {
                        if (!ActionTableStore::AppendCondAct(entry, c)) {
                            ErrorAt(piece.line, where +
                                                    " holds more than the 65500 condacts an "
                                                    "entry can hold");
                            break;
                        }
                    }
                }
                if (namesMissing && missingCount++ == 0) firstMissing = p.line;
                ActionTableStore::AppendEntry(table, std::move(entry));
            }
        }
        if (missingCount > 0)
            result_.notes.push_back(
                std::to_string(missingCount) +
                (missingCount == 1 ? " entry names" : " entries name") +
                " a location, message, internal message, object or table that the game does not "
                "hold (the first at line " +
                std::to_string(firstMissing) +
                "), as entries do when an element is deleted after they were made; "
                "they are kept as they are");
    }

    std::string_view text_;
    GameDatabase& db_;
    ReadGameTextResult result_;
    size_t moreErrors_ = 0;
    size_t lineNumber_ = 0;
    bool formatSeen_ = false;
    bool stopped_ = false;

    // The block being read.
    Block block_ = Block::None;
    size_t blockLine_ = 0;
    std::string where_;
    uint16_t number_ = 0;
    std::string text_out_;  // its text, as the "|" lines so far give it
    bool textStarted_ = false;
    bool blankAfterText_ = false;
    std::array<size_t, 16> fieldLines_{};
    ExitArray exits_{};
    ObjectBlock object_;

    // What the blocks so far gave.
    size_t settingsLine_ = 0, wordsLine_ = 0, intMessagesLine_ = 0;
    std::vector<size_t> locationLines_, objectLines_, messageLines_, tableLines_, intMessageLines_;
    std::unordered_map<std::string, size_t> words_;
    std::vector<ExitRef> exitRefs_;
    std::vector<ObjectBlock> objects_;
    std::vector<IntMessage> intMessages_;
    std::vector<PendingTable> tables_;
};

}  // namespace

ReadGameTextResult ReadGameText(std::string_view text, GameDatabase& db) {
    return Reader(text, db).Run();
}

}  // namespace vm
