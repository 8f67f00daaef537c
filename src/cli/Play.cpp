// vellumark-cli play: plays the project in a directory on the terminal. Player lines come from
// standard input, the game's output goes to standard output as plain lines, and the boxes of
// QUIT, END and ANYKEY are written as their caption and text and answered by the next line.
#include <cstdio>
#include <filesystem>
#include <fstream>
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
#include "cli/ReadOnlyDir.h"
#include "database/GameDatabase.h"
#include "editor/Main.h"
#include "platform/Beep.h"
#include "platform/MessageBox.h"
#include "platform/ProjectDir.h"
#include "platform/Random.h"
#include "platform/Title.h"
#include "platform/Trace.h"
#include "runtime/GameOutput.h"
#include "runtime/GameRuntime.h"
#include "runtime/GameTurns.h"

namespace vm::cli {

namespace {

class FileTrace final : public Trace {
  public:
    explicit FileTrace(std::ofstream out) : out_(std::move(out)) {}
    void AddText(const std::string& line) override { out_ << line << '\n'; }

  private:
    std::ofstream out_;
};

class SilentBeep final : public Beep {
  public:
    void Sound() override {}
};

// The player's lines, one at a time; a CR before the line end is dropped.
class InputLines {
  public:
    std::optional<std::string> Next() {
        std::string line;
        if (!std::getline(std::cin, line)) return std::nullopt;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }
};

// Play's printed lines go to standard output as they come.
void PrintLine(std::string_view line) {
    std::cout << line << '\n';
}

// A box of the game: caption and text on standard output, the answer from the next line.
MsgAnswer AskOnTerminal(const GameWait& wait, InputLines& input, const std::string& explain) {
    if (!explain.empty()) PrintLine(explain);
    for (const std::string& line : BoxLines(wait.text, wait.caption)) PrintLine(line);
    std::cout.flush();
    // Lines that are no answer are skipped.
    while (std::optional<std::string> line = input.Next()) {
        if (std::optional<MsgAnswer> answer = BoxAnswer(wait.buttons, *line)) return *answer;
    }
    return BoxAnswerAtEnd(wait.buttons);
}

// What the command line asks of play.
struct PlayOptions {
    std::string dir = ".";
    unsigned long width = 0;            // characters a line; 0: no wrapping
    std::optional<unsigned long> seed;  // none: the random numbers follow the clock
    std::string traceFile;              // empty: no trace
    bool explain = false;               // name the writer before each line
};

// The options in `args`, or nullopt after the usage error has been reported (play then ends
// with ExitUsage). The DIR must be a folder.
std::optional<PlayOptions> PlayArguments(const std::vector<std::string>& args) {
    PlayOptions options;
    bool haveDir = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--explain") {
            options.explain = true;
        } else if (a == "--width" || a == "--seed" || a == "--trace") {
            if (i + 1 >= args.size()) {
                UsageError("play", a + " needs a value");
                return std::nullopt;
            }
            const std::string& value = args[++i];
            const std::optional<uint64_t> n = WholeNumber(value, 999999999);
            if (a == "--trace") {
                options.traceFile = value;
            } else if (!n) {
                UsageError("play", a + " needs a whole number, not \"" + value + "\"");
                return std::nullopt;
            } else if (a == "--width") {
                options.width = *n;
            } else {
                options.seed = *n;
            }
        } else if (!haveDir && (a.empty() || a[0] != '-')) {
            options.dir = a;
            haveDir = true;
        } else if (!a.empty() && a[0] == '-') {
            UsageError("play", "unknown option '" + a + "'");
            return std::nullopt;
        } else {
            UsageError("play", "more than one DIR");
            return std::nullopt;
        }
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(options.dir, ec)) {
        UsageError("play", "'" + options.dir + "' is not a folder");
        return std::nullopt;
    }
    return options;
}

// The trace the options ask for: a file, or none. nullptr after the usage error has been
// reported.
std::unique_ptr<Trace> OpenTrace(const std::string& traceFile) {
    if (traceFile.empty()) return std::make_unique<NullTrace>();
    std::ofstream out(traceFile, std::ios::binary | std::ios::trunc);
    if (!out) {
        UsageError("play", "cannot write the trace file " + traceFile);
        return nullptr;
    }
    return std::make_unique<FileTrace>(std::move(out));
}

// Plays the game in the options' folder with the player's lines until the input ends or the
// game closes.
int PlaySession(const PlayOptions& options) {
    std::unique_ptr<Trace> trace = OpenTrace(options.traceFile);
    if (!trace) return ExitUsage;

    GameDatabase db;
    LoadReadOnly(options.dir, db);  // a damaged file is reported; what was read is played

    if (!CanStartTest(db)) {
        std::cerr << "Error\n" << TestRefusalText << "\n";
        return ExitProblem;
    }
    trace->AddText("Entering TEST");

    InputLines input;
    MemoryTitle title;
    title.SetTitle(ApplicationTitle);
    SilentBeep beep;
    std::unique_ptr<Random> random =
        options.seed ? std::make_unique<StdRandom>(static_cast<uint32_t>(*options.seed))
                     : std::make_unique<StdRandom>();
    // The terminal keeps everything it was given, so the area is as tall as any turn needs.
    FixedColumnLayout layout(options.width, 1 << 30);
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

    const GameWait* wait = &game.Start();
    while (true) {
        if (wait->kind == GameWait::Kind::Box || wait->kind == GameWait::Kind::Key) {
            stdoutView.Flush(true);
            const std::string who =
                explain ? "# " + WriterText(explain->Current(), db) : std::string();
            wait = &game.Answer(AskOnTerminal(*wait, input, who));
            continue;
        }
        if (wait->kind == GameWait::Kind::Pause) {
            std::this_thread::sleep_for(wait->pause);
            wait = &game.Answer(MsgAnswer::Ok);
            continue;
        }
        stdoutView.Flush(false);
        std::cout.flush();
        if (wait->kind == GameWait::Kind::Ended) break;
        std::optional<std::string> line = input.Next();
        if (!line) break;
        if (line->empty()) continue;  // Enter on an empty line does nothing
        wait = &game.Type(TypedLine(*line));
    }
    stdoutView.Flush(true);
    game.Output().SetView(nullptr);
    return ExitOk;
}

}  // namespace

int RunPlay(const std::vector<std::string>& args) {
    const std::optional<PlayOptions> options = PlayArguments(args);
    if (!options) return ExitUsage;
    return PlaySession(*options);
}

}  // namespace vm::cli
