// The Test window's tools, driven as the window drives them: a game played is kept as
// tests/last-game.vmt that passes when it is run, a game with nothing typed is not, a failed
// write is one warning box, and a line of the output names its writer with its entry's listing.
#include <gtest/gtest.h>

#include "authoring/TestRunner.h"
#include "authoring/TestWindowTools.h"
#include "platform/ProjectDir.h"
#include "platform/Random.h"
#include "runtime/TinyGame.h"

namespace vm::testing {
namespace {

// HI answers with a message; BYE ends the game with END's question.
struct Played {
    TinyGame g;
    MemoryProjectDir dir;
    FakeMessageBox box;  // the window's own boxes, not the game's
    // A fixed seed, which the recording repeats as its "@seed 7" line.
    StdRandom random{7};
    // Built from the four members above, so it has to be declared after them.
    TestWindowTools tools{g.db, dir, box, random};

    Played() {
        g.Word("HI", "Verb", 1);
        g.Word("BYE", "Verb", 2);
        g.Location(1, "Hall");
        g.Message(1, "Hello there.");
        // The noun 0 accepts any noun; a listing shows it as an asterisk.
        g.Entry(3, 1, 0, {C(op::AT, 1), C(op::MESSAGE, 1), C(op::DONE)});
        g.Entry(3, 2, 0, {C(op::END)});
    }
    void Open() {
        // The tools are handed the runtime before the game starts, in the same order for every
        // test that calls Open.
        tools.Opened(g.runtime);
        g.runtime.WindowShown();
        g.runtime.StartGame();
    }
    // Tells the tools of the line and then plays it, so the recording and the running game get the
    // same commands.
    void Type(const std::string& line) {
        tools.Typed(line);
        g.Play(line);
    }
    // A file that was never written reads as empty, so a test can compare the result without
    // checking for the file first.
    std::string LastGame() const {
        const auto it = dir.files.find("tests/last-game.vmt");
        return it == dir.files.end() ? "" : it->second;
    }
};

constexpr const char* Comment =
    "# The last game played in the Test window. It is written again each time the window\n"
    "# closes: rename the file to keep it as a test.\n";

TEST(RecordingTest, aGameIsKeptWithItsRepliesAndPassesWhenRun) {
    Played p;
    p.Open();
    p.Type("HI");
    p.Type("XYZZY");
    // Set before BYE is typed, because END asks its question while that line is being played.
    p.g.box.answers = {MsgAnswer::Yes};  // END: play again
    p.Type("BYE");
    // The game's own box has already had its answer; this call reports it to the tools, and it
    // becomes the "> YES" line of the recording.
    p.tools.BoxAnswered(MsgButtons::YesNo, MsgAnswer::Yes);
    p.Type("HI");
    p.tools.Closed(false);

    EXPECT_EQ(p.LastGame(),
              std::string(Comment) + "@seed 7\nHall\n> HI\nHello there.\n> XYZZY\n" +
                  "I didn't understand.\n> BYE\nEND\nGame Over\nDo you want to play again?\n> "
                  "YES\n\f\nHall\n> HI\nHello there.\n");
    EXPECT_TRUE(p.box.shown.empty());
    // The round trip: the text just written must parse, and replaying it on the same game must
    // give the same replies.
    TranscriptParse parsed = ParseTranscript(p.LastGame());
    ASSERT_TRUE(parsed.transcript) << parsed.error.what;
    EXPECT_TRUE(RunTranscript(p.g.db, *parsed.transcript, {}).passed);
}

TEST(RecordingTest, eachOpeningIsItsOwnGameAndAClockSeedIsNotWritten) {
    Played p;
    StdRandom clock;
    // A second set of tools is needed because the fixture's own were built with the seeded
    // generator. With this one the file has no @seed line.
    TestWindowTools tools(p.g.db, p.dir, p.box, clock);
    tools.Opened(p.g.runtime);
    // This line belongs to the first opening and must be gone from the file after the second.
    tools.Typed("XYZZY");
    tools.Closed(false);
    tools.Opened(p.g.runtime);
    p.g.runtime.StartGame();
    // HI is reported but never played on the runtime, yet the file holds its reply, so the replies
    // do not depend on what the runtime has printed.
    tools.Typed("HI");
    tools.Closed(false);
    EXPECT_EQ(p.dir.files.at("tests/last-game.vmt"),
              std::string(Comment) + "Hall\n> HI\nHello there.\n");
}

TEST(RecordingTest, nothingTypedIsNotRecorded) {
    Played p;
    // A marker in place of an earlier recording: any write at all would replace it.
    p.dir.files["tests/last-game.vmt"] = "kept";
    p.Open();
    // Answering a box does not count as typing, so the game still has nothing to record.
    p.tools.BoxAnswered(MsgButtons::Ok, MsgAnswer::Ok);
    p.tools.Closed(false);
    EXPECT_EQ(p.LastGame(), "kept");
    EXPECT_TRUE(p.box.shown.empty());
}

TEST(RecordingTest, aFailedWriteIsOneWarningAndNoneWhileShuttingDown) {
    // Each pass builds a new Played, so the boxes of one cannot be counted in the other.
    // Closed(true) must swallow the failure that Closed(false) reports.
    for (const bool quiet : {false, true}) {
        Played p;
        p.dir.failWrites["tests/last-game.vmt"] = true;
        p.Open();
        p.Type("HI");
        p.tools.Closed(quiet);
        EXPECT_EQ(p.LastGame(), "");
        if (quiet) {
            EXPECT_TRUE(p.box.shown.empty());
            continue;
        }
        ASSERT_EQ(p.box.shown.size(), 1u);
        EXPECT_EQ(p.box.shown[0].text,
                  "The game just played was not recorded as tests/last-game.vmt: cannot write "
                  "tests/last-game.vmt: No space left on device");
        EXPECT_EQ(p.box.shown[0].icon, MsgIcon::Warning);
        EXPECT_EQ(p.box.shown[0].buttons, MsgButtons::Ok);
    }
}

TEST(RecordingTest, aLineNamesItsWritersWithTheListingOfTheEntry) {
    Played p;
    p.Open();
    p.Type("HI");
    const auto& lines = p.g.runtime.Output.Lines();
    // The line is found by its text, so the test does not rely on how many lines come before it.
    const auto hello = std::find(lines.begin(), lines.end(), "Hello there.");
    ASSERT_NE(hello, lines.end());
    const std::vector<std::string> shown =
        p.tools.ExplainLine(static_cast<size_t>(hello - lines.begin()));
    // One heading and the entry's three condacts. Condacts count from 1, so MESSAGE, after AT, is
    // condact 2, and the ">" marks it in the listing.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], "table 3, entry 1, condact 2: MESSAGE 1");
    EXPECT_EQ(shown[1], "  HI         *          AT         1");
    EXPECT_EQ(shown[2], ">                       MESSAGE    1");
    EXPECT_EQ(shown[3], "                        DONE       ");
    // The first line comes from describing the location, not from an entry, so it has no listing.
    // An index just past the last line gives an empty answer.
    EXPECT_EQ(p.tools.ExplainLine(0), (std::vector<std::string>{"description of location 1"}));
    EXPECT_TRUE(p.tools.ExplainLine(lines.size()).empty());
}

}  // namespace
}  // namespace vm::testing
