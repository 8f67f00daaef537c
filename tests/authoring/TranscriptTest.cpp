// Transcript files: what each directive reads as, the errors that name their line, and the
// file written back with new replies.
#include <gtest/gtest.h>

#include <random>

#include "authoring/Transcript.h"

namespace vm {
namespace {

// Transcript text is parsed into a start, turns, replies and checks, and written back with the
// game's replies by BlessedTranscript. Parse is the way in for text that must be readable: it
// reports the line and reason of an error, then returns an empty transcript so that the caller
// never opens an empty optional. The bless tests go round in a circle of parse, bless, parse again
// and bless again, because the written file must read back as the replies it was given and then
// stay unchanged. In the reply lists handed to bless, entry 0 is the start and entry k is turn k -
// 1.
Transcript Parse(const std::string& text) {
    TranscriptParse p = ParseTranscript(text);
    EXPECT_TRUE(p.transcript) << "line " << p.error.line << ": " << p.error.what;
    return p.transcript ? *p.transcript : Transcript{};
}

TEST(TranscriptTest, directivesReadAsTurnsRepliesAndChecks) {
    const Transcript t = Parse(
        "# a comment\n@seed 7\n@width 40\n\nStart line\n~ Start\n"
        "> get lamp  \nTaken.   \n\\> not typed\n\\# not a comment\n\n!~ dropped\n"
        "? flag 27 = 5\n? flag 1 != 2\n? flag 3 < 4\n? flag 5 > 6\n? at 3\n"
        "? object 2 at 4\n? object 2 at Carried\n? object 2 at worn\n? carrying 9\n\n"
        ">\n> look\n");
    EXPECT_EQ(t.seed, 7u);
    EXPECT_EQ(t.width, 40u);
    EXPECT_TRUE(t.start.hasReply);
    // The blank line between the headers and "Start line" is spacing and does not become part of
    // the reply.
    EXPECT_EQ(t.start.reply, std::vector<std::string>{"Start line"});
    ASSERT_EQ(t.start.checks.size(), 1u);
    EXPECT_EQ(t.start.checks[0].kind, TranscriptCheck::Kind::Contains);
    EXPECT_EQ(t.start.checks[0].text, "Start");
    ASSERT_EQ(t.turns.size(), 3u);
    const TranscriptTurn& get = t.turns[0];
    // Lines count from 1 and include headers, comments and blanks: three lines of comment and
    // headers, a blank and two start lines come before this one.
    EXPECT_EQ(get.line, 7);
    EXPECT_EQ(get.typed, "get lamp");
    // Escaped lines are replies; the blank line before the checks is a reply line too.
    EXPECT_EQ(get.reply,
              (std::vector<std::string>{"Taken.", "> not typed", "# not a comment", ""}));
    // One "!~", four flags, one "at", three objects and one "carrying". The count is asserted
    // because the loop below uses it to index the table of the same length.
    ASSERT_EQ(get.checks.size(), 10u);
    using K = TranscriptCheck::Kind;
    // Fields that a kind does not use stay 0 and '='. The operator is kept as one character, so
    // "!=" is stored as '!'. The words for a place share the value field with location numbers:
    // "Carried" reads as 65511 and "worn" as 65510.
    const struct {
        K kind;
        uint16_t number, value;
        char op;
    } want[] = {{K::Lacks, 0, 0, '='},        {K::Flag, 27, 5, '='},
                {K::Flag, 1, 2, '!'},         {K::Flag, 3, 4, '<'},
                {K::Flag, 5, 6, '>'},         {K::At, 3, 0, '='},
                {K::ObjectAt, 2, 4, '='},     {K::ObjectAt, 2, 65511, '='},
                {K::ObjectAt, 2, 65510, '='}, {K::Carrying, 9, 0, '='}};
    for (size_t i = 0; i < get.checks.size(); ++i) {
        SCOPED_TRACE(get.checks[i].source);
        EXPECT_EQ(get.checks[i].kind, want[i].kind);
        EXPECT_EQ(get.checks[i].number, want[i].number);
        EXPECT_EQ(get.checks[i].value, want[i].value);
        EXPECT_EQ(get.checks[i].op, want[i].op);
    }
    EXPECT_EQ(get.checks[0].text, "dropped");
    EXPECT_EQ(get.checks[1].line, 13);
    // A bare ">" is a turn of its own in which an empty line is typed.
    EXPECT_EQ(t.turns[1].typed, "");
    EXPECT_FALSE(t.turns[1].hasReply);
    EXPECT_EQ(t.turns[2].typed, "look");
}

TEST(TranscriptTest, startWithoutLinesIsNotGivenAndDefaultsHold) {
    // Only the last line ends in CR LF. The CR must not end up in the typed text, and it does not
    // change the line end noted for the file.
    const Transcript t = Parse("# only a comment\n\n> look\r\n");
    EXPECT_EQ(t.seed, 0u);
    EXPECT_EQ(t.width, 0u);
    // With no start lines there is nothing to compare the game's opening text with.
    EXPECT_FALSE(t.start.hasReply);
    EXPECT_EQ(t.newline, "\n");  // the first line end
    EXPECT_EQ(t.turns.at(0).typed, "look");
}

TEST(TranscriptTest, badLinesNameTheirLine) {
    // Several rows sit just past a limit: width 100001 where 100000 is the highest, and flag value
    // 65536, one more than 16 bits hold. The bytes E2 82 are a three-byte character cut off by the
    // line end. The row with a zero byte passes its length, 8, since the text would otherwise stop
    // at the zero. U+2603 is correct UTF-8 and fails only because the game's character set lacks
    // it.
    const struct {
        std::string text;
        int line;
        std::string says;
    } cases[] = {
        {"> a\n@seed 1\n", 2,
         "misplaced header '@seed': the headers @seed and @width belong at the top, before the "
         "game's lines"},
        {"Start\n@width 3\n", 2, "misplaced header '@width'"},
        {"> a\n@colour 3\n", 2, "misplaced header '@colour'"},
        {"@seed 1\n@seed 2\n", 2, "given twice"},
        {"@seed x\n", 1, "@seed needs one whole number"},
        {"@seed 1 2\n", 1, "@seed needs one whole number"},
        {"@width 100001\n", 1, "from 0 to 100000"},
        {"@colour 3\n", 1, "unknown header '@colour'"},
        {"> a\n>b\n", 2, "'> LINE'"},
        {"> a\n~\n", 2, "'~ TEXT'"},
        {"> a\n~lamp\n", 2, "'~ TEXT'"},
        {"> a\n!~\n", 2, "'!~ TEXT'"},
        {"> a\n!oops\n", 2, "unknown directive"},
        {"> a\n? flag 1 == 2\n", 2, "cannot read the check '? flag 1 == 2'"},
        {"> a\n? flag 1 = 65536\n", 2, "cannot read the check"},
        {"> a\n? at\n", 2, "cannot read the check"},
        {"> a\n? object 1 in 2\n", 2, "cannot read the check"},
        {"> a\n? object 1 at somewhere\n", 2, "cannot read the check"},
        {"> a\n? carrying lamp\n", 2, "cannot read the check"},
        {"> a\n? weather\n", 2, "cannot read the check"},
        {"> a\nok\n\xff\xfe\n", 3, "not UTF-8 text"},
        {"> a\n\xe2\x82\n", 2, "not UTF-8 text"},
        {std::string("> a\nb\0c\n", 8), 2, "not a text file"},
        {"> \xe2\x98\x83\n", 1, "U+2603 has no form"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Parse is not used here, since it would count the expected error as a test failure.
        const TranscriptParse p = ParseTranscript(c.text);
        ASSERT_FALSE(p.transcript);
        EXPECT_EQ(p.error.line, c.line);
        EXPECT_NE(p.error.what.find(c.says), std::string::npos) << p.error.what;
    }
}

TEST(TranscriptTest, utf8TurnsIntoTheGameCharactersAndBack) {
    uint32_t bad = 0;
    // Latin-1 letters, a Windows-1252 one (the euro sign, byte 0x80) and plain ASCII.
    EXPECT_EQ(Utf8ToGame("caf\xc3\xa9 \xe2\x82\xac 5", bad), std::string("caf\xe9 \x80 5"));
    // The way back must give the same bytes as the input above: E9 becomes C3 A9, and 80 becomes
    // the three bytes E2 82 AC.
    EXPECT_EQ(GameToUtf8("caf\xe9 \x80 5"), "caf\xc3\xa9 \xe2\x82\xac 5");
    // An overlong form is no UTF-8.
    EXPECT_FALSE(Utf8ToGame("\xc0\xaf", bad));
    // Typed text, replies and checks are all converted while parsing, so later comparisons with
    // the game's output are byte against byte.
    const Transcript t = Parse("> caf\xc3\xa9\nNa\xc3\xafve\n~ \xc3\xaf\n");
    EXPECT_EQ(t.turns.at(0).typed, "caf\xe9");
    EXPECT_EQ(t.turns.at(0).reply.at(0), "Na\xefve");
    EXPECT_EQ(t.turns.at(0).checks.at(0).text, "\xef");
}

TEST(TranscriptTest, blessReplacesRepliesAndKeepsEverythingElse) {
    // As a recording or a walkthrough is made: every turn takes the game's reply.
    const struct {
        std::string name, file;
        std::vector<std::vector<std::string>> replies;
        std::string blessed;
    } cases[] = {
        {"bare lines become a full test",
         "@seed 1\n\n> look\n> n\n",
         {{"Beach"}, {"You see", "sand"}, {}},
         "@seed 1\nBeach\n\n> look\nYou see\nsand\n> n\n"},
        {"old replies replaced, comments, checks and spacing kept",
         "# top\nOld start\n~ Old\n\n> look\nold\n# why\nolder\n? at 1\n\n\n> n\ngone\n",
         {{"New start"}, {"new"}, {}},
         "# top\nNew start\n~ Old\n\n> look\nnew\n# why\n? at 1\n\n\n> n\n"},
        {"a start with only checks gets its lines before them",
         "~ Beach\n> look\n",
         {{"Beach"}, {"x"}},
         "Beach\n~ Beach\n> look\nx\n"},
        {"lines that read as directives are escaped, a blank first start line too",
         "> look\n",
         {{"", "# hash"}, {"> quoted", "~ wave", "!", "?", "@", "\\", "plain  ", "caf\xe9"}},
         "\\\n\\# hash\n> look\n\\> quoted\n\\~ wave\n\\!\n\\?\n\\@\n\\\\\nplain\ncaf\xc3\xa9\n"},
        {"CR LF and a byte order mark stay",
         "\xEF\xBB\xBF> look\r\n",
         {{}, {"x"}},
         "\xEF\xBB\xBF> look\r\nx\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Transcript t = Parse(c.file);
        // EveryTurn writes replies even where the file gave none, which turns a bare list of
        // commands into a full test.
        const std::string blessed = BlessedTranscript(t, c.replies, BlessScope::EveryTurn);
        EXPECT_EQ(blessed, c.blessed);
        // What bless writes reads back as the replies it was given (trailing spaces aside).
        const Transcript again = Parse(blessed);
        // The start has no place in turns, so the loop begins at 1 and looks up turn k - 1.
        for (size_t k = 1; k < c.replies.size(); ++k) {
            std::vector<std::string> want;
            // The writer drops trailing spaces, so "plain  " comes back as "plain".
            for (const std::string& l : c.replies[k]) want.emplace_back(TrimRight(l));
            EXPECT_EQ(again.turns.at(k - 1).reply, want);
        }
        // A second bless must find nothing to change. Under FailingTurns this holds because the
        // replies written now match.
        EXPECT_EQ(BlessedTranscript(again, c.replies, BlessScope::EveryTurn), blessed);
        EXPECT_EQ(BlessedTranscript(again, c.replies, BlessScope::FailingTurns), blessed);
    }
}

// A test with a comment and checks inside a reply, a turn of checks alone, a box and line ends
// of every kind, as authors write them.
const std::string Fixture =
    "# top\r\n"
    "Beach\n"
    "> light lamp\n"
    "It blazes.\n"
    "# the score counts before END\n"
    "? flag 27 = 100\n"
    "\n"
    "Well done!\n"
    "END\n"
    "Play again?\n"
    "> inventory\r"
    "? carrying 2\n"
    "> no";
// These match Fixture. The blank line after the flag check counts as a reply line, while the
// comment and the check do not. The inventory turn gives no reply to compare, so its three lines
// here must not be written into the file, and the last turn expects silence and gets it.
const std::vector<std::vector<std::string>> FixtureReplies = {
    {"Beach"},
    {"It blazes.", "", "Well done!", "END", "Play again?"},
    {"You are carrying", "a lamp", "a shell"},  // a turn of checks alone
    {},
};

TEST(TranscriptTest, blessLeavesAFileThatPassesByteForByte) {
    const Transcript t = Parse(Fixture);
    // The first line end decides, although most of the file uses others.
    EXPECT_EQ(t.newline, "\r\n");
    EXPECT_EQ(t.turns.at(1).typed, "inventory");  // a lone CR ends a line
    EXPECT_EQ(t.turns.at(1).checks.size(), 1u);
    // Equality covers the mixed line ends and the last line, which has none.
    EXPECT_EQ(BlessedTranscript(t, FixtureReplies, BlessScope::FailingTurns), Fixture);
    // A file bless is given no replies for (the game closed first) stays as well.
    EXPECT_EQ(BlessedTranscript(t, {}, BlessScope::FailingTurns), Fixture);
}

TEST(TranscriptTest, blessRewritesOnlyTheLinesOfFailingTurns) {
    const Transcript t = Parse(Fixture);
    // The turn number is an index into the reply list, so 1 is "light lamp" and 3 is the final
    // "no". A replaced line keeps the line end it had, LF for "It roars.", while "> no" had none
    // and takes the file's own CR LF.
    const struct {
        std::string name;
        size_t turn;
        std::vector<std::string> reply;
        std::string from, to;  // the part of the file that changes
    } cases[] = {
        {"a changed line is replaced where it stood, the comment and checks stay",
         1,
         {"It roars.", "", "Well done!", "END", "Play again?"},
         "It blazes.\n",
         "It roars.\n"},
        {"a line added below the checks goes where the reply's last line was",
         1,
         {"It blazes.", "", "Well done!", "Score 100", "END", "Play again?"},
         "Well done!\nEND\n",
         "Well done!\nScore 100\nEND\n"},
        {"lines that went are dropped, the comment and checks stay",
         1,
         {"", "Well done!", "END", "Play again?"},
         "It blazes.\n",
         ""},
        {"the last turn, which had no line end, gets its reply",
         3,
         {"Bye."},
         "> no",
         "> no\r\nBye.\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<std::string>> replies = FixtureReplies;
        // The other turns keep replies that already match, so every byte outside the changed part
        // must survive.
        replies[c.turn] = c.reply;
        std::string want = Fixture;
        // The expected file is made by editing the fixture itself. Each "from" text must occur in
        // it, because replace throws when find comes back with npos.
        want.replace(want.find(c.from), c.from.size(), c.to);
        const std::string blessed = BlessedTranscript(t, replies, BlessScope::FailingTurns);
        EXPECT_EQ(blessed, want);
        // It reads back as the replies it was given, and nothing is left to bless.
        const Transcript again = Parse(blessed);
        EXPECT_EQ(again.turns.at(c.turn - 1).reply, c.reply);
        EXPECT_EQ(BlessedTranscript(again, replies, BlessScope::FailingTurns), blessed);
    }
}

TEST(TranscriptTest, blessKeepsTheStartReadableWhenItsFirstLineGoesBlank) {
    // A blank line at the very top would read as spacing and be lost from the reply, so the new
    // blank first line is written as a lone backslash.
    const Transcript t = Parse("Title\n\nBeach\n> look\nx\n");
    EXPECT_EQ(BlessedTranscript(t, {{"", "Beach"}, {"x"}}, BlessScope::FailingTurns),
              "\\\nBeach\n> look\nx\n");
}

// Small files of every shape, blessed with random replies, against what bless promises: the
// turns written anew read back as the game's replies, every other turn's reply and every
// comment, check and typed line of every turn are still there in their order, a second bless
// changes nothing, and replies that match change no byte.
TEST(TranscriptTest, blessKeepsItsPromisesOnManySmallFiles) {
    // Lines of each sort that can stand in any order: text, blanks, a comment, checks, trailing
    // spaces, escapes and a typed line. Headers are left out because they are errors below the
    // top, and each file must parse.
    const std::vector<std::string> pool = {"a",   "b",   "",   "# note", "? at 1",
                                           "~ a", "a  ", "\\", "\\# x",  "> t"};
    // The "# h" line needs escaping when written, and "c" occurs in no file, so a turn that
    // receives it has to change.
    const std::vector<std::string> replyPool = {"a", "b", "", "# h", "c"};
    const char* ends[] = {"\n", "\r\n", "\r"};
    // The fixed seed gives the same files on each run, so a failure can be repeated. The remainder
    // in pick is used instead of a library distribution, whose results may differ between standard
    // libraries.
    std::mt19937 random(7);
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    using Role = Transcript::Role;
    // The comments, checks and typed lines of each turn, in their order.
    auto kept = [](const Transcript& t) {
        // One more slot than there are turns: lines of the start carry turn -1 and land in slot 0.
        std::vector<std::vector<std::string>> lines(t.turns.size() + 1);
        for (const Transcript::SourceLine& l : t.source)
            if (l.role == Role::Comment || l.role == Role::Check || l.role == Role::Typed)
                lines[static_cast<size_t>(l.turn + 1)].push_back(l.text);
        return lines;
    };
    // Blank lines at the end of a reply look the same as spacing before the next turn, so both
    // sides are compared without them.
    auto trimmed = [](std::vector<std::string> lines) {
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string file;
        // From 0 to 8 lines, so the empty file is tried too.
        const size_t count = pick(9);
        for (size_t i = 0; i < count; ++i) {
            file += pool[pick(pool.size())];
            // Only the last line may go without an end. A CR followed by an empty line that ends
            // in LF merges into one CR LF, so what is expected below comes from the parsed
            // transcript and not from the lines picked.
            if (i + 1 < count || pick(2)) file += ends[pick(3)];
        }
        SCOPED_TRACE(::testing::PrintToString(file));
        const Transcript t = Parse(file);
        const size_t turns = t.turns.size() + 1;
        auto turnOf = [&](size_t k) -> const TranscriptTurn& {
            return k == 0 ? t.start : t.turns[k - 1];
        };

        // The first list holds the replies the file already expects, the second a random reply of
        // 0 to 3 lines for the start and each turn.
        std::vector<std::vector<std::string>> same(turns), now(turns);
        for (size_t k = 0; k < turns; ++k) {
            same[k] = trimmed(turnOf(k).reply);
            for (size_t n = pick(4); n > 0; --n)
                now[k].push_back(replyPool[pick(replyPool.size())]);
            now[k] = trimmed(now[k]);
        }
        // With matching replies the file must come back unchanged, mixed line ends and trailing
        // spaces included.
        EXPECT_EQ(BlessedTranscript(t, same, BlessScope::FailingTurns), file);

        for (const BlessScope scope : {BlessScope::FailingTurns, BlessScope::EveryTurn}) {
            const std::string blessed = BlessedTranscript(t, now, scope);
            const Transcript again = Parse(blessed);
            // This must stop the test on a mismatch, as the loop below indexes the new turns by
            // the old count.
            ASSERT_EQ(again.turns.size(), t.turns.size()) << blessed;
            EXPECT_EQ(kept(again), kept(t)) << blessed;
            for (size_t k = 0; k < turns; ++k) {
                const TranscriptTurn& before = turnOf(k);
                const TranscriptTurn& after = k == 0 ? again.start : again.turns[k - 1];
                // Under FailingTurns a turn whose reply is not compared, such as one of checks
                // alone, must keep what it had. A compared turn that already matches may count as
                // written too, since both values are then the same.
                const bool written =
                    scope == BlessScope::EveryTurn || ReplyCompared(before, k == 0);
                EXPECT_EQ(trimmed(after.reply), written ? now[k] : trimmed(before.reply))
                    << "turn " << k << " of\n"
                    << blessed;
            }
            // Runs for both scopes, so neither may add or drop a line when its own result is
            // blessed again.
            EXPECT_EQ(BlessedTranscript(again, now, scope), blessed);
        }
    }
}

}  // namespace
}  // namespace vm
