// End-to-end: vellumark-cli find on the sample game, its exit statuses, its UTF-8 at both
// ends and the command lines it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fakes/TestFiles.h"

namespace vm {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;

CliRun Find(const std::string& args) {
    return testing::RunProgram(VM_CLI, fs::path(VM_SOURCE_DIR) / "examples", "find " + args);
}

TEST(FindCommandTest, findsTextsAndTheUsesOfElements) {
    CliRun r = Find("sample-game -w lamp");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "word LAMP (noun 59)");
    EXPECT_NE(r.out.find("\nmessage 7, line 1: You pour the oil into the lamp's reservoir"),
              std::string::npos);
    r = Find("sample-game --reads='flag 27'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("condact 4: PLUS 27 25\n"), std::string::npos) << r.out;
    // Nothing found is status 1 with nothing printed.
    r = Find("sample-game xyzzy-not-here");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
}

TEST(FindCommandTest, refusedCommandLinesSayWhy) {
    const std::pair<const char*, const char*> cases[] = {
        {"-w", "no PATTERN"},
        {"sample-game -E '(a'", "vellumark-cli find: The regular expression is not valid"},
        {"sample-game --in=rooms lamp", "--in takes words, locations"},
        {"sample-game --sets='message 3'", "--sets and --reads take a flag or a bulb"},
        {"sample-game --uses='room 3'", "names no element"},
        {"sample-game x lamp", "more than one DIR"},
        {"no-such-folder lamp", "is not a folder"},
        // U+2192 is no character of the game's set.
        {"sample-game '\xE2\x86\x92'", "U+2192"},
    };
    for (const auto& [args, why] : cases) {
        const CliRun r = Find(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find(why), std::string::npos) << args << "\n" << r.err;
        EXPECT_EQ(r.out, "") << args;
    }
}

}  // namespace
}  // namespace vm
