// The text form carries every game the program writes: small games of every element kind, the
// sample game and the maximal project come back from export and import byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "../../bench/MaxProject.h"
#include "GameFiles.h"
#include "fakes/TestFiles.h"
#include "language/Catalogue.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

void Word(GameDatabase& db, const std::string& text, const char* type, int value) {
    db.Vocabulary.AddWord(text, type, std::to_string(value));
}

ExitArray Exits(std::initializer_list<std::pair<int, uint16_t>> exits) {
    ExitArray a{};
    for (const auto& [k, to] : exits) a[k - 1] = to;
    return a;
}

void Table(GameDatabase& db, uint16_t number) {
    MGameTable t;
    t.Number = number;
    db.Tables.AppendTable(std::move(t));
}

void Entry(MGameTable& t, uint16_t verb, uint16_t noun, std::vector<MGameCondAct> condacts) {
    MGameTableEntry e;
    e.Verb = verb;
    e.Noun = noun;
    e.TableEntry = std::move(condacts);
    t.Table.push_back(std::move(e));
}

// Every byte a text can hold in its binary file: line breaks of all kinds, trailing and
// leading blanks, escapes' own characters, the 8-bit characters, and those that have no
// visible form.
std::string AwkwardText() {
    std::string s =
        "  Leading blanks, trailing blank \r\nA \\ backslash, a \"quote\", | bar, "
        "a \\x41 that is no escape;\r\n\r\nlone LF\nlone CR\rLF CR\n\r\ttab\r\n";
    for (int b = 1; b < 256; ++b)
        if (b != 26) s += static_cast<char>(b);
    return s + "\r\n";
}

using Maker = std::function<void(GameDatabase&)>;
struct Game {
    const char* name;
    Maker make;
};

const Game SmallGames[] = {
    {"Empty", [](GameDatabase&) {}},
    {"Settings",
     [](GameDatabase& db) {
         // ABILITY sets the carrying limits to any 16-bit value during a test game.
         db.Settings = MiscSettings{65500, 65535, 7};
     }},
    {"Words",
     [](GameDatabase& db) {
         const char* const types[] = {"Verb",        "Noun",        "Adverb", "Adjective",
                                      "Preposition", "Conjunction", "Other"};
         for (size_t i = 0; i < std::size(types); ++i)
             Word(db, "W" + std::to_string(i), types[i], 65500);
         Word(db, "NORTH", "Noun", 1);
         Word(db, "N", "Noun", 1);  // a synonym
         Word(db, "NORTHEASTE", "Noun", 2);
         Word(db, "\"Q\\;#|", "Other", 3);
         Word(db, "\xC9T\xC9\xDF\xB5\x9F\x8A", "Noun", 4);  // ÉTÉßµŸŠ: ß and µ have no capital
         Word(db, "\x81\xA0\xAD\x7F", "Other", 5);          // bytes without a visible form
     }},
    {"LocationsInFileOrderWithExits",
     [](GameDatabase& db) {
         Word(db, "NORTH", "Noun", 1);
         db.Locations.AppendLocation({3, "Third.", Exits({{1, 1}, {14, 2}})});
         db.Locations.AppendLocation({1, "", Exits({{2, 3}})});
         db.Locations.AppendLocation({2, AwkwardText(), Exits({{1, 3}, {13, 2}})});
         db.Locations.AppendLocation({65500, "\r\n", {}});
         db.Locations.AppendLocation({4, std::string(MaxLocationText, 'x'), {}});
     }},
    {"Objects",
     [](GameDatabase& db) {
         Word(db, "LAMP", "Noun", 20);
         Word(db, "BRASS", "Adjective", 21);
         db.Locations.AddLocation(7, "Room.", {});
         const uint16_t starts[] = {7, LocNowhere, LocWorn, LocCarried, LocNotCreated};
         for (uint16_t n = 1; n <= 5; ++n)
             db.Objects.Add(n, starts[n - 1], n == 1 ? 20 : 0, n == 1 ? 21 : 0, 65500, n, "lamp",
                            "A lamp is here. ", n == 2, n == 3, n == 4, 0, "");
         db.Objects.Add(9, 7, 0, 0, 0, 0, std::string(MaxShortName, '"'),
                        std::string(MaxPresentString, '\\'), true, true, true, 0, AwkwardText());
     }},
    {"MessagesInFileOrder",
     [](GameDatabase& db) {
         for (const uint16_t n : {5, 2, 9, 65500})
             db.Messages.MessageList.push_back({n, "Message " + std::to_string(n) + ".\r\nMore."});
         db.Messages.MessageList.push_back({3, ""});
         db.Messages.MessageList.push_back({4, AwkwardText()});
     }},
    {"InternalMessages",
     [](GameDatabase& db) {
         db.IntMessages.Load(MGameIntMessage::DefaultFile());
         db.IntMessages.AddMessage(54, "");
         db.IntMessages.AddMessage(55, std::string(MaxIntMessageText, ' '));
         db.IntMessages.AddMessage(65500, "\x1A \"_\" & \\ \xE9\t");
     }},
    {"TablesInStoreOrderWithEveryCondact",
     [](GameDatabase& db) {
         Word(db, "GET", "Verb", 20);
         Word(db, "LAMP", "Noun", 21);
         Word(db, "RED", "Adjective", 7);
         Word(db, "QUICKLY", "Adverb", 8);
         Word(db, "IN", "Preposition", 9);
         db.Locations.AddLocation(1, "Room.", {});
         db.Messages.MessageList.push_back({1, "Hi."});
         db.IntMessages.AddMessage(1, "OK");
         db.Objects.Add(1, 1, 21, 7, 1, 0, "lamp", "", false, false, false, 0, "");
         // Tables in an order of their own, as New Table and deleting an entry leave them.
         Table(db, 7);
         Table(db, 1);
         Table(db, 3);
         MGameTable& every = db.Tables.ActionTables[1];
         std::vector<MGameCondAct> condacts;
         for (int opcode = 1; opcode <= 164; ++opcode) {
             if (!IsKnownOpcode(opcode)) continue;
             const std::string_view code = OperandCodeOf(opcode);
             uint16_t data[2] = {0, 0};
             for (int k = 0; k < DataItemCount(code); ++k) {
                 switch (OperandKindOf(code, k + 1)) {
                     case KindLocation:
                         data[k] = k == 0 ? 1 : LocCarried;
                         break;
                     case KindNumber:
                         data[k] = 65535;
                         break;
                     case KindFlag:
                         data[k] = 256;
                         break;
                     case KindBulb:
                         data[k] = 0;
                         break;
                     case KindWord:
                         data[k] = opcode == op::NOUN2         ? 21
                                   : opcode == op::ADVERB      ? 8
                                   : opcode == op::PREPOSITION ? 9
                                                               : 7;
                         break;
                     default:  // message, internal message, object, table: number 1 exists
                         data[k] = 1;
                 }
             }
             condacts.push_back({opcode, data[0], data[1]});
         }
         // All 96 in one entry take more than the 255 characters of one entry text.
         Entry(every, 20, 21, condacts);
         Entry(every, AnyWordHash, AnyWordStar, {{op::DONE, 0, 0}});  // unsorted, as loaded
         Entry(every, AnyWordStar, AnyWordHash, {{op::DONE, 0, 0}});
         // Elements deleted after the entry was made: the entry keeps naming them.
         Entry(every, 20, AnyWordStar,
               {{op::AT, 500, 0}, {op::PRESENT, 42, 0}, {op::MES, 99, 0}, {op::TABLE, 77, 0}});
         db.Tables.CurrentTable = 7;
     }},
};

class SmallGameRoundTrip : public ::testing::TestWithParam<Game> {};

TEST_P(SmallGameRoundTrip, exportThenImportGivesTheFilesBack) {
    GameDatabase db;
    GetParam().make(db);
    ExpectRoundTrip(db);
}

INSTANTIATE_TEST_SUITE_P(EveryElementKind, SmallGameRoundTrip, ::testing::ValuesIn(SmallGames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameTextRoundTrip, sampleGame) {
    const fs::path dir = fs::path(VM_SOURCE_DIR) / "examples" / "sample-game";
    Files files;
    for (const auto& [name, bytes] : FilesOf(GameDatabase{})) {
        std::string on = name == VocabularyFileName ? "Project.vcb" : name;
        files[name] = ReadFile(dir / on);
    }
    GameDatabase db;
    ASSERT_TRUE(LoadFiles(files, db));
    ExpectRoundTrip(db);
    EXPECT_EQ(FilesOf(db), files);  // the committed files are what the program writes
}

// The example in the description of the format is a text that export writes.
TEST(GameTextRoundTrip, documentedExample) {
    const std::string doc = ReadFile(fs::path(VM_SOURCE_DIR) / "docs" / "TEXT-FORMAT.md");
    const size_t start = doc.find("```text\n");
    ASSERT_NE(start, std::string::npos);
    const std::string example = doc.substr(start + 8, doc.find("```\n", start + 8) - start - 8);
    GameDatabase db;
    const ReadGameTextResult read = ReadGameText(example, db);
    ASSERT_TRUE(read.ok()) << Joined(read.errors);
    EXPECT_EQ(WriteGameText(db).text, example);
}

TEST(GameTextRoundTrip, maximalProject) {
    GameDatabase db;
    ASSERT_TRUE(LoadFiles(bench::GenerateMaxProject(1995, true), db));
    ASSERT_EQ(db.Objects.Count(), bench::MaxCount);
    ExpectRoundTrip(db);
}

}  // namespace
}  // namespace vm::testing
