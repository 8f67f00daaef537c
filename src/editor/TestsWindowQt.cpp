// The Tests window's view.
#include "editor/TestsWindowQt.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "authoring/TestSuite.h"
#include "editor/AppContext.h"
#include "editor/EditorJump.h"
#include "platform/qt/TextCodecQt.h"

namespace vm {

namespace {

// Runs the test files from a window and shows their results, failures and coverage. Run and
// BlessSelected choose files by index and hand them to Start, which gives the suite a callback;
// that callback queues Collected, which takes in the results and redraws through ShowFiles and
// ShowDetails. Row i of the tree stands for file i of the suite, so ShowFiles must follow each
// Refresh before a row is used as an index again. Run and BlessSelected do nothing while the suite
// is running.
QString StatusText(TestSuite::Status s) {
    switch (s) {
        case TestSuite::Status::NotRun:
            return "not run";
        case TestSuite::Status::Queued:
            return "running";
        case TestSuite::Status::Passed:
            return "passed";
        case TestSuite::Status::Failed:
            return "FAILED";
        case TestSuite::Status::Error:
            return "ERROR";
    }
    return {};
}

// Joins the lines with a break between them and none at the end. Empty lines at the start vanish,
// as a break is added only once there is text: an empty line followed by "a" gives just "a".
QString Joined(const std::vector<std::string>& lines) {
    QString text;
    for (const std::string& line : lines) {
        if (!text.isEmpty()) text += u'\n';
        text += QString::fromStdString(line);  // the runner's texts are UTF-8
    }
    return text;
}

QPlainTextEdit* ReadOnlyText(QWidget* parent, const char* name) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return edit;
}

}  // namespace

TTestsWindow::TTestsWindow(AppContext& ctx, ProjectDir& dir, const EditorJump& jump,
                           QWidget* parent)
    : QDialog(parent, Qt::Window),
      ctx_(ctx),
      jump_(jump),
      suite_(std::make_unique<TestSuite>(dir)) {
    setObjectName("TestsWindow");
    setWindowTitle("Tests");

    RunAllBtn = new QPushButton("Run &All", this);
    RunAllBtn->setObjectName("RunAllBtn");
    RunBtn = new QPushButton("&Run", this);
    RunBtn->setObjectName("RunBtn");
    RunBtn->setToolTip("Runs the selected test files");
    StopBtn = new QPushButton("&Stop", this);
    StopBtn->setObjectName("StopBtn");
    StopBtn->setToolTip("Stops the run once the file playing now has ended");
    StopBtn->setEnabled(false);
    connect(StopBtn, &QPushButton::clicked, this, [this] { suite_->RequestStop(); });
    BlessBtn = new QPushButton("Acce&pt Replies", this);
    BlessBtn->setObjectName("BlessBtn");
    BlessBtn->setToolTip(
        "Writes the game's replies into the turns of the selected file whose reply no longer "
        "matches");
    connect(BlessBtn, &QPushButton::clicked, this, [this] { BlessSelected(); });
    SummaryLabel = new QLabel(this);
    SummaryLabel->setObjectName("SummaryLabel");
    connect(RunAllBtn, &QPushButton::clicked, this, [this] { Run(true); });
    connect(RunBtn, &QPushButton::clicked, this, [this] { Run(false); });

    Files = new QTreeWidget(this);
    Files->setObjectName("Files");
    Files->setColumnCount(2);
    Files->setHeaderLabels({"Test file", "Result"});
    Files->setRootIsDecorated(false);
    // Several files can be selected for Run, while accepting replies needs exactly one (see
    // SelectedRow).
    Files->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Files->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    Files->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    Files->header()->setStretchLastSection(false);
    connect(Files, &QTreeWidget::itemSelectionChanged, this, [this] { ShowDetails(); });
    connect(Files, &QTreeWidget::itemDoubleClicked, this, [this] { Run(false); });

    Details = ReadOnlyText(this, "Details");
    CoverageView = ReadOnlyText(this, "CoverageView");
    CoverageView->setPlaceholderText("Run the tests to see what they reach of the game.");
    // Mouse events of a text edit go to its viewport and key events to the edit itself, so
    // eventFilter has to watch both.
    CoverageView->viewport()->installEventFilter(this);
    CoverageView->installEventFilter(this);  // F9: a breakpoint on the entry listed there
    Tabs = new QTabWidget(this);
    Tabs->setObjectName("Tabs");
    Tabs->addTab(Details, "&Failure");
    Tabs->addTab(CoverageView, "&Coverage");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(RunAllBtn);
    buttons->addWidget(RunBtn);
    buttons->addWidget(StopBtn);
    buttons->addWidget(BlessBtn);
    buttons->addWidget(SummaryLabel, 1);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(Files);
    split->addWidget(Tabs);
    split->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(split, 1);
    resize(820, 480);
}

// Defined here, where TestSuite is a complete type, as the unique_ptr needs to delete it.
TTestsWindow::~TTestsWindow() = default;

// The list of files is read again at each showing, so files added or removed while the window was
// hidden are taken in.
void TTestsWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    suite_->Refresh();
    ShowFiles();
}

void TTestsWindow::Run(bool all) {
    if (suite_->Running()) return;
    suite_->Refresh();
    std::vector<size_t> which;
    if (!all) {
        for (int i = 0; i < Files->topLevelItemCount(); ++i)
            if (Files->topLevelItem(i)->isSelected()) which.push_back(static_cast<size_t>(i));
        // An empty list is what Run All passes to Start, so having nothing selected must end here
        // rather than run every file.
        if (which.empty()) return;
    }
    // The rows are the suite's files again before the indices are used.
    ShowFiles();
    Start(std::move(which));
}

void TTestsWindow::Start(std::vector<size_t> which) {
    // Names are kept rather than indices, since a later Refresh may move the files; BlessSelected
    // looks them up again. After Run All the list stays empty, which there means all files. This
    // has to come before which is moved away below.
    lastRun_.clear();
    for (const size_t i : which) lastRun_.push_back(suite_->Files()[i].name);
    // The callback only queues Collected for the window's own thread, so the widgets are touched
    // there whichever thread reports. With the window as its context, a queued call is dropped if
    // the window is destroyed first.
    const bool started = suite_->Start(ctx_.db, std::move(which), [this] {
        QMetaObject::invokeMethod(
            this, [this] { Collected(); }, Qt::QueuedConnection);
    });
    if (!started) return;
    RunAllBtn->setEnabled(false);
    RunBtn->setEnabled(false);
    StopBtn->setEnabled(true);
    ShowFiles();
}

// Takes in what the run has finished so far, and may come several times in one run. Each call
// redraws the rows; the buttons and the coverage change only once Collect answers that the run is
// over.
void TTestsWindow::Collected() {
    const bool over = suite_->Collect();
    ShowFiles();
    if (!over) return;
    RunAllBtn->setEnabled(true);
    RunBtn->setEnabled(true);
    StopBtn->setEnabled(false);
    CoverageView->setPlainText(GameToQt(suite_->Coverage()));
}

void TTestsWindow::ShowFiles() {
    const auto& files = suite_->Files();
    std::vector<bool> selected(files.size(), false);
    for (int i = 0; i < Files->topLevelItemCount() && i < static_cast<int>(files.size()); ++i)
        selected[static_cast<size_t>(i)] = Files->topLevelItem(i)->isSelected();
    // Deleting a selected row would signal a change of selection and call ShowDetails while the
    // rows are half updated; it is called once at the end instead.
    const QSignalBlocker quiet(Files);
    // Surplus rows go from the end and the others are reused in place, so the selection stays on
    // the same row numbers through the redraws of a run.
    while (Files->topLevelItemCount() > static_cast<int>(files.size()))
        delete Files->takeTopLevelItem(Files->topLevelItemCount() - 1);
    for (size_t i = 0; i < files.size(); ++i) {
        QTreeWidgetItem* item = Files->topLevelItem(static_cast<int>(i));
        if (!item) item = new QTreeWidgetItem(Files);
        item->setText(0, QString::fromStdString(files[i].name));
        item->setText(1, StatusText(files[i].status));
        const bool bad = files[i].status == TestSuite::Status::Failed ||
                         files[i].status == TestSuite::Status::Error;
        // The plain colour is set explicitly, because a reused row may still be red or green from
        // the run before.
        item->setForeground(1, bad ? QColor(0xb0, 0x00, 0x00)
                               : files[i].status == TestSuite::Status::Passed
                                   ? QColor(0x00, 0x70, 0x00)
                                   : palette().color(QPalette::Text));
    }
    SummaryLabel->setText(files.empty() ? "There are no test files (*.vmt) in the tests folder."
                                        : QString::fromStdString(suite_->Summary()));
    ShowDetails();
}

void TTestsWindow::ShowDetails() {
    // The first selected file, else the first that failed.
    int shown = -1;
    for (int i = 0; i < Files->topLevelItemCount() && shown < 0; ++i)
        if (Files->topLevelItem(i)->isSelected()) shown = i;
    const auto& files = suite_->Files();
    for (size_t i = 0; i < files.size() && shown < 0; ++i)
        if (files[i].status == TestSuite::Status::Failed ||
            files[i].status == TestSuite::Status::Error)
            shown = static_cast<int>(i);
    Details->setPlainText(shown < 0 ? QString()
                                    : Joined(suite_->Details(static_cast<size_t>(shown))));
    // Set here because both a new selection and each redraw of a run come through this method.
    BlessBtn->setEnabled(!suite_->Running() && SelectedRow() >= 0);
}

// Answers the row only when exactly one is selected: with row 2 alone it gives 2, with rows 2 and
// 4 or with none it gives -1.
int TTestsWindow::SelectedRow() const {
    int row = -1;
    for (int i = 0; i < Files->topLevelItemCount(); ++i) {
        if (!Files->topLevelItem(i)->isSelected()) continue;
        if (row >= 0) return -1;
        row = i;
    }
    return row;
}

void TTestsWindow::BlessSelected() {
    const int row = SelectedRow();
    if (row < 0 || suite_->Running()) return;
    // A copy, since the name is still needed after Refresh has read the list of files again.
    const std::string name = suite_->Files()[static_cast<size_t>(row)].name;
    if (ctx_.box.ShowDefaultNo("Write the game's replies into the turns of " + name +
                                   " whose reply no longer matches?\n\nEverything else in the "
                                   "file (comments, headers, checks) stays as it is.",
                               "Tests", MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    const std::string error = suite_->Bless(ctx_.db, static_cast<size_t>(row));
    if (!error.empty()) {
        ctx_.box.Show(name + " was not changed: " + error, "Tests", MsgIcon::Warning,
                      MsgButtons::Ok);
        ShowFiles();
        return;
    }
    // The file now plays further than it did: the last run's files play again, so that the
    // coverage counts what the new replies reach (the file alone before any run).
    const std::vector<std::string> again =
        CoverageView->toPlainText().isEmpty() ? std::vector<std::string>{name} : lastRun_;
    // Indices from before the file was rewritten may no longer fit, so the names are matched
    // against the fresh list: a file that moved from index 1 to 2 is still found.
    suite_->Refresh();
    std::vector<size_t> which;
    const auto& files = suite_->Files();
    for (size_t i = 0; i < files.size(); ++i)
        if (std::find(again.begin(), again.end(), files[i].name) != again.end()) which.push_back(i);
    ShowFiles();
    // An empty again means the last run was of all files, and the empty which repeats that. If
    // names were kept but none exists any more, nothing starts, because the empty list would run
    // everything.
    if (again.empty() || !which.empty()) Start(std::move(which));
}

// Sets a breakpoint from the coverage line the cursor is on. The line number, counted from 0, is
// turned by TestSuite into a table and entry; a line that belongs to no entry does nothing.
void TTestsWindow::BreakAtCoverageLine() {
    const QTextCursor cursor = CoverageView->textCursor();
    const auto line = static_cast<size_t>(cursor.blockNumber());
    const auto entry = TestSuite::CoverageEntry(suite_->Coverage(), line);
    if (!entry || !jump_.BreakAt) return;
    // A line of the listing is one condact, as long as the entry in the game now has it (the
    // report is of the game the tests ran on; an entry without condacts lists only its keys).
    uint16_t condact = NoneIndex;
    if (const std::optional<size_t> at = TestSuite::CoverageListingLine(suite_->Coverage(), line)) {
        // The order of the tests matters: the table must exist before its entries are counted, and
        // the entry must exist before its condacts are. If the listing gives position 3 but the
        // entry now has two condacts, condact stays NoneIndex.
        const uint16_t t = ctx_.db.Tables.FindTable(entry->first);
        if (t != NoneIndex && entry->second < ctx_.db.Tables.TableAt(t).EntryCount() &&
            *at < ctx_.db.Tables.TableAt(t).Table[entry->second].TableEntry.size())
            condact = static_cast<uint16_t>(*at);
    }
    const std::string done = jump_.BreakAt(entry->first, entry->second, condact);
    // The cursor's rectangle is in viewport coordinates, so it is the viewport that maps it to the
    // screen.
    QToolTip::showText(
        CoverageView->viewport()->mapToGlobal(CoverageView->cursorRect(cursor).bottomLeft()),
        GameToQt(done), CoverageView);
}

bool TTestsWindow::eventFilter(QObject* watched, QEvent* e) {
    if (watched == CoverageView->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        const auto* me = static_cast<QMouseEvent*>(e);
        // The event was sent to the viewport, so its position is already in the coordinates
        // cursorForPosition expects.
        const int line = CoverageView->cursorForPosition(me->position().toPoint()).blockNumber();
        const std::optional<uint16_t> table =
            TestSuite::CoverageTable(suite_->Coverage(), static_cast<size_t>(line));
        if (table && jump_.OpenTable) jump_.OpenTable(*table);
        // Taken even when the line has no table, so a double click here never selects a word as
        // the text edit would.
        return true;
    }
    if (watched == CoverageView && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_F9) {
        BreakAtCoverageLine();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace vm
