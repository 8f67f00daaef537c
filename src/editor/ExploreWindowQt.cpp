// The Explore window's view.
#include "editor/ExploreWindowQt.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTextBlock>
#include <QToolTip>
#include <QVBoxLayout>
#include <thread>

#include "authoring/ExploreReport.h"
#include "authoring/ExploreRun.h"
#include "editor/AppContext.h"
#include "editor/EditorJump.h"
#include "editor/Main.h"
#include "platform/ProjectDir.h"
#include "platform/qt/TextCodecQt.h"

namespace vm {

namespace {
constexpr const char* WindowTitle = "Explore";
// Shown by StaleLabel, which stays hidden until ShowStale finds both a changed game and a search
// for the change to matter to.
constexpr const char* StaleText =
    "The game has changed since this exploration: Explore again to see it as it is now.";
}  // namespace

// The constructor builds every widget, wires them to the methods below and ends with ShowResult,
// which finds no result yet and so leaves both path buttons disabled. The window owns run_, which
// holds the search and its results; the listener on the history sets stale_, which later decides
// how a path is played or saved.
TExploreWindow::TExploreWindow(AppContext& ctx, ProjectDir& dir, const EditorJump& jump,
                               PlayInTest play, QWidget* parent)
    : QDialog(parent, Qt::Window),
      ctx_(ctx),
      dir_(dir),
      jump_(jump),
      play_(std::move(play)),
      run_(std::make_unique<ExploreRun>()) {
    setObjectName("ExploreWindow");
    setWindowTitle(WindowTitle);

    GoalEdit = new QLineEdit("end", this);
    GoalEdit->setObjectName("GoalEdit");
    GoalEdit->setToolTip("end, message N, flag N = V (also !=, <, >), at N or carrying N");
    MaxStates = new QSpinBox(this);
    MaxStates->setObjectName("MaxStates");
    MaxStates->setRange(1, 100000000);
    MaxStates->setValue(1000000);
    MaxStates->setGroupSeparatorShown(true);
    MaxDepth = new QSpinBox(this);
    MaxDepth->setObjectName("MaxDepth");
    MaxDepth->setRange(0, 1000000);
    // The special text stands in for the minimum, so a depth of 0 reads "no limit" and is passed
    // to the search as 0.
    MaxDepth->setSpecialValueText("no limit");
    auto* form = new QFormLayout;
    form->addRow("&Goal:", GoalEdit);
    form->addRow("Most &states:", MaxStates);
    form->addRow("Most &lines deep:", MaxDepth);

    ExploreBtn = new QPushButton("&Explore", this);
    ExploreBtn->setObjectName("ExploreBtn");
    ExploreBtn->setDefault(true);
    StopBtn = new QPushButton("S&top", this);
    StopBtn->setObjectName("StopBtn");
    StopBtn->setEnabled(false);
    connect(ExploreBtn, &QPushButton::clicked, this, [this] { StartSearch(); });
    // This only asks for the stop. The buttons change back in Changed, once the run has ended and
    // its result is collected.
    connect(StopBtn, &QPushButton::clicked, this, [this] { run_->RequestStop(); });
    Progress = new QProgressBar(this);
    Progress->setObjectName("Progress");
    // The bar counts in thousandths of the state limit; Changed works out the share.
    Progress->setRange(0, 1000);
    Progress->setValue(0);
    Progress->setTextVisible(false);
    StatusLabel = new QLabel("Not explored yet.", this);
    StatusLabel->setObjectName("StatusLabel");
    StaleLabel = new QLabel(StaleText, this);
    StaleLabel->setObjectName("StaleLabel");
    StaleLabel->setWordWrap(true);
    QFont bold = StaleLabel->font();
    bold.setBold(true);
    StaleLabel->setFont(bold);
    StaleLabel->hide();
    // Every edit, Undo and Redo makes the results older than the game (the search under way
    // explores the copy taken when it started).
    listener_ = ctx_.history.Listen([this] {
        // The flag is set even before a first search; ShowStale decides whether there is anything
        // to warn about.
        stale_ = true;
        ShowStale();
    });

    Report = new QPlainTextEdit(this);
    Report->setObjectName("Report");
    Report->setReadOnly(true);
    Report->setLineWrapMode(QPlainTextEdit::NoWrap);
    Report->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Report->setPlaceholderText(
        "Explore plays every line the game's entries and exits make, in every state the game "
        "can reach, breadth first from its start.");
    // Mouse events reach a text box through its viewport, but key presses go to the box itself, so
    // eventFilter has to be installed on both.
    Report->viewport()->installEventFilter(this);
    Report->installEventFilter(this);  // F9: a breakpoint on the entry listed there

    Paths = new QListWidget(this);
    Paths->setObjectName("Paths");
    connect(Paths, &QListWidget::itemDoubleClicked, this, [this] { PlaySelected(); });
    PlayBtn = new QPushButton("&Play in Test Window", this);
    PlayBtn->setObjectName("PlayBtn");
    SaveBtn = new QPushButton("Sa&ve as Test", this);
    SaveBtn->setObjectName("SaveBtn");
    connect(PlayBtn, &QPushButton::clicked, this, [this] { PlaySelected(); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveSelected(); });
    auto* pathBox = new QWidget(this);
    auto* pathLayout = new QVBoxLayout(pathBox);
    pathLayout->setContentsMargins(0, 0, 0, 0);
    pathLayout->addWidget(new QLabel("Paths found:", pathBox));
    pathLayout->addWidget(Paths, 1);
    auto* pathButtons = new QHBoxLayout;
    pathButtons->addWidget(PlayBtn);
    pathButtons->addWidget(SaveBtn);
    pathLayout->addLayout(pathButtons);

    auto* top = new QHBoxLayout;
    top->addLayout(form, 1);
    auto* runButtons = new QVBoxLayout;
    runButtons->addWidget(ExploreBtn);
    runButtons->addWidget(StopBtn);
    runButtons->addStretch(1);
    top->addLayout(runButtons);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(Report);
    split->addWidget(pathBox);
    split->setSizes({600, 300});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Progress);
    layout->addWidget(StatusLabel);
    layout->addWidget(StaleLabel);
    layout->addWidget(split, 1);
    // This must come after all the widgets exist, because ShowResult touches the report, the path
    // list and its buttons. Without a result it leaves the "Not explored yet." text alone.
    ShowResult();
    resize(900, 560);
}

TExploreWindow::~TExploreWindow() {
    // The listener captures this window, so it has to be taken off the history before the window
    // is gone, or the next edit would call into a destroyed object.
    ctx_.history.Unlisten(listener_);
}

void TExploreWindow::ShowStale() {
    // An edit made before any search leaves the label hidden, since no result is on show or on its
    // way that it could be out of step with.
    StaleLabel->setVisible(stale_ && (run_->Result() || run_->Running()));
}

void TExploreWindow::StartSearch() {
    if (run_->Running()) return;
    if (!CanStartTest(ctx_.db)) {
        ctx_.box.Show(TestRefusalText, "Error", MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    std::string error;
    // The same string serves two kinds of refusal: text that cannot be parsed gives no goal, while
    // a goal that parses but does not suit this game gives a non-empty problem. The message below
    // picks its opening by whether there is a goal.
    const std::optional<ExploreGoal> goal = ParseGoal(QtToGame(GoalEdit->text()).text, error);
    if (goal) error = GoalProblem(*goal, ctx_.db);
    if (!goal || !error.empty()) {
        ctx_.box.Show((goal ? "The goal cannot hold: " : "The goal cannot be read: ") + error,
                      WindowTitle, MsgIcon::Warning, MsgButtons::Ok);
        GoalEdit->setFocus();
        GoalEdit->selectAll();
        return;
    }
    ExploreOptions options;
    options.goal = *goal;
    options.maxStates = static_cast<uint64_t>(MaxStates->value());
    options.maxDepth = static_cast<uint32_t>(MaxDepth->value());
    // One core stays with the desktop.
    options.jobs = std::max(2u, std::thread::hardware_concurrency()) - 1;
    // Widgets may only be touched on the window's own thread, so the callback does no more than
    // queue a call to Changed there.
    const bool started = run_->Start(ctx_.db, options, [this] {
        // From the search's thread (at most four times a second, and once at its end).
        QMetaObject::invokeMethod(
            this, [this] { Changed(); }, Qt::QueuedConnection);
    });
    // A run that did not start leaves the stale mark, the buttons and the status as they were.
    if (!started) return;
    stale_ = false;
    ShowStale();
    ExploreBtn->setEnabled(false);
    StopBtn->setEnabled(true);
    Progress->setValue(0);
    StatusLabel->setText("Exploring...");
}

// Runs for progress and for the end of the search alike: it refreshes the bar and the status line
// each time, and goes on to the results only when Collect says there is a finished run to take
// over.
void TExploreWindow::Changed() {
    const ExploreProgress p = run_->Progress();
    // With a limit of 1,000,000 states, 250,000 states give 250, a quarter of the bar. The cap
    // holds the bar at full if the count passes the limit.
    const int share = static_cast<int>(
        std::min<uint64_t>(1000, p.states * 1000 / std::max<uint64_t>(1, MaxStates->value())));
    Progress->setValue(share);
    StatusLabel->setText(QString(p.states == 1 ? "%1 state, depth %2, %3 states/s"
                                               : "%1 states, depth %2, %3 states/s")
                             .arg(p.states)
                             .arg(p.depth)
                             .arg(static_cast<qulonglong>(p.statesPerSecond)));
    if (!run_->Collect()) return;
    ExploreBtn->setEnabled(true);
    StopBtn->setEnabled(false);
    ShowResult();
    // The failure is written after ShowResult, which may set the status line itself and would
    // otherwise overwrite it.
    if (!run_->Failure().empty()) {
        StatusLabel->setText(GameToQt(run_->Failure()));
        ctx_.box.Show(run_->Failure(), WindowTitle, MsgIcon::Warning, MsgButtons::Ok);
    }
}

void TExploreWindow::ShowResult() {
    const ExploreResult* r = run_->Result();
    ShowStale();
    Paths->clear();
    PlayBtn->setEnabled(false);
    SaveBtn->setEnabled(false);
    if (!r) {
        Report->clear();
        return;
    }
    // A finished search fills the bar even if it ended far below the state limit.
    Progress->setValue(1000);
    // Sections count from 0, so this takes just the third line of the summary.
    StatusLabel->setText((r->stopped ? QString("Stopped. ") : QString()) +
                         GameToQt(ExploreSummaryText(*r)).section(u'\n', 2, 2));
    // The report is written against the run's own game rather than ctx_.db, which may have been
    // edited since.
    Report->setPlainText(GameToQt(ExploreReportText(*r, *run_->Game())));
    // Rows are added in the order of FoundPaths, because PlaySelected and SaveSelected use the row
    // number as an index into that list.
    for (const ExploreFoundPath& found : run_->FoundPaths()) Paths->addItem(GameToQt(found.title));
    if (Paths->count() > 0) {
        Paths->setCurrentRow(0);
        PlayBtn->setEnabled(true);
        SaveBtn->setEnabled(true);
    }
}

void TExploreWindow::PlaySelected() {
    const int row = Paths->currentRow();
    // The list is held in a local so that the reference to the path stays valid until the replay
    // is done.
    const std::vector<ExploreFoundPath> found = run_->FoundPaths();
    // The current row is -1 when nothing is selected, and play_ may have been left empty.
    if (row < 0 || static_cast<size_t>(row) >= found.size() || !play_) return;
    const ExplorePath& path = found[static_cast<size_t>(row)].path;
    if (!stale_) {
        PathReplay replay = run_->Replay(path);
        play_(std::move(replay.lines), std::move(replay.answers));
        return;
    }
    // The game has changed: it is played only as far as it still answers as the search saw.
    ExploreReplayNow now = run_->ReplayOn(ctx_.db, path);
    if (now.differsAt) {
        const std::string where =
            *now.differsAt == 0
                ? std::string(
                      "the start of the game is not the one it saw, so none of the "
                      "path is played")
                : "the reply to line " + std::to_string(*now.differsAt) + " (" + now.typed +
                      ") is not the one it saw, so the path is played up to that line only";
        ctx_.box.Show("The game has changed since this exploration: " + where + ".", WindowTitle,
                      MsgIcon::Information, MsgButtons::Ok);
    }
    play_(std::move(now.replay.lines), std::move(now.replay.answers));
}

void TExploreWindow::SaveSelected() {
    const int row = Paths->currentRow();
    const std::vector<ExploreFoundPath> found = run_->FoundPaths();
    if (row < 0 || static_cast<size_t>(row) >= found.size()) return;
    const ExploreFoundPath& path = found[static_cast<size_t>(row)];
    // The name is for the check on an existing file and for the messages; SaveTest gets the
    // directory and the path itself.
    const std::string name = std::string("tests/") + path.file;
    // Both questions come before anything is written, and any answer but Yes leaves the project as
    // it was.
    if (stale_ &&
        ctx_.box.ShowDefaultNo(
            "The game has changed since this exploration. The test would expect the replies of "
            "the game as it was explored, and may fail on the game as it is now.\n\nSave it "
            "as a test all the same?",
            WindowTitle, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    if (dir_.Exists(name) &&
        ctx_.box.ShowDefaultNo(name + " exists already. Replace it?", WindowTitle,
                               MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    // An empty string means the test was saved; otherwise it holds the reason shown to the author.
    const std::string error = run_->SaveTest(dir_, path);
    if (error.empty())
        ctx_.box.Show("Saved as " + name + ".", WindowTitle, MsgIcon::Information, MsgButtons::Ok);
    else
        ctx_.box.Show(name + " was not saved: " + error, WindowTitle, MsgIcon::Warning,
                      MsgButtons::Ok);
}

bool TExploreWindow::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Report->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        const auto* me = static_cast<QMouseEvent*>(e);
        // The event was sent to the viewport, so its position is already in the coordinates
        // cursorForPosition expects.
        const QTextBlock block = Report->cursorForPosition(me->position().toPoint()).block();
        const std::optional<ExploreReportElement> element =
            ReportElement(QtToGame(block.text()).text);
        // The jumps are optional functions, so each is tested before it is called.
        if (element && element->kind == ExploreReportElement::Kind::Table && jump_.OpenTable)
            jump_.OpenTable(element->number);
        if (element && element->kind == ExploreReportElement::Kind::Location &&
            jump_.ModifyLocation)
            jump_.ModifyLocation(element->number);
        // The double click is used up even on a line that names nothing, so the text box does not
        // also select a word.
        return true;
    }
    if (watched == Report && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_F9) {
        // F9 works on the line holding the text cursor, not the one under the mouse.
        const std::optional<ExploreReportElement> element =
            ReportElement(QtToGame(Report->textCursor().block().text()).text);
        // The report names entries, never one condact of them.
        if (element && element->entry && jump_.BreakAt) {
            const std::string done = jump_.BreakAt(element->number, *element->entry, NoneIndex);
            // cursorRect is in viewport coordinates, hence the mapping from the viewport; the
            // answer appears just below the cursor.
            QToolTip::showText(Report->viewport()->mapToGlobal(Report->cursorRect().bottomLeft()),
                               GameToQt(done), Report);
        }
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace vm
