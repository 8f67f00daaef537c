#include <gtest/gtest.h>

#include "Bytes.h"
#include "database/Messages.h"
#include "fakes/Fakes.h"

namespace vm {
namespace {

using testing::Bytes;
using testing::FakeMessageBox;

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
    EXPECT_EQ(s.FindMessageIndex(4), 4);
    EXPECT_EQ(s.FirstFreeMessageNumber(), 3);
    s.SortMessages();
    std::vector<std::string> texts;
    for (const auto& m : s.MessageList) texts.push_back(m.Text);
    EXPECT_EQ(texts, (std::vector<std::string>{"one", "two", "four", "later four", "big"}));
    s.MessageList.push_back({3, "three"});
    s.SortMessages();
    EXPECT_EQ(s.MessageList[2].Text, "three");
}

TEST(IntMessages, DefaultFileHasThe53Lines) {
    const std::string file = MGameIntMessage::DefaultFile();
    EXPECT_EQ(file.substr(0, 14), "1 It's dark.\r\n");
    EXPECT_NE(file.find("\r\n7 You are carrying\r\n"), std::string::npos);
    EXPECT_NE(file.find("\r\n15 You have taken \r\n16  turn\r\n"), std::string::npos);
    EXPECT_NE(file.find("\r\n30 You can't pick up the _.  Your hands are full\r\n"),
              std::string::npos);
    EXPECT_EQ(file.substr(file.size() - 36), "53 You can't, you're wearing the _\r\n");

    MGameIntMessage s;
    FakeMessageBox box;
    ASSERT_TRUE(s.Load(file, box).ok);
    EXPECT_EQ(s.Count(), 53);
    EXPECT_EQ(s.GetMessageText(3), "What next?");
    EXPECT_EQ(s.GetMessageText(54), "Error.  Message 54 not found.");
    EXPECT_EQ(s.FirstFreeNumber(), 54);
    EXPECT_TRUE(s.AddMessage(54, "new"));
    EXPECT_EQ(s.FirstFreeNumber(), 55);
    EXPECT_EQ(s.Save(), file + "54 new\r\n");
    EXPECT_TRUE(box.shown.empty());
}

TEST(IntMessagesFile, LinesAreSortedAndSplitAtTheFirstSpace) {
    MGameIntMessage s;
    FakeMessageBox box;
    ASSERT_TRUE(s.Load("5 five\r\n2 two\r\n12 \r\n8   word\r\n9\r\n", box).ok);
    EXPECT_EQ(s.Save(), "2 two\r\n5 five\r\n8   word\r\n9 \r\n12 \r\n");
    EXPECT_EQ(s.GetMessageText(8), "  word");
    EXPECT_EQ(s.GetMessageText(12), "");
    EXPECT_EQ(s.MessageAt(0)->Number, 2);
    EXPECT_EQ(s.MessageAt(5), nullptr);
}

TEST(IntMessagesFile, DuplicateNumberShowsTheBoxOnceAndKeepsTheFirst) {
    MGameIntMessage s;
    FakeMessageBox box;
    ASSERT_TRUE(s.Load("4 first\r\n1 one\r\n4 second\r\n", box).ok);
    EXPECT_EQ(
        box.shown,
        (std::vector<testing::ShownBox>{{"Attemps to create duplicate message number "
                                         "detected.",
                                         "AddMessage Failed", MsgIcon::Warning, MsgButtons::Ok}}));
    EXPECT_EQ(s.Count(), 2);
    EXPECT_EQ(s.GetMessageText(4), "first");
}

TEST(IntMessagesFile, LoadIntoAFilledStoreKeepsWhatWasThereAndSorts) {
    MGameIntMessage s;
    FakeMessageBox box;
    ASSERT_TRUE(s.AddMessage(4, "held"));
    ASSERT_TRUE(s.Load("6 six\r\n4 file\r\n1 one\r\n", box).ok);
    EXPECT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(s.Save(), "1 one\r\n4 held\r\n6 six\r\n");
}

TEST(IntMessagesFile, ANumberFieldThatIsNoNumberStopsTheLoad) {
    for (const char* bad : {"x text", "", " leading space"}) {
        MGameIntMessage s;
        FakeMessageBox box;
        const LoadStatus st =
            s.Load(std::string("3 three\r\n1 one\r\n") + bad + "\r\n2 two\r\n", box);
        EXPECT_FALSE(st.ok) << bad;
        EXPECT_NE(st.error.find("line 3"), std::string::npos) << st.error;
        EXPECT_EQ(s.Save(), "1 one\r\n3 three\r\n");
    }
}

TEST(IntMessages, ChangeMessageReplacesOrAdds) {
    MGameIntMessage s;
    EXPECT_EQ(s.FindMessage(1), NoneIndex);
    EXPECT_TRUE(s.AddMessage(7, "seven"));
    EXPECT_FALSE(s.AddMessage(7, "again"));
    EXPECT_EQ(s.ChangeMessage(7, "changed"), 0);
    EXPECT_EQ(s.Count(), 1);
    EXPECT_EQ(s.ChangeMessage(3, "three"), -1);
    EXPECT_EQ(s.Count(), 2);
    EXPECT_EQ(s.Save(), "3 three\r\n7 changed\r\n");
}

TEST(IntMessagesFile, ALargeUnsortedFileLoadsInNumberOrder) {
    std::string file;
    for (int n = 6000; n >= 1; --n)
        file += std::to_string(n) + " text " + std::to_string(n) + "\r\n";
    MGameIntMessage s;
    FakeMessageBox box;
    ASSERT_TRUE(s.Load(file, box).ok);
    ASSERT_EQ(s.Count(), 6000);
    for (uint16_t i = 0; i < s.Count(); ++i) ASSERT_EQ(s.MessageAt(i)->Number, i + 1);
    EXPECT_EQ(s.GetMessageText(4321), "text 4321");
}

}  // namespace
}  // namespace vm
