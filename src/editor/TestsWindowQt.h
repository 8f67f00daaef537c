// TTestsWindow, the Tests window: the project's transcript tests with passed / failed / not
// run, Run All and Run (the selected files), Accept Replies (the game's replies written into
// the selected file, after a question), the failure's diff or the file's error, and the
// coverage of the last run, whose never-run entries open their table in the action table
// editor on a double click. The tests run in the background on the game as it is in memory.
// The logic is TestSuite's; this only shows it.
#pragma once

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace vm {

struct AppContext;
struct EditorJump;
class ProjectDir;
class TestSuite;

class TTestsWindow final : public QDialog {
    Q_OBJECT
  public:
    // `jump` is filled in once every window exists; it is read when it is used.
    TTestsWindow(AppContext& ctx, ProjectDir& dir, const EditorJump& jump, QWidget* parent);
    ~TTestsWindow() override;

    QTreeWidget* Files = nullptr;
    QPushButton* RunAllBtn = nullptr;
    QPushButton* RunBtn = nullptr;
    QPushButton* StopBtn = nullptr;
    QPushButton* BlessBtn = nullptr;
    QLabel* SummaryLabel = nullptr;
    QTabWidget* Tabs = nullptr;
    QPlainTextEdit* Details = nullptr;
    QPlainTextEdit* CoverageView = nullptr;
    TestSuite& Suite() { return *suite_; }

  protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void Run(bool all);
    // Runs the files at `which` (all when empty) and remembers them as the last run's.
    void Start(std::vector<size_t> which);
    void Collected();
    void ShowFiles();
    void ShowDetails();
    void BlessSelected();
    // F9 in the coverage: a breakpoint on the condact of the listing line, or on the entry of
    // its heading.
    void BreakAtCoverageLine();
    int SelectedRow() const;  // the one selected file's row; -1 for none or several

    AppContext& ctx_;
    const EditorJump& jump_;
    std::unique_ptr<TestSuite> suite_;
    // The files the last run played, by name (empty: all), so that Accept Replies can run
    // them again for a coverage that counts the new replies.
    std::vector<std::string> lastRun_;
};

}  // namespace vm
