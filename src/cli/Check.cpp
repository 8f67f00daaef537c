// vellumark-cli check [DIR] [--format text|json|gcc] [--error=NAME] [--ignore=NAME]
// [--spelling [--language LANG]]: the game
// checker's report on standard output, written as each check ends rather than held whole (a
// large game has hundreds of thousands of findings). A file that could not be read completely
// is reported first, as an error of the file; the game is then checked for what was read.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <set>
#include <unordered_map>

#include "app/ProjectSession.h"
#include "authoring/Checker.h"
#include "authoring/GameText.h"
#include "authoring/Spelling.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/ReadOnlyDir.h"
#include "cli/Terminal.h"
#include "platform/MessageBox.h"
#include "platform/ProjectDir.h"

namespace vm::cli {

namespace {

namespace fs = std::filesystem;

// Load errors are reported as diagnostics, not as boxes.
class QuietBox final : public MessageBox {
  public:
    // Answers at once without showing anything, so a load that asks a question never waits for a
    // user: Yes to a Yes/No box, Ok to the others.
    MsgAnswer Show(const std::string&, const std::string&, MsgIcon, MsgButtons buttons) override {
        return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    }
};

// Serves two purposes: RunCheck looks for at least one of these to decide that the folder holds a
// game, and Report looks up how each is spelt on disk.
const char* const GameFileNames[] = {SettingsFileName, VocabularyFileName, LocationsFileName,
                                     MessagesFileName, ObjectsFileName,    IntMessagesFileName,
                                     TablesFileName};

// What CheckArguments made of the command line. Report keeps a reference to it, so it has to
// outlive the report.
struct CheckOptions {
    fs::path dir;
    std::string fileDir;  // what names the files: the folder as the command line named it
    std::string format = "text";
    std::set<std::string> asErrors, ignored;
    bool spelling = false;
    std::string language = spell::DefaultLanguage;
};

// Reads and checks the whole command line before any game file is touched. Each nullopt follows a
// usage error that has already been printed, so RunCheck only returns ExitUsage.
std::optional<CheckOptions> CheckArguments(const std::vector<std::string>& args) {
    const std::optional<ParsedArguments> parsed = ParseArguments("check", args,
                                                                 {{"--format", true},
                                                                  {"--error", true},
                                                                  {"--ignore", true},
                                                                  {"--spelling", false},
                                                                  {"--language", true}});
    if (!parsed) return std::nullopt;
    CheckOptions options;
    if (const std::string* format = parsed->Value("--format")) {
        if (*format != "text" && *format != "json" && *format != "gcc") {
            UsageError("check", "--format takes text, json or gcc, not \"" + *format + "\"");
            return std::nullopt;
        }
        options.format = *format;
    }
    // Both options may be given several times, and each name is checked so that a misspelt one is
    // refused rather than silently having no effect.
    for (const char* option : {"--error", "--ignore"}) {
        for (const std::string& name : parsed->Values(option)) {
            const auto checks = check::AllChecks();
            // "spelling" is accepted without being looked up in AllChecks, and also when
            // --spelling is not given.
            if (name != "spelling" &&
                std::none_of(checks.begin(), checks.end(),
                             [&](const check::Check& c) { return c.name == name; })) {
                UsageError("check", std::string(option) + " names no check: \"" + name +
                                        "\" (the check names are listed in the README)");
                return std::nullopt;
            }
            (option == std::string_view("--error") ? options.asErrors : options.ignored)
                .insert(name);
        }
    }
    const auto dir = FolderArgument("check", parsed->positional);
    if (!dir) return std::nullopt;
    options.dir = *dir;
    options.spelling = parsed->Has("--spelling");
    if (const std::string* language = parsed->Value("--language")) {
        // Without --spelling no dictionary is opened, so a language alone would change nothing; it
        // is refused instead.
        if (!options.spelling) {
            UsageError("check", "--language chooses the dictionary of --spelling; give both");
            return std::nullopt;
        }
        const std::vector<std::string> installed = spell::InstalledLanguages();
        if (std::find(installed.begin(), installed.end(), *language) == installed.end()) {
            UsageError("check", "there is no dictionary for \"" + *language + "\" in " +
                                    spell::DictionaryFolder +
                                    "; installed: " + spell::LanguageList(installed));
            return std::nullopt;
        }
        options.language = *language;
    }
    // Files are named as the command line named their folder, as compilers name them.
    if (!parsed->positional.empty()) {
        // "games/cave" and "games/cave/" both give the prefix "games/cave/". With no DIR the
        // prefix stays empty and files are named bare. FolderArgument has refused an empty name,
        // so there is a last character to look at.
        options.fileDir = dir->string();
        if (options.fileDir.back() != '/') options.fileDir += '/';
    }
    return options;
}

// Where each element stands in the game's text (as export writes it): the lines that
// --format gcc names.
class TextLines {
  public:
    // Makes one pass over the text and keeps only line numbers, no views into it, so the text may
    // be a temporary. The vectors have a place for each number from 0 to 65535, and 0 in a place
    // means that no line was found.
    explicit TextLines(const std::string& text)
        : location_(65536), object_(65536), message_(65536), table_(65536) {
        size_t number = 1;
        int table = -1;  // the table whose entries follow, -1 outside a table block
        bool inWords = false;
        // The count goes up in the loop header, so lines skipped with continue are counted too.
        // Otherwise the numbers after a blank line would be too small.
        for (size_t start = 0; start < text.size(); ++number) {
            // find answers npos for a last line without a newline; min turns that into the end of
            // the text.
            const size_t end = std::min(text.find('\n', start), text.size());
            const std::string_view line(text.data() + start, end - start);
            start = end + 1;
            if (line.empty()) continue;
            // A line that is not indented begins a new block, so entries and words of the block
            // before must no longer be collected.
            if (line[0] != ' ' && line[0] != '\t') {
                table = -1;
                inWords = line == "words";
                if (line == "settings") settings_ = number;
                Header(line, "location ", location_, number);
                Header(line, "object ", object_, number);
                Header(line, "message ", message_, number);
                if (Header(line, "table ", table_, number)) {
                    // The entries of the first table of the number, as lookups find it.
                    const uint32_t n = Number(line.substr(6));
                    // Header has just stored this line only if it is the first block of that
                    // number. For a repeated table the stored line differs, table stays -1, and
                    // its entries are not added to those of the first.
                    table = n < table_.size() && table_[n] == number ? static_cast<int>(n) : -1;
                }
                continue;
            }
            const std::string_view body = line.substr(line.find_first_not_of(" \t"));
            // Entries are kept in the order they stand, so the place in the vector is the entry's
            // index counted from 0, as LineOf uses it.
            if (table >= 0 && body.rfind("entry ", 0) == 0) entries_[table].push_back(number);
            if (inWords) Word(body, number);
        }
    }

    // The line of the diagnostic's element, 0 when the text has none.
    size_t LineOf(const check::Diagnostic& d) const {
        // The numbers index the vectors directly and so must be below 65536. Only an entry leaves
        // the switch, to be looked up below.
        switch (d.kind) {
            case check::ElementKind::File:
                return 0;
            case check::ElementKind::Settings:
                return settings_;
            case check::ElementKind::Word: {
                const auto it = words_.find(WordKey(d.number, d.wordType));
                return it == words_.end() ? 0 : it->second;
            }
            case check::ElementKind::Location:
                return location_[d.number];
            case check::ElementKind::Object:
                return object_[d.number];
            case check::ElementKind::Message:
                return message_[d.number];
            case check::ElementKind::Table:
                return table_[d.number];
            case check::ElementKind::Entry:
                break;
        }
        const auto it = entries_.find(d.number);
        // An entry that the text does not list falls back to the header line of its table, which
        // is still a useful place to point to.
        if (it == entries_.end() || d.entry >= it->second.size()) return table_[d.number];
        return it->second[d.entry];
    }

  private:
    // Reads digits up to the first other character and stops growing once past 65535, so the sum
    // cannot overflow: "700000" ends as 70000. Such a number is outside the vectors, and the
    // bounds tests of the callers drop it.
    static uint32_t Number(std::string_view digits) {
        uint32_t n = 0;
        for (char c : digits) {
            if (c < '0' || c > '9' || n > 65535) break;
            n = n * 10 + static_cast<uint32_t>(c - '0');
        }
        return n;
    }
    // A block header "location 12": its line kept for the number (the first such block).
    static bool Header(std::string_view line, std::string_view kind, std::vector<size_t>& lines,
                       size_t number) {
        if (line.rfind(kind, 0) != 0) return false;
        const uint32_t n = Number(line.substr(kind.size()));
        // A repeated or too large number stores nothing, but the answer is still true, because the
        // line was a header of this kind.
        if (n < lines.size() && lines[n] == 0) lines[n] = number;
        return true;
    }
    static uint64_t WordKey(uint32_t value, WordType type) {
        // The value sits above the low eight bits that hold the type, so one value used by two
        // types has two keys. Value 12 with type 1 gives 12 * 256 + 1 = 3073.
        return uint64_t{value} << 8 | static_cast<uint8_t>(type);
    }
    // "LAMP       12 Noun": the first line of each value and type.
    void Word(std::string_view body, size_t number) {
        // The line is taken apart from its end, so the padding after the word does not matter:
        // "LAMP       12 Noun" gives "Noun", then "12". A line with fewer than two spaces is
        // skipped.
        const size_t typeAt = body.find_last_of(' ');
        if (typeAt == std::string_view::npos) return;
        const std::string_view rest = body.substr(0, typeAt);
        const size_t valueAt = rest.find_last_of(' ');
        if (valueAt == std::string_view::npos) return;
        const WordType type = StringToWordType(body.substr(typeAt + 1));
        // emplace leaves an existing key alone, which keeps the first line.
        words_.emplace(WordKey(Number(rest.substr(valueAt + 1)), type), number);
    }

    size_t settings_ = 0;
    std::vector<size_t> location_, object_, message_, table_;
    // For each table number, the lines of its entries in order.
    std::unordered_map<int, std::vector<size_t>> entries_;
    std::unordered_map<uint64_t, size_t> words_;
};

// The report as it is written: lines (or JSON objects) gathered into large pieces of output.
class Report {
  public:
    // The colour setting is taken here once, so the arguments must have been parsed before a
    // report is made.
    Report(const CheckOptions& options, const DiskProjectDir& disk)
        : options_(options), colour_(Colour()) {
        for (const char* name : GameFileNames) diskNames_[name] = disk.Resolve(name).filename();
        // The JSON document is opened here and closed by End, which must therefore run even when
        // there are no findings.
        if (options_.format == "json") out_ = "{\"diagnostics\": [";
    }
    // Text lines to name, for --format gcc.
    void NameLines(std::optional<TextLines> lines) { lines_ = std::move(lines); }

    void Add(check::Diagnostic& d) {
        // Ignoring comes before everything else: a check named by both --ignore and --error is
        // left out and not counted.
        if (options_.ignored.count(d.check)) return;
        // The severity is raised before counting, so a warning named by --error adds to the errors
        // and makes the command end with ExitProblem.
        if (options_.asErrors.count(d.check)) d.severity = check::Severity::Error;
        Count(d.severity);
        const std::string& file = DiskName(d.file);
        if (options_.format == "json") {
            out_ += any_ ? ",\n  " : "\n  ";
            out_ += check::FormatJsonDiagnostic(d, options_.fileDir, file);
        } else {
            // Appended piece by piece: a large report has hundreds of thousands of lines.
            const size_t line = options_.format == "gcc" && lines_ ? lines_->LineOf(d) : 0;
            out_ += options_.fileDir;
            if (line) {
                out_ += GameTextFileName;
                out_ += ':';
                out_ += std::to_string(line);
                out_ += ": ";
                out_ += Severity(d.severity);
                out_ += ": ";
                check::AppendPrintableText(out_, d.element);
            } else {
                out_ += file;
                out_ += ": ";
                if (options_.format != "gcc") {
                    check::AppendPrintableText(out_, d.element);
                    out_ += ": ";
                }
                out_ += Severity(d.severity);
                // gcc's form with no line of the text: the element after the severity.
                if (options_.format == "gcc" && d.kind != check::ElementKind::File) {
                    out_ += ": ";
                    check::AppendPrintableText(out_, d.element);
                }
            }
            out_ += ": ";
            check::AppendPrintableText(out_, d.text);
            out_ += " [";
            out_ += d.check;
            out_ += "]\n";
        }
        any_ = true;
        // Output is handed on once more than 65,536 bytes are gathered, which limits the memory
        // used without a stream call for every finding.
        if (out_.size() > (1 << 16)) Flush();
    }
    // The counts at the end; false when the output could not be written.
    bool End() {
        // --quiet drops only the closing counts of the text forms; the JSON end is written
        // regardless, or the document would stay open.
        if (options_.format == "json")
            out_ += check::FormatJsonEnd(tally_, !any_);
        else if (!Quiet())
            out_ += check::TallyText(tally_) + "\n";
        Flush();
        // Output still held in the stream can fail only when it is flushed, so the state is tested
        // after this. It also shows a failure of any earlier Flush.
        std::cout.flush();
        return static_cast<bool>(std::cout);
    }
    const check::Tally& Tally() const { return tally_; }

    // The name the export text is given by --format gcc: the one the README's git workflow
    // writes with `vellumark-cli export -o game.txt`.
    static constexpr const char* GameTextFileName = "game.txt";

  private:
    void Count(check::Severity s) {
        switch (s) {
            case check::Severity::Error:
                ++tally_.errors;
                break;
            case check::Severity::Warning:
                ++tally_.warnings;
                break;
            case check::Severity::Note:
                ++tally_.notes;
                break;
        }
    }
    std::string Severity(check::Severity s) const {
        // JSON findings do not pass through here, so colour codes cannot get into that format.
        if (!colour_) return check::SeverityName(s);
        const Paint paint = s == check::Severity::Error     ? Paint::Error
                            : s == check::Severity::Warning ? Paint::Warning
                                                            : Paint::Note;
        return Painted(paint, check::SeverityName(s));
    }
    const std::string& DiskName(const std::string& name) const {
        const auto it = diskNames_.find(name);
        // A name outside the seven is answered as it came. The reference may then be to the
        // argument itself, so that string must live as long as the result is used.
        return it == diskNames_.end() ? name : it->second;
    }
    void Flush() {
        std::cout.write(out_.data(), static_cast<std::streamsize>(out_.size()));
        out_.clear();
    }

    const CheckOptions& options_;
    const bool colour_;
    std::unordered_map<std::string, std::string> diskNames_;
    std::optional<TextLines> lines_;
    std::string out_;
    check::Tally tally_;
    bool any_ = false;
};

}  // namespace

int RunCheck(const std::vector<std::string>& args) {
    const std::optional<CheckOptions> options = CheckArguments(args);
    if (!options) return ExitUsage;

    DiskProjectDir disk(options->dir);
    FinishCutSave(options->dir.string(), disk);
    // One of the seven files is enough to go on; those that are absent are left to the loading
    // below.
    if (std::none_of(std::begin(GameFileNames), std::end(GameFileNames),
                     [&](const char* name) { return disk.Exists(name); })) {
        std::fprintf(stderr,
                     "vellumark-cli check: there is no game in %s: none of the seven project "
                     "files (PROJECT.MSC, Project.Vcb, Project.Loc, ...) is there\n",
                     FolderName(options->dir).c_str());
        return ExitProblem;
    }
    // The dictionary first: a spelling check that cannot run is a problem of the command.
    std::unique_ptr<spell::Dictionary> dictionary;
    if (options->spelling) {
        std::string error;
        dictionary = spell::Dictionary::Open(error, options->language);
        // A word list that cannot be read drops the dictionary too, so both failures reach the one
        // message below with their reason in `error`.
        if (dictionary && !spell::LoadWordList(*dictionary, options->dir, error))
            dictionary.reset();
        if (!dictionary) {
            std::fprintf(stderr, "vellumark-cli check: the spelling cannot be checked: %s\n",
                         error.c_str());
            return ExitProblem;
        }
    }
    ReadOnlyDir dir(disk);
    QuietBox box;
    GameDatabase db;
    ProjectSession session(db, dir, box, SessionUse::ReadOnly);
    // The report exists before loading starts, so that load errors become its first findings.
    Report report(*options, disk);
    bool partlyRead = false;
    for (const ProjectFile file : LoadOrder) {
        // A failed file does not end the loop: the rest is still loaded, and the checks run on
        // what the database then holds.
        if (session.Load(file)) continue;
        check::Diagnostic d =
            check::LoadErrorDiagnostic(session.FileName(file), session.LoadError(file));
        report.Add(d);
        // Set apart from the report's counts, so the exit status stays ExitProblem even when the
        // finding itself is ignored.
        partlyRead = true;
    }
    // Must follow the loading, since the words come from the database, and precede CheckSpelling,
    // which would otherwise not know them.
    if (dictionary) dictionary->AddGameWords(db);
    // The text is made from the loaded database, not read from a game.txt on disk. Only gcc needs
    // it, so the other formats skip the work.
    if (options->format == "gcc") report.NameLines(TextLines(WriteGameText(db).text));
    // Findings arrive in batches and go straight into the report, which may write them before the
    // next batch comes.
    check::CheckGame(db, [&](std::vector<check::Diagnostic>& found) {
        for (check::Diagnostic& d : found) report.Add(d);
    });
    if (dictionary)
        for (check::Diagnostic& d :
             spell::SpellingDiagnostics(db, spell::CheckSpelling(db, *dictionary)))
            report.Add(d);
    // The report is ended before the partly read message, so the findings are out before that
    // message is printed.
    if (!report.End()) {
        std::fprintf(stderr, "vellumark-cli check: standard output could not be written\n");
        return ExitProblem;
    }
    if (partlyRead) {
        ReportPartlyRead("check", options->dir, "what was read was checked");
        return ExitProblem;
    }
    // Warnings and notes leave the status at ExitOk unless --error raised them.
    return report.Tally().errors ? ExitProblem : ExitOk;
}

}  // namespace vm::cli
