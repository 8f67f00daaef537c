// The Explore window: a search on a worker thread, its progress handed to the window's thread,
// and the report, dead ends and walkthrough it leaves.
#include "authoring/ExploreWindowQt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "authoring/ExploreReport.h"
#include "authoring/Recording.h"
#include "platform/ProjectDir.h"
#include "platform/qt/TextCodecQt.h"

namespace vm {

// Builds the window and runs one search at a time on worker_, bringing its result back to the
// window's thread. Run copies the game and starts the thread, which reaches the window through
// queued calls, so Progressed and Ended touch the widgets on the window's own thread. worker_
// stays joinable until Ended joins it, and Running, the buttons and the guards go by that. copy_
// and result_ belong together: the report, the replays and the saved walkthrough read the result
// against the game it was found in, not against db_.
TExploreWindow::TExploreWindow(const GameDatabase& db, ProjectDir& dir, MessageBox& box,
                               Replayer replay, QWidget* parent)
    : QDialog(parent, Qt::Window), db_(db), dir_(dir), box_(box), replay_(std::move(replay)) {
    setWindowTitle("Explore");
    setModal(false);
    resize(760, 560);

    GoalEdit = new QLineEdit("end", this);
    GoalEdit->setToolTip("end, message N, flag N OP V, at N or carrying N");
    StatesSpin = new QSpinBox(this);
    // The range has to be set before the value: a new spin box stops at 99 and would cut 1000000
    // down to that.
    StatesSpin->setRange(1, 2000000000);
    StatesSpin->setValue(1000000);
    StatesSpin->setGroupSeparatorShown(true);
    DepthSpin = new QSpinBox(this);
    DepthSpin->setRange(0, 1000000);
    // The special text replaces the lowest value, so a depth of 0 reads "no limit" and goes to the
    // search as 0.
    DepthSpin->setSpecialValueText("no limit");
    RunBtn = new QPushButton("&Run", this);
    StopBtn = new QPushButton("&Stop", this);
    Progress = new QProgressBar(this);
    Progress->setRange(0, 1000);
    Progress->setTextVisible(false);
    Status = new QLabel("Choose a goal and press Run.", this);
    Report = new QPlainTextEdit(this);
    Report->setReadOnly(true);
    Report->setLineWrapMode(QPlainTextEdit::NoWrap);
    DeadEnds = new QListWidget(this);
    DeadEnds->setMaximumHeight(110);
    OpenBtn = new QPushButton("&Open in Test window", this);
    SaveBtn = new QPushButton("Save &walkthrough as test", this);
    CloseBtn = new QPushButton("&Close", this);

    auto* top = new QHBoxLayout;
    auto* goalLabel = new QLabel("&Goal:", this);
    goalLabel->setBuddy(GoalEdit);
    top->addWidget(goalLabel);
    top->addWidget(GoalEdit, 2);
    top->addWidget(new QLabel("States:", this));
    top->addWidget(StatesSpin, 1);
    top->addWidget(new QLabel("Depth:", this));
    top->addWidget(DepthSpin, 1);
    top->addWidget(RunBtn);
    top->addWidget(StopBtn);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(OpenBtn);
    bottom->addWidget(SaveBtn);
    bottom->addStretch(1);
    bottom->addWidget(CloseBtn);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(Progress);
    all->addWidget(Status);
    all->addWidget(Report, 1);
    all->addWidget(new QLabel("Dead ends (the shortest way into each):", this));
    all->addWidget(DeadEnds);
    all->addLayout(bottom);

    connect(RunBtn, &QPushButton::clicked, this, [this] { Run(); });
    connect(StopBtn, &QPushButton::clicked, this, [this] { Stop(); });
    connect(OpenBtn, &QPushButton::clicked, this, [this] { OpenDeadEnd(DeadEnds->currentRow()); });
    connect(DeadEnds, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { OpenDeadEnd(DeadEnds->row(item)); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveWalkthrough(); });
    // Hiding leaves a search under way running, and its result is still shown in the hidden
    // window.
    connect(CloseBtn, &QPushButton::clicked, this, [this] { hide(); });
    UpdateButtons();
}

// The thread reads copy_ and stop_ and posts to this object, so it has to be over before any
// member goes. Calls still queued are dropped by Qt when the object is destroyed.
TExploreWindow::~TExploreWindow() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

// Goes by Running(), so it has to be called after worker_ is started or joined, not before.
void TExploreWindow::UpdateButtons() {
    const bool running = Running();
    RunBtn->setEnabled(!running);
    StopBtn->setEnabled(running);
    GoalEdit->setEnabled(!running);
    OpenBtn->setEnabled(!running && result_ && DeadEnds->count() > 0);
    SaveBtn->setEnabled(!running && result_ && result_->goalReached);
}

// A goal that does not parse returns before anything is cleared, so the last result and its report
// stay in place.
bool TExploreWindow::Run() {
    if (Running()) return false;
    std::string error;
    const std::optional<ExploreGoal> goal = ParseGoal(GoalEdit->text().toStdString(), error);
    if (!goal) {
        box_.Show(error, "Explore", MsgIcon::Warning, MsgButtons::Ok);
        return false;
    }
    ExploreOptions options;
    options.goal = *goal;
    options.maxStates = static_cast<uint64_t>(StatesSpin->value());
    options.maxDepth = static_cast<uint32_t>(DepthSpin->value());
    options.stop = &stop_;
    // Runs during the search, so it may not touch a widget. The progress is captured by value
    // because the queued call is made after this function has returned.
    options.progress = [this](const ExploreProgress& p) {
        QMetaObject::invokeMethod(
            this, [this, p] { Progressed(p); }, Qt::QueuedConnection);
    };
    // Kept apart from StatesSpin, which stays enabled during a search and may show another number
    // by the time progress arrives.
    budget_ = options.maxStates;
    // The editors may change the game while the search runs; it plays the game as it stood.
    copy_ = std::make_unique<GameDatabase>(db_);
    // The old result was found in the copy just replaced. Without it OpenDeadEnd and
    // SaveWalkthrough return early until Ended brings a new one.
    result_.reset();
    // A stop or an earlier search may have left this set; it has to be cleared before the thread
    // starts, or the new search would see it at once.
    stop_ = false;
    Report->clear();
    DeadEnds->clear();
    Progress->setValue(0);
    Status->setText("Exploring...");
    // The options are captured by value since Run returns while the search still uses them.
    worker_ = std::thread([this, options] {
        auto r = std::make_unique<ExploreResult>(Explore(*copy_, options));
        // The shared pointer keeps the lambda copyable, which a unique_ptr capture would not;
        // Ended then gets the result moved out of it.
        QMetaObject::invokeMethod(
            this,
            [this, r = std::shared_ptr<ExploreResult>(std::move(r))]() mutable {
                Ended(std::make_unique<ExploreResult>(std::move(*r)));
            },
            Qt::QueuedConnection);
    });
    UpdateButtons();
    return true;
}

// Only sets the flag and does not wait. Running() stays true until the search has returned and
// Ended has run.
void TExploreWindow::Stop() {
    stop_ = true;
}

void TExploreWindow::Progressed(const ExploreProgress& p) {
    if (!Running()) return;
    // 250000 states of a budget of 1000000 give 0.25 and so 250 on the bar's scale of 1000; a
    // count beyond the budget stays at 1000.
    const double share = budget_ ? static_cast<double>(p.states) / static_cast<double>(budget_) : 0;
    Progress->setValue(static_cast<int>(std::min(1.0, share) * 1000));
    Status->setText(QString("%1 states, depth %2, %3 states a second")
                        .arg(p.states)
                        .arg(p.depth)
                        .arg(static_cast<qulonglong>(p.statesPerSecond)));
}

// Joins first: the thread has posted its result but may not have returned, and UpdateButtons needs
// Running() to be false.
void TExploreWindow::Ended(std::unique_ptr<ExploreResult> r) {
    if (worker_.joinable()) worker_.join();
    result_ = std::move(*r);
    const ExploreResult& res = *result_;
    Progress->setValue(res.closed ? 1000 : Progress->value());
    // A closed search is told first, so one that was also stopped still counts as complete.
    Status->setText(QString::fromStdString(res.closed ? "The whole state space was searched."
                                           : res.stopped
                                               ? "Stopped before the state space was closed."
                                               : "The budget ended the search."));
    Report->setPlainText(GameToQt(ExploreReportText(res, *copy_)));
    // Groups without a line of no return are left out of the list, so a row number is not an index
    // into deadEnds; OpenDeadEnd has to skip the same groups.
    for (const ExploreDeadEndGroup& g : res.deadEnds)
        if (g.line != UINT32_MAX)
            DeadEnds->addItem(GameToQt(
                std::to_string(g.states) + " after \"" + MoveText(res, g.line) + "\" at location " +
                std::to_string(g.location) + ": " + PathText(res, g.firstPath)));
    // Gives the Open button a row to work on before the author has chosen one.
    if (DeadEnds->count() > 0) DeadEnds->setCurrentRow(0);
    UpdateButtons();
    emit Finished();
}

void TExploreWindow::OpenDeadEnd(int row) {
    if (!result_ || row < 0 || row >= DeadEnds->count()) return;
    // The list holds the groups with a point of no return, in order.
    int k = -1;
    for (const ExploreDeadEndGroup& g : result_->deadEnds) {
        if (g.line == UINT32_MAX || ++k != row) continue;
        const PathReplay replay = ReplayOf(*copy_, *result_, g.firstPath);
        if (replay_) replay_(replay.lines, replay.answers);
        return;
    }
}

std::string TExploreWindow::SaveWalkthrough() {
    if (!result_ || !result_->goalReached) return "";
    std::string error;
    const std::string goal = GoalText(result_->goal);
    const std::string text = PathTranscript(
        *copy_, *result_, result_->walkthrough,
        "The shortest walkthrough to the goal \"" + goal + "\", found by Explore.", error);
    std::string name = "explore-";
    // Anything but a small letter or a digit becomes a hyphen, so the goal text "message 12" gives
    // explore-message-12.vmt.
    for (char c : goal) name += (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ? c : '-';
    name += ".vmt";
    // An empty text means no transcript could be made; the write is then skipped and the box below
    // shows the error.
    if (!text.empty() && dir_.WriteInFolder(TestsFolder, name, text, error)) {
        box_.Show("The walkthrough was saved as " + std::string(TestsFolder) + "/" + name + ".",
                  "Explore", MsgIcon::Information, MsgButtons::Ok);
        return name;
    }
    box_.Show("The walkthrough was not saved: " + error, "Explore", MsgIcon::Warning,
              MsgButtons::Ok);
    return "";
}

}  // namespace vm
