// The index of a game: its counts, the words of its texts, the flags with who sets and reads
// them, and the messages and words nothing uses (checked on the sample game against the
// entries' own listings), and vellumark-cli index.
#include <gtest/gtest.h>
#include <strings.h>

#include <filesystem>
#include <regex>
#include <set>

#include "GameFiles.h"
#include "authoring/Index.h"
#include "fakes/TestFiles.h"
#include "language/EntryListing.h"
#include "runtime/TinyGame.h"

namespace vm {
namespace {

using testing::C;

TEST(IndexTest, countsWordsFlagsAndWhatNothingUses) {
    testing::TinyGame g;
    g.Word("OPEN", "Verb", 20);
    g.Word("DOOR", "Noun", 30);
    g.Word("RED", "Adjective", 40);   // no object or entry names it
    g.Word("AND", "Conjunction", 2);  // the parser's, always in use
    g.Location(1, "The hall's door can't open.", ExitArray{2});
    g.Location(2, "", ExitArray{});
    g.db.Objects.Add(1, 2, 30, 0, 0, 0, "a door", "", true, false, false, 0, "");
    g.Message(1, "Open.");
    g.Message(2, "Never printed.");
    g.Entry(3, 20, 30, {C(op::ZERO, 40), C(op::SET, 40), C(op::MES, 1), C(op::TURNON, 3)});
    const index::GameIndex x = index::MakeIndex(g.db);
    EXPECT_EQ(x.wordsByType, (std::map<std::string, size_t>{
                                 {"adjective", 1}, {"conjunction", 1}, {"noun", 1}, {"verb", 1}}));
    EXPECT_EQ(x.exits, 1u);
    EXPECT_EQ(x.containers, 1u);
    EXPECT_EQ(x.condacts,
              (std::map<std::string, size_t>{{"MES", 1}, {"SET", 1}, {"TURNON", 1}, {"ZERO", 1}}));
    // Apostrophes inside a word keep it whole; the case is the game's capitals.
    EXPECT_EQ(x.textWords.at("HALL'S"), 1u);
    EXPECT_EQ(x.textWords.at("OPEN"), 2u);
    EXPECT_EQ(x.textWords.count("T"), 0u);
    ASSERT_EQ(x.flags.size(), 1u);
    EXPECT_EQ(x.flags[0].number, 40);
    EXPECT_EQ(x.flags[0].writers.size(), 1u);
    EXPECT_EQ(x.flags[0].writers[0].condact, "SET 40");
    EXPECT_EQ(x.flags[0].readers[0].condact, "ZERO 40");
    ASSERT_EQ(x.bulbs.size(), 1u);
    EXPECT_TRUE(x.bulbs[0].readers.empty());
    EXPECT_EQ(x.objectsByStart, (std::map<uint16_t, std::vector<uint16_t>>{{2, {1}}}));
    EXPECT_EQ(x.unprintedMessages, std::vector<uint16_t>{2});
    ASSERT_EQ(x.unusedWords.size(), 1u);
    EXPECT_EQ(g.db.Vocabulary.WordAt(x.unusedWords[0]).Word, "RED");
    EXPECT_EQ(x.emptiest.front().length, 0u);
    EXPECT_EQ(x.largest.front().number, 1);
    const std::string text = index::FormatText(g.db, x);
    EXPECT_NE(text.find("  flag 40\n    sets:  table 3, entry 1 (OPEN DOOR): SET 40\n"
                        "    reads: table 3, entry 1 (OPEN DOOR): ZERO 40\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Messages no entry prints (MES, MESSAGE): 2\n"), std::string::npos);
}

TEST(IndexTest, theSampleGamesUnprintedMessagesAgreeWithItsListings) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(VM_SOURCE_DIR) / "examples" / "sample-game";
    const testing::CliRun r = testing::RunProgram(VM_CLI, dir, "index --format=json");
    ASSERT_EQ(r.status, 0) << r.err;
    // Every message number after MES or MESSAGE in the entries' listings, as dump prints them.
    const testing::CliRun dump = testing::RunProgram(VM_CLI, dir, "dump");
    std::set<std::string> printed;
    const std::regex mes("\\bMES(SAGE)?\\s+(\\d+)");
    for (std::sregex_iterator it(dump.out.begin(), dump.out.end(), mes), end; it != end; ++it)
        printed.insert((*it)[2]);
    // The game itself, its files found whatever the case of their names.
    testing::Files files;
    for (const auto& f : fs::directory_iterator(dir))
        for (const char* name :
             {SettingsFileName, VocabularyFileName, LocationsFileName, MessagesFileName,
              ObjectsFileName, IntMessagesFileName, TablesFileName})
            if (strcasecmp(f.path().filename().c_str(), name) == 0)
                files[name] = testing::ReadFile(f.path());
    GameDatabase db;
    ASSERT_TRUE(testing::LoadFiles(files, db));
    std::vector<uint16_t> unprinted;
    for (const GameMessage& msg : db.Messages.MessageList)
        if (!printed.count(std::to_string(msg.Number))) unprinted.push_back(msg.Number);
    EXPECT_EQ(index::MakeIndex(db).unprintedMessages, unprinted);
    // Without messages 7 and 9 printed: the entries that print them lose those condacts.
    for (MGameTable& t : db.Tables.ActionTables)
        for (MGameTableEntry& e : t.Table)
            std::erase_if(e.TableEntry, [](const MGameCondAct& c) {
                return (c.Opcode == op::MES || c.Opcode == op::MESSAGE) &&
                       (c.Data1 == 7 || c.Data1 == 9);
            });
    EXPECT_EQ(index::MakeIndex(db).unprintedMessages, (std::vector<uint16_t>{7, 9}));
    EXPECT_NE(r.out.find("\"unprintedMessages\": []"), std::string::npos);
    EXPECT_NE(r.out.find("\"unusedWords\": [\"THE\", \"A\", \"AN\", \"AT\"]"), std::string::npos);
    EXPECT_EQ(testing::RunProgram(VM_CLI, dir, "index --format=xml").status, 2);
}

}  // namespace
}  // namespace vm
