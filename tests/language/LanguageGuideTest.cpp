// The guide to the game language (docs/LANGUAGE.md) lists every condact as the catalogue and its
// summaries make the list; a change to either that the guide lacks fails here. With
// VELLUMARK_UPDATE_GUIDE set (scripts/update-guide) the test writes the list into the guide.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "language/Catalogue.h"

namespace vm {
namespace {

const std::string GuidePath = std::string(VM_SOURCE_DIR) + "/docs/LANGUAGE.md";
constexpr const char* Begin = "<!-- condacts begin";
constexpr const char* End = "<!-- condacts end -->";

std::string ReadGuide() {
    std::ifstream in(GuidePath, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LanguageGuide, ListsEveryCondactAsTheCatalogueHasIt) {
    std::string guide = ReadGuide();
    ASSERT_FALSE(guide.empty()) << GuidePath;
    const size_t begin = guide.find(Begin);
    ASSERT_NE(begin, std::string::npos);
    const size_t from = guide.find('\n', begin) + 1;
    const size_t to = guide.find(End, from);
    ASSERT_NE(to, std::string::npos);
    const std::string wanted = "\n" + CondactReference() + "\n";
    if (std::getenv("VELLUMARK_UPDATE_GUIDE")) {
        guide.replace(from, to - from, wanted);
        std::ofstream(GuidePath, std::ios::binary) << guide;
        return;
    }
    EXPECT_EQ(guide.substr(from, to - from), wanted)
        << "docs/LANGUAGE.md does not list the condacts as the catalogue has them: run "
           "scripts/update-guide";
}

TEST(CondactGuide, EverySummaryNamesTheDataItemsOfItsOwnCondact) {
    // Every name a data item can have; a summary that names one its condact lacks was written
    // for other operands.
    std::set<std::string> names;
    for (int opcode = 1; opcode <= ActionOpcodeBase + ActionCount; ++opcode)
        for (int item = 1; item <= 2; ++item)
            if (const std::string n = OperandName(opcode, item); !n.empty()) names.insert(n);
    const std::regex italic(R"(\*([a-z0-9]+)\*)");
    int rows = 0;
    for (int opcode = 1; opcode <= ActionOpcodeBase + ActionCount; ++opcode) {
        if (!IsKnownOpcode(opcode)) {
            EXPECT_TRUE(SummaryOf(opcode).empty()) << opcode;
            continue;
        }
        ++rows;
        const std::string summary(SummaryOf(opcode));
        SCOPED_TRACE(std::string(KeywordOf(opcode)) + ": " + summary);
        ASSERT_FALSE(summary.empty());
        EXPECT_EQ(summary.find('|'), std::string::npos);  // a table cell
        std::set<std::string> own;
        const int count = DataItemCount(OperandCodeOf(opcode));
        for (int item = 1; item <= count; ++item) {
            own.insert(OperandName(opcode, item));
            EXPECT_NE(summary.find("*" + OperandName(opcode, item) + "*"), std::string::npos);
        }
        for (std::sregex_iterator it(summary.begin(), summary.end(), italic), end; it != end;
             ++it) {
            const std::string named = (*it)[1];
            if (names.count(named)) {
                EXPECT_TRUE(own.count(named)) << named;
            }
        }
    }
    EXPECT_EQ(rows, CatalogueSize);
    EXPECT_EQ(OperandName(op::ADD, 2), "flag2");
    EXPECT_EQ(OperandName(op::PLACE, 2), "location");
    EXPECT_EQ(OperandName(op::ADJECT2, 1), "adjective");
    EXPECT_EQ(OperandName(op::DONE, 1), "");
}

}  // namespace
}  // namespace vm
