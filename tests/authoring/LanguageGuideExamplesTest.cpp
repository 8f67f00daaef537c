// The worked examples of the guide to the game language (docs/LANGUAGE.md) are a real game: its
// text imports as it stands, every entry the prose quotes is one of its entries, and each
// example's transcript plays as the guide shows it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "authoring/GameText.h"
#include "authoring/TestRunner.h"
#include "authoring/Transcript.h"
#include "database/GameDatabase.h"

namespace vm {
namespace {

std::string ReadGuide() {
    std::ifstream in(std::string(VM_SOURCE_DIR) + "/docs/LANGUAGE.md", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The fenced block after each "<!-- guide-... -->" marker, by the marker's words.
std::map<std::string, std::string> Blocks(const std::string& guide) {
    std::map<std::string, std::string> blocks;
    size_t at = 0;
    while ((at = guide.find("<!-- guide-", at)) != std::string::npos) {
        const size_t nameEnd = guide.find(" -->", at);
        const std::string name = guide.substr(at + 5, nameEnd - at - 5);
        const size_t open = guide.find("```text\n", nameEnd);
        const size_t from = open + 8;
        const size_t close = guide.find("\n```", from);
        blocks[name] = guide.substr(from, close - from + 1);
        at = close;
    }
    return blocks;
}

TEST(LanguageGuide, TheWorkedExamplesAreAGameThatPlaysAsShown) {
    const std::string guide = ReadGuide();
    const std::map<std::string, std::string> blocks = Blocks(guide);
    ASSERT_TRUE(blocks.count("guide-game"));
    const std::string& text = blocks.at("guide-game");
    GameDatabase game;
    const ReadGameTextResult read = ReadGameText(text, game);
    ASSERT_TRUE(read.ok()) << read.errors.front();

    // The entries the prose quotes, indented by four, are the game's own.
    std::istringstream lines(guide);
    int quoted = 0;
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("    entry ")) continue;
        ++quoted;
        EXPECT_NE(text.find("\n  " + line.substr(4) + "\n"), std::string::npos) << line;
    }
    EXPECT_GE(quoted, 10);

    int played = 0;
    for (const char* name : {"door", "box", "score", "ending"}) {
        SCOPED_TRACE(name);
        const auto it = blocks.find(std::string("guide-test ") + name);
        ASSERT_NE(it, blocks.end());
        const TranscriptParse parsed = ParseTranscript(it->second);
        ASSERT_TRUE(parsed.transcript) << parsed.error.line << ": " << parsed.error.what;
        const TestResult r = RunTranscript(game, *parsed.transcript, {});
        EXPECT_TRUE(r.passed) << FailedTurnName(r) << "\n"
                              << [&r] {
                                     std::string all;
                                     for (const std::string& l : FailureLines(r, false))
                                         all += l + "\n";
                                     return all;
                                 }();
        ++played;
    }
    EXPECT_EQ(played, 4);
}

}  // namespace
}  // namespace vm
