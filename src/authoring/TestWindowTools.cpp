// The Test window's recording and explaining.
#include "authoring/TestWindowTools.h"

#include "authoring/Explain.h"
#include "platform/Random.h"
#include "runtime/GameRuntime.h"

namespace vm {

// Records each game opened in the Test window and explains its output lines. Opened attaches an
// observer to the game and starts a fresh log, Typed and BoxAnswered add the player's input to it,
// and Closed saves it. The references passed in must outlive this object.
TestWindowTools::TestWindowTools(const GameDatabase& db, ProjectDir& dir, MessageBox& box,
                                 const Random& random)
    : db_(db), dir_(dir), box_(box), random_(random) {}

TestWindowTools::~TestWindowTools() {
    if (game_) game_->SetObserver(nullptr);
}

void TestWindowTools::Opened(GameRuntime& game) {
    // The same game opened again keeps its recorder. For another game, the old one lets go of the
    // observer before the recorder is destroyed, or it would be left with a dangling pointer.
    if (!explain_ || game_ != &game) {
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

}  // namespace vm
