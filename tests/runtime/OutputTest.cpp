// The output area's model: line limit, open lines, the prompt marker, wrapping, CLS, views,
// colours, and internal messages with the names of the objects the input names.
#include <gtest/gtest.h>

#include "TinyGame.h"
#include "runtime/GameOutput.h"

namespace vm::testing {
namespace {

using Lines = std::vector<std::string>;

// Copies the lines into a vector, so that a test can compare them with a literal list and a
// failure prints both sides.
Lines Of(const GameOutput& out) {
    return {out.Lines().begin(), out.Lines().end()};
}

TEST(OutputTest, neverHoldsMoreThanVisibleLinesMinusOne) {
    FixedColumnLayout layout(0, 20);
    GameOutput out(layout);
    for (int i = 1; i <= 25; ++i) out.AddText("line " + std::to_string(i), true);
    ASSERT_EQ(out.Lines().size(), 19u);
    EXPECT_EQ(out.Lines().front(), "line 7");
    EXPECT_EQ(out.Lines().back(), "line 25");
    // The area is full here, so the marker must push out one more line. It counts against the
    // limit like text and is held as a line of one space.
    out.AddText(PromptMarker, true);
    EXPECT_EQ(out.Lines().size(), 19u);
    EXPECT_EQ(out.Lines().back(), " ");
}

// With 0 visible lines, "visible lines minus one" would leave no line at all, or wrap around in
// unsigned arithmetic. The limit has a floor of one line instead. The text "two\r\nthree" shows
// that the floor holds within a single write as well.
TEST(OutputTest, hiddenAreaKeepsOnlyTheNewestLine) {
    FixedColumnLayout layout(0, 0);
    GameOutput out(layout);
    out.AddText("one", true);
    out.AddText("two\r\nthree", true);
    EXPECT_EQ(Of(out), Lines{"three"});
}

// The second argument of AddText says whether a line end follows the text. Without one the last
// line stays open and the next text is joined to it with nothing in between, so spaces must come
// from the texts themselves.
TEST(OutputTest, openLineContinuesUntilALineEnd) {
    FixedColumnLayout layout(0, 20);
    GameOutput out(layout);
    out.AddText("You see ", false);
    out.AddText("a lamp", false);
    EXPECT_EQ(Of(out), Lines{"You see a lamp"});
    // The full stop still joins the open line and then closes it, which is why "Next" begins a
    // line of its own.
    out.AddText(".", true);
    out.AddText("Next", true);
    EXPECT_EQ(Of(out), (Lines{"You see a lamp.", "Next"}));
}

// The marker is a special case of AddText: it is not joined to an open line but starts its own,
// and that new line is the one that later text continues.
TEST(OutputTest, promptMarkerAfterOpenLineIsContinuedItself) {
    FixedColumnLayout layout(0, 20);
    GameOutput out(layout);
    out.AddText("done", true);
    out.AddText(PromptMarker, true);
    EXPECT_EQ(Of(out), (Lines{"done", " "}));
    // Empties the area, so that the second half starts without "done" and its marker.
    out.CLS();
    out.AddText("open", false);
    out.AddText(PromptMarker, true);
    // The marker was written with a line end, yet the line is open. Typed or printed text can
    // therefore follow the space: "more" gives " more", while "open" stays as it was.
    EXPECT_TRUE(out.LineOpen);
    out.AddText("more", true);
    EXPECT_EQ(Of(out), (Lines{"open", " more"}));
}

// The limit counts laid out lines, not calls or line breaks. At 10 columns the 19 characters of
// "the quick brown fox" take two lines and "jumps" a third, which fills the three places and
// pushes out "old".
TEST(OutputTest, textLineBreaksAndWrapGiveLinesThatCountAgainstTheLimit) {
    FixedColumnLayout layout(10, 4);  // three lines stay
    GameOutput out(layout);
    out.AddText("old", true);
    out.AddText("the quick brown fox\r\njumps", true);
    EXPECT_EQ(Of(out), (Lines{"the quick", "brown fox", "jumps"}));
}

// A break at a space drops that space: "the quick" and "brown fox" have none at their ends. Words
// longer than the width are cut at it, so 16 letters at width 5 give 5, 5, 5 and 1.
TEST(OutputTest, wrapLineBreaksAtSpacesAndCutsLongWords) {
    struct Case {
        const char* line;
        size_t width;
        Lines lines;
    };
    // The edge cases: a line of exactly the width stays whole, a leading space is no place to
    // break (it would give an empty first line), an empty line still gives one line, and width 0
    // turns wrapping off.
    const Case cases[] = {
        {"the quick brown fox", 10, {"the quick", "brown fox"}},
        {"abcdefghijklmnop", 5, {"abcde", "fghij", "klmno", "p"}},
        {"exactly10!", 10, {"exactly10!"}},
        {" leading", 4, {" lea", "ding"}},
        {"", 5, {""}},
        {"no wrap at all here", 0, {"no wrap at all here"}},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapLine(c.line, c.width), c.lines) << c.line;
}

// A break ends a line and does not start another, so "a\r\n" gives one line and "" gives none. CR,
// LF and CR LF each count as one break.
TEST(OutputTest, splitTextLinesFollowsLineBreaks) {
    EXPECT_EQ(SplitTextLines(""), Lines{});
    EXPECT_EQ(SplitTextLines("a\r\nb\nc\rd"), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitTextLines("a\r\n"), Lines{"a"});
    EXPECT_EQ(SplitTextLines("a\r\n\r\n"), (Lines{"a", ""}));
    // In this order the two characters are two breaks, not one pair, and so end two empty lines.
    EXPECT_EQ(SplitTextLines("\n\r"), (Lines{"", ""}));
}

// Continuing an open line must not depend on how that line was wrapped before. At width 6 the open
// text "a long open line" followed by "more" ends in the word "linemore", which no longer fits and
// has to be laid out anew.
TEST(OutputTest, continuingALineLaysOutAsTheJoinedText) {
    const char* const opens[] = {"", "open ", "a long open line"};
    const char* const texts[] = {"", "more", "\r\n", "\nnext", "two\r\nlines\r\n", " x y z"};
    // Width 0 covers the layout without wrapping, and 6 is narrow enough to break several of the
    // joined texts.
    for (size_t width : {0, 6}) {
        FixedColumnLayout layout(width, 20);
        for (const char* open : opens)
            for (const char* text : texts)
                EXPECT_EQ(layout.LayOutContinued(open, text),
                          layout.LayOut(std::string(open) + text))
                    << width << " [" << open << "] [" << text << "]";
    }
}

// Every line break of a text ends a line, the last one too; an empty text with a line end
// closes an open line or, after an ended one, gives an empty line; an empty text left open
// never reopens a line that was ended.
TEST(OutputTest, lineBreaksAndLineEndsEachEndALine) {
    // The writes are pairs of a text and its line end flag, applied in order; open is the state
    // expected after the last of them.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, bool>> writes;
        Lines lines;
        bool open;
    };
    // Breaks inside the text and the line end flag add up. "Hello\r\n" with a line end gives
    // "Hello" and then an empty line: the break ends the first, the flag ends the second.
    const Case cases[] = {
        {"a break at the end ends the line",
         {{"Hello\r\n", false}, {"World", false}},
         {"Hello", "World"},
         true},
        {"a break at the end, then a line end", {{"Hello\r\n", true}}, {"Hello", ""}, false},
        {"two breaks at the end", {{"Hello\r\n\r\n", false}}, {"Hello", ""}, false},
        {"a lone LF at the end", {{"Hello\n", false}, {"World", true}}, {"Hello", "World"}, false},
        {"only a break ends the open line",
         {{"Hello", false}, {"\r\n", false}, {"World", true}},
         {"Hello", "World"},
         false},
        {"only a break after an ended line",
         {{"Hello", true}, {"\r\n", false}},
         {"Hello", ""},
         false},
        {"only a break, then a line end", {{"\r\n", true}}, {"", ""}, false},
        {"an empty text ended closes the open line",
         {{"Hello", false}, {"", true}, {"World", true}},
         {"Hello", "World"},
         false},
        {"an empty text ended after an ended line",
         {{"Hello", true}, {"", true}, {"World", true}},
         {"Hello", "", "World"},
         false},
        {"an empty text ended on an empty area", {{"", true}}, {""}, false},
        {"an empty text left open after an ended line",
         {{"Hello", true}, {"", false}, {"World", true}},
         {"Hello", "World"},
         false},
        {"an empty open line ended",
         {{"Hello", true}, {"", false}, {"", true}, {"World", true}},
         {"Hello", "", "World"},
         false},
    };
    // "Hello" and "World" fit in 8 columns, so turning wrapping on must change neither the lines
    // nor the open state.
    for (size_t width : {0, 8}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.what << ", width " << width);
            FixedColumnLayout layout(width, 20);
            GameOutput out(layout);
            for (const auto& [text, lineEnd] : c.writes) out.AddText(text, lineEnd);
            EXPECT_EQ(Of(out), c.lines);
            // The lines alone do not show this state. After "Hello\r\n\r\n" without a line end the
            // area holds an empty last line, but it is closed, and later text must not be joined
            // to it.
            EXPECT_EQ(out.LineOpen, c.open);
        }
    }
}

// After CLS no empty line may stay in front of the new text, and "c" must not be joined to
// anything older.
TEST(OutputTest, clsThenOneLineLeavesExactlyThatLine) {
    FixedColumnLayout layout(0, 20);
    GameOutput out(layout);
    out.AddText("a", true);
    out.AddText("b", true);
    out.CLS();
    out.AddText("c", true);
    EXPECT_EQ(Of(out), Lines{"c"});
}

// A view that mirrors the model line by line, as the Test window's control does.
class MirrorView : public OutputView {
  public:
    void LineAppended(const std::string& line) override { lines.push_back(line); }
    // Relies on the model reporting a removal only while the view holds a line; on an empty vector
    // erase and pop_back are undefined.
    void FirstLineRemoved() override { lines.erase(lines.begin()); }
    // There is no event here for a changed line. An open line that grows has to be reported as
    // removed and then appended in its new form.
    void LastLineRemoved() override { lines.pop_back(); }
    void Cleared() override { lines.clear(); }
    void ColoursChanged() override { ++colourChanges; }
    Lines lines;
    int colourChanges = 0;
};

TEST(OutputTest, viewMirrorsEveryChange) {
    FixedColumnLayout layout(8, 4);
    GameOutput out(layout);
    MirrorView view;
    // The view is attached while the area is still empty. MirrorView starts empty too, so both
    // sides agree before the first event.
    out.SetView(&view);
    out.AddText("one", true);
    out.AddText("two ", false);
    // The joined text "two three four" does not fit in 8 columns and becomes three lines in place
    // of the open "two ". With three lines allowed, this makes the model remove lines at both
    // ends, and the marker then pushes out another.
    out.AddText("three four", true);
    out.AddText(PromptMarker, true);
    EXPECT_EQ(view.lines, Of(out));
    out.CLS();
    out.AddText("x", false);
    EXPECT_EQ(view.lines, Of(out));
    out.SetBackground(ColourFromCode(5));
    out.SetTextColour(ColourFromCode(12));
    // One event for the background and one for the text colour.
    EXPECT_EQ(view.colourChanges, 2);
    EXPECT_EQ(out.Background, Rgb{0x000080});
    EXPECT_EQ(out.TextColour, Rgb{0xFFFF00});
}

// Codes 1 and 15 are the ends of the table. Their neighbours 0 and 16, and the largest 16-bit
// value, must give white and not read outside it.
TEST(OutputTest, colourTableFallsBackToWhite) {
    EXPECT_EQ(ColourFromCode(1), Rgb{0x000000});
    EXPECT_EQ(ColourFromCode(9), Rgb{0xC0C0C0});
    EXPECT_EQ(ColourFromCode(15), Rgb{0x00FFFF});
    for (uint16_t c : {0, 16, 65535}) EXPECT_EQ(ColourFromCode(c), Rgb{0xFFFFFF}) << c;
}

// In the message "_" stands for the first object named and "&" for the second, and each place is
// filled, so "_" is replaced twice. A sign whose object is not found stays in the text.
TEST(OutputTest, intMessNamesTheObjectsOfTheInput) {
    TinyGame g;
    g.db.IntMessages.AddMessage(60, "Put _ in &? _!");
    g.Object(1, "a brass lamp", 1, 30, 40);
    g.Object(2, "Some coins", 1, 31, 0);
    g.Object(3, "lamp", 1, 30, 0);
    // A leading article is dropped from a name in either case, as in "AN old box". This name is
    // nothing but an article, so it is kept whole.
    g.Object(4, "an", 1, 32, 0);
    g.Object(5, "AN old box", 1, 33, 41);
    g.Object(6, "a wooden door", 1, 0, 0);  // no noun: the player can never name it
    g.rt.InitGameState();
    struct Case {
        uint16_t noun1, adjective1, noun2, adjective2;
        const char* text;
    };
    // An adjective of 0 in the input matches any object with the noun, and the first one wins:
    // noun 30 alone gives object 1, not object 3. A given adjective must match, so 30 with 99
    // finds nothing.
    const Case cases[] = {
        {30, 40, 31, 0, "Put brass lamp in coins? brass lamp!"},
        {30, 0, 32, 0, "Put brass lamp in an? brass lamp!"},
        {33, 41, 30, 99, "Put old box in &? old box!"},
        {99, 0, 0, 0, "Put _ in &? _!"},
        // A phrase without a noun names no object, not the first one without a noun.
        {0, 0, 0, 0, "Put _ in &? _!"},
        {30, 40, 0, 0, "Put brass lamp in &? brass lamp!"},
        {0, 40, 31, 0, "Put _ in coins? _!"},
    };
    for (const Case& c : cases) {
        // These are the flags that AnalysePhrase fills for the two nouns and their adjectives.
        // Setting them directly tests the naming without the parser.
        g.rt.SetFlag(17, c.noun1);
        g.rt.SetFlag(18, c.adjective1);
        g.rt.SetFlag(21, c.noun2);
        g.rt.SetFlag(22, c.adjective2);
        // Clears the line of the case before, since the check expects the message to be alone in
        // the area.
        g.rt.CLS();
        g.rt.DoIntMess(60);
        EXPECT_EQ(g.Lines(), Lines{c.text}) << c.noun1 << " " << c.noun2;
    }
    g.rt.CLS();
    // An unknown number prints an error line in place of the message, and the game goes on.
    g.rt.DoIntMess(999);
    EXPECT_EQ(g.Lines(), Lines{"Error.  Message 999 not found."});
}

}  // namespace
}  // namespace vm::testing
