// The transcript runner: one file played as one game, and many files over several threads.
#include "authoring/TestRunner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "authoring/TranscriptOutput.h"
#include "database/Types.h"
#include "platform/Beep.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/Title.h"
#include "platform/Trace.h"
#include "runtime/GameRuntime.h"
#include "runtime/GameState.h"
#include "runtime/GameTurns.h"

namespace vm {

namespace {

// Plays a transcript as a game without a window and compares what the game writes with what the
// file expects. TranscriptGame feeds the typed lines to a GameRuntime and answers its boxes from
// the same file; printed lines gather in segment_, which BeginSegment starts and EndSegment trims,
// checks and closes. The first failure stays in result_. RunTranscript turns an exception into a
// failed result, RunTranscripts shares many files among threads, and FailureLines and ReplyDiff
// put a failure into words.
class SilentBeep final : public Beep {
  public:
    void Sound() override {}
};

// Keeps the trace lines of the turn being played.
class TurnTrace final : public Trace {
  public:
    explicit TurnTrace(bool on) : on_(on) {}
    void AddText(const std::string& line) override {
        // With tracing off nothing is kept, so a failed result has an empty trace and FailureLines
        // leaves that part out.
        if (on_) lines.push_back(line);
    }
    std::vector<std::string> lines;

  private:
    bool on_;
};

void TrimTrailingEmpty(std::vector<std::string>& lines) {
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
}

std::string PlaceName(uint16_t l) {
    const char* name = SpecialLocationName(l);
    return name ? name : std::to_string(l);
}

// One transcript played as one game. The output is cut into segments, one per line taken from
// the file: the start's, then each typed line's (up to the next line taken, which may be the
// answer to a box its reply showed).
class TranscriptGame {
  public:
    TranscriptGame(const GameDatabase& game, const Transcript& t, const TestRunOptions& options)
        : db_(game),
          t_(t),
          options_(options),
          layout_(t.width, 1 << 30),
          random_(t.seed),
          trace_(options.trace),
          game_(db_, layout_, {trace_, title_, beep_, random_}),
          view_(game_.Output(), [this](std::string_view line) { segment_.emplace_back(line); }) {
        title_.SetTitle(ApplicationTitle);
        if (options.bless) result_.replies.resize(t.turns.size() + 1);
    }

    TestResult Play() {
        game_.Output().SetView(&view_);
        if (options_.onGame) options_.onGame(game_.Runtime());
        trace_.AddText("Entering TEST");
        Settle(game_.Start());
        view_.Flush(false);
        while (!game_.Ended() && Playing() && next_ < t_.turns.size()) {
            EndSegment(true);
            const std::string typed = TypedLine(t_.turns[next_].typed);
            BeginSegment(typed);
            Settle(game_.Type(typed));
            view_.Flush(false);
        }
        view_.Flush(true);
        EndSegment(true);
        if (!stopped_ && next_ < t_.turns.size()) {
            Fail(static_cast<int>(next_) + 1);
            result_.note = "the game has closed, but the file types more lines";
        }
        // The turns never played have no reply to bless.
        if (options_.bless) result_.replies.resize(next_ + 1);
        game_.Output().SetView(nullptr);
        return std::move(result_);
    }

  private:
    // Answers the game's boxes until it waits for a line (or has ended); a pause ends at once.
    void Settle(const GameWait& first) {
        const GameWait* wait = &first;
        while (true) {
            if (wait->kind == GameWait::Kind::Box || wait->kind == GameWait::Kind::Key)
                wait = &game_.Answer(AnswerBox(wait->text, wait->caption, wait->buttons));
            else if (wait->kind == GameWait::Kind::Pause)
                wait = &game_.Answer(MsgAnswer::Ok);
            else
                return;
        }
    }

    // The game's boxes: shown in the reply, answered by the file's next line.
    MsgAnswer AnswerBox(const std::string& text, const std::string& title, MsgButtons buttons) {
        view_.Flush(true);
        for (std::string& line : BoxLines(text, title)) segment_.push_back(std::move(line));
        // Lines that are no answer to a Yes/No box are skipped, each a turn with no reply.
        while (Playing() && next_ < t_.turns.size()) {
            // The game has stopped at a box, not at its prompt, so no prompt is looked for at the
            // end of this reply.
            EndSegment(false);
            const std::string& typed = t_.turns[next_].typed;
            // An answer to a box is not echoed by the game, so there is no echo to remove later.
            BeginSegment("");
            if (std::optional<MsgAnswer> answer = BoxAnswer(buttons, typed)) return *answer;
        }
        // The file has run out or the play has stopped, but the runtime still needs an answer to
        // go on.
        return BoxAnswerAtEnd(buttons);
    }

    // Bless plays on after a failure, for the replies of every turn.
    bool Playing() const { return !stopped_ || options_.bless; }

    // The next line of the file is taken; `echo` is what the game writes for it first.
    void BeginSegment(const std::string& echo) {
        ++next_;
        segment_.clear();
        echo_.clear();
        if (!echo.empty()) {
            // Laid out in the game's own width, so a long line breaks as it does in the output,
            // and trimmed on the right as EndSegment trims the reply. Otherwise the two would not
            // match.
            echo_ = layout_.LayOut(echo);
            for (std::string& line : echo_) line = std::string(TrimRight(line));
        }
        // The trace covers one segment only; Fail copies it before the next line is taken.
        trace_.lines.clear();
    }

    // The segment is complete: its reply compared and its checks made. `turnEnded`: the game
    // has written its prompt and waits for a line.
    void EndSegment(bool turnEnded) {
        if (stopped_ && !options_.bless) return;
        std::vector<std::string> reply;
        reply.reserve(segment_.size());
        for (const std::string& line : segment_) reply.emplace_back(TrimRight(line));
        segment_.clear();
        if (!echo_.empty() && reply.size() >= echo_.size() &&
            std::equal(echo_.begin(), echo_.end(), reply.begin()))
            reply.erase(reply.begin(), reply.begin() + static_cast<long>(echo_.size()));
        echo_.clear();
        StripPrompts(reply, turnEnded);
        TrimTrailingEmpty(reply);

        const int k = static_cast<int>(next_);
        const TranscriptTurn& turn = k == 0 ? t_.start : t_.turns[next_ - 1];
        if (options_.bless) result_.replies[next_] = reply;
        if (stopped_) return;
        std::vector<std::string> expected = turn.reply;
        TrimTrailingEmpty(expected);
        // A reply is compared where the file gives one. A turn with neither reply lines nor
        // checks expects no reply; the start without lines is not compared.
        const bool compare = ReplyCompared(turn, k == 0);
        const bool differs = compare && !options_.bless && expected != reply;
        std::vector<std::string> failed;
        for (const TranscriptCheck& c : turn.checks) {
            std::string why = CheckFailure(c, reply);
            if (!why.empty())
                failed.push_back("line " + std::to_string(c.line) + ": " + c.source + ": " + why);
        }
        if (!differs && failed.empty()) return;
        Fail(k);
        result_.replyDiffers = differs;
        result_.expected = std::move(expected);
        result_.actual = std::move(reply);
        result_.failedChecks = std::move(failed);
    }

    // k counts from 1 as in the messages; 0 is the start, which has no line in the file and no
    // typed text. Setting stopped_ ends the play unless replies are being blessed.
    void Fail(int k) {
        result_.passed = false;
        result_.turn = k;
        if (k > 0) {
            result_.line = t_.turns[static_cast<size_t>(k) - 1].line;
            result_.typed = t_.turns[static_cast<size_t>(k) - 1].typed;
        }
        result_.trace = trace_.lines;
        stopped_ = true;
    }

    // The prompt that ends a turn, and the one written before a new game clears the area.
    void StripPrompts(std::vector<std::string>& reply, bool turnEnded) {
        const std::string text = db_.IntMessages.GetMessageText(3);
        // The prompt is looked for as whole lines with an empty one before it. With the message
        // "What next?" the reply "A room.", "", "What next?" becomes "A room.".
        std::vector<std::string> prompt{""};
        std::vector<std::string> laid = layout_.LayOut(text);
        // An empty message still counts as one empty line, and one that ends in a line break gets
        // a further empty line.
        if (laid.empty()) laid.emplace_back();
        if (!text.empty() && (text.back() == '\r' || text.back() == '\n')) laid.emplace_back();
        for (std::string& line : laid) prompt.emplace_back(TrimRight(line));
        // Whether the lines just before index `end` are the prompt. The length is tested first, so
        // the range cannot begin before the reply does.
        auto promptAt = [&](size_t end) {
            return end >= prompt.size() &&
                   std::equal(prompt.begin(), prompt.end(),
                              reply.begin() + static_cast<long>(end - prompt.size()));
        };
        if (turnEnded && promptAt(reply.size())) reply.resize(reply.size() - prompt.size());
        for (size_t i = reply.size(); i-- > 0;) {
            if (reply[i] == ClearedLine && promptAt(i)) {
                reply.erase(reply.begin() + static_cast<long>(i - prompt.size()),
                            reply.begin() + static_cast<long>(i));
                i -= prompt.size();
            }
        }
    }

    // Why the check does not hold, or "" when it does.
    std::string CheckFailure(const TranscriptCheck& c, const std::vector<std::string>& reply) {
        using Kind = TranscriptCheck::Kind;
        auto holds = [&](const std::string& line) {
            return line.find(c.text) != std::string::npos;
        };
        RuntimeState& s = game_.Runtime().State();
        switch (c.kind) {
            case Kind::Contains:
                return std::any_of(reply.begin(), reply.end(), holds)
                           ? ""
                           : "no line of the reply contains it";
            case Kind::Lacks: {
                const auto it = std::find_if(reply.begin(), reply.end(), holds);
                return it == reply.end() ? ""
                                         : "line " + std::to_string(it - reply.begin() + 1) +
                                               " of the reply contains it";
            }
            case Kind::Flag: {
                const uint16_t v = s.GetFlag(c.number);
                const bool ok = c.op == '='   ? v == c.value
                                : c.op == '!' ? v != c.value
                                : c.op == '<' ? v < c.value
                                              : v > c.value;
                return ok ? "" : "flag " + std::to_string(c.number) + " is " + std::to_string(v);
            }
            case Kind::At: {
                const uint16_t at = s.GetFlag(FlagLocation);
                return at == c.number ? "" : "the player is at " + std::to_string(at);
            }
            case Kind::ObjectAt:
            case Kind::Carrying: {
                const uint16_t at = s.Db.Objects.LocationOf(c.number);
                if (at == NoneIndex) return "there is no object " + std::to_string(c.number);
                const uint16_t want = c.kind == Kind::Carrying ? LocCarried : c.value;
                return at == want
                           ? ""
                           : "object " + std::to_string(c.number) + " is " +
                                 (at >= LocWorn || at == LocNowhere ? "" : "at ") + PlaceName(at);
            }
        }
        return "";
    }

    GameDatabase db_;
    const Transcript& t_;
    const TestRunOptions& options_;
    FixedColumnLayout layout_;
    StdRandom random_;
    TurnTrace trace_;
    MemoryTitle title_;
    SilentBeep beep_;
    GameTurns game_;
    PrintedOutput view_;

    std::vector<std::string> segment_;  // the lines printed since the last line was taken
    std::vector<std::string> echo_;     // the typed line as the game writes it
    size_t next_ = 0;                   // lines taken from the file so far
    bool stopped_ = false;              // a turn has failed
    TestResult result_;
};

}  // namespace

TestResult RunTranscript(const GameDatabase& game, const Transcript& transcript,
                         const TestRunOptions& options) {
    try {
        return std::make_unique<TranscriptGame>(game, transcript, options)->Play();
    } catch (const std::exception& e) {
        // An exception that left a pool thread would end the whole program; here it fails one
        // file. The replies and the turn reached are lost with the game, so the note is all that
        // remains.
        TestResult r;
        r.passed = false;
        r.note = std::string("the game stopped with an error: ") + e.what();
        return r;
    }
}

std::vector<TestResult> RunTranscripts(
    const GameDatabase& game, const std::vector<const Transcript*>& transcripts,
    const TestRunOptions& options, unsigned jobs,
    const std::function<void(size_t, const TestResult&)>& finished) {
    std::vector<TestResult> results(transcripts.size());
    std::atomic<size_t> next{0};
    std::mutex done;
    auto work = [&]() {
        for (size_t i = next++; i < transcripts.size(); i = next++) {
            if (options.cancelled && options.cancelled->load()) return;
            const auto start = std::chrono::steady_clock::now();
            results[i] = RunTranscript(game, *transcripts[i], options);
            results[i].seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (finished) {
                const std::lock_guard<std::mutex> lock(done);
                finished(i, results[i]);
            }
        }
    };
    const size_t threads = std::min<size_t>(std::max(jobs, 1u), transcripts.size());
    if (threads <= 1) {
        work();
        return results;
    }
    std::vector<std::thread> pool;
    for (size_t i = 0; i < threads; ++i) pool.emplace_back(work);
    for (std::thread& th : pool) th.join();
    return results;
}

std::string FailedTurnName(const TestResult& r) {
    return r.turn == 0
               ? std::string("the start of the game")
               : "turn " + std::to_string(r.turn) + " (line " + std::to_string(r.line) + ")";
}

std::vector<std::string> FailureLines(const TestResult& r, bool trace) {
    std::vector<std::string> out;
    // A failure at the start has no typed line to show.
    if (r.turn > 0) out.push_back("> " + GameToUtf8(r.typed));
    if (!r.note.empty()) out.push_back(r.note);
    if (r.replyDiffers) {
        out.push_back("--- expected");
        out.push_back("+++ actual");
        for (const std::string& line : ReplyDiff(r.expected, r.actual))
            out.push_back(GameToUtf8(line));
    }
    for (const std::string& check : r.failedChecks) out.push_back(GameToUtf8(check));
    if (trace && !r.trace.empty()) {
        out.push_back("trace:");
        for (const std::string& line : r.trace) out.push_back("  " + GameToUtf8(line));
    }
    return out;
}

// Marks each line " " for both, "-" for expected only and "+" for actual only. Expected A, B, C
// against actual A, C, D gives " A", "-B", " C", "+D".
std::vector<std::string> ReplyDiff(const std::vector<std::string>& expected,
                                   const std::vector<std::string>& actual) {
    const size_t n = expected.size(), m = actual.size();
    std::vector<std::string> out;
    // The longest common run of lines; a reply too long for the table is shown whole.
    if (n * m > 4'000'000) {
        for (const std::string& l : expected) out.push_back("-" + l);
        for (const std::string& l : actual) out.push_back("+" + l);
        return out;
    }
    // common[i][j] is how many lines can be matched, in order, between expected from i on and
    // actual from j on. The extra row and column of zeros are the ends. It is filled from the back
    // because each cell needs the ones after it.
    std::vector<std::vector<uint32_t>> common(n + 1, std::vector<uint32_t>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            common[i][j] = expected[i] == actual[j] ? common[i + 1][j + 1] + 1
                                                    : std::max(common[i + 1][j], common[i][j + 1]);
    size_t i = 0, j = 0;
    // Walks forward, dropping from the side that keeps more matches ahead. On a tie the expected
    // line goes first, so a changed line shows its old text above the new. Testing j == m first
    // keeps j + 1 inside the table.
    while (i < n || j < m) {
        if (i < n && j < m && expected[i] == actual[j]) {
            out.push_back(" " + expected[i++]);
            ++j;
        } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
            out.push_back("-" + expected[i++]);
        } else {
            out.push_back("+" + actual[j++]);
        }
    }
    return out;
}

}  // namespace vm
