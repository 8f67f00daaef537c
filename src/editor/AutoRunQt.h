// The main window's status line of the tests and checks that run by themselves: a flat button
// that shows AutoRun's line and, when clicked, opens the Tests window (a test failed) or the
// Check window. A run starts a short while after the last edit, Undo or Redo settles, after the
// game's test files change (the Tests window's Accept Replies, a test saved from the Test or
// Explore window, an edit in another program), and once when the line is created.
#pragma once

#include <QFileSystemWatcher>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "authoring/AutoRun.h"

namespace vm {

struct AppContext;
class ProjectDir;

class AutoRunStatusQt final : public QPushButton {
    Q_OBJECT
  public:
    using Opener = std::function<void(AutoRunOpens)>;
    AutoRunStatusQt(AppContext& ctx, ProjectDir& dir, Opener open, QWidget* parent,
                    int delayMs = 300);
    ~AutoRunStatusQt() override;

    // Whether a run is waiting to start or under way.
    bool Busy() const { return timer_.isActive() || run_->Busy(); }
    // Watches the test files of the project folder that `folder` answers (where it is now): a
    // change to them (files added, removed or written) starts a run.
    void WatchTests(std::function<std::filesystem::path()> folder);

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    void Collected();
    // What the watcher saw may be a change of the test files: a run when it is.
    void FolderChanged();
    // The folder, its tests folder and the test files, watched afresh.
    void Rewatch();
    // The test files' names, sizes and times of change (the last game's left out).
    std::string TestsFingerprint() const;
    // The line as wide as the window allows, the whole of it in the tooltip.
    void ShowLine();

    AppContext& ctx_;
    Opener open_;
    QTimer timer_;
    int listener_ = 0;
    AutoRunOpens target_ = AutoRunOpens::Check;
    QString line_;
    std::function<std::filesystem::path()> folder_;
    QFileSystemWatcher watcher_;
    std::string fingerprint_;
    std::unique_ptr<AutoRun> run_;
};

}  // namespace vm
