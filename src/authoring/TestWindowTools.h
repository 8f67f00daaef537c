// The authoring tools of the Test window: every opening's game is recorded and kept as
// tests/last-game.vmt when the window closes, and each line of its output can name the entry,
// condact or step of the turn cycle that wrote it.
#pragma once

#include <memory>

#include "authoring/Recording.h"
#include "runtime/TestWindowListener.h"

namespace vm {

class ExplainRecorder;
class ProjectDir;
class Random;
struct GameDatabase;

class TestWindowTools final : public TestWindowListener {
  public:
    // Records into `dir`; a recording that cannot be written is said through `box`. `random`
    // is the generator the window's games draw from.
    TestWindowTools(const GameDatabase& db, ProjectDir& dir, MessageBox& box, const Random& random);
    ~TestWindowTools() override;

    void Opened(GameRuntime& game) override;
    void Typed(const std::string& line) override;
    void BoxAnswered(MsgButtons buttons, MsgAnswer answer) override;
    void Closed(bool quiet) override;
    std::vector<std::string> ExplainLine(size_t index) override;
    std::vector<Breakpoint> WritersOf(size_t index) override;
    void DebuggerChanged(const std::vector<std::string>& changes) override;

    // The game of the current (or last) opening.
    const PlayLog& Log() const { return log_; }

  private:
    const GameDatabase& db_;
    ProjectDir& dir_;
    MessageBox& box_;
    const Random& random_;
    GameRuntime* game_ = nullptr;
    std::unique_ptr<ExplainRecorder> explain_;
    PlayLog log_;
};

}  // namespace vm
