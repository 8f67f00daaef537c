// The debug trace model: recording while on, losing lines while off, keeping the newest lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TraceLog.h"

namespace vm {
namespace {

std::vector<std::string> LinesOf(const TraceLog& log) {
    return {log.Lines().begin(), log.Lines().end()};
}

TEST(TraceLog, LinesArrivingWhileOffAreLostAndRecordingContinuesBelow) {
    TraceLog log;
    EXPECT_TRUE(log.TraceOn);
    int changes = 0;
    log.onChange = [&] { ++changes; };
    log.AddText("one");
    log.TraceOn = false;
    log.AddText("lost");
    log.TraceOn = true;
    log.AddText("two");
    EXPECT_EQ(LinesOf(log), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(changes, 2);  // a lost line does not redraw the window
}

TEST(TraceLog, KeepsExactlyTheNewestMaxTraceLines) {
    TraceLog log;
    log.SetMaxTraceLines(3);
    for (int i = 1; i <= 10; ++i) log.AddText(std::to_string(i));
    EXPECT_EQ(LinesOf(log), (std::vector<std::string>{"8", "9", "10"}));
}

TEST(TraceLog, LoweredLimitTrimsOldestLinesAtTheNextLine) {
    TraceLog log;
    for (int i = 1; i <= 5; ++i) log.AddText(std::to_string(i));
    log.SetMaxTraceLines(2);
    EXPECT_EQ(log.Lines().size(), 5u);  // nothing goes until a line arrives
    log.AddText("6");
    EXPECT_EQ(LinesOf(log), (std::vector<std::string>{"5", "6"}));
    // A window too small for one line keeps none.
    log.SetMaxTraceLines(0);
    log.AddText("7");
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace vm
