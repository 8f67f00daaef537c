// Writing a game as text. Each element is a block of its own, in store order, so that one
// change to the game is one small hunk in a diff; every problem is noted with its line.
#include <algorithm>
#include <unordered_map>

#include "authoring/GameRules.h"
#include "authoring/GameText.h"
#include "authoring/TextEscape.h"
#include "language/Catalogue.h"
#include "language/EntryCompiler.h"

namespace vm {

namespace {

using text::Escaping;

// Word texts are padded to this width in the words block, so that values line up.
constexpr size_t WordColumn = 10;

const char* SpecialLocationName(uint16_t value) {
    switch (value) {
        case LocNowhere:
            return "nowhere";
        case LocWorn:
            return "worn";
        case LocCarried:
            return "carried";
        case LocNotCreated:
            return "not created";
        default:
            return nullptr;
    }
}

class Writer {
  public:
    Writer(const GameDatabase& db, bool withWords, bool check)
        : db_(db), withWords_(withWords), check_(check), index_(db), checker_(index_) {}

    void FormatLine() {
        out_ += GameTextFormatLine;
        End();
        out_ +=
            "# A Vellumark game as text, written by vellumark-cli export; vellumark-cli import\n"
            "# makes the seven project files of the game from it. Words after \";\" are shown\n"
            "# for the reader; import goes by the numbers. See docs/TEXT-FORMAT.md.";
        line_ += 2;
        End();
    }

    void Section(GameSection section) {
        switch (section) {
            case GameSection::Settings:
                return Settings();
            case GameSection::Vocabulary:
                return Words();
            case GameSection::Locations:
                return Locations();
            case GameSection::Objects:
                return Objects();
            case GameSection::Messages:
                return Messages();
            case GameSection::IntMessages:
                return IntMessages();
            case GameSection::Tables:
                return Tables();
        }
    }

    WrittenGameText Take() { return {std::move(out_), std::move(problems_)}; }

  private:
    void End() {
        out_ += '\n';
        ++line_;
    }
    // The line now being written, counted from 1.
    size_t Here() const { return line_ + 1; }
    void Blank() {
        if (!out_.empty()) End();
    }

    void Check(const std::string& where, const std::string& why, size_t line) {
        if (check_ && !why.empty())
            problems_.push_back("line " + std::to_string(line) + ": " + where + " " + why);
    }
    void Check(const std::string& where, const std::string& why) { Check(where, why, Here()); }

    void Field(const char* name, uint32_t value) {
        out_ += "  ";
        out_ += name;
        out_ += ' ';
        out_ += std::to_string(value);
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
    // The first line of each number, to name it when the number comes again.
    std::string Duplicate(std::vector<size_t>& firstLine, uint16_t number) {
        if (firstLine.empty()) firstLine.assign(65536, 0);
        if (firstLine[number] == 0) {
            firstLine[number] = Here();
            return {};
        }
        return "comes a second time (the first at line " + std::to_string(firstLine[number]) + ")";
    }

    void Settings() {
        Blank();
        out_ += "settings";
        End();
        Check("settings: start-location", rules::StartLocationProblem(db_.Settings.StartLocation));
        Field("start-location", db_.Settings.StartLocation);
        End();
        Field("max-objects", db_.Settings.MaxObjects);
        End();
        Field("max-weight", db_.Settings.MaxWeight);
        End();
    }

    void Words() {
        Blank();
        out_ += "words";
        End();
        std::unordered_map<std::string, size_t> seen;
        for (uint16_t i = 0; i < db_.Vocabulary.WordCount(); ++i) {
            const MGameVocab& w = db_.Vocabulary.WordAt(i);
            const size_t start = out_.size();
            out_ += "  ";
            if (w.Word.empty()) out_ += "\"\"";
            text::AppendEscaped(out_, w.Word, Escaping::Token);
            const std::string shown = out_.substr(start + 2);
            // Padded by characters, not by the bytes of their UTF-8 forms.
            const auto width = static_cast<size_t>(std::count_if(
                shown.begin(), shown.end(), [](char ch) { return (ch & 0xC0) != 0x80; }));
            if (width < WordColumn) out_.append(WordColumn - width, ' ');
            out_ += ' ';
            out_ += std::to_string(w.Value);
            out_ += ' ';
            out_ += WTypeToString(w.WType);
            if (check_) {
                const std::string where = "word " + shown;
                Check(where, rules::WordTextProblem(w.Word));
                Check(where, rules::WordTypeProblem(w.WType));
                Check(where, rules::WordValueProblem(w.Value));
                const auto [it, first] = seen.emplace(w.Word, Here());
                if (!first)
                    Check(where, "comes a second time (the first at line " +
                                     std::to_string(it->second) + ")");
            }
            End();
        }
    }

    void Locations() {
        std::vector<size_t> firstLine;
        for (uint16_t i = 0; i < db_.Locations.LocationCount(); ++i) {
            const GameLocation& loc = db_.Locations.LocationAt(i);
            const std::string where = "location " + std::to_string(loc.Number);
            Blank();
            if (check_) {
                Check(where, rules::NumberProblem(loc.Number));
                Check(where, Duplicate(firstLine, loc.Number));
                Check(where,
                      rules::StoredTextProblem(loc.Text, MaxLocationText, "text", "location"));
            }
            out_ += where;
            End();
            for (int k = 0; k < ExitCount; ++k) {
                const uint16_t to = loc.Exits[k];
                if (to == 0) continue;
                if (check_)
                    Check(where + " exit " + std::to_string(k + 1), rules::ExitProblem(to, index_));
                out_ += "  exit ";
                out_ += std::to_string(k + 1);
                out_ += ' ';
                out_ += std::to_string(to);
                Comment(WordText(static_cast<uint16_t>(k + 1), rules::NounType));
                End();
            }
            TextLines(loc.Text);
        }
    }

    void Objects() {
        std::vector<size_t> firstLine;
        for (uint16_t i = 0; i < db_.Objects.Count(); ++i) {
            const GameObject& o = *db_.Objects.ObjectAt(i);
            const std::string where = "object " + std::to_string(o.Number);
            Blank();
            if (check_) {
                Check(where, rules::NumberProblem(o.Number));
                Check(where, Duplicate(firstLine, o.Number));
                Check(where, rules::StoredTextProblem(o.Description, MaxDescription, "description",
                                                      "object"));
            }
            out_ += where;
            End();
            if (check_)
                Check(where,
                      rules::StoredTextProblem(o.ShortName, MaxShortName, "short name", "object"));
            out_ += "  short-name ";
            Quoted(o.ShortName);
            End();
            if (check_)
                Check(where, rules::StoredTextProblem(o.PresentString, MaxPresentString,
                                                      "present string", "object"));
            out_ += "  present-string ";
            Quoted(o.PresentString);
            End();
            if (check_) Check(where, rules::ObjectStartProblem(o.StartLocation, index_));
            Field("start-location", o.StartLocation);
            if (const char* name = SpecialLocationName(o.StartLocation)) Comment(name);
            End();
            if (check_)
                Check(where + " noun", rules::ObjectWordProblem(o.Noun, rules::NounType, index_));
            Field("noun", o.Noun);
            Comment(WordText(o.Noun, rules::NounType));
            End();
            if (check_)
                Check(where + " adjective",
                      rules::ObjectWordProblem(o.Adjective, rules::AdjectiveType, index_));
            Field("adjective", o.Adjective);
            Comment(WordText(o.Adjective, rules::AdjectiveType));
            End();
            if (check_) Check(where + " weight", rules::AmountProblem(o.Weight));
            Field("weight", o.Weight);
            End();
            if (check_) Check(where + " value", rules::AmountProblem(o.Value));
            Field("value", o.Value);
            End();
            for (const auto& [name, on] :
                 {std::pair{"container", o.Container}, std::pair{"wearable", o.Wearable},
                  std::pair{"invisible", o.Invisible}}) {
                out_ += "  ";
                out_ += name;
                out_ += on ? " yes" : " no";
                End();
            }
            TextLines(o.Description);
        }
    }

    void Messages() {
        std::vector<size_t> firstLine;
        for (const GameMessage& m : db_.Messages.MessageList) {
            const std::string where = "message " + std::to_string(m.Number);
            Blank();
            if (check_) {
                Check(where, rules::NumberProblem(m.Number));
                Check(where, Duplicate(firstLine, m.Number));
                Check(where, rules::StoredTextProblem(m.Text, MaxMessageText, "text", "message"));
            }
            out_ += where;
            End();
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
                const std::string where = "internal message " + std::to_string(m.Number);
                Check(where, rules::NumberProblem(m.Number));
                Check(where, rules::IntMessageTextProblem(m.Text));
            }
            out_ += "  ";
            out_ += std::to_string(m.Number);
            out_ += ' ';
            Quoted(m.Text);
            End();
        }
    }

    void Tables() {
        std::vector<size_t> firstLine;
        for (const MGameTable& t : db_.Tables.ActionTables) {
            const std::string where = "table " + std::to_string(t.Number);
            Blank();
            if (check_) {
                Check(where, rules::NumberProblem(t.Number));
                Check(where, Duplicate(firstLine, t.Number));
            }
            out_ += where;
            End();
            for (size_t e = 0; e < t.Table.size(); ++e)
                Entry(t.Table[e], where + ", entry " + std::to_string(e + 1));
        }
    }

    static std::string Key(uint16_t key) {
        if (key == AnyWordStar) return "*";
        if (key == AnyWordHash) return "#";
        return std::to_string(key);
    }

    // "entry 20 17: PRESENT 3 GET 3 DONE  ; GET LAMP", with "and:" lines after it when the
    // condacts do not fit the 255 characters of one entry text.
    void Entry(const MGameTableEntry& entry, const std::string& where) {
        if (check_) {
            Check(where + " verb", rules::EntryKeyProblem(entry.Verb, rules::VerbType, index_));
            Check(where + " noun", rules::EntryKeyProblem(entry.Noun, rules::NounType, index_));
            if (entry.TableEntry.empty())
                Check(where, "holds no condact; the compiler makes no entry without one");
        }
        out_ += "  entry ";
        out_ += Key(entry.Verb);
        out_ += ' ';
        out_ += Key(entry.Noun);
        out_ += ':';
        size_t pieceLength = 0;
        bool first = true;
        for (size_t c = 0; c < entry.TableEntry.size(); ++c) {
            const MGameCondAct& ca = entry.TableEntry[c];
            const std::string condact = CondActText(ca);
            if (pieceLength > 0 && pieceLength + 1 + condact.size() > MaxEntryTextLength) {
                if (first) EntryWords(entry);
                first = false;
                End();
                out_ += "  and:";
                pieceLength = 0;
            }
            if (check_)
                Check(where + " condact " + std::to_string(c + 1), checker_.CondActProblem(ca));
            out_ += ' ';
            out_ += condact;
            pieceLength += (pieceLength > 0 ? 1 : 0) + condact.size();
        }
        if (first) EntryWords(entry);
        End();
    }
    void EntryWords(const MGameTableEntry& entry) {
        if (!withWords_ || (IsAnyWord(entry.Verb) && IsAnyWord(entry.Noun))) return;
        const auto word = [&](uint16_t key, uint8_t type) -> std::string {
            if (IsAnyWord(key)) return Key(key);
            const std::string_view w = WordText(key, type);
            return w.empty() ? "?" : std::string(w);
        };
        Comment(word(entry.Verb, rules::VerbType) + " " + word(entry.Noun, rules::NounType));
    }
    static bool IsAnyWord(uint16_t key) { return key == AnyWordStar || key == AnyWordHash; }

    // The condact as entry text: its keyword and the data items it takes. Data it holds beyond
    // those, and an opcode that is no keyword, are written too, as tokens the compiler refuses,
    // so that reading the text stops there instead of dropping them.
    static std::string CondActText(const MGameCondAct& c) {
        std::string s;
        int count = 2;
        if (IsKnownOpcode(c.Opcode)) {
            s = KeywordOf(c.Opcode);
            count = DataItemCount(OperandCodeOf(c.Opcode));
        } else {
            s = "?" + std::to_string(c.Opcode);
        }
        int items = count;
        if (c.Data2 != 0) items = 2;
        if (c.Data1 != 0 && items < 1) items = 1;
        if (items >= 1) s += " " + std::to_string(c.Data1);
        if (items >= 2) s += " " + std::to_string(c.Data2);
        return s;
    }

    const GameDatabase& db_;
    bool withWords_;
    bool check_;
    rules::GameIndex index_;
    rules::EntryChecker checker_;
    std::string out_;
    size_t line_ = 0;
    std::vector<std::string> problems_;
};

}  // namespace

WrittenGameText WriteGameText(const GameDatabase& db) {
    Writer writer(db, true, true);
    writer.FormatLine();
    for (const GameSection section :
         {GameSection::Settings, GameSection::Vocabulary, GameSection::Locations,
          GameSection::Objects, GameSection::Messages, GameSection::IntMessages,
          GameSection::Tables})
        writer.Section(section);
    return writer.Take();
}

std::string WriteSectionText(const GameDatabase& db, GameSection section) {
    Writer writer(db, false, false);
    writer.Section(section);
    return writer.Take().text;
}

}  // namespace vm
