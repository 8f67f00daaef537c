// The Check window's view.
#include "editor/CheckWindowQt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTime>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "authoring/LatestRun.h"
#include "authoring/Spelling.h"
#include "editor/PlacementQt.h"
#include "platform/qt/TextCodecQt.h"

namespace vm {

namespace {

// Runs the checker on a copy of the game in the background and lists the runs as groups of rows in
// a tree, the newest on top. RunCheck gathers what the job needs, the job builds a CheckRun and
// posts it to Checked, and Checked stores it in runs_ and has Show build its group. A row carries
// its target and word as item data, which the opening, breakpoint and word list commands read
// back. The tree's groups and runs_ must stay in the same order, because AddToDictionary pairs
// them by index. Comparing edits_ with editsAtRun_ tells whether the game changed during a run.
enum Column { SeverityColumn, ElementColumn, ProblemColumn, CheckColumn };
// The editor a row opens, the number of its element and an entry's position.
constexpr int EditorRole = Qt::UserRole;
// The roles are stored as int in SeverityColumn alone, whichever column was clicked; readers cast
// the numbers back to uint16_t.
constexpr int NumberRole = Qt::UserRole + 1;
constexpr int EntryRole = Qt::UserRole + 2;
constexpr int CondactRole = Qt::UserRole + 5;  // a finding's condact, from 0 (NoneIndex: none)
// A spelling row's word (game bytes).
constexpr int WordRole = Qt::UserRole + 3;

// A note leaves the switch and gets the information icon, as would a value outside the three
// cases.
QStyle::StandardPixmap IconOf(check::Severity s) {
    switch (s) {
        case check::Severity::Error:
            return QStyle::SP_MessageBoxCritical;
        case check::Severity::Warning:
            return QStyle::SP_MessageBoxWarning;
        case check::Severity::Note:
            break;
    }
    return QStyle::SP_MessageBoxInformation;
}

}  // namespace

namespace {
constexpr const char* OpenHint =
    "Double-click a location, exit, object, message, table or entry to open it in its editor.";
constexpr const char* StaleHint =
    "The game has changed since this check: Check again to see it as it is now.";
// The constructor reads this user setting and LanguageChosen writes it.
constexpr const char* LanguageKey = "Spelling/language";

// The dictionary of `language` with the game's words and the word list of `folder` known,
// opened again only when the language changes; nullptr with the reason in `problem`.
const spell::Dictionary* ReadyDictionary(std::unique_ptr<spell::Dictionary>& dictionary,
                                         std::string& openLanguage, const std::string& language,
                                         const GameDatabase& db,
                                         const std::optional<std::filesystem::path>& folder,
                                         std::string& problem) {
    std::string error;
    // A failed open leaves the pointer null, so the next call tries again even for the same
    // language.
    if (!dictionary || openLanguage != language) {
        dictionary = spell::Dictionary::Open(error, language);
        openLanguage = language;
    }
    if (!dictionary) {
        problem = "The spelling cannot be checked: " + error;
        return nullptr;
    }
    // The known words are built anew at each call, since the game or the word list may have
    // changed; without the clearing, a word since removed would still count as known.
    dictionary->ClearKnown();
    dictionary->AddGameWords(db);
    // Without a folder the game's words alone are added. A list that cannot be read gives nullptr,
    // but the dictionary stays open for the next call.
    if (folder && !spell::LoadWordList(*dictionary, *folder, error)) {
        problem = "The word list cannot be read: " + error;
        return nullptr;
    }
    // The caller's unique_ptr keeps ownership; the pointer returned is good until a call with
    // another language replaces the dictionary.
    return dictionary.get();
}
}  // namespace

TCheckWindow::TCheckWindow(const GameDatabase& db, EditHistory& history, Opener open,
                           QWidget* parent)
    : QDialog(parent),
      db_(db),
      history_(history),
      open_(std::move(open)),
      ownCopy_(db, history),
      run_(std::make_unique<LatestRun>()) {
    setObjectName("CheckWindow");
    setWindowTitle("Check");
    Tree = new QTreeWidget(this);
    Tree->setObjectName("Tree");
    Tree->setColumnCount(4);
    Tree->setHeaderLabels({"Severity", "Element", "Problem", "Check"});
    Tree->setUniformRowHeights(true);
    Tree->setAlternatingRowColors(true);
    // The problem text takes the width left over, so the last column must not stretch too;
    // FitColumns sets the other three.
    Tree->header()->setStretchLastSection(false);
    Tree->header()->setSectionResizeMode(ProblemColumn, QHeaderView::Stretch);
    FitColumns();
    connect(Tree, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item, int) { RowActivated(item); });

    Hint = new QLabel(OpenHint, this);
    Hint->setObjectName("Hint");
    // Every edit, Undo and Redo makes the runs older than the game.
    listener_ = history_.Listen([this] {
        // During a run the hint goes on saying that the game is being checked; the count lets
        // Checked show the stale hint when the run ends.
        ++edits_;
        if (!runs_.Runs().empty() && !Checking()) Hint->setText(StaleHint);
    });
    CheckBtn = new QPushButton("&Check again", this);
    CheckBtn->setObjectName("CheckBtn");
    CheckBtn->setToolTip("Check the game as it is now; the new run goes on top");
    connect(CheckBtn, &QPushButton::clicked, this, [this] { RunCheck(); });
    CloseBtn = new QPushButton("C&lose", this);
    CloseBtn->setObjectName("CloseBtn");
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::close);
    SpellingBox = new QCheckBox("Check &spelling", this);
    SpellingBox->setObjectName("SpellingBox");
    SpellingBox->setToolTip("Also check the spelling of every text the player reads");
    // Unticking starts a run as well, so the newest group always matches the box.
    connect(SpellingBox, &QCheckBox::toggled, this, [this] { RunCheck(); });
    LanguageBox = new QComboBox(this);
    LanguageBox->setObjectName("LanguageBox");
    LanguageBox->setAccessibleName("Dictionary");
    LanguageBox->setToolTip("The dictionary the spelling is checked with (" +
                            QString(spell::DictionaryFolder) + ")");
    std::vector<std::string> installed = spell::InstalledLanguages();
    // The box is never left empty, so Language() has a name to give even when no dictionary is
    // installed.
    if (installed.empty()) installed.push_back(spell::DefaultLanguage);
    for (const std::string& l : installed) LanguageBox->addItem(QString::fromStdString(l));
    // A remark about the choice goes into languageNote_, which Checked shows while spelling is
    // ticked.
    const std::string chosen = spell::ChooseLanguage(
        UserSettings().value(LanguageKey).toString().toStdString(), installed, languageNote_);
    LanguageBox->setCurrentText(QString::fromStdString(chosen));
    // Connected after the first choice is set; otherwise filling the box would call
    // LanguageChosen, which saves the setting and clears languageNote_.
    connect(LanguageBox, &QComboBox::currentIndexChanged, this, [this] { LanguageChosen(); });
    AddWordBtn = new QPushButton("&Add to dictionary", this);
    AddWordBtn->setObjectName("AddWordBtn");
    AddWordBtn->setToolTip("Add the word of this spelling note to Project.words");
    AddWordBtn->setEnabled(false);
    connect(AddWordBtn, &QPushButton::clicked, this, [this] { AddToDictionary(); });
    connect(Tree, &QTreeWidget::currentItemChanged, this, [this] { CurrentChanged(); });
    // WidgetShortcut limits F9 to the moments when the tree itself has the focus.
    auto* breakKey =
        new QShortcut(QKeySequence(Qt::Key_F9), Tree, nullptr, nullptr, Qt::WidgetShortcut);
    connect(breakKey, &QShortcut::activated, this, [this] { BreakAtCurrent(); });

    // The hint on a line of its own: its longer texts would widen the window.
    Hint->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SpellingBox);
    buttons->addWidget(LanguageBox);
    buttons->addWidget(AddWordBtn);
    buttons->addStretch(1);
    buttons->addWidget(CheckBtn);
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Tree, 1);
    layout->addWidget(Hint);
    layout->addLayout(buttons);
    resize(900, 480);
}

TCheckWindow::~TCheckWindow() {
    // The job uses this window's runDictionary_ and runLanguage_, so the runner goes first, while
    // those members still exist.
    run_.reset();
    // The history is the caller's and can outlive the window; a listener left in it would be
    // called with a dangling pointer.
    history_.Unlisten(listener_);
}

bool TCheckWindow::Checking() const {
    return run_->Busy();
}

std::string TCheckWindow::Language() const {
    return LanguageBox->currentText().toStdString();
}

// The note was about the choice made at the start, so the author's own choice drops it. The
// setting is saved even with spelling off, but then no run is needed.
void TCheckWindow::LanguageChosen() {
    languageNote_.clear();
    UserSettings().setValue(LanguageKey, LanguageBox->currentText());
    if (SpellingBox->isChecked()) RunCheck();
}

// Everything read from widgets and members here is handed to the job by value, because widgets may
// be used only in the window's thread.
void TCheckWindow::RunCheck() {
    const bool spelling = SpellingBox->isChecked();
    Hint->setText(spelling ? "Checking the game and its spelling..." : "Checking the game...");
    // If edits_ is 7 here and 9 when the result arrives, Checked shows the stale hint.
    editsAtRun_ = edits_;
    // The copy (made once per change) is the only part of the run the window waits for.
    std::shared_ptr<const GameDatabase> game = gameCopy_->Get();
    std::string time = QTime::currentTime().toString("HH:mm:ss").toStdString();
    std::optional<std::filesystem::path> folder;
    // The folder is asked for at each run rather than remembered, so a project that moved is found
    // where it is now.
    if (wordListFolder_) folder = wordListFolder_();
    run_->Start([this, game, time, spelling, folder, language = Language(),
                 loadErrors = runs_.LoadErrors()](const std::atomic<bool>& abandoned,
                                                  uint64_t number) {
        std::string problem;
        // The job has a dictionary of its own, apart from the dictionary_ that Dictionary()
        // prepares for the window, so the two never change the same object. If it cannot be
        // opened, the other checks still run and the reason travels in problem.
        const spell::Dictionary* dictionary =
            spelling
                ? ReadyDictionary(runDictionary_, runLanguage_, language, *game, folder, problem)
                : nullptr;
        check::CheckRun run = check::MakeRun(*game, time, loadErrors, dictionary, &abandoned);
        // An abandoned run may be incomplete, so it posts nothing.
        if (abandoned) return;
        // The queued call moves the result to the window's thread, where the tree and runs_ may be
        // changed. With the window as its context, Qt drops the call if the window is destroyed
        // first.
        QMetaObject::invokeMethod(
            this,
            [this, number, run = std::move(run), problem]() mutable {
                Checked(number, std::move(run), problem);
            },
            Qt::QueuedConnection);
    });
}

void TCheckWindow::Checked(uint64_t number, check::CheckRun checked, const std::string& problem) {
    // A newer run can start while a result waits in the event queue: if run 3 has posted and run 4
    // then starts, the result of run 3 is dropped here.
    if (number != run_->Newest()) return;
    // The first that applies wins: a dictionary or word list problem, the note on the language,
    // the stale hint, then the usual hint.
    Hint->setText(QString::fromStdString(!problem.empty() ? problem
                                         : !languageNote_.empty() && SpellingBox->isChecked()
                                             ? languageNote_
                                         : edits_ != editsAtRun_ ? std::string(StaleHint)
                                                                 : std::string(OpenHint)));
    Show(runs_.Add(std::move(checked)));
}

void TCheckWindow::Show(const check::CheckRun& run) {
    Tree->setUpdatesEnabled(false);
    // Folding the older groups also takes their rows out of FitColumns' reckoning.
    for (int i = 0; i < Tree->topLevelItemCount(); ++i) Tree->topLevelItem(i)->setExpanded(false);
    // The oldest groups are at the bottom and go until one place is free, so the new group brings
    // the count to MaxRuns at most. Taking an item out of the tree hands over its ownership, hence
    // the delete.
    while (Tree->topLevelItemCount() >= static_cast<int>(check::CheckRuns::MaxRuns))
        delete Tree->takeTopLevelItem(Tree->topLevelItemCount() - 1);

    auto* group = new QTreeWidgetItem;
    group->setText(SeverityColumn, QString::fromStdString(check::RunHeading(run)));
    group->setFirstColumnSpanned(true);
    QFont bold = group->font(SeverityColumn);
    bold.setBold(true);
    group->setFont(SeverityColumn, bold);
    QList<QTreeWidgetItem*> rows;
    const size_t shown = std::min(run.diagnostics.size(), check::MaxRowsPerRun);
    // One place more than the findings, for the row that tells of those left out.
    rows.reserve(static_cast<qsizetype>(shown) + 1);
    for (size_t i = 0; i < shown; ++i) {
        const check::Diagnostic& d = run.diagnostics[i];
        auto* row = new QTreeWidgetItem;
        row->setIcon(SeverityColumn, style()->standardIcon(IconOf(d.severity)));
        row->setText(SeverityColumn, check::SeverityName(d.severity));
        // A file as a whole is named by the file.
        row->setText(ElementColumn,
                     GameToQt(d.kind == check::ElementKind::File ? d.file : d.element));
        row->setText(ProblemColumn, GameToQt(d.text));
        row->setText(CheckColumn, QString::fromStdString(d.check));
        row->setToolTip(ElementColumn, QString::fromStdString(d.file));
        row->setToolTip(ProblemColumn, GameToQt(d.text));
        const check::OpenTarget target = check::TargetOf(d);
        row->setData(SeverityColumn, EditorRole, static_cast<int>(target.editor));
        row->setData(SeverityColumn, NumberRole, static_cast<int>(target.number));
        row->setData(SeverityColumn, EntryRole, static_cast<int>(target.entry));
        row->setData(SeverityColumn, CondactRole, static_cast<int>(d.condact));
        // Rows without a word leave this role unset, which is how CurrentChanged knows to disable
        // the Add button.
        if (!d.word.empty())
            row->setData(SeverityColumn, WordRole, QByteArray::fromStdString(d.word));
        rows.push_back(row);
    }
    if (const std::string more = check::MoreRowsText(run); !more.empty()) {
        auto* row = new QTreeWidgetItem;
        row->setText(ElementColumn, QString::fromStdString(more));
        row->setFirstColumnSpanned(false);
        rows.push_back(row);
    }
    group->addChildren(rows);
    // The newest goes to index 0, in step with runs_.
    Tree->insertTopLevelItem(0, group);
    // The spanning is a property of the view, so it takes effect only once the group is in the
    // tree.
    group->setFirstColumnSpanned(true);
    group->setExpanded(true);
    Tree->setUpdatesEnabled(true);
    // Selecting the first finding lets the keyboard act on it at once; a run without rows selects
    // its heading. This also updates the Add button through CurrentChanged.
    Tree->setCurrentItem(rows.empty() ? group : rows.front());
    // Brings the new group's heading into view above the selected row.
    Tree->scrollToTop();
    FitColumns();
}

void TCheckWindow::FitColumns() {
    // The headings count too, and the groups' headings span the row, so they are left out.
    const QFontMetrics heading(Tree->header()->font());
    // The tree's icon size is invalid unless someone set it; the style's small icon size stands
    // in.
    const int iconSize = Tree->iconSize().isValid()
                             ? Tree->iconSize().width()
                             : Tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, Tree);
    // The problem column is left out because it stretches by itself.
    for (const int column : {SeverityColumn, ElementColumn, CheckColumn}) {
        int width = heading.horizontalAdvance(Tree->headerItem()->text(column)) + 24;
        for (int g = 0; g < Tree->topLevelItemCount(); ++g) {
            const QTreeWidgetItem* group = Tree->topLevelItem(g);
            // Rows of folded groups are not seen, so they do not widen the columns.
            if (!group->isExpanded()) continue;
            for (int i = 0; i < group->childCount(); ++i) {
                const QTreeWidgetItem* row = group->child(i);
                const int text =
                    QFontMetrics(row->font(column)).horizontalAdvance(row->text(column));
                const int icon = row->icon(column).isNull() ? 0 : iconSize + 8;
                // The first column also holds the indentation of a row under its group's.
                const int indent = column == SeverityColumn ? 2 * Tree->indentation() : 0;
                // In the first column, a text of 50 with an icon of 16 and an indentation of 20
                // needs 50 + 24 + 40 + 16 = 130, which beats a heading of 60 + 24 = 84.
                width = std::max(width, text + icon + indent + 16);
            }
        }
        Tree->setColumnWidth(column, width);
    }
}

// Does nothing on a run's heading, which has no parent, or when no breakpoint function was given.
void TCheckWindow::BreakAtCurrent() {
    const QTreeWidgetItem* item = Tree->currentItem();
    if (!item || !item->parent() || !breakAt_) return;
    // A breakpoint belongs to a table entry, so rows that open another editor are passed over.
    if (static_cast<check::OpenEditor>(item->data(SeverityColumn, EditorRole).toInt()) !=
        check::OpenEditor::Entry)
        return;
    const std::string done =
        breakAt_(static_cast<uint16_t>(item->data(SeverityColumn, NumberRole).toInt()),
                 static_cast<uint16_t>(item->data(SeverityColumn, EntryRole).toInt()),
                 static_cast<uint16_t>(item->data(SeverityColumn, CondactRole).toInt()));
    // The function's answer is in the game's character set, so it is converted before it is shown.
    Hint->setText(GameToQt(done));
}

// Rebuilds the target that Show stored in the row. Headings and rows with no editor to open are
// ignored.
void TCheckWindow::RowActivated(QTreeWidgetItem* item) {
    if (!item || !item->parent()) return;
    check::OpenTarget target;
    target.editor = static_cast<check::OpenEditor>(item->data(SeverityColumn, EditorRole).toInt());
    target.number = static_cast<uint16_t>(item->data(SeverityColumn, NumberRole).toInt());
    target.entry = static_cast<uint16_t>(item->data(SeverityColumn, EntryRole).toInt());
    if (target.editor != check::OpenEditor::None && open_) open_(target);
}

// Unlike the job, this works at once on the live game and on dictionary_, in the caller's thread.
// On failure it returns nullptr and puts the reason in the hint.
const spell::Dictionary* TCheckWindow::Dictionary() {
    std::optional<std::filesystem::path> folder;
    if (wordListFolder_) folder = wordListFolder_();
    std::string problem;
    const spell::Dictionary* d =
        ReadyDictionary(dictionary_, dictionaryLanguage_, Language(), db_, folder, problem);
    if (!d) Hint->setText(QString::fromStdString(problem));
    return d;
}

void TCheckWindow::CurrentChanged() {
    const QTreeWidgetItem* item = Tree->currentItem();
    // The button needs both a row with a word and a project folder to hold the list.
    AddWordBtn->setEnabled(item && !item->data(SeverityColumn, WordRole).isNull() &&
                           wordListFolder_);
}

void TCheckWindow::AddToDictionary() {
    QTreeWidgetItem* item = Tree->currentItem();
    if (!item || !wordListFolder_) return;
    const std::string word = item->data(SeverityColumn, WordRole).toByteArray().toStdString();
    if (word.empty()) return;
    std::string error;
    // The file is written first, so a failure leaves the dictionary, the stored runs and the rows
    // as they were.
    if (!spell::AddToWordList(wordListFolder_(), word, error)) {
        Hint->setText(QString::fromStdString("The word was not added: " + error));
        return;
    }
    // There may be no open dictionary yet; ReadyDictionary will then read the word from the list.
    if (dictionary_) dictionary_->AddKnown(word);
    // The stored runs must forget the word before the headings are made again from them below.
    runs_.ForgetMisspelling(word);
    // A run under way may have read the list before the word was added.
    if (run_->Busy()) RunCheck();
    // The word's rows go from every run shown, and the headings count again.
    const QString upper = GameToQt(word).toUpper();
    for (int g = 0; g < Tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = Tree->topLevelItem(g);
        // Counting down keeps the indices right: after child 3 is removed, child 2 is still child
        // 2, while counting up would skip the row that moved into the gap.
        for (int i = group->childCount() - 1; i >= 0; --i) {
            // Words are compared in capitals, so rows for "Lantern" and "LANTERN" go together.
            const QByteArray w = group->child(i)->data(SeverityColumn, WordRole).toByteArray();
            if (!w.isEmpty() && GameToQt(w.toStdString()).toUpper() == upper)
                delete group->takeChild(i);
        }
        // Guards the index into runs_ in case the tree holds more groups than there are stored
        // runs.
        if (static_cast<size_t>(g) < runs_.Runs().size())
            group->setText(SeverityColumn,
                           QString::fromStdString(check::RunHeading(runs_.Runs()[g])));
    }
    Hint->setText(GameToQt("\"" + word + "\" is in the word list now."));
    // The selected row may be gone or replaced, so the button's state is worked out again.
    CurrentChanged();
}

void TCheckWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A check starts by itself as long as no run has been stored; showing the window again later
    // keeps the earlier runs.
    if (runs_.Runs().empty()) RunCheck();
    // With the focus in the tree, F9 and the arrow keys work straight away.
    Tree->setFocus();
}

}  // namespace vm
