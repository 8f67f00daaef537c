// Recording a game of the Test window: the lines are played again headlessly, as
// vellumark-cli test will play them, and the replies taken as bless takes them.
#include "authoring/Recording.h"

#include "authoring/TestRunner.h"
#include "authoring/Transcript.h"
#include "database/GameDatabase.h"
#include "platform/ProjectDir.h"

namespace vm {

void PlayLog::Typed(const std::string& line) {
    lines.push_back(line);
    ++typed;
}

void PlayLog::BoxAnswered(MsgButtons buttons, MsgAnswer answer) {
    // A line that gives the same answer when the file is played: any line answers an OK box.
    if (buttons == MsgButtons::YesNo)
        lines.emplace_back(answer == MsgAnswer::Yes ? "YES" : "NO");
    else
        lines.emplace_back(answer == MsgAnswer::Cancel ? "CANCEL" : "OK");
}

std::optional<std::string> RecordedTranscript(const GameDatabase& db, const PlayLog& log) {
    if (log.typed == 0) return std::nullopt;
    std::string bare =
        "# The last game played in the Test window. It is written again each time the window\n"
        "# closes: rename the file to keep it as a test.\n";
    if (!log.changes.empty()) {
        bare +=
            "# While it was played, the debugger changed the game at stops; this test plays\n"
            "# the lines without those changes, so its replies may differ from what was shown:\n";
        for (const std::string& c : log.changes) bare += "#   " + GameToUtf8(c) + "\n";
    }
    if (log.seed) bare += "@seed " + std::to_string(*log.seed) + "\n";
    for (const std::string& line : log.lines) bare += "> " + GameToUtf8(line) + "\n";
    TranscriptParse parsed = ParseTranscript(bare);
    // Every line is the player's, so the file reads back; a line the format cannot hold
    // keeps the game unrecorded rather than recorded wrong.
    if (!parsed.transcript) return std::nullopt;
    TestRunOptions options;
    options.bless = true;
    const TestResult result = RunTranscript(db, *parsed.transcript, options);
    if (result.replies.empty()) return std::nullopt;  // the game stopped with an error
    return BlessedTranscript(*parsed.transcript, result.replies, BlessScope::EveryTurn);
}

std::string SaveLastGame(ProjectDir& dir, const GameDatabase& db, const PlayLog& log) {
    if (log.typed == 0) return "";
    const std::optional<std::string> text = RecordedTranscript(db, log);
    const std::string where = std::string(TestsFolder) + "/" + LastGameFile;
    if (!text) return "The game just played cannot be recorded as " + where + ".";
    std::string error;
    if (dir.WriteInFolder(TestsFolder, LastGameFile, *text, error)) return "";
    return "The game just played was not recorded as " + where + ": " + error;
}

}  // namespace vm
