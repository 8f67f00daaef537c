// Explain: the output keeps, per line, who wrote it, through wrapping, continued lines, a full
// output area and CLS; and the writers' names.
#include <gtest/gtest.h>

#include <cctype>

#include "authoring/Explain.h"
#include "runtime/TinyGame.h"

namespace vm::testing {
namespace {

// Every line with the names of its writers: "text <- writer; writer".
std::vector<std::string> Tagged(TinyGame& g, const ExplainRecorder& e) {
    std::vector<std::string> out;
    const auto& lines = g.runtime.Output.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        // Line i of the output and WritersOf(i) belong together. A line two condacts wrote gets
        // both names in order, each followed by a semicolon.
        std::string line = lines[i] + " <-";
        for (WriterId w : g.runtime.Output.WritersOf(i))
            line += " " + WriterText(e.Writer(w), g.db) + ";";
        out.push_back(line);
    }
    return out;
}

// The first two numbers size the output area: how many lines it keeps, and the column at which it
// wraps, where 0 means no wrapping.
struct ExplainCase {
    const char* name;
    int visibleLines;
    size_t width;
    std::vector<std::string> tagged;  // after START and the line HI
};

class ExplainTest : public ::testing::TestWithParam<ExplainCase> {};

TEST_P(ExplainTest, linesKeepTheirWriters) {
    const ExplainCase& c = GetParam();
    TinyGame g(c.visibleLines, c.width);
    g.Word("HI", "Verb", 1);
    g.Location(1, "Hall");
    // Ends in a space because MES does not end the line, so MESSAGE 2 goes on in it: "one two
    // three four".
    g.Message(1, "one two ");
    g.Message(2, "three four");
    g.Message(3, "seven");
    g.Entry(1, 0, 0, {});
    // TABLE 5 runs the other table from inside this entry. What that table prints must be credited
    // to its own condact, not to TABLE.
    g.Entry(3, 1, 0, {C(op::MES, 1), C(op::MESSAGE, 2), C(op::TABLE, 5)});
    g.Entry(5, 0, 0, {C(op::MESSAGE, 3)});
    // The recorder is tied to the output and also set as the observer, both before StartGame, so
    // that the first description and prompt already have writers.
    ExplainRecorder e(g.runtime.Output);
    g.runtime.SetObserver(&e);
    g.runtime.StartGame();
    g.Play("HI");
    EXPECT_EQ(Tagged(g, e), c.tagged) << c.name;
}

// Tables go by number, entries and condacts by their place counted from 1. The closing semicolon
// is the one Tagged adds.
const std::string Mes = "table 3, entry 1, condact 1: MES 1;";
const std::string Message = "table 3, entry 1, condact 2: MESSAGE 2;";
const std::string Print = "table 5, entry 1, condact 1: MESSAGE 3;";

INSTANTIATE_TEST_SUITE_P(
    Cases, ExplainTest,
    ::testing::Values(
        ExplainCase{
            "two writers continue one line; a nested table writes the next",
            1000,
            0,
            {"Hall <- description of location 1;", "  <- prompt;", "What next? <- prompt;",
             "HI <- echo of the typed line;", "one two three four <- " + Mes + " " + Message,
             "seven <- " + Print, "  <- prompt;", "What next? <- prompt;"}},
        // Wrapped at 9 columns: the piece the text wraps onto is the second writer's alone.
        ExplainCase{
            "wrapping",
            1000,
            9,
            {"Hall <- description of location 1;", "  <- prompt;", "What <- prompt;",
             "next? <- prompt;", "HI <- echo of the typed line;",
             "one two <- " + Mes + " " + Message, "three <- " + Message, "four <- " + Message,
             "seven <- " + Print, "  <- prompt;", "What <- prompt;", "next? <- prompt;"}},
        // A full area drops its oldest lines with their writers.
        ExplainCase{
            "full area", 4, 0, {"seven <- " + Print, "  <- prompt;", "What next? <- prompt;"}}),
    [](const auto& info) {
        std::string n;
        // GoogleTest allows only letters, digits and underscores in these names, and they must
        // differ. The name is cut at the first semicolon, so the part before it has to be unique.
        for (const char* p = info.param.name; *p && *p != ';'; ++p)
            n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

TEST(ExplainTest, clsAndTaggingOff) {
    TinyGame g;
    g.Word("HI", "Verb", 1);
    g.Location(1, "Hall");
    g.Message(1, "3");
    // CLS removes what came before, so the first line left is the one from condact 2.
    g.Entry(3, 1, 0, {C(op::CLS), C(op::MESSAGE, 1)});
    {
        ExplainRecorder e(g.runtime.Output);
        g.runtime.SetObserver(&e);
        g.runtime.StartGame();
        g.Play("HI");
        EXPECT_EQ(Tagged(g, e),
                  (std::vector<std::string>{"3 <- table 3, entry 1, condact 2: MESSAGE 1;",
                                            "  <- prompt;", "What next? <- prompt;"}));
        // The recorder ends with this block, so the runtime must let go of it first.
        g.runtime.SetObserver(nullptr);
    }
    // Without a recorder nothing is tagged.
    g.Play("HI");
    EXPECT_TRUE(g.runtime.Output.WritersOf(0).empty());
    EXPECT_EQ(g.Lines().front(), "3");
}

TEST(ExplainTest, writerText_namesCondactsFromOneAndTheTurnSteps) {
    GameDatabase db;
    MGameTable t;
    t.Number = 4;
    MGameTableEntry entry;
    // The first condact takes two data items; the second has an opcode without a keyword and is
    // written as "?" and its number.
    entry.TableEntry = {C(op::PLACE, 2, 7), C(9999)};
    t.Table.push_back(entry);
    db.Tables.AppendTable(std::move(t));
    // Entry and condact are indexes from 0 here, and the text adds one to each.
    LineWriter w{LineWriter::Kind::Condact, 4, 0, 0, NoneIndex};
    EXPECT_EQ(WriterText(w, db), "table 4, entry 1, condact 1: PLACE 2 7");
    w.condact = 1;
    EXPECT_EQ(WriterText(w, db), "table 4, entry 1, condact 2: ?9999");
    // The table has one entry, so index 5 finds none. The text still gives the position, as entry
    // 6, but leaves out the condact's wording.
    w.entry = 5;  // the game changed under the explanation: the position alone
    EXPECT_EQ(WriterText(w, db), "table 4, entry 6, condact 2");
    EXPECT_EQ(WriterText(LineWriter{}, db), "unknown");
    EXPECT_EQ(WriterText({LineWriter::Kind::NoEntryReply, 3, NoneIndex, NoneIndex, NoneIndex}, db),
              "no entry of table 3 matched");
}

}  // namespace
}  // namespace vm::testing
