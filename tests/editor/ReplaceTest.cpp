// Replace across the game's texts: what the plan changes and refuses, and the dialogue around
// it (the preview, a change left out, Cancel, the question about refused texts, one Undo).
#include <gtest/gtest.h>

#include "GameSnapshot.h"
#include "editor/Replace.h"
#include "fakes/EditorFixture.h"

namespace vm {
namespace {

using testing::Snap;

// Runs the search-and-replace planner and the command built on it against a small game held in
// memory. The planner tests call PlanReplace directly and read each change's new text or its
// reason for refusal. The command tests first queue the author's answers in the scripted preview
// and message box, then call Run and compare snapshots of the game. Answers must be queued before
// Run, because a preview with an empty script cancels.
class ReplaceTest : public testing::EditorFixture {
  protected:
    // Six texts hold "lamp" in some case; message 13 holds none and must stay out of every plan.
    // The tests rely on the resulting order of changes: location, object name, present string,
    // message 12, message 14, internal message, at indexes 0 to 5.
    ReplaceTest() {
        db.Vocabulary.AddWord("LAMP", "Noun", "30");
        db.Locations.AddLocation(1, "A lamp hangs here.\r\nThe LAMP is lit.", ExitArray{});
        db.Objects.Add(1, 1, 30, 0, 0, 0, "a lamp", "A lamp is here.", false, false, false, 0, "");
        db.Messages.MessageList = {{12, "The lamp is out."}, {13, "Nothing."}, {14, "lamp"}};
        db.IntMessages.AddMessage(1, "You see a lamp");
    }
    static find::Query Q(const std::string& pattern, bool regex = false, bool matchCase = false) {
        return find::Query{pattern, false, matchCase, regex, {}};
    }
    // Flattens a plan to one "name: new text" string per change, in plan order, so a single
    // comparison checks names, texts and order. Refusals are not included.
    std::vector<std::string> Afters(const find::ReplacePlan& plan) {
        std::vector<std::string> out;
        for (const find::TextChange& c : plan.changes)
            out.push_back(find::ChangeName(c) + ": " + c.after);
        return out;
    }
    // The author presses OK in the preview after `edit`, or Cancel.
    void Preview(std::function<void(ReplacePreviewState&)> edit, DialogResult button) {
        // The step runs later, inside Run, so it captures its arguments by value. An empty `edit`
        // has to be skipped, since calling an empty std::function throws.
        preview.script.push_back([edit, button](ReplacePreviewState& s) {
            if (edit) edit(s);
            return button;
        });
    }

    // Declared before `command`, whose initializer uses it: members are built in declaration
    // order.
    testing::FakeDialog<ReplacePreviewState> preview;
    ReplaceCommand command{ctx, Later<ReplacePreviewDialog>(preview)};
};

using Lines = std::vector<std::string>;

TEST_F(ReplaceTest, planChangesEveryTextButNotWordsOrEntries) {
    // The search ignores case here, so "LAMP" is replaced too, and the replacement goes in as
    // typed without taking over the capitals.
    EXPECT_EQ(Afters(find::PlanReplace(db, Q("lamp"), "lantern")),
              (Lines{"location 1: A lantern hangs here.\r\nThe lantern is lit.",
                     "object 1, name: a lantern", "object 1, present string: A lantern is here.",
                     "message 12: The lantern is out.", "message 14: lantern",
                     "internal message 1: You see a lantern"}));
    // A regular expression's groups, read from the text as it stands (not its capitals).
    EXPECT_EQ(Afters(find::PlanReplace(db, Q("(\\w+) (lamp)", true), "$2 of $1 $$ $&")),
              (Lines{"location 1: lamp of A $ A lamp hangs here.\r\nLAMP of The $ The LAMP is lit.",
                     "object 1, name: lamp of a $ a lamp",
                     "object 1, present string: lamp of A $ A lamp is here.",
                     "message 12: lamp of The $ The lamp is out.",
                     "internal message 1: You see lamp of a $ a lamp"}));
    // An unclosed group is reported in the plan's error; only the first 15 characters are
    // compared.
    EXPECT_EQ(find::PlanReplace(db, Q("(", true), "x").error.substr(0, 15), "The regular exp");
}

TEST_F(ReplaceTest, planRefusesWhatAStoreCannotHold) {
    // The short name holds 50 characters, the internal message 250 on one line.
    const find::ReplacePlan plan = find::PlanReplace(db, Q("lamp"), std::string(60, 'x'));
    for (const find::TextChange& c : plan.changes) {
        // "a " plus 60 characters makes 62, over the name's 50, while "You see a " plus 60 makes
        // 70, well within 250. A refused change stays in the plan with its reason.
        const bool tooLong = c.where == find::Where::ObjectName;
        EXPECT_EQ(c.refused.empty(), !tooLong) << find::ChangeName(c) << c.refused;
    }
    EXPECT_EQ(plan.changes[1].refused, "has a short name of 62 characters; it holds at most 50");
    // Looping over a data member of the temporary plan keeps the whole plan alive until the loop
    // ends.
    for (const find::TextChange& c : find::PlanReplace(db, Q("lamp"), "a\r\nb").changes)
        EXPECT_EQ(c.refused.empty(), c.where != find::Where::IntMessage) << find::ChangeName(c);
    // Ctrl+Z ends a text in the binary files; U+2192 is no character of the game.
    for (const find::TextChange& c : find::PlanReplace(db, Q("lamp"), "\x1A").changes)
        EXPECT_EQ(c.refused.empty(), c.where == find::Where::IntMessage) << find::ChangeName(c);
    for (const find::TextChange& c : find::PlanReplace(db, Q("lamp"), "\xE2\x86\x92").changes)
        EXPECT_EQ(c.refused, "the replacement holds U+2192, which the game's character set lacks");
}

TEST_F(ReplaceTest, nothingChangesBeforeOkAndOneUndoTakesItAllBack) {
    const auto before = Snap(db);
    Preview(nullptr, DialogResult::Cancel);
    EXPECT_EQ(command.Run(Q("lamp"), "lantern"), 0u);
    EXPECT_EQ(Snap(db), before);
    ASSERT_EQ(preview.shown.size(), 1u);
    // The fake records the state before its step runs, so this is the full plan as first offered.
    EXPECT_EQ(preview.shown[0].changes.size(), 6u);

    // The author leaves message 12 out.
    Preview([](ReplacePreviewState& s) { s.changes[3].include = false; }, DialogResult::Ok);
    EXPECT_EQ(command.Run(Q("lamp"), "lantern"), 5u);
    EXPECT_EQ(db.Messages.MessageList[0].Text, "The lamp is out.");
    EXPECT_EQ(db.Messages.MessageList[2].Text, "lantern");
    EXPECT_EQ(db.Objects.FindByNumber(1)->ShortName, "a lantern");
    EXPECT_EQ(db.Objects.FindByNumber(1)->PresentString, "A lantern is here.");
    EXPECT_EQ(db.IntMessages.GetMessageText(1), "You see a lantern");
    // Changes across several stores form one step, so a single Undo must restore the whole
    // snapshot.
    EXPECT_EQ(ctx.history.UndoSteps(), 1u);
    EXPECT_EQ(ctx.history.UndoName(), "Replace \"lamp\" with \"lantern\"");
    ASSERT_TRUE(ctx.history.Undo(db, trace));
    EXPECT_EQ(Snap(db), before);
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(ReplaceTest, refusedTextsAreNamedAndTheRestWaitsForTheAuthor) {
    const auto before = Snap(db);
    const std::string longer(60, 'x');
    // The author says No: nothing changes.
    Preview(nullptr, DialogResult::Ok);
    // Without a scripted answer the fake box would say Yes to a Yes/No question.
    box.answers = {MsgAnswer::No};
    EXPECT_EQ(command.Run(Q("lamp"), longer), 0u);
    EXPECT_EQ(Snap(db), before);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(box.shown[0].text,
              "1 text cannot take the replacement and will stay as they are:\n"
              "object 1, name has a short name of 62 characters; it holds at most 50\n"
              "\nReplace in the other 5 texts?");
    // Yes: the others change, the name stays.
    Preview(nullptr, DialogResult::Ok);
    box.answers = {MsgAnswer::Yes};
    // The No above left the game untouched, so this run meets the same six texts and applies five.
    EXPECT_EQ(command.Run(Q("lamp"), longer), 5u);
    EXPECT_EQ(db.Objects.FindByNumber(1)->ShortName, "a lamp");
    EXPECT_EQ(db.Messages.MessageList[0].Text, "The " + longer + " is out.");
    // Nothing to replace is said, without a preview.
    EXPECT_EQ(command.Run(Q("xyzzy"), "a"), 0u);
    EXPECT_EQ(box.shown.back().text, "No text of the game holds \"xyzzy\".");
    // Only the two earlier runs opened the preview. The count is needed because an unscripted
    // preview would cancel and also return 0.
    EXPECT_EQ(preview.shown.size(), 2u);
}

}  // namespace
}  // namespace vm
