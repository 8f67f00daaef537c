// The transcript runner on the sample game: replies compared without the echo and the prompt,
// boxes answered by the next typed line, every check kind, bless, the hook for each game and
// the parallel run.
#include <gtest/gtest.h>

#include <atomic>

#include "app/ProjectSession.h"
#include "authoring/TestRunner.h"
#include "platform/MessageBox.h"
#include "platform/ProjectDir.h"
#include "runtime/GameRuntime.h"

namespace vm {
namespace {

// Loading the sample game should ask nothing, so a box raised here is recorded as a test failure
// with its text. Ok is returned so that loading goes on and the later expectations still run.
class NoBox final : public MessageBox {
  public:
    MsgAnswer Show(const std::string& text, const std::string&, MsgIcon, MsgButtons) override {
        ADD_FAILURE() << text;
        return MsgAnswer::Ok;
    }
};

// The game is loaded from disk on the first call only and then shared by the tests as a const
// reference. The session and the box live only while the initializer runs; the database is what is
// kept.
const GameDatabase& Sample() {
    static const GameDatabase db = [] {
        GameDatabase d;
        DiskProjectDir dir(std::string(VM_SOURCE_DIR) + "/examples/sample-game");
        NoBox box;
        ProjectSession(d, dir, box, SessionUse::ReadOnly).LoadAll();
        return d;
    }();
    return db;
}

// The reply the game gives before anything is typed. It ends in a newline so that a turn can be
// appended directly, and the restart test uses it a second time for the new game's opening.
constexpr const char* Start =
    "You are on a shingle beach below a grey evening sky. Fog is rolling in from the sea.\n"
    "A path climbs north to the keeper's cottage, the lighthouse stands to the east, and "
    "slippery rocks run down to the south.\n"
    "You can also see:\na seashell\na piece of driftwood\n";

// With bless on, a reply that differs does not fail a turn, so tests can type lines without giving
// their replies and look at the checks alone.
TestRunOptions Blessing() {
    TestRunOptions o;
    o.bless = true;
    return o;
}

TestRunOptions Tracing() {
    TestRunOptions o;
    o.trace = true;
    return o;
}

// A file that does not parse is reported here and gives a default result, so the empty optional is
// not dereferenced and the caller's own expectations still run.
TestResult Play(const std::string& file, TestRunOptions options = {}) {
    TranscriptParse p = ParseTranscript(file);
    EXPECT_TRUE(p.transcript) << p.error.what;
    if (!p.transcript) return {};
    return RunTranscript(Sample(), *p.transcript, options);
}

TEST(TestRunnerTest, repliesLeaveOutTheEchoAndThePrompt) {
    // The blank line between the turns and the spaces after "drop hat" and after the last reply
    // must make no difference. Both turns also need the opening text to match first.
    const TestResult r =
        Play(std::string(Start) +
             "> get shell\nYou pick up the seashell\n\n"
             "> drop hat   \nYou can't drop the woollen hat.  You're wearing it  \n");
    EXPECT_TRUE(r.passed) << r.turn << " " << (r.actual.empty() ? "" : r.actual[0]);
}

TEST(TestRunnerTest, aDifferentReplyFailsAtItsTurnWithBothSides) {
    const TestResult r = Play(
        "> get shell\nYou pick up the seashell\n> inventory\nYou are carrying\n"
        "a lamp\n> look\nnever compared\n");
    ASSERT_FALSE(r.passed);
    EXPECT_EQ(r.turn, 2);
    EXPECT_EQ(r.line, 3);
    EXPECT_EQ(r.typed, "inventory");
    EXPECT_TRUE(r.replyDiffers);
    EXPECT_EQ(r.expected, (std::vector<std::string>{"You are carrying", "a lamp"}));
    EXPECT_EQ(r.actual, (std::vector<std::string>{"You are carrying", "a seashell", "a folded note",
                                                  "and are wearing", "a woollen hat"}));
}

TEST(TestRunnerTest, theStartIsComparedOnlyWhenGivenAndAnEmptyTurnExpectsNothing) {
    EXPECT_TRUE(Play("> quit\nQUIT\nDo you really want to quit?\n> n\n"
                     "Good. The ship is counting on you.\n")
                    .passed);
    // The opening counts as turn 0. Once a file gives lines before its first turn they must match,
    // while the file above starts with "> quit" and so leaves the opening uncompared.
    const TestResult wrongStart = Play("A beach\n> n\n");
    EXPECT_FALSE(wrongStart.passed);
    EXPECT_EQ(wrongStart.turn, 0);
    // No lines under a turn means that no reply is expected, not that any reply will do, so the
    // help text fails it.
    const TestResult bare = Play("> help\n");
    EXPECT_FALSE(bare.passed);
    EXPECT_EQ(bare.turn, 1);
    EXPECT_TRUE(bare.expected.empty());
}

TEST(TestRunnerTest, boxesShowInTheReplyAndTheNextLineAnswersThem) {
    // "maybe" is no answer: skipped with no reply of its own; END answered Yes starts a new game
    // (a cleared area, the description, and the prompt before it left out).
    const TestResult r =
        Play(std::string("> quit\nQUIT\nDo you really want to quit?\n> maybe\n") +
             "> yes\nYou have scored 0%\nEND\nGame Over\nDo you want to play "
             "again?\n> y\n\f\n" +
             Start + "> quit\nQUIT\nDo you really want to quit?\n> y\n~ END\n> n\n");
    EXPECT_TRUE(r.passed) << r.turn << "\n" << ::testing::PrintToString(r.actual);
    const TestResult closed = Play("> quit\n> y\n> n\n> look\n");
    EXPECT_FALSE(closed.passed);
    EXPECT_EQ(closed.turn, 1);  // a turn without lines expects no reply, not QUIT's box
    // The turns are quit 1, y 2, n 3 and look 4. The n declines another game, which closes it, and
    // the failure is reported at the first line left over, not at the n.
    const TestResult more =
        Play("> quit\nQUIT\nDo you really want to quit?\n> y\n~ END\n> n\n> look\n");
    EXPECT_FALSE(more.passed);
    EXPECT_EQ(more.turn, 4);
    EXPECT_EQ(more.note, "the game has closed, but the file types more lines");
}

TEST(TestRunnerTest, checksHoldOrSayWhatTheyFound) {
    const struct {
        std::string check;
        std::string failure;  // "" when the check holds
    } cases[] = {
        {"~ seashell", ""},
        {"~ lamp", "no line of the reply contains it"},
        {"!~ lamp", ""},
        {"!~ note", "line 3 of the reply contains it"},
        {"? flag 2 = 2", ""},
        {"? flag 2 = 3", "flag 2 is 2"},
        {"? flag 2 != 3", ""},
        {"? flag 2 != 2", "flag 2 is 2"},
        {"? flag 2 < 3", ""},
        {"? flag 2 < 2", "flag 2 is 2"},
        {"? flag 2 > 1", ""},
        {"? flag 2 > 2", "flag 2 is 2"},
        {"? at 1", ""},
        {"? at 2", "the player is at 1"},
        {"? carrying 8", ""},
        {"? carrying 7", "object 7 is worn"},
        {"? object 7 at worn", ""},
        {"? object 9 at carried", "object 9 is at 5"},
        {"? object 1 at 6", ""},
        {"? object 99 at 1", "there is no object 99"},
        {"? carrying 99", "there is no object 99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.check);
        const TestResult r = Play("> get shell\n> inventory\n" + c.check + "\n", Blessing());
        if (c.failure.empty()) {
            // The message is evaluated only when the expectation fails, so at(0) is not reached
            // with an empty list.
            EXPECT_TRUE(r.failedChecks.empty()) << r.failedChecks.at(0);
        } else {
            ASSERT_EQ(r.failedChecks.size(), 1u);
            EXPECT_EQ(r.failedChecks[0], "line 3: " + c.check + ": " + c.failure);
            EXPECT_EQ(r.turn, 2);
        }
    }
}

TEST(TestRunnerTest, widthWrapsAndTheTraceOfTheFailingTurnIsKept) {
    // "You pick up the seashell" has 24 characters and breaks before its last word at width 20.
    // "You are on a shingle" has exactly 20, so a line may fill the whole width.
    const TestResult r =
        Play("@width 20\n> get shell\nYou pick up the\nseashell\n> look\nno\n", Tracing());
    ASSERT_FALSE(r.passed);
    EXPECT_EQ(r.turn, 2);
    ASSERT_GE(r.actual.size(), 2u);
    EXPECT_EQ(r.actual[0], "You are on a shingle");
    // Asserted first because the loop below would pass without looking at anything if the trace
    // were empty.
    ASSERT_FALSE(r.trace.empty());
    // The trace of the look, not of the start or of the get.
    for (const std::string& line : r.trace)
        EXPECT_EQ(line.find("Entering TEST"), std::string::npos);
}

TEST(TestRunnerTest, blessKeepsEveryReplyAndFailsOnlyForChecks) {
    // The replies hold the start at index 0 and turn k at index k, four in all for three turns.
    // "wrong" does not fail turn 1; the check fails turn 2, yet the run goes on, so the score
    // reply is there too.
    const TestResult r = Play("> get shell\nwrong\n> inventory\n~ lamp\n> score\n", Blessing());
    ASSERT_EQ(r.replies.size(), 4u);
    EXPECT_EQ(r.replies[1], std::vector<std::string>{"You pick up the seashell"});
    EXPECT_EQ(r.replies[3], std::vector<std::string>{"You have scored 0%"});
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(r.turn, 2);
    EXPECT_FALSE(r.replyDiffers);
}

TEST(TestRunnerTest, theHookSeesEachGameBeforeItStarts) {
    // Atomic because the games run in parallel and the hook may be called from several threads at
    // once.
    std::atomic<int> games{0};
    TestRunOptions options;
    options.onGame = [&](GameRuntime& rt) {
        EXPECT_TRUE(rt.Output.Lines().empty());
        ++games;
    };
    TranscriptParse a = ParseTranscript("> get shell\nYou pick up the seashell\n");
    TranscriptParse b = ParseTranscript("> score\nYou have scored 0%\n");
    TranscriptParse c = ParseTranscript("> score\nYou have scored 99%\n");
    // The list holds pointers, so the parsed files must outlive the run. The first one is listed
    // twice and still gets a game of its own each time, which makes four calls of the hook.
    const std::vector<const Transcript*> all = {&*a.transcript, &*b.transcript, &*c.transcript,
                                                &*a.transcript};
    // Only the number of calls is checked, since parallel games may end in any order. The results
    // themselves are matched to the input by index.
    std::vector<size_t> order;
    const std::vector<TestResult> results = RunTranscripts(
        Sample(), all, options, 3, [&](size_t i, const TestResult&) { order.push_back(i); });
    EXPECT_EQ(games, 4);
    EXPECT_EQ(order.size(), 4u);
    ASSERT_EQ(results.size(), 4u);
    EXPECT_TRUE(results[0].passed);
    EXPECT_TRUE(results[1].passed);
    EXPECT_FALSE(results[2].passed);
    EXPECT_TRUE(results[3].passed);
}

TEST(TestRunnerTest, diffMarksLinesOfEitherSide) {
    // A space marks a common line, a minus one only in the expected reply and a plus one only in
    // the actual reply. Where b became x, the expected line comes first.
    EXPECT_EQ(ReplyDiff({"a", "b", "c"}, {"a", "x", "c", "d"}),
              (std::vector<std::string>{" a", "-b", "+x", " c", "+d"}));
    EXPECT_EQ(ReplyDiff({}, {"x"}), std::vector<std::string>{"+x"});
}

}  // namespace
}  // namespace vm
