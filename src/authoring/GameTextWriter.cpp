// Writing a game as text. Each element is a block of its own, in store order, so that one
// change to the game is one small hunk in a diff; every problem is noted with its line.
//
// A maximal game makes a text of some 70 MB, so the writer appends to one buffer sized in
// advance, and names an element only when it has a problem to report.
#include <algorithm>
#include <charconv>
#include <memory>
#include <thread>

#include "authoring/GameRules.h"
#include "authoring/GameText.h"
#include "authoring/TextEscape.h"
#include "database/Types.h"
#include "language/Catalogue.h"
#include "language/EntryCompiler.h"

namespace vm {

namespace {

using text::Escaping;

// Word texts are padded to this width in the words block, so that values line up.
constexpr size_t WordColumn = 10;
// A text this long is written by a few writers at once, a section or two each.
constexpr size_t ParallelWritingFrom = 4u << 20;

// About the size of a section's text: the texts themselves and what each element adds
// around them.
size_t EstimatedSize(const GameDatabase& db, GameSection section, uint16_t from = 0,
                     uint16_t to = NoneIndex) {
    size_t size = 256;
    switch (section) {
        case GameSection::Settings:
            break;
        case GameSection::Vocabulary:
            size += 40 * size_t{db.Vocabulary.WordCount()};
            break;
        case GameSection::Locations:
            for (uint16_t i = 0; i < db.Locations.LocationCount(); ++i)
                size += 120 + db.Locations.LocationAt(i).Text.size() * 9 / 8;
            break;
        case GameSection::Objects:
            for (uint16_t i = from; i < std::min(to, db.Objects.Count()); ++i) {
                const GameObject& o = *db.Objects.ObjectAt(i);
                size += 260 + o.ShortName.size() + o.PresentString.size() +
                        o.Description.size() * 9 / 8;
            }
            break;
        case GameSection::Messages:
            for (const GameMessage& m : db.Messages.MessageList) size += 20 + m.Text.size() * 9 / 8;
            break;
        case GameSection::IntMessages:
            for (uint16_t i = 0; i < db.IntMessages.Count(); ++i)
                size += 40 + db.IntMessages.MessageAt(i)->Text.size();
            break;
        case GameSection::Tables:
            for (const MGameTable& t : db.Tables.ActionTables)
                for (const MGameTableEntry& e : t.Table) size += 60 + 14 * e.TableEntry.size();
            break;
    }
    return size;
}

class Writer {
  public:
    // `afterText`: the section follows others, so that its first block too has a blank
    // line before it.
    Writer(const GameDatabase& db, const rules::GameIndex& index, bool withWords, bool check,
           bool afterText)
        : db_(db),
          withWords_(withWords),
          check_(check),
          afterText_(afterText),
          index_(index),
          checker_(index_) {}

    // The section, or for the objects those at positions from `from` up to `to`.
    void Section(GameSection section, uint16_t from = 0, uint16_t to = NoneIndex) {
        switch (section) {
            case GameSection::Settings:
                return Settings();
            case GameSection::Vocabulary:
                return Words();
            case GameSection::Locations:
                return Locations();
            case GameSection::Objects:
                return Objects(from, std::min(to, db_.Objects.Count()));
            case GameSection::Messages:
                return Messages();
            case GameSection::IntMessages:
                return IntMessages();
            case GameSection::Tables:
                return Tables();
        }
    }

    void Reserve(GameSection section, uint16_t from = 0, uint16_t to = NoneIndex) {
        out_.reserve(out_.size() + EstimatedSize(db_, section, from, to));
    }

    std::string& Text() { return out_; }
    size_t Lines() const { return line_; }
    // Each problem: its line, counted from the section's start, its text, and the line of
    // the element it repeats (0 when it repeats none).
    struct Problem {
        size_t line;
        std::string text;
        size_t firstLine;
    };
    std::vector<Problem>& Problems() { return problems_; }

  private:
    void End() {
        out_ += '\n';
        ++line_;
    }
    // The line now being written, counted from 1.
    size_t Here() const { return line_ + 1; }
    void Blank() {
        if (!out_.empty() || afterText_) End();
    }

    // Notes `why` (a rule's answer), when there is one, as a problem of the element that
    // `where` names (asked only then), at `line` (default: the line being written).
    template <class Where>
    void Check(const std::string& why, Where&& where, size_t line = 0) {
        if (why.empty()) return;
        problems_.push_back({line ? line : Here(), where() + " " + why, 0});
    }
    // An element that an earlier one at `firstLine` already is; the line is the section's
    // until the sections are joined.
    template <class Where>
    void Repeated(Where&& where, size_t firstLine) {
        problems_.push_back({Here(), where() + " comes a second time", firstLine});
    }

    void Num(uint32_t value) {
        char digits[12];
        out_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }
    void Field(const char* name, uint32_t value) {
        out_ += "  ";
        out_ += name;
        out_ += ' ';
        Num(value);
    }
    void Comment(std::string_view words) {
        if (words.empty()) return;
        out_ += "  ; ";
        text::AppendEscaped(out_, words, Escaping::Line);
    }
    std::string_view WordText(uint16_t value, uint8_t type) const {
        if (!withWords_) return {};
        const MGameVocab* w = index_.WordOf(value, type);
        return w ? std::string_view(w->Word) : std::string_view();
    }
    // A text as "| " lines, one per line of the text (the text's CR LF breaks); none for an
    // empty text.
    void TextLines(std::string_view text) {
        if (text.empty()) return;
        size_t start = 0;
        while (true) {
            const size_t end = text.find("\r\n", start);
            const std::string_view piece = end == std::string_view::npos
                                               ? text.substr(start)
                                               : text.substr(start, end - start);
            out_ += "  |";
            if (!piece.empty()) {
                out_ += ' ';
                text::AppendEscaped(out_, piece, Escaping::Line);
            }
            End();
            if (end == std::string_view::npos) break;
            start = end + 2;
        }
    }
    void Quoted(std::string_view text) {
        out_ += '"';
        text::AppendEscaped(out_, text, Escaping::Quoted);
        out_ += '"';
    }
    // The header line of a numbered block, and the checks of its number: in range, and not
    // already used by a block of the same kind (`firstLine` remembers where each one stood).
    void Header(const char* kind, uint16_t number, std::vector<size_t>& firstLine) {
        Blank();
        if (check_) {
            const auto where = [&] { return std::string(kind) + " " + std::to_string(number); };
            Check(rules::NumberProblem(number), where);
            if (firstLine.empty()) firstLine.assign(65536, 0);
            if (firstLine[number] != 0)
                Repeated(where, firstLine[number]);
            else
                firstLine[number] = Here();
        }
        out_ += kind;
        out_ += ' ';
        Num(number);
        End();
    }

    void Settings() {
        Blank();
        out_ += "settings";
        End();
        if (check_)
            Check(rules::StartLocationProblem(db_.Settings.StartLocation),
                  [] { return std::string("settings: start-location"); });
        Field("start-location", db_.Settings.StartLocation);
        End();
        Field("max-objects", db_.Settings.MaxObjects);
        End();
        Field("max-weight", db_.Settings.MaxWeight);
        End();
    }

    // For each word whose text an earlier word has, the position of the first.
    std::vector<int32_t> FirstOfEachText() const {
        const VocabularyStore& words = db_.Vocabulary;
        std::vector<int32_t> first(words.WordCount(), -1);
        std::vector<uint16_t> order(words.WordCount());
        for (uint16_t i = 0; i < words.WordCount(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](uint16_t a, uint16_t b) {
            return words.WordAt(a).Word < words.WordAt(b).Word;
        });
        for (size_t i = 1; i < order.size(); ++i) {
            const uint16_t before = order[i - 1];
            if (words.WordAt(order[i]).Word == words.WordAt(before).Word)
                first[order[i]] = first[before] >= 0 ? first[before] : before;
        }
        return first;
    }

    void Words() {
        Blank();
        out_ += "words";
        End();
        const size_t firstWordLine = Here();
        const std::vector<int32_t> first = check_ ? FirstOfEachText() : std::vector<int32_t>();
        for (uint16_t i = 0; i < db_.Vocabulary.WordCount(); ++i) {
            const MGameVocab& w = db_.Vocabulary.WordAt(i);
            out_ += "  ";
            const size_t start = out_.size();
            if (w.Word.empty()) out_ += "\"\"";
            text::AppendEscaped(out_, w.Word, Escaping::Token);
            const size_t end = out_.size();
            // Padded by characters, not by the bytes of their UTF-8 forms.
            const auto width = static_cast<size_t>(
                std::count_if(out_.begin() + static_cast<ptrdiff_t>(start), out_.end(),
                              [](char ch) { return (ch & 0xC0) != 0x80; }));
            if (width < WordColumn) out_.append(WordColumn - width, ' ');
            out_ += ' ';
            Num(w.Value);
            out_ += ' ';
            out_ += WTypeToString(w.WType);
            if (check_) {
                const std::string shown = out_.substr(start, end - start);
                const auto where = [&] { return "word " + shown; };
                Check(rules::WordTextProblem(w.Word), where);
                Check(rules::WordTypeProblem(static_cast<uint8_t>(w.WType)), where);
                Check(rules::WordValueProblem(w.Value), where);
                if (first[i] >= 0) Repeated(where, firstWordLine + static_cast<size_t>(first[i]));
            }
            End();
        }
    }

    void Locations() {
        std::vector<size_t> firstLine;
        for (uint16_t i = 0; i < db_.Locations.LocationCount(); ++i) {
            const GameLocation& loc = db_.Locations.LocationAt(i);
            const auto where = [&] { return "location " + std::to_string(loc.Number); };
            Header("location", loc.Number, firstLine);
            if (check_)
                Check(rules::StoredTextProblem(loc.Text, MaxLocationText, "text", "location"),
                      where, line_);
            for (int k = 0; k < ExitCount; ++k) {
                const uint16_t to = loc.Exits[k];
                if (to == 0) continue;
                if (check_)
                    Check(rules::ExitProblem(to, index_),
                          [&] { return where() + " exit " + std::to_string(k + 1); });
                out_ += "  exit ";
                Num(static_cast<uint32_t>(k + 1));
                out_ += ' ';
                Num(to);
                Comment(WordText(static_cast<uint16_t>(k + 1), rules::NounType));
                End();
            }
            TextLines(loc.Text);
        }
    }

    void Objects(uint16_t from, uint16_t to) {
        std::vector<size_t> firstLine;
        for (uint16_t i = from; i < to; ++i) {
            const GameObject& o = *db_.Objects.ObjectAt(i);
            const auto where = [&] { return "object " + std::to_string(o.Number); };
            const auto field = [&](const char* name) {
                return [&, name] { return where() + " " + name; };
            };
            Header("object", o.Number, firstLine);
            if (check_)
                Check(rules::StoredTextProblem(o.Description, MaxDescription, "description",
                                               "object"),
                      where, line_);
            if (check_)
                Check(rules::StoredTextProblem(o.ShortName, MaxShortName, "short name", "object"),
                      where);
            out_ += "  short-name ";
            Quoted(o.ShortName);
            End();
            if (check_)
                Check(rules::StoredTextProblem(o.PresentString, MaxPresentString, "present string",
                                               "object"),
                      where);
            out_ += "  present-string ";
            Quoted(o.PresentString);
            End();
            if (check_) Check(rules::ObjectStartProblem(o.StartLocation, index_), where);
            Field("start-location", o.StartLocation);
            if (const char* name = SpecialLocationName(o.StartLocation)) Comment(name);
            End();
            if (check_)
                Check(rules::ObjectWordProblem(o.Noun, rules::NounType, index_), field("noun"));
            Field("noun", o.Noun);
            Comment(WordText(o.Noun, rules::NounType));
            End();
            if (check_)
                Check(rules::ObjectWordProblem(o.Adjective, rules::AdjectiveType, index_),
                      field("adjective"));
            Field("adjective", o.Adjective);
            Comment(WordText(o.Adjective, rules::AdjectiveType));
            End();
            if (check_) Check(rules::AmountProblem(o.Weight), field("weight"));
            Field("weight", o.Weight);
            End();
            if (check_) Check(rules::AmountProblem(o.Value), field("value"));
            Field("value", o.Value);
            End();
            out_ += o.Container ? "  container yes" : "  container no";
            End();
            out_ += o.Wearable ? "  wearable yes" : "  wearable no";
            End();
            out_ += o.Invisible ? "  invisible yes" : "  invisible no";
            End();
            TextLines(o.Description);
        }
    }

    void Messages() {
        std::vector<size_t> firstLine;
        for (const GameMessage& m : db_.Messages.MessageList) {
            Header("message", m.Number, firstLine);
            if (check_)
                Check(
                    rules::StoredTextProblem(m.Text, MaxMessageText, "text", "message"),
                    [&] { return "message " + std::to_string(m.Number); }, line_);
            TextLines(m.Text);
        }
    }

    void IntMessages() {
        Blank();
        out_ += "internal-messages";
        End();
        for (uint16_t i = 0; i < db_.IntMessages.Count(); ++i) {
            const IntMessage& m = *db_.IntMessages.MessageAt(i);
            if (check_) {
                const auto where = [&] { return "internal message " + std::to_string(m.Number); };
                Check(rules::NumberProblem(m.Number), where);
                Check(rules::IntMessageTextProblem(m.Text), where);
            }
            out_ += "  ";
            Num(m.Number);
            out_ += ' ';
            Quoted(m.Text);
            End();
        }
    }

    void Tables() {
        std::vector<size_t> firstLine;
        for (const MGameTable& t : db_.Tables.ActionTables) {
            Header("table", t.Number, firstLine);
            for (size_t e = 0; e < t.Table.size(); ++e) Entry(t.Table[e], t.Number, e + 1);
        }
    }

    void Key(uint16_t key) {
        if (key == AnyWordStar)
            out_ += '*';
        else if (key == AnyWordHash)
            out_ += '#';
        else
            Num(key);
    }

    // "entry 20 17: PRESENT 3 GET 3 DONE  ; GET LAMP", with "and:" lines after it when the
    // condacts do not fit the 255 characters of one entry text.
    void Entry(const MGameTableEntry& entry, uint16_t table, size_t position) {
        const auto where = [&] {
            return "table " + std::to_string(table) + ", entry " + std::to_string(position);
        };
        if (check_) {
            Check(rules::EntryKeyProblem(entry.Verb, rules::VerbType, index_),
                  [&] { return where() + " verb"; });
            Check(rules::EntryKeyProblem(entry.Noun, rules::NounType, index_),
                  [&] { return where() + " noun"; });
            if (entry.TableEntry.empty())
                Check("holds no condact; the compiler makes no entry without one", where);
        }
        out_ += "  entry ";
        Key(entry.Verb);
        out_ += ' ';
        Key(entry.Noun);
        out_ += ':';
        size_t pieceLength = 0;
        bool firstLine = true;
        for (size_t c = 0; c < entry.TableEntry.size(); ++c) {
            const MGameCondAct& ca = entry.TableEntry[c];
            char text[48];
            const size_t length = CondActText(ca, text);
            if (pieceLength > 0 && pieceLength + 1 + length > MaxEntryTextLength) {
                if (firstLine) EntryWords(entry);
                firstLine = false;
                End();
                out_ += "  and:";
                pieceLength = 0;
            }
            if (check_)
                Check(checker_.CondActProblem(ca),
                      [&] { return where() + " condact " + std::to_string(c + 1); });
            out_ += ' ';
            out_.append(text, length);
            pieceLength += (pieceLength > 0 ? 1 : 0) + length;
        }
        if (firstLine) EntryWords(entry);
        End();
    }
    void EntryWords(const MGameTableEntry& entry) {
        if (!withWords_ || (IsAnyWordKey(entry.Verb) && IsAnyWordKey(entry.Noun))) return;
        out_ += "  ;";
        for (const auto& [key, type] :
             {std::pair{entry.Verb, rules::VerbType}, std::pair{entry.Noun, rules::NounType}}) {
            out_ += ' ';
            if (IsAnyWordKey(key)) {
                Key(key);
                continue;
            }
            const std::string_view w = WordText(key, type);
            if (w.empty())
                out_ += '?';
            else
                text::AppendEscaped(out_, w, Escaping::Line);
        }
    }

    // The condact as entry text, into `out` (48 characters are plenty): its keyword and the
    // data items it takes. Data it holds beyond those, and an opcode that is no keyword, are
    // written too, as tokens the compiler refuses, so that reading the text stops there
    // instead of dropping them.
    static size_t CondActText(const MGameCondAct& c, char* out) {
        char* p = out;
        int count = 2;
        if (IsKnownOpcode(c.Opcode)) {
            const std::string_view keyword = KeywordOf(c.Opcode);
            p = std::copy(keyword.begin(), keyword.end(), p);
            count = DataItemCount(OperandCodeOf(c.Opcode));
        } else {
            *p++ = '?';
            p = std::to_chars(p, out + 16, c.Opcode).ptr;
        }
        int items = count;
        if (c.Data2 != 0) items = 2;
        if (c.Data1 != 0 && items < 1) items = 1;
        for (int k = 0; k < items; ++k) {
            *p++ = ' ';
            p = std::to_chars(p, out + 48, k == 0 ? c.Data1 : c.Data2).ptr;
        }
        return static_cast<size_t>(p - out);
    }

    const GameDatabase& db_;
    bool withWords_;
    bool check_;
    bool afterText_;
    const rules::GameIndex& index_;
    rules::EntryChecker checker_;
    std::string out_;
    size_t line_ = 0;
    std::vector<Problem> problems_;
};

}  // namespace

WrittenGameText WriteGameText(const GameDatabase& db) {
    const rules::GameIndex index(db);
    // The sections are written apart, a large game's at once by a few writers, and joined.
    // The objects, the most text, are shared among three of them (their numbers are unique, so
    // no writer needs to know another's).
    using S = GameSection;
    struct Part {
        S section;
        uint16_t from = 0, to = NoneIndex;
    };
    const uint16_t objects = db.Objects.Count();
    const std::vector<std::vector<Part>> groups = {
        {{S::Settings}, {S::Vocabulary}},
        {{S::Locations}},
        {{S::Objects, 0, static_cast<uint16_t>(objects / 3)}},
        {{S::Objects, static_cast<uint16_t>(objects / 3), static_cast<uint16_t>(objects * 2 / 3)}},
        {{S::Objects, static_cast<uint16_t>(objects * 2 / 3)}},
        {{S::Messages}},
        {{S::IntMessages}, {S::Tables}}};
    std::vector<std::unique_ptr<Writer>> writers;
    size_t size = 0;
    for (size_t i = 0; i < groups.size(); ++i)
        writers.push_back(std::make_unique<Writer>(db, index, true, true, true));
    for (const S section : {S::Settings, S::Vocabulary, S::Locations, S::Objects, S::Messages,
                            S::IntMessages, S::Tables})
        size += EstimatedSize(db, section);
    const auto write = [&](size_t i) {
        for (const Part& part : groups[i]) {
            writers[i]->Reserve(part.section, part.from, part.to);
            writers[i]->Section(part.section, part.from, part.to);
        }
    };
    if (size < ParallelWritingFrom) {
        for (size_t i = 0; i < groups.size(); ++i) write(i);
    } else {
        std::vector<std::thread> helpers;
        for (size_t i = 1; i < groups.size(); ++i) helpers.emplace_back(write, i);
        write(0);
        for (std::thread& h : helpers) h.join();
    }

    WrittenGameText written;
    std::string& text = written.text;
    text.reserve(size + 512);
    text += GameTextFormatLine;
    text +=
        "\n"
        "# A Vellumark game as text, written by vellumark-cli export; vellumark-cli import\n"
        "# makes the seven project files of the game from it. Words after \";\" are shown\n"
        "# for the reader; import goes by the numbers. See docs/TEXT-FORMAT.md.\n";
    size_t lines = 4;
    for (const auto& w : writers) {
        for (const Writer::Problem& p : w->Problems()) {
            std::string problem = "line " + std::to_string(lines + p.line) + ": " + p.text;
            if (p.firstLine)
                problem += " (the first at line " + std::to_string(lines + p.firstLine) + ")";
            written.problems.push_back(std::move(problem));
        }
        text += w->Text();
        lines += w->Lines();
    }
    return written;
}

std::string WriteSectionText(const GameDatabase& db, GameSection section) {
    const rules::GameIndex index(db);
    Writer writer(db, index, false, false, false);
    writer.Section(section);
    return std::move(writer.Text());
}

}  // namespace vm
