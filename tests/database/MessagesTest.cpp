/*
 * Checks two message stores with different file forms and different rules. MessageStore reads and
 * writes binary records, keeps them in file order until SortMessages runs, and lets a number occur
 * twice. MGameIntMessage reads and writes text lines, is in number order after each load or
 * addition, and holds a number once. Most tests load a small file, compare the LoadStatus, and
 * then use Save to see the whole content at once.
 */
#include <gtest/gtest.h>

#include "Bytes.h"
#include "database/Messages.h"

namespace vm {
namespace {

using testing::Bytes;

// 300 is 0x012C, stored as 2C 01; the text follows as it is, and 0x1A ends it. Line ends inside a
// text are ordinary bytes, and an empty text leaves a record of three bytes.
TEST(MessagesFile, RecordsAreNumberTextAndTerminator) {
    MessageStore s;
    s.MessageList.push_back({300, "Hi"});
    EXPECT_EQ(s.Save(), Bytes({0x2C, 0x01, 0x48, 0x69, 0x1A}));

    s.MessageList.push_back({65535, "two\r\nlines"});
    s.MessageList.push_back({1, ""});
    const std::string file = s.Save();
    MessageStore back;
    ASSERT_TRUE(back.Load(file).ok);
    ASSERT_EQ(back.MessageList.size(), 3u);
    EXPECT_EQ(back.MessageList[1].Text, "two\r\nlines");
    EXPECT_EQ(back.Save(), file);
    EXPECT_EQ(MessageStore().Save(), "");
}

TEST(MessagesFile, CutOffRecordsStopTheLoad) {
    const std::string good = Bytes({1, 0, 'a', 0x1A});
    // The first tail ends inside the number, the second before the end mark. Neither leaves a
    // partial message in the list.
    for (const std::string& tail : {Bytes({2}), Bytes({2, 0, 'b'})}) {
        MessageStore s;
        const LoadStatus st = s.Load(good + tail);
        EXPECT_FALSE(st.ok);
        EXPECT_NE(st.error.find("record 2"), std::string::npos) << st.error;
        EXPECT_EQ(s.MessageList.size(), 1u);
    }
}

TEST(Messages, LookupAndNumbering) {
    MessageStore s;
    EXPECT_EQ(s.FirstFreeMessageNumber(), 1);
    EXPECT_EQ(s.FindMessageIndex(1), NoneIndex);
    s.MessageList = {{4, "four"}, {1, "one"}, {65535, "big"}, {2, "two"}, {4, "later four"}};
    // Both index 0 and index 4 hold number 4; the later one is the answer.
    EXPECT_EQ(s.FindMessageIndex(4), 4);
    // The list need not be sorted for this: 1, 2 and 4 are taken, so 3 is the lowest gap.
    EXPECT_EQ(s.FirstFreeMessageNumber(), 3);
    s.SortMessages();
    std::vector<std::string> texts;
    for (const auto& m : s.MessageList) texts.push_back(m.Text);
    // The sort is stable: "four" stays ahead of "later four", which keeps the lookup answer the
    // same after sorting.
    EXPECT_EQ(texts, (std::vector<std::string>{"one", "two", "four", "later four", "big"}));
    s.MessageList.push_back({3, "three"});
    s.SortMessages();
    EXPECT_EQ(s.MessageList[2].Text, "three");
}

TEST(IntMessages, DefaultFileHasThe53Lines) {
    const std::string file = MGameIntMessage::DefaultFile();
    EXPECT_EQ(file.substr(0, 14), "1 It's dark.\r\n");
    EXPECT_NE(file.find("\r\n7 You are carrying\r\n"), std::string::npos);
    // Message 15 ends with a space and 16 begins with one. Both belong to the texts, so neither
    // loading nor saving may trim them.
    EXPECT_NE(file.find("\r\n15 You have taken \r\n16  turn\r\n"), std::string::npos);
    EXPECT_NE(file.find("\r\n30 You can't pick up the _.  Your hands are full\r\n"),
              std::string::npos);
    EXPECT_EQ(file.substr(file.size() - 36), "53 You can't, you're wearing the _\r\n");

    MGameIntMessage s;
    ASSERT_TRUE(s.Load(file).Complete());
    EXPECT_EQ(s.Count(), 53);
    EXPECT_EQ(s.GetMessageText(3), "What next?");
    // An unknown number yields a readable text instead of a failure, so callers that must tell the
    // difference need FindMessage.
    EXPECT_EQ(s.GetMessageText(54), "Error.  Message 54 not found.");
    EXPECT_EQ(s.FirstFreeNumber(), 54);
    EXPECT_TRUE(s.AddMessage(54, "new"));
    EXPECT_EQ(s.FirstFreeNumber(), 55);
    // The default file is already in number order and uses CR LF, so saving gives it back byte for
    // byte with the new line at its end.
    EXPECT_EQ(s.Save(), file + "54 new\r\n");
}

TEST(IntMessagesFile, LinesAreSortedAndSplitAtTheFirstSpace) {
    MGameIntMessage s;
    // Only the first space separates: "8   word" keeps two spaces in its text. "9" has no space at
    // all and counts as an empty text, which is saved as "9 " with the space added. Numbers are
    // compared as numbers, so 9 comes before 12.
    ASSERT_TRUE(s.Load("5 five\r\n2 two\r\n12 \r\n8   word\r\n9\r\n").Complete());
    EXPECT_EQ(s.Save(), "2 two\r\n5 five\r\n8   word\r\n9 \r\n12 \r\n");
    EXPECT_EQ(s.GetMessageText(8), "  word");
    EXPECT_EQ(s.GetMessageText(12), "");
    EXPECT_EQ(s.MessageAt(0)->Number, 2);
    EXPECT_EQ(s.MessageAt(5), nullptr);
}

// CR LF, a lone LF and a lone CR each end a line; LF CR is two ends around an empty line, which
// is no number. Saving writes CR LF whatever the file had.
TEST(IntMessagesFile, EveryKindOfLineEndEndsALine) {
    struct Case {
        const char* file;
        const char* saved;
        const char* errorAt;  // nullptr: the whole file loads
    } cases[] = {
        {"3 three\r1 one\r2 two", "1 one\r\n2 two\r\n3 three\r\n", nullptr},
        {"3 three\r1 one\r2 two\r", "1 one\r\n2 two\r\n3 three\r\n", nullptr},
        {"4 a\r\n3 b\n2 c\r1 d", "1 d\r\n2 c\r\n3 b\r\n4 a\r\n", nullptr},
        {"2 a\r\r\n1 b\r\n", "2 a\r\n", "line 2"},  // lone CR, then CR LF
        {"2 a\n\r1 b\n\r", "2 a\r\n", "line 2"},
        {"1 a\r2 b\rx\r3 c\r", "1 a\r\n2 b\r\n", "line 3"},
    };
    for (const auto& c : cases) {
        MGameIntMessage s;
        const LoadStatus st = s.Load(c.file);
        EXPECT_EQ(st.ok, c.errorAt == nullptr) << c.file;
        if (c.errorAt) {
            EXPECT_NE(st.error.find(c.errorAt), std::string::npos) << st.error;
        }
        // Lines left unread after an error are not counted as dropped; the error alone stands for
        // them.
        EXPECT_TRUE(st.dropped.empty()) << c.file;
        EXPECT_EQ(s.Save(), c.saved) << c.file;
    }
}

// Each kind of skipped or cut line is one sentence with its count and the first line; the rest
// of the file is read, also after an error that follows.
TEST(IntMessagesFile, WhatTheLoadSkipsIsReportedOncePerKind) {
    const std::string twoSkipped =
        "2 internal messages whose numbers were already used were skipped (the first at line 3)";
    struct Case {
        std::string file;
        // Cut numbers lose multiples of 65536: 70000 becomes 4464, 99999 becomes 34463 and -1
        // becomes 65535. The check for a used number runs on the cut value, so 70000 collides with
        // an earlier 4464.
        std::vector<std::string> dropped;
        std::string saved;
        // Stays true for skipped and cut lines. In the last case the line "x" is the error, so
        // message 7 after it is not read.
        bool ok = true;
    } cases[] = {
        {"4 first\r\n1 one\r\n4 second\r\n4 third\r\n", {twoSkipped}, "1 one\r\n4 first\r\n"},
        {"70000 big\r\n-1 minus\r\n3 three\r\n",
         {"2 internal message numbers outside 0 to 65535 were cut to their low 16 bits (the "
          "first at line 1)"},
         "3 three\r\n4464 big\r\n65535 minus\r\n"},
        // A number that collides once cut is skipped, not counted twice.
        {"4464 a\r\n70000 b\r\n",
         {"1 internal message whose number was already used was skipped (at line 2)"},
         "4464 a\r\n"},
        {"5 a\r\n1 b\r\n5 c\r\n5 d\r\n99999 e\r\nx\r\n7 f\r\n",
         {"2 internal messages whose numbers were already used were skipped (the first at line "
          "3)",
          "1 internal message number outside 0 to 65535 was cut to its low 16 bits (at line 5)"},
         "1 b\r\n5 a\r\n34463 e\r\n",
         false},
    };
    for (const auto& c : cases) {
        MGameIntMessage s;
        const LoadStatus st = s.Load(c.file);
        EXPECT_EQ(st.ok, c.ok) << c.file;
        EXPECT_EQ(st.dropped, c.dropped) << c.file;
        // Complete() asks for more than ok: a load that reached the end but dropped something is
        // not complete.
        EXPECT_FALSE(st.Complete()) << c.file;
        EXPECT_EQ(s.Save(), c.saved) << c.file;
    }
}

TEST(IntMessagesFile, ManyDuplicatesAreOneReport) {
    std::string file;
    // The file has more lines than a list may hold elements. That is no error, because skipped
    // duplicates take no place in the list.
    for (int i = 0; i < 200000; ++i) file += i == 0 ? "7 first\r\n" : "7 again\r\n";
    MGameIntMessage s;
    const LoadStatus st = s.Load(file);
    EXPECT_TRUE(st.ok);
    EXPECT_EQ(st.dropped, (std::vector<std::string>{
                              "199999 internal messages whose numbers were already used were "
                              "skipped (the first at line 2)"}));
    EXPECT_EQ(s.Count(), 1);
    EXPECT_EQ(s.GetMessageText(7), "first");
}

TEST(IntMessagesFile, LoadIntoAFilledStoreKeepsWhatWasThereAndSorts) {
    MGameIntMessage s;
    // The message already held wins over the one in the file, just as the first of two in a file
    // does.
    ASSERT_TRUE(s.AddMessage(4, "held"));
    const LoadStatus st = s.Load("6 six\r\n4 file\r\n1 one\r\n");
    ASSERT_TRUE(st.ok);
    EXPECT_EQ(st.dropped,
              (std::vector<std::string>{
                  "1 internal message whose number was already used was skipped (at line 2)"}));
    EXPECT_EQ(s.Save(), "1 one\r\n4 held\r\n6 six\r\n");
}

TEST(IntMessagesFile, ANumberFieldThatIsNoNumberStopsTheLoad) {
    // The number field is everything before the first space, so a leading space makes it empty. A
    // blank line is an error here, while the vocabulary file skips blank lines.
    for (const char* bad : {"x text", "", " leading space"}) {
        MGameIntMessage s;
        const LoadStatus st = s.Load(std::string("3 three\r\n1 one\r\n") + bad + "\r\n2 two\r\n");
        EXPECT_FALSE(st.ok) << bad;
        EXPECT_NE(st.error.find("line 3"), std::string::npos) << st.error;
        // What was read before the error is kept, and is sorted although the load stopped early.
        EXPECT_EQ(s.Save(), "1 one\r\n3 three\r\n");
    }
}

TEST(IntMessages, ChangeMessageReplacesOrAdds) {
    MGameIntMessage s;
    EXPECT_EQ(s.FindMessage(1), NoneIndex);
    EXPECT_TRUE(s.AddMessage(7, "seven"));
    // AddMessage leaves a used number alone and answers false; ChangeMessage is the call that
    // overwrites.
    EXPECT_FALSE(s.AddMessage(7, "again"));
    EXPECT_EQ(s.ChangeMessage(7, "changed"), ChangeMessageResult::Replaced);
    EXPECT_EQ(s.Count(), 1);
    EXPECT_EQ(s.ChangeMessage(3, "three"), ChangeMessageResult::Added);
    EXPECT_EQ(s.Count(), 2);
    EXPECT_EQ(s.Save(), "3 three\r\n7 changed\r\n");
}

TEST(IntMessagesFile, ALargeUnsortedFileLoadsInNumberOrder) {
    std::string file;
    for (int n = 6000; n >= 1; --n)
        file += std::to_string(n) + " text " + std::to_string(n) + "\r\n";
    MGameIntMessage s;
    ASSERT_TRUE(s.Load(file).Complete());
    ASSERT_EQ(s.Count(), 6000);
    // Numbers 1 to 6000 without gaps mean that index i must hold number i + 1.
    for (uint16_t i = 0; i < s.Count(); ++i) ASSERT_EQ(s.MessageAt(i)->Number, i + 1);
    EXPECT_EQ(s.GetMessageText(4321), "text 4321");
}

}  // namespace
}  // namespace vm
