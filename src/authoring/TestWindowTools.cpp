// The Test window's recording and explaining.
#include "authoring/TestWindowTools.h"

#include <algorithm>

#include "authoring/Explain.h"
#include "platform/Random.h"
#include "runtime/GameRuntime.h"

namespace vm {

// Records each game played in the Test window and traces its output lines back to what wrote them.
// Opened attaches an ExplainRecorder as the game's observer and starts a new log, which the typed
// lines, box answers and debugger changes fill until Closed saves it. The explaining methods take
// a line's writer ids from the game's output and look them up in the recorder. The game must
// outlive this object, whose destructor still detaches the observer.
TestWindowTools::TestWindowTools(const GameDatabase& db, ProjectDir& dir, MessageBox& box,
                                 const Random& random)
    : db_(db), dir_(dir), box_(box), random_(random) {}

TestWindowTools::~TestWindowTools() {
    if (game_) game_->SetObserver(nullptr);
}

void TestWindowTools::Opened(GameRuntime& game) {
    if (!explain_ || game_ != &game) {
        // The old game is detached before its recorder is destroyed, as it would otherwise keep
        // observing through a dead pointer. Reopening the same game keeps the recorder.
        if (game_) game_->SetObserver(nullptr);
        explain_.reset();
        game_ = &game;
        explain_ = std::make_unique<ExplainRecorder>(game.Output);
        game.SetObserver(explain_.get());
    }
    log_ = PlayLog{};
    log_.seed = random_.Seed();
}

void TestWindowTools::Typed(const std::string& line) {
    log_.Typed(line);
}

void TestWindowTools::BoxAnswered(MsgButtons buttons, MsgAnswer answer) {
    log_.BoxAnswered(buttons, answer);
}

void TestWindowTools::Closed(bool quiet) {
    const std::string error = SaveLastGame(dir_, db_, log_);
    // Closing goes on either way: the message only tells the author.
    if (!error.empty() && !quiet) box_.Show(error, "Project", MsgIcon::Warning, MsgButtons::Ok);
}

std::vector<std::string> TestWindowTools::ExplainLine(size_t index) {
    if (!game_ || !explain_ || index >= game_->Output.Lines().size()) return {};
    return ExplainedLine(game_->Output.WritersOf(index), *explain_, db_);
}

std::vector<Breakpoint> TestWindowTools::WritersOf(size_t index) {
    std::vector<Breakpoint> out;
    if (!game_ || !explain_ || index >= game_->Output.Lines().size()) return out;
    for (const WriterId id : game_->Output.WritersOf(index)) {
        const LineWriter& w = explain_->Writer(id);
        // A breakpoint needs a table, an entry and a condact, so writers lacking one are passed
        // over.
        if (w.table == NoneIndex || w.entry == NoneIndex || w.condact == NoneIndex) continue;
        const Breakpoint b{Breakpoint::Kind::Condact, w.table, w.entry, w.condact, std::nullopt};
        // Several writers can share one condact; it is listed once, in order of first appearance.
        if (std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
    }
    return out;
}

void TestWindowTools::DebuggerChanged(const std::vector<std::string>& changes) {
    // The line the changes were made in is the last one typed.
    const std::string turn = "turn " + std::to_string(log_.typed) + ": ";
    for (const std::string& c : changes) log_.changes.push_back(turn + c);
}

}  // namespace vm
