// TExploreWindow, the Explore window: the goal and the budget of a search of the game's states,
// Explore and Stop with a progress bar, the report, and the paths it found (the walkthrough and
// the way into each group of dead ends), each to play in the Test window up to its end or to
// save as a test. A double click on a report line that names an entry or a location opens it
// in its editor. The search runs in the background on the game as it is when it starts; the
// logic is ExploreRun's. After an edit the window says that its results are older than the
// game: a path then plays only as far as the game still answers it as the search saw, and
// saving it as a test asks first.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/MessageBox.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace vm {

struct AppContext;
struct EditorJump;
class ExploreRun;
class ProjectDir;

class TExploreWindow final : public QDialog {
    Q_OBJECT
  public:
    // Opens the Test window and plays the lines there, the boxes on the way answered in order
    // (the Test button's checks first).
    using PlayInTest =
        std::function<void(std::vector<std::string> lines, std::vector<MsgAnswer> answers)>;

    // `jump` is filled in once every window exists; it is read when it is used.
    TExploreWindow(AppContext& ctx, ProjectDir& dir, const EditorJump& jump, PlayInTest play,
                   QWidget* parent);
    ~TExploreWindow() override;

    QLineEdit* GoalEdit = nullptr;
    QSpinBox* MaxStates = nullptr;
    QSpinBox* MaxDepth = nullptr;
    QPushButton* ExploreBtn = nullptr;
    QPushButton* StopBtn = nullptr;
    QProgressBar* Progress = nullptr;
    QLabel* StatusLabel = nullptr;
    QLabel* StaleLabel = nullptr;  // shown while the game has changed since the search
    QPlainTextEdit* Report = nullptr;
    QListWidget* Paths = nullptr;
    QPushButton* PlayBtn = nullptr;
    QPushButton* SaveBtn = nullptr;
    ExploreRun& Run() { return *run_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void StartSearch();
    void Changed();
    void ShowResult();
    void PlaySelected();
    void SaveSelected();
    void ShowStale();

    AppContext& ctx_;
    ProjectDir& dir_;
    const EditorJump& jump_;
    PlayInTest play_;
    std::unique_ptr<ExploreRun> run_;
    int listener_ = 0;
    bool stale_ = false;  // an edit, Undo or Redo since the last search started
};

}  // namespace vm
