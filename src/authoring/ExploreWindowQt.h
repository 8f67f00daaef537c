// TExploreWindow, the Explore window: the goal and the budget, Run and Stop, a progress bar
// while the search runs on its own thread (over a copy of the game as it stood when Run was
// pressed), then the report. Its dead ends are listed; "Open in Test window" replays the one
// chosen in the Test window to the state it leads to, and "Save walkthrough as test" writes the
// walkthrough into the project's tests folder. It stays open beside the editors.
#pragma once

#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "authoring/Explore.h"
#include "platform/MessageBox.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace vm {

class ProjectDir;

class TExploreWindow final : public QDialog {
    Q_OBJECT
  public:
    // Replays lines in the Test window, the boxes on the way answered in order.
    using Replayer =
        std::function<void(std::vector<std::string> lines, std::vector<MsgAnswer> answers)>;
    TExploreWindow(const GameDatabase& db, ProjectDir& dir, MessageBox& box, Replayer replay,
                   QWidget* parent);
    ~TExploreWindow() override;

    // Starts a search with the goal and budget shown; false (and a box) for a goal it cannot
    // read.
    bool Run();
    void Stop();
    bool Running() const { return worker_.joinable(); }
    // The last search's result, once it has ended.
    const std::optional<ExploreResult>& Result() const { return result_; }
    // Writes the walkthrough as tests/explore-<goal>.vmt; answers the file name, or "".
    std::string SaveWalkthrough();
    void OpenDeadEnd(int row);

    QLineEdit* GoalEdit = nullptr;
    QSpinBox* StatesSpin = nullptr;
    QSpinBox* DepthSpin = nullptr;
    QPushButton* RunBtn = nullptr;
    QPushButton* StopBtn = nullptr;
    QProgressBar* Progress = nullptr;
    QLabel* Status = nullptr;
    QPlainTextEdit* Report = nullptr;
    QListWidget* DeadEnds = nullptr;
    QPushButton* OpenBtn = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

  signals:
    // The search has ended and its result is shown.
    void Finished();

  private:
    void Progressed(const ExploreProgress& p);
    void Ended(std::unique_ptr<ExploreResult> r);
    void UpdateButtons();

    const GameDatabase& db_;
    ProjectDir& dir_;
    MessageBox& box_;
    Replayer replay_;
    std::unique_ptr<GameDatabase> copy_;  // the game the running search plays
    std::optional<ExploreResult> result_;
    std::atomic<bool> stop_{false};
    std::thread worker_;
    uint64_t budget_ = 0;
};

}  // namespace vm
