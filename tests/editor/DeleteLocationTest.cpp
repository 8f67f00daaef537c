// The delete-location procedure: its questions, what each names, and that nothing changes
// before the final OK.
#include <gtest/gtest.h>

#include "database/GameDatabase.h"
#include "editor/Delloc.h"
#include "fakes/EditorFixture.h"
#include "fakes/Fakes.h"

namespace vm {
namespace {

using testing::ShownBox;

// Checks the deletion of a location that objects start at and other locations lead to. Build makes
// a small game, Run deletes location 5, and the boxes are compared with the texts defined first.
// The questions come in a fixed order: starting locations, links, then the final one. Changes are
// made after the last OK, so a refusal at any of them must leave locations and objects untouched.
// A question with no scripted answer is agreed to.
ShownBox StartQuestion(const std::string& named) {
    return {
        "The location you are about to delete is used by one or more\n\r"
        "of the objects in the database as their starting location.\n\r"
        "To delete the location, the objects' starting locations\n\r"
        "have to be set to (nowhere) first.\n\n\n\r" +
            named +
            "\n\r"
            "Do you wish to do this?",
        "Question",
        MsgIcon::Question,
        MsgButtons::YesNo,
        -1,
        -1,
        /*defaultNo=*/true};
}
// Shown after the deletion was confirmed, not straight after the Yes to its question, since until
// then nothing has been reset.
const ShownBox StartReset{
    "The starting location for any object which used\n\r"
    "the location specified has been reset",
    "Information", MsgIcon::Information, MsgButtons::Ok};
// The caller passes the finished list of links, line breaks included. No is the default, so
// pressing Enter by habit breaks no links.
ShownBox LinkQuestion(const std::string& named) {
    return {
        "The location you are about to delete is used by one or more\n\r"
        "of the other locations in the database - a link exists between them\n\r"
        "in the connections table.  To delete this location, the links have to\n\r"
        "be broken first.\n\n\n\r" +
            named +
            "\n\r"
            "Do you wish to delete the links?",
        "Question",
        MsgIcon::Question,
        MsgButtons::YesNo,
        -1,
        -1,
        /*defaultNo=*/true};
}
// Comes last, and just when links from other locations were removed.
const ShownBox LinksBroken{"Likns from other locations to this one have been deleted",
                           "Information", MsgIcon::Information, MsgButtons::Ok};
// The final question names the location by its first words; Cancel is its default.
const ShownBox FinalQuestion{
    "Are you sure you want to delete this location?\n\r\n\r\"A small cave, its walls wet "
    "with water...\"",
    "Location 05",
    MsgIcon::Question,
    MsgButtons::OkCancel,
    -1,
    -1,
    /*defaultNo=*/true};

// Exits are numbered from 1, so {3, 5} stores location 5 in element 2. Those not given stay 0.
ExitArray Exits(std::initializer_list<std::pair<int, uint16_t>> set) {
    ExitArray e{};
    for (const auto& [k, to] : set) e[k - 1] = to;
    return e;
}

// Location 5 links to itself (exit 1) and to 2 (exit 2); location 2 may link back through
// exit 3 (SOUTH) and exit 14, and the lamp may start at 5.
struct DeleteLocationTest : testing::EditorFixture {
    void Build(bool lampStartsThere, bool linkedFrom2) {
        // Assigning a fresh database replaces the contents of the same db object, so Build can run
        // several times within one test.
        db = GameDatabase{};
        // Names exit 3 but not exit 14, so the link list must show both forms: "SOUTH" and "exit
        // 14".
        db.Vocabulary.AddWord("SOUTH", "Noun", "3");
        db.Locations.AddLocation(2, "", linkedFrom2 ? Exits({{3, 5}, {14, 5}}) : ExitArray{});
        // The line break in the description turns into a space in the final question, and the text
        // is cut after "water" with dots added.
        db.Locations.AddLocation(
            5, "A small cave,\r\nits walls wet with water dripping from the roof.",
            Exits({{1, 5}, {2, 2}}));
        db.Objects.Add(1, lampStartsThere ? 5 : 2, 0, 0, 0, 0, "lamp", "", false, false, false, 0,
                       "");
        db.Objects.Add(3, lampStartsThere ? 5 : 2, 0, 0, 0, 0, "rope", "", false, false, false, 0,
                       "");
        // Moves the lamp's current location to 2 while its starting location may be 5, so a test
        // can tell the two apart.
        db.Objects.SetLocation(1, 2);
        box.shown.clear();
    }
    // The number selects the location; the text "05" is what appears in the title of the final
    // question.
    bool Run() { return DeleteLocation(ctx, 5, "05"); }
    std::vector<uint16_t> Numbers() const {
        std::vector<uint16_t> out;
        for (uint16_t i = 0; i < db.Locations.Count(); ++i)
            out.push_back(db.Locations.LocationAt(i).Number);
        return out;
    }
};

const std::string kStarters = "The objects that would start nowhere:\n\r  1 lamp\n\r  3 rope\n\r";
const std::string kLinks =
    "The links that would be deleted:\n\r  location 2 SOUTH\n\r  location 2 exit 14\n\r";

TEST_F(DeleteLocationTest, onlyASelfLinkAsksOnlyTheFinalQuestion) {
    // Neither the link from 5 to itself nor the one from 5 to 2 raises a question, because both go
    // away with location 5.
    Build(false, false);
    EXPECT_TRUE(Run());
    EXPECT_EQ(box.shown, std::vector<ShownBox>{FinalQuestion});
    EXPECT_EQ(Numbers(), std::vector<uint16_t>{2});
}

TEST_F(DeleteLocationTest, yesYesOk_clearsStartsAndLinksThenTellsSo) {
    Build(true, true);
    EXPECT_TRUE(Run());
    // The three questions come first and the two notices follow, which shows that the work waits
    // for the final OK.
    EXPECT_EQ(box.shown, (std::vector<ShownBox>{StartQuestion(kStarters), LinkQuestion(kLinks),
                                                FinalQuestion, StartReset, LinksBroken}));
    EXPECT_EQ(Numbers(), std::vector<uint16_t>{2});
    // Both links, from exits 3 and 14, are cleared, not just the first one found.
    EXPECT_EQ(db.Locations.LocationAt(0).Exits, ExitArray{});
    EXPECT_EQ(db.Objects.ObjectAt(0)->StartLocation, 0);
    EXPECT_EQ(db.Objects.ObjectAt(1)->StartLocation, 0);
    EXPECT_EQ(db.Objects.ObjectAt(0)->Location, 2);  // the current location is left alone
}

// No or Cancel at any step, after Yes to the steps before it, leaves the game as it was.
TEST_F(DeleteLocationTest, noOrCancelAtAnyStep_changesNothing) {
    // Each list ends with the refusal. Its length is also the number of boxes expected, as nothing
    // more may be shown after a refusal.
    const std::vector<std::vector<MsgAnswer>> cases = {
        {MsgAnswer::No},
        {MsgAnswer::Yes, MsgAnswer::No},
        {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Cancel},
    };
    for (const auto& answers : cases) {
        SCOPED_TRACE(answers.size());
        // Rebuilding for each case keeps an earlier one from affecting the next, and clears the
        // recorded boxes that are counted below.
        Build(true, true);
        const GameDatabase before = db;
        box.answers.assign(answers.begin(), answers.end());
        EXPECT_FALSE(Run());
        EXPECT_EQ(box.shown.size(), answers.size());
        // Comparing the saved form covers the whole content of both stores, so a change to any
        // saved field would be noticed.
        EXPECT_EQ(db.Locations.Save(), before.Locations.Save());
        EXPECT_EQ(db.Objects.Save(), before.Objects.Save());
    }
}

}  // namespace
}  // namespace vm
