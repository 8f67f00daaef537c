// Reading the blocks of a game text into their stores, each block checked as it is read: the
// lines, the blocks, the settings, the words and the locations.
#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <iterator>
#include <optional>

#include "authoring/GameRules.h"
#include "authoring/GameText.h"
#include "authoring/GameTextBlocks.h"
#include "authoring/TextEscape.h"
#include "authoring/TextLines.h"

namespace vm::reading {

using namespace text;

namespace {

// From `pos`, the start of an indented line, the start of the next line that is not indented
// (or the end of the text), with the lines passed added to `lines`. Sixteen bytes are looked
// at a time where the processor has the instructions for it.
size_t PassIndentedLines(std::string_view text, size_t pos, size_t& lines) {
#if defined(__SSE2__)
    // `after` is the same text one byte further on, so bit i of `ends` says that byte i is a
    // newline and bit i of `indented` that the byte following it is a space or tab. The loop needs
    // 17 bytes for the second load to stay inside the text.
    const __m128i newline = _mm_set1_epi8('\n'), space = _mm_set1_epi8(' '),
                  tab = _mm_set1_epi8('\t');
    for (; pos + 17 <= text.size(); pos += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
        const __m128i after =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos + 1));
        const unsigned ends =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, newline)));
        const unsigned indented = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(after, space), _mm_cmpeq_epi8(after, tab))));
        // Newlines followed by something other than a space or tab. An empty line stops the pass
        // too; Run then takes it as an ordinary line and starts passing again.
        const unsigned stops = ends & ~indented;
        if (stops) {
            // The first stop ends the pass, and only newlines up to and including it are counted.
            // With newlines at 3 and 9 and a stop at 9, the mask is (2 << 9) - 1 = 1023, two lines
            // are added and the next line starts at pos + 10.
            const unsigned at = static_cast<unsigned>(__builtin_ctz(stops));
            lines += static_cast<size_t>(__builtin_popcount(ends & ((2u << at) - 1)));
            return pos + at + 1;
        }
        lines += static_cast<size_t>(__builtin_popcount(ends));
    }
#endif
    // Finishes what the loop above left, or does all the work without SSE2. It may begin in the
    // middle of a line; that line is counted here once, at its newline, since the blocks before
    // held only earlier newlines. A last line without a newline counts as well.
    while (pos < text.size()) {
        const size_t end = text.find('\n', pos);
        ++lines;
        if (end == std::string_view::npos) return text.size();
        pos = end + 1;
        if (pos < text.size() && !IsBlank(text[pos])) return pos;
    }
    return pos;
}

// Whether this reader takes such a block. The kinds are bits, and any common bit converts to true.
bool Owns(unsigned kinds, Block block) {
    switch (block) {
        case Block::Settings:
            return kinds & SettingsKind;
        case Block::Words:
            return kinds & WordsKind;
        case Block::Location:
            return kinds & LocationsKind;
        case Block::Object:
            return kinds & ObjectsKind;
        case Block::Message:
            return kinds & MessagesKind;
        case Block::IntMessages:
            return kinds & IntMessagesKind;
        case Block::Table:
            return kinds & TablesKind;
        default:
            return false;
    }
}

}  // namespace

// Cuts the text into lines and gives each to Line, which drives the blocks. After the last line
// come the steps that need all of this reader's blocks: the repeated words, then the stores filled
// in number order. What must be checked against the whole game goes back in the findings.
ReaderFindings Reader::Run() {
    size_t pos = 0;
    while (pos < text_.size() && !stopped_) {
        // The lines of a block that another reader takes are passed over as quickly as
        // they can be counted: up to the next line that is not indented.
        if (block_ == Block::Skip && pos < text_.size() && IsBlank(text_[pos]))
            pos = PassIndentedLines(text_, pos, lineNumber_);
        // The pass above can reach the end of the text, and then no line is left to count.
        if (pos >= text_.size()) break;
        size_t end = text_.find('\n', pos);
        if (end == std::string_view::npos) end = text_.size();
        std::string_view line = text_.substr(pos, end - pos);
        // Lines may end in CR LF; the CR is dropped here so that it does not become part of a "|"
        // text.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineNumber_;
        Line(line);
        // After a last line without a newline this is one past the size, which the loop's test
        // takes as the end.
        pos = end + 1;
    }
    if (!stopped_) {
        // Only blank lines and "#" lines were met. When several readers go through the same text,
        // the shared one alone reports this, so that it is listed once.
        if (!formatSeen_ && shared_)
            ErrorAt(1, "the text is empty: a game text begins with the line \"" +
                           std::string(GameTextFormatLine) + "\"");
        // No heading follows the last block to close it, so it is closed here, before the stores
        // are filled.
        FinishBlock();
        if (kinds_ & WordsKind) CheckRepeatedWords();
        FinishStores();
    }
    // Moving the deque of entry texts keeps its strings in place, so the views in the pending
    // tables stay valid in the findings.
    found_.exitRefs = std::move(exitRefs_);
    found_.objectRefs = std::move(objectRefs_);
    found_.tables = std::move(tables_);
    found_.entryTexts = std::move(owned_);
    return std::move(found_);
}

// Keeps the first MaxReadErrors errors of this reader and counts the rest: of 25 errors, 20 are
// kept and moreErrors becomes 5. The count lets a badly broken text be reported without storing a
// message for each line.
void Reader::ErrorAt(size_t line, std::string text) {
    if (found_.errors.size() < MaxReadErrors)
        found_.errors.emplace_back(line, std::move(text));
    else
        ++found_.moreErrors;
}

// An empty `why` means that the rule is kept, so callers can pass the answer of a check straight
// on.
void Reader::RuleAt(size_t line, const std::string& where, const std::string& why) {
    if (!why.empty()) ErrorAt(line, where + " " + why);
}

// Sorts a line by its indentation and first character. The order of the tests matters: blank lines
// and remarks may come before the format line, and nothing else is looked at until that line has
// been seen.
void Reader::Line(std::string_view line) {
    size_t indent = 0;
    while (indent < line.size() && IsBlank(line[indent])) ++indent;
    if (indent == line.size()) {
        // A blank line is allowed after a text, as between two blocks, and becomes an error only
        // if another "|" line follows. So it is just remembered here.
        blankAfterText_ = textStarted_;
        return;
    }
    // Only a "#" in the first column makes a remark; an indented one goes to the block as content.
    if (line[0] == '#') return;
    if (!formatSeen_) return FormatLine(Trim(line));
    if (indent == 0) {
        FinishBlock();
        return StartBlock(line);
    }
    // A text's line is taken as it stands, up to the end of the line.
    if (line[indent] == '|') return TextLine(line.substr(indent));
    const std::string_view content = Trim(line.substr(indent));
    if (textStarted_) {
        Error("a block's text comes last: this line follows the block's \"|\" lines");
        return;
    }
    // None occurs only before the first heading, because a heading that is refused leaves the
    // block at Skip and its lines pass without further errors.
    switch (block_) {
        case Block::None:
            if (shared_) Error("this line is indented, but no block begins before it");
            return;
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

void Reader::FormatLine(std::string_view line) {
    // Set whatever the line holds, so this method runs once for each reader.
    formatSeen_ = true;
    if (line == GameTextFormatLine) return;
    // Every reader stops here by itself, and Run then leaves out all the closing steps. Only the
    // shared reader goes on to say why.
    stopped_ = true;  // not a game text: its other lines mean nothing
    if (!shared_) return;
    // The format line without its version number. A text that begins with "vellumark game text 2"
    // is thus told that its version is not read, rather than that it is no game text.
    const std::string_view family = GameTextFormatLine.substr(0, GameTextFormatLine.rfind(' '));
    if (line.substr(0, family.size()) == family)
        Error("this text is of the format \"" + std::string(line) + "\"; this Vellumark reads \"" +
              std::string(GameTextFormatLine) + "\"");
    else
        Error("a game text begins with the line \"" + std::string(GameTextFormatLine) + "\"");
}

void Reader::TextLine(std::string_view content) {
    if (block_ == Block::Skip) return;
    if (block_ != Block::Location && block_ != Block::Object && block_ != Block::Message)
        return Error("only a location, an object and a message have a text of \"|\" lines");
    if (blankAfterText_) {
        // Cleared so that one gap gives one error, not one for each line after it.
        blankAfterText_ = false;
        return Error("an empty line inside a text is written as a lone \"|\"");
    }
    std::string_view rest = content.substr(1);
    if (!rest.empty()) {
        if (rest[0] != ' ') return Error("after \"|\" comes a space, then the text");
        rest.remove_prefix(1);
    }
    // The line break goes between lines, not after the last: "| a", "|", "| b" gives a, two
    // breaks, b. The flag is tested rather than the text being empty, because a lone "|" may come
    // first and its break must be kept.
    if (textStarted_) text_out_ += "\r\n";
    textStarted_ = true;
    std::string error;
    if (!text::Unescape(rest, text_out_, error)) Error(error);
}

// Opens the block a heading names and resets the state its lines will use. The heading is not
// blank and not indented, so it has a first field.
void Reader::StartBlock(std::string_view line) {
    const Fields f(line);
    const std::string_view kind = f[0];
    blockLine_ = lineNumber_;
    // The starting point for each early return below: the lines under a heading that is refused,
    // or that belongs to another reader, are passed over.
    block_ = Block::Skip;
    // For the blocks that have no number and may come once. `seen` holds the line of the first, 0
    // while there is none; a second block is reported and skipped.
    const auto single = [&](Block b, size_t& seen) {
        if (f.size() != 1) return Error(std::string(kind) + " stands alone on its line");
        if (seen != 0)
            return Error("a second " + std::string(kind) + " block (the first at line " +
                         std::to_string(seen) + ")");
        seen = lineNumber_;
        block_ = b;
    };
    fieldLines_ = {};
    const Block block = kind == "settings"            ? Block::Settings
                        : kind == "words"             ? Block::Words
                        : kind == "internal-messages" ? Block::IntMessages
                        : kind == "location"          ? Block::Location
                        : kind == "object"            ? Block::Object
                        : kind == "message"           ? Block::Message
                        : kind == "table"             ? Block::Table
                                                      : Block::None;
    // Another reader takes the blocks of other kinds; what belongs to no kind is the
    // shared reader's to report.
    if (block == Block::None ? !shared_ : !Owns(kinds_, block)) return;
    if (block == Block::Settings) return single(Block::Settings, settingsLine_);
    if (block == Block::Words) return single(Block::Words, wordsLine_);
    if (block == Block::IntMessages) return single(Block::IntMessages, intMessagesLine_);
    const Block numbered = block;
    if (numbered == Block::None)
        return Error("\"" + std::string(kind) +
                     "\" begins no block: the blocks are settings, words, location N, "
                     "object N, message N, internal-messages and table N");
    const std::optional<uint16_t> number = f.size() == 2 ? ParseNumber(f[1]) : std::nullopt;
    if (!number) return Error(std::string(kind) + " is followed by its number, and nothing else");
    where_ = std::string(kind) + " " + std::to_string(*number);
    number_ = *number;
    // A number outside the range is reported, but the block is still read, so that errors inside
    // it show up in the same run.
    Rule(where_, rules::NumberProblem(number_));
    std::vector<size_t>& first = numbered == Block::Location  ? locationLines_
                                 : numbered == Block::Object  ? objectLines_
                                 : numbered == Block::Message ? messageLines_
                                                              : tableLines_;
    // Indexed by the number itself, so it needs a slot for each of the 65536 values, including
    // those the rule refuses. It is made when the first block of the kind comes.
    if (first.empty()) first.assign(65536, 0);
    if (first[number_] != 0)
        Rule(where_,
             "comes a second time (the first at line " + std::to_string(first[number_]) + ")");
    else
        first[number_] = lineNumber_;
    // The block is accepted from here on, and what the previous block left behind must go before
    // its first line is read.
    block_ = numbered;
    text_out_.clear();
    textStarted_ = blankAfterText_ = false;
    fieldLines_ = {};
    exits_ = {};
    // The strings keep their room from one object to the next.
    GameObject& o = object_.object;
    std::string shortName = std::move(o.ShortName), present = std::move(o.PresentString);
    shortName.clear();
    present.clear();
    o = GameObject{};
    o.Number = number_;
    o.ShortName = std::move(shortName);
    o.PresentString = std::move(present);
    object_.startLine = object_.nounLine = object_.adjectiveLine = 0;
    // EntryLine adds to the last table of this list, so it has to be there before the block's
    // first line.
    if (numbered == Block::Table) tables_.push_back(PendingTable{number_, {}});
}

// Called at each new heading and at the end of the text. For None and Skip there is nothing to do.
// Words went to their store line by line, while internal messages and tables wait for
// FinishStores.
void Reader::FinishBlock() {
    switch (block_) {
        case Block::Settings:
            RequireFields(SettingNames, std::size(SettingNames), "the settings block");
            break;
        case Block::Location:
            RuleAt(blockLine_, where_,
                   rules::StoredTextProblem(text_out_, MaxLocationText, "text", "location"));
            // Stored even when a rule was broken, since any error makes the caller discard the
            // game. The position follows the text, not the number.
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

// Lines are counted from 1, so 0 means that the field has not come yet. A repeated field keeps the
// line of its first use.
bool Reader::NewField(size_t id, std::string_view name) {
    if (fieldLines_[id] != 0) {
        Error(std::string(name) + " comes a second time in this block (the first at line " +
              std::to_string(fieldLines_[id]) + ")");
        return false;
    }
    fieldLines_[id] = lineNumber_;
    return true;
}

// A missing field has no line of its own, so the error is placed at the block's heading. `names`
// must be in the order of the ids given to NewField.
void Reader::RequireFields(const std::string_view* names, size_t count, const std::string& who) {
    for (size_t id = 0; id < count; ++id)
        if (fieldLines_[id] == 0)
            ErrorAt(blockLine_, who + " lacks its " + std::string(names[id]) + " line");
}

std::optional<uint16_t> Reader::Number(std::string_view s, std::string_view what) {
    const std::optional<uint16_t> n = ParseNumber(s);
    if (!n)
        Error(std::string(what) + " \"" + std::string(s) + "\" is not a number from 0 to 65535");
    return n;
}

std::optional<uint16_t> Reader::NumberField(std::string_view content) {
    // The quick way for a well-formed line. What it turns down is split into fields below, which
    // finds out what to report.
    if (const auto value = LoneNumber(content.substr(FirstWord(content).size()))) return value;
    const Fields f(WithoutComment(content));
    if (f.size() != 2) {
        Error(std::string(f.empty() ? content : f[0]) + " is followed by one number");
        return std::nullopt;
    }
    return Number(f[1], f[0]);
}

void Reader::SettingsLine(std::string_view content) {
    const std::string_view name = FirstWord(content);
    const size_t id = FindName(SettingNames, name);
    if (id == std::size(SettingNames))
        return Error("\"" + std::string(name) +
                     "\" is no setting: they are start-location, max-objects and max-weight");
    if (!NewField(id, name)) return;
    const std::optional<uint16_t> value = NumberField(content);
    if (!value) return;
    // In the order of SettingNames, since the position found there is the index here.
    uint16_t* fields[] = {&db_.Settings.StartLocation, &db_.Settings.MaxObjects,
                          &db_.Settings.MaxWeight};
    *fields[id] = *value;
    if (id == 0) Rule("settings: start-location", rules::StartLocationProblem(*value));
}

void Reader::WordLine(std::string_view content) {
    // Split as it stands, without WithoutComment as in other blocks, so a semicolon in a word is
    // not taken for the start of a remark.
    const Fields f(content);
    if (f.size() != 3) return Error("a word is written as WORD VALUE TYPE");
    std::string word;
    std::string error;
    // Two quotes stand for the empty word, which could not be seen as a field otherwise. Here
    // `word` then stays empty and the rule for its text decides.
    if (f[0] != "\"\"" && !text::Unescape(f[0], word, error)) return Error(error);
    const std::optional<uint16_t> value = Number(f[1], "the value");
    if (!value) return;
    // The conversion gives 0 both for a name it does not know and for ERROR. The latter goes on to
    // the type rule below, which has its own reason for refusing it.
    const auto type = static_cast<uint8_t>(StringToWordType(f[2]));
    if (type == 0 && !IsErrorType(f[2]))
        return Error("word " + std::string(f[0]) + ": \"" + std::string(f[2]) +
                     "\" is not a word type (Verb, Noun, Adverb, Adjective, Preposition, "
                     "Conjunction, Other)");
    // All three rules are tried, so a word with a bad text and a bad value gets both errors.
    for (const std::string& why : {rules::WordTextProblem(word), rules::WordTypeProblem(type),
                                   rules::WordValueProblem(*value)})
        if (!why.empty()) Rule("word " + std::string(f[0]), why);
    if (db_.Vocabulary.WordCount() >= MaxListLength)
        return Error("a vocabulary holds at most 65535 words");
    db_.Vocabulary.AddWord(word, WTypeToString(static_cast<WordType>(type)),
                           std::to_string(*value));
    // Kept in step with the vocabulary: the word at position i was given by line wordLines_[i],
    // which CheckRepeatedWords relies on.
    wordLines_.push_back(lineNumber_);
}

void Reader::CheckRepeatedWords() {
    const VocabularyStore& words = db_.Vocabulary;
    std::vector<uint16_t> order(words.WordCount());
    for (uint16_t i = 0; i < words.WordCount(); ++i) order[i] = i;
    // Sorts positions, not words, so the vocabulary keeps its order. Being stable, it puts equal
    // texts in the order they were written, and the first of a run is the one to refer to. LAMP,
    // KEY, LAMP gives the order 1, 0, 2, and the word at position 2 is reported against the line
    // of position 0.
    std::stable_sort(order.begin(), order.end(), [&](uint16_t a, uint16_t b) {
        return words.WordAt(a).Word < words.WordAt(b).Word;
    });
    // Where the current run of equal texts begins in `order`. A third copy is thus compared with
    // the second but reported with the line of the first.
    size_t first = 0;
    for (size_t i = 1; i < order.size(); ++i) {
        if (words.WordAt(order[i]).Word != words.WordAt(order[i - 1]).Word) {
            first = i;
            continue;
        }
        std::string shown;
        text::AppendEscaped(shown, words.WordAt(order[i]).Word, text::Escaping::Token);
        RuleAt(wordLines_[order[i]], "word " + (shown.empty() ? "\"\"" : shown),
               "comes a second time (the first at line " +
                   std::to_string(wordLines_[order[first]]) + ")");
    }
}

bool Reader::IsErrorType(std::string_view name) {
    // The length is tested first because std::equal reads as many characters of "ERROR" as the
    // name has. Small letters are raised by 32 before comparing, so "Error" passes too.
    return name.size() == 5 && StringToWordType(name) == WordType::None &&
           std::equal(name.begin(), name.end(), "ERROR",
                      [](char a, char b) { return (a >= 'a' && a <= 'z' ? a - 32 : a) == b; });
}

void Reader::ExitLine(std::string_view content) {
    // "exit K DESTINATION ; word", as the writer writes it.
    if (FirstWord(content) == "exit") {
        std::string_view rest = Trim(content.substr(4));
        const std::string_view k = FirstWord(rest);
        const std::optional<uint16_t> exit = LoneNumber(k);
        const std::optional<uint16_t> to = LoneNumber(rest.substr(k.size()));
        // Whatever does not fit, a repeated exit included, falls through to the slower reading
        // below, which names the error. Nothing has been stored by then.
        if (exit && to && *exit >= 1 && *exit <= ExitCount) {
            if (fieldLines_[*exit - 1] == 0) {
                fieldLines_[*exit - 1] = lineNumber_;
                exits_[*exit - 1] = *to;
                // The destination may stand further down, so it is noted for the check against the
                // whole game. A destination of 0 is stored but needs no such check.
                if (*to != 0) exitRefs_.push_back(ExitRef{lineNumber_, number_, *exit, *to});
                return;
            }
        }
    }
    const Fields f(WithoutComment(content));
    if (f.empty() || f[0] != "exit") return Error("a location block holds exit lines and its text");
    if (f.size() != 3) return Error("an exit is written as: exit K DESTINATION");
    const std::optional<uint16_t> k = Number(f[1], "the exit");
    const std::optional<uint16_t> to = Number(f[2], "the destination");
    if (!k || !to) return;
    if (*k < 1 || *k > ExitCount) return Error("the exits are numbered 1 to 14");
    // Exits count from 1 and the arrays from 0: exit 3 uses slot 2 of both fieldLines_ and exits_.
    if (!NewField(*k - 1u, "exit " + std::to_string(*k))) return;
    exits_[*k - 1] = *to;
    if (*to != 0) exitRefs_.push_back(ExitRef{lineNumber_, number_, *k, *to});
}

// Several calls may run at once on one text and one game, as long as their kinds do not overlap,
// so that no two fill the same store, and one of them is the shared reader. The findings hold
// views into `text`, which must outlive them.
ReaderFindings ReadBlocks(std::string_view text, GameDatabase& db, unsigned kinds, bool shared) {
    return Reader(text, db, kinds, shared).Run();
}

}  // namespace vm::reading
