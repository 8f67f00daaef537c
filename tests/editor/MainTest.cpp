// The main window's logic: the Test button's five checks and refusal, the button trace lines,
// the start-up trace and the Debug Window check box.
#include <gtest/gtest.h>

#include <functional>

#include "editor/AppContext.h"
#include "editor/Main.h"
#include "fakes/EditorFixture.h"
#include "fakes/Fakes.h"
#include "platform/TraceLog.h"

namespace vm {
namespace {

using testing::FakeBeep;
using testing::FakeMessageBox;
using testing::FakeRandom;
using testing::FakeTitle;
using testing::FakeTrace;

struct MainFixture : testing::EditorFixture {
    // Everything a test game needs; each case then takes one thing away.
    void MakePlayable() {
        db.Vocabulary.AddWord("LOOK", "Verb", "1");
        db.Locations.AddLocation(1, "A room.", ExitArray{});
        MGameTable t;
        t.Number = 3;
        db.Tables.AppendTable(t);
        db.IntMessages.AddMessage(3, "What next?");
        db.Settings.StartLocation = 1;
    }
};

TEST_F(MainFixture, TestStartsOnlyWithAllFiveEssentials) {
    MakePlayable();
    EXPECT_TRUE(TestButtonClick(ctx));
    EXPECT_EQ(trace.lines, std::vector<std::string>{"Entering TEST"});
    EXPECT_TRUE(box.shown.empty());

    // A starting location that names no location still lets the game start.
    db.Settings.StartLocation = 7;
    EXPECT_TRUE(CanStartTest(db));

    const std::vector<std::pair<const char*, std::function<void(GameDatabase&)>>> missing = {
        {"vocabulary", [](GameDatabase& d) { d.Vocabulary.Clear(); }},
        {"locations", [](GameDatabase& d) { d.Locations.Clear(); }},
        {"tables", [](GameDatabase& d) { d.Tables.Clear(); }},
        {"internal messages", [](GameDatabase& d) { d.IntMessages.Clear(); }},
        {"starting location", [](GameDatabase& d) { d.Settings.StartLocation = 0; }},
    };
    for (const auto& [what, takeAway] : missing) {
        SCOPED_TRACE(what);
        db = GameDatabase{};
        MakePlayable();
        takeAway(db);
        EXPECT_FALSE(CanStartTest(db));
    }
}

TEST_F(MainFixture, RefusedTestShowsTheErrorBoxAndTracesNothing) {
    EXPECT_FALSE(TestButtonClick(ctx));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text,
              "Unable to play the game, because one or more of\r\nLocations, Internal Messages, "
              "Action Tables or Vocabulary\n\ris missing, or str game's Starting Location has "
              "not been defined.\n\rCorrect the problem and try again");
    EXPECT_EQ(box.shown[0].title, "Error");
    EXPECT_EQ(box.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(box.shown[0].buttons, MsgButtons::Ok);
    EXPECT_TRUE(trace.lines.empty());
}

TEST(MainButtons, TraceLines) {
    const std::pair<MainButton, const char*> cases[] = {
        {MainButton::Vocabulary, "Entering Vocab"},
        {MainButton::Locations, "Entering Locations"},
        {MainButton::Objects, "Entering Objects"},
        {MainButton::Connections, "Entering Connections"},
        {MainButton::Messages, "Entering Messages"},
        {MainButton::Internal, "Entering Internal Messages"},
        {MainButton::About, "Showing About Box"},
        {MainButton::Actions, ""},
        {MainButton::Miscellaneous, ""},
        {MainButton::Exit, ""},
        {MainButton::Test, ""},  // only after its checks pass
    };
    for (const auto& [button, line] : cases) EXPECT_EQ(MainButtonTraceLine(button), line);
}

using MainTrace = MainFixture;

TEST_F(MainTrace, ProgramStartAndTheCheckBoxPair) {
    TraceLog log;
    AppContext ctx{db, box, log, beep, title, random};  // the real trace model
    ProgramStartTrace(ctx);
    EXPECT_EQ(log.Lines(), (std::deque<std::string>{"PROGRAM START", " "}));

    // Off: lines are lost; on again: they continue below the old ones.
    EXPECT_FALSE(ToggleTrace(log));
    log.AddText("lost");
    EXPECT_TRUE(ToggleTrace(log));
    log.AddText("kept");
    EXPECT_EQ(log.Lines(), (std::deque<std::string>{"PROGRAM START", " ", "kept"}));
}

}  // namespace
}  // namespace vm
