// vellumark-cli play: plays the project in a directory on the terminal. Player lines come from
// standard input, the game's output goes to standard output as plain lines, and the boxes of
// QUIT, END and ANYKEY are written as their caption and text and answered by the next line. On
// a terminal (standard input and output both one) the lines wrap at its width, are typed with
// line editing and history, and a box is answered with a key (PlayTerminal).
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/ProjectSession.h"
#include "authoring/Explain.h"
#include "authoring/TranscriptOutput.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/PlayTerminal.h"
#include "cli/ReadOnlyDir.h"
#include "cli/TextEncoding.h"
#include "database/GameDatabase.h"
#include "editor/Main.h"
#include "platform/Beep.h"
#include "platform/MessageBox.h"
#include "platform/ProjectDir.h"
#include "platform/Random.h"
#include "platform/SafeWrite.h"
#include "platform/Title.h"
#include "platform/Trace.h"
#include "runtime/DebugStops.h"
#include "runtime/GameOutput.h"
#include "runtime/GameRuntime.h"
#include "runtime/GameTurns.h"

namespace vm::cli {

namespace {

// The trace file, written as the game runs and put in place when play ends: until then the
// name keeps the previous trace.
class FileTrace final : public Trace {
  public:
    FileTrace(std::unique_ptr<StreamedFile> out, TextEncoding encoding)
        : out_(std::move(out)), encoding_(encoding) {}
    void AddText(const std::string& line) override {
        out_->Write(ForTerminal(line, encoding_));
        out_->Write("\n");
    }
    bool Finish(std::string& error) { return out_->Finish(error); }

  private:
    std::unique_ptr<StreamedFile> out_;
    TextEncoding encoding_;
};

// The trace on standard output (--trace -), among the game's lines.
class StreamTrace final : public Trace {
  public:
    StreamTrace(std::ostream& out, TextEncoding encoding) : out_(out), encoding_(encoding) {}
    void AddText(const std::string& line) override { out_ << ForTerminal(line, encoding_) << '\n'; }

  private:
    std::ostream& out_;
    TextEncoding encoding_;
};

class SilentBeep final : public Beep {
  public:
    void Sound() override {}
};

// The player's lines, one at a time, in the game's bytes; a CR before the line end is dropped.
// A character the game's set lacks is left out, as the Test window's input line does not take
// it, and named on standard error. The lines come from standard input, or from the terminal's
// line editor when one is given.
class InputLines {
  public:
    InputLines(TextEncoding encoding, PlayTerminal* terminal)
        : encoding_(encoding), terminal_(terminal) {}
    // `prompt`: what the editor shows before the line, in the game's bytes.
    std::optional<std::string> Next(const std::string& prompt = {}) {
        std::string line;
        if (terminal_ != nullptr) {
            std::optional<std::string> typed = terminal_->ReadLine(ForTerminal(prompt, encoding_));
            if (!typed) return std::nullopt;
            line = std::move(*typed);
        } else if (!std::getline(std::cin, line)) {
            return std::nullopt;
        }
        ++number_;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (encoding_ == TextEncoding::Raw) return line;
        // The byte order mark an editor may put before the first line is no typed character.
        if (number_ == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        std::string refused;
        std::string game = TypedUtf8ToGame(line, refused);
        if (!refused.empty()) {
            std::cerr << "vellumark-cli play: line " << number_ << " of the input: " << refused
                      << " has no form in the game's character set and is left out\n";
            refusedAny = true;
        }
        return game;
    }
    bool refusedAny = false;

  private:
    TextEncoding encoding_;
    PlayTerminal* terminal_;
    long number_ = 0;
};

// Play's printed lines go to standard output as they come.
void PrintLine(std::string_view line) {
    std::cout << line << '\n';
}

// A box of the game: caption and text on standard output, the answer from the next line.
MsgAnswer AskOnTerminal(const GameWait& wait, InputLines& input, PlayTerminal* terminal,
                        const std::string& explain) {
    if (!explain.empty()) PrintLine(explain);
    for (const std::string& line : BoxLines(wait.text, wait.caption)) PrintLine(line);
    std::cout.flush();
    // On a terminal a key answers: y or n for a Yes/No box, any key the others.
    if (terminal != nullptr) {
        while (std::optional<char> key = terminal->ReadKey()) {
            if (std::optional<MsgAnswer> answer = BoxAnswer(wait.buttons, std::string(1, *key)))
                return *answer;
        }
        return BoxAnswerAtEnd(wait.buttons);
    }
    // Lines that are no answer are skipped.
    while (std::optional<std::string> line = input.Next()) {
        if (std::optional<MsgAnswer> answer = BoxAnswer(wait.buttons, *line)) return *answer;
    }
    return BoxAnswerAtEnd(wait.buttons);
}

// What the command line asks of play.
struct PlayOptions {
    std::string dir = ".";
    unsigned long width = 0;               // characters a line; 0: no wrapping
    bool widthGiven = false;               // else a terminal's width
    std::optional<unsigned long> seed;     // none: the random numbers follow the clock
    std::optional<std::string> traceFile;  // none: no trace; "-": standard output
    bool explain = false;                  // name the writer before each line
    std::vector<Breakpoint> breaks;        // print the state at each of these stops
    TextEncoding encoding = TextEncoding::Utf8;
};

// "--break flag 11" as well as "--break 'flag 11'": a stop point's kind takes one word more.
size_t BreakWords(std::string_view first) {
    for (const char* kind : {"entry", "condact", "flag", "bulb", "object", "location", "message"})
        if (first == kind) return 1;
    return 0;
}

// The options in `args`, or nullopt after the usage error has been reported (play then ends
// with ExitUsage). The DIR must be a folder.
std::optional<PlayOptions> PlayArguments(std::vector<std::string> args) {
    TextEncoding encoding = TextEncoding::Utf8;
    if (!TakeEncoding("play", args, encoding)) return std::nullopt;
    const std::optional<ParsedArguments> parsed = ParseArguments("play", args,
                                                                 {{"--width", true},
                                                                  {"--seed", true},
                                                                  {"--trace", true},
                                                                  {"--explain", false},
                                                                  {"--break", true, BreakWords}});
    if (!parsed) return std::nullopt;
    PlayOptions options;
    options.encoding = encoding;
    options.explain = parsed->Has("--explain");
    for (const std::string& text : parsed->Values("--break")) {
        std::string error;
        const std::optional<Breakpoint> b = ParseBreakpoint(text, error);
        if (!b) {
            UsageError("play", "--break: " + error);
            return std::nullopt;
        }
        options.breaks.push_back(*b);
    }
    if (options.explain && !options.breaks.empty()) {
        UsageError("play", "--break and --explain cannot be used together");
        return std::nullopt;
    }
    if (const std::string* trace = parsed->Value("--trace")) options.traceFile = *trace;
    uint64_t width = 0;
    if (!NumberOption("play", *parsed, "--width", 0, 999999999, width)) return std::nullopt;
    options.width = width;
    options.widthGiven = parsed->Has("--width");
    if (parsed->Has("--seed")) {
        uint64_t seed = 0;
        if (!NumberOption("play", *parsed, "--seed", 0, 4294967295u, seed)) return std::nullopt;
        options.seed = seed;
    }
    const auto dir = FolderArgument("play", parsed->positional);
    if (!dir) return std::nullopt;
    options.dir = dir->string();
    if (options.traceFile && *options.traceFile != "-" &&
        !OutputIsClear("play", "--trace", *options.traceFile, options.dir))
        return std::nullopt;
    return options;
}

// Plays the game in the options' folder with the player's lines until the input ends or the
// game closes.
int PlaySession(const PlayOptions& options) {
    GameDatabase db;
    // A damaged file is reported; what was read is played, and the status says so.
    const bool loaded = LoadReadOnly(options.dir, db);

    if (!CanStartTest(db)) {
        ReportCannotPlay("play", options.dir);
        return ExitProblem;
    }
    // Opened once the game is read: a game that cannot be played leaves the old trace alone.
    std::unique_ptr<Trace> trace = std::make_unique<NullTrace>();
    FileTrace* traceFile = nullptr;
    if (options.traceFile && *options.traceFile == "-") {
        trace = std::make_unique<StreamTrace>(std::cout, options.encoding);
    } else if (options.traceFile) {
        std::string error;
        std::unique_ptr<StreamedFile> out = StreamedFile::Open(*options.traceFile, error);
        if (!out) {
            std::fprintf(stderr, "vellumark-cli play: the trace cannot be written: %s\n",
                         error.c_str());
            return ExitProblem;
        }
        auto file = std::make_unique<FileTrace>(std::move(out), options.encoding);
        traceFile = file.get();
        trace = std::move(file);
    }
    trace->AddText("Entering TEST");

    // The terminal is set up before the output's converter, so that it is put back after it.
    std::optional<PlayTerminal> tty;
    if (PlayTerminal::Interactive()) tty.emplace();
    PlayTerminal* terminal = tty ? &*tty : nullptr;
    const auto width = [&] {
        return terminal && !options.widthGiven ? PlayTerminal::Width() : options.width;
    };
    InputLines input(options.encoding, terminal);
    const GameTextStdout utf8Stdout(options.encoding);
    MemoryTitle title;
    title.SetTitle(ApplicationTitle);
    SilentBeep beep;
    std::unique_ptr<Random> random =
        options.seed ? std::make_unique<StdRandom>(static_cast<uint32_t>(*options.seed))
                     : std::make_unique<StdRandom>();
    // The terminal keeps everything it was given, so the area is as tall as any turn needs.
    FixedColumnLayout layout(width(), 1 << 30);
    GameTurns game(db, layout, {*trace, title, beep, *random});
    PrintedOutput stdoutView(game.Output(), PrintLine);
    game.Output().SetView(&stdoutView);
    // Declared after the game, so that it lets go of the output first.
    std::optional<ExplainRecorder> explain;
    if (options.explain) {
        explain.emplace(game.Output());
        game.SetObserver(&*explain);
        stdoutView.Explain = [&](const std::vector<WriterId>& writers) {
            std::string tag = "#";
            for (size_t i = 0; i < writers.size(); ++i)
                tag += (i == 0 ? " " : "; ") + WriterText(explain->Writer(writers[i]), db);
            return tag;
        };
    }

    // Each stop's state as "# " lines, between the output written before it and after it.
    DebugObserver stops(game.Runtime().State());
    if (!options.breaks.empty()) {
        stops.breakpoints = options.breaks;
        stops.stopped = [&](const StopState& s) {
            stdoutView.Flush(true);
            for (const std::string& line : StopLines(s)) PrintLine("# " + line);
            stops.previous = s;
        };
        game.SetObserver(&stops);
    }

    const GameWait* wait = &game.Start();
    while (true) {
        if (wait->kind == GameWait::Kind::Box || wait->kind == GameWait::Kind::Key) {
            stdoutView.Flush(true);
            const std::string who =
                explain ? "# " + WriterText(explain->Current(), db) : std::string();
            wait = &game.Answer(AskOnTerminal(*wait, input, terminal, who));
            continue;
        }
        if (wait->kind == GameWait::Kind::Pause) {
            if (terminal) {
                std::cout.flush();
                terminal->Pause(wait->pause.count());
            } else {
                std::this_thread::sleep_for(wait->pause);
            }
            wait = &game.Answer(MsgAnswer::Ok);
            continue;
        }
        stdoutView.Flush(false);
        std::cout.flush();
        if (wait->kind == GameWait::Kind::Ended) break;
        // The line the game left open is the editor's prompt; the game prints it again with
        // the typed line after it, as it shows them.
        std::string prompt;
        if (terminal) {
            prompt = stdoutView.Unprinted();
            prompt += prompt.empty() ? "> " : prompt.back() == ' ' ? "" : " ";
        }
        std::optional<std::string> line = input.Next(prompt);
        if (!line) break;
        layout.SetWidth(width());
        if (line->empty()) continue;  // Enter on an empty line does nothing
        wait = &game.Type(TypedLine(*line));
    }
    stdoutView.Flush(true);
    game.Output().SetView(nullptr);
    std::string error;
    if (traceFile && !traceFile->Finish(error)) {
        std::fprintf(stderr, "vellumark-cli play: the trace was not written: %s\n", error.c_str());
        return ExitProblem;
    }
    return loaded && !input.refusedAny ? ExitOk : ExitProblem;
}

}  // namespace

int RunPlay(const std::vector<std::string>& args) {
    const std::optional<PlayOptions> options = PlayArguments(args);
    if (!options) return ExitUsage;
    return PlaySession(*options);
}

}  // namespace vm::cli
