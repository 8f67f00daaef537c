// The Find window's view.
#include "editor/FindWindowQt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "authoring/LatestRun.h"
#include "platform/qt/TextCodecQt.h"

namespace vm {

namespace {

// The values are the tree's column numbers, in the order of the header labels the constructor
// sets.
enum Column { ElementColumn, WhereColumn, TextColumn };
// Show stores a row's target under these two roles of the Element column, and RowActivated reads
// it back from there.
constexpr int EditorRole = Qt::UserRole;
constexpr int NumberRole = Qt::UserRole + 1;

// A line of up to 32,000 characters is shown around its match.
constexpr size_t ShownBefore = 60, ShownLength = 240;

// Cuts a text of more than 240 characters before converting it, so positions count in the game's
// own encoding. A match at column 100 shows characters 40 to 279 with an ellipsis in front; one at
// column 30 starts at 0 and has none in front.
QString ShownText(const find::Hit& h) {
    if (h.text.size() <= ShownLength) return GameToQt(h.text);
    const size_t from = h.column > ShownBefore ? h.column - ShownBefore : 0;
    return (from ? QStringLiteral("…") : QString()) + GameToQt(h.text.substr(from, ShownLength)) +
           QStringLiteral("…");
}

QString WhereText(const find::Hit& h) {
    if (h.length == 0 && !h.use.empty() && h.where != find::Where::Entry)
        return QString::fromStdString(h.use);
    if (h.where == find::Where::Word) return {};
    if (h.where == find::Where::Entry) {
        if (h.line == 0) return h.length ? QStringLiteral("keys") : QString::fromStdString(h.use);
        return QStringLiteral("condact %1").arg(h.line);
    }
    return QStringLiteral("line %1").arg(h.line);
}

// Everywhere takes the Scope's own defaults. Another choice starts with all six flags off and
// turns one on; Entries falls to the default case.
find::Scope ScopeOf(int lookIn) {
    if (lookIn == TFindWindow::Everywhere) return {};
    // The flags go by position: a member added to Scope but not listed here would keep its default
    // in a narrowed search.
    find::Scope s{false, false, false, false, false, false};
    switch (lookIn) {
        case TFindWindow::Words:
            s.words = true;
            break;
        case TFindWindow::Locations:
            s.locations = true;
            break;
        case TFindWindow::Objects:
            s.objects = true;
            break;
        case TFindWindow::Messages:
            s.messages = true;
            break;
        case TFindWindow::IntMessages:
            s.intMessages = true;
            break;
        default:
            s.entries = true;
            break;
    }
    return s;
}

constexpr const char* StaleText =
    "The game has changed since this search: Find again to see it as it is now.";

// The rows of the hits, named as `db` (the copy searched) names them.
std::vector<TFindWindow::Row> RowsOf(const GameDatabase& db, const std::vector<find::Hit>& hits,
                                     const std::atomic<bool>& abandoned) {
    std::vector<TFindWindow::Row> rows;
    rows.reserve(hits.size());
    for (const find::Hit& h : hits) {
        // Breaking off leaves a partial list, which RunFind's task throws away because it looks at
        // the flag again afterwards.
        if (abandoned) break;
        // A hit tied to a word, but not the word's own, is indented by four spaces, since the rows
        // are all top-level items and the tree draws no branches.
        const bool use = h.word != NoneIndex && h.where != find::Where::Word;
        rows.push_back(
            {(use ? QStringLiteral("    ") : QString()) + GameToQt(find::ElementName(db, h)),
             WhereText(h), ShownText(h), find::TargetOf(h)});
    }
    return rows;
}

}  // namespace

TFindWindow::TFindWindow(AppContext& ctx, Later<ReplacePreviewDialog> preview, Opener open,
                         QWidget* parent)
    : QDialog(parent),
      db_(ctx.db),
      history_(ctx.history),
      gameCopy_(ctx.gameCopy),
      replace_(ctx, std::move(preview)),
      open_(std::move(open)),
      run_(std::make_unique<LatestRun>()) {
    setObjectName("FindWindow");
    setWindowTitle("Find");
    Pattern = new QLineEdit(this);
    Pattern->setObjectName("Pattern");
    Pattern->setClearButtonEnabled(true);
    ModeBox = new QComboBox(this);
    ModeBox->setObjectName("ModeBox");
    // The order must stay that of the Mode enum, as the box's index is compared with its values.
    ModeBox->addItems({"Text", "Entries that use", "Entries that set", "Entries that read"});
    ModeBox->setToolTip(
        "Text finds the words in every text; the others list the entries that "
        "name an element such as \"message 12\" or \"flag 40\"");
    LookInBox = new QComboBox(this);
    LookInBox->setObjectName("LookInBox");
    // The order must stay that of the LookIn enum: ScopeOf gets the bare index.
    LookInBox->addItems({"the whole game", "words and their uses", "locations", "objects",
                         "messages", "internal messages", "entries"});
    WholeWord = new QCheckBox("&Whole words", this);
    WholeWord->setObjectName("WholeWord");
    MatchCase = new QCheckBox("Match &case", this);
    MatchCase->setObjectName("MatchCase");
    Regex = new QCheckBox("&Regular expression", this);
    Regex->setObjectName("Regex");
    FindBtn = new QPushButton("&Find", this);
    FindBtn->setObjectName("FindBtn");
    FindBtn->setDefault(true);
    Replacement = new QLineEdit(this);
    Replacement->setObjectName("Replacement");
    Replacement->setPlaceholderText("the text to put in its place ($1 for a group)");
    ReplaceBtn = new QPushButton("Re&place...", this);
    ReplaceBtn->setObjectName("ReplaceBtn");
    ReplaceBtn->setToolTip(
        "Replace in every text of the game, after a preview; one Undo "
        "takes it all back");
    CloseBtn = new QPushButton("C&lose", this);
    CloseBtn->setObjectName("CloseBtn");
    Tree = new QTreeWidget(this);
    Tree->setObjectName("Tree");
    Tree->setColumnCount(3);
    Tree->setHeaderLabels({"Element", "Where", "Text"});
    Tree->setRootIsDecorated(false);
    Tree->setUniformRowHeights(true);
    Tree->setAlternatingRowColors(true);
    Tree->header()->setStretchLastSection(true);
    Tree->setColumnWidth(ElementColumn, 260);
    Tree->setColumnWidth(WhereColumn, 110);
    Status = new QLabel(this);
    Status->setObjectName("Status");
    Status->setWordWrap(true);

    connect(FindBtn, &QPushButton::clicked, this, [this] { RunFind(); });
    connect(Pattern, &QLineEdit::returnPressed, this, [this] { RunFind(); });
    connect(ReplaceBtn, &QPushButton::clicked, this, [this] { RunReplace(); });
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::close);
    connect(ModeBox, &QComboBox::currentIndexChanged, this, [this] { ModeChanged(); });
    connect(Tree, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item, int) { RowActivated(item); });
    // Counts each change even while a search runs, but leaves "Searching..." standing then; Found
    // compares the counts and tells the user at the end.
    listener_ = history_.Listen([this] {
        ++edits_;
        if (listed_ && !Searching()) Status->setText(StaleText);
    });

    auto* top = new QGridLayout;
    auto* findLabel = new QLabel("Fi&nd:", this);
    findLabel->setBuddy(Pattern);
    top->addWidget(findLabel, 0, 0);
    top->addWidget(Pattern, 0, 1);
    top->addWidget(ModeBox, 0, 2);
    top->addWidget(FindBtn, 0, 3);
    auto* options = new QHBoxLayout;
    options->addWidget(WholeWord);
    options->addWidget(MatchCase);
    options->addWidget(Regex);
    options->addStretch(1);
    auto* lookInLabel = new QLabel("Look &in:", this);
    lookInLabel->setBuddy(LookInBox);
    options->addWidget(lookInLabel);
    options->addWidget(LookInBox);
    top->addLayout(options, 1, 1, 1, 3);
    auto* replaceLabel = new QLabel("Replace &with:", this);
    replaceLabel->setBuddy(Replacement);
    top->addWidget(replaceLabel, 2, 0);
    top->addWidget(Replacement, 2, 1, 1, 2);
    top->addWidget(ReplaceBtn, 2, 3);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Status, 1);
    bottom->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Tree, 1);
    layout->addLayout(bottom);
    resize(900, 520);
    // The box took its first index before its signal was connected, so the enabled state and the
    // placeholder are set once by hand.
    ModeChanged();
}

TFindWindow::~TFindWindow() {
    // The search's task holds a pointer to this window, so the run goes before anything else is
    // torn down.
    run_.reset();
    // The history holds a callback that writes to this window's members; left in place, it would
    // be called on a window that is gone.
    history_.Unlisten(listener_);
}

bool TFindWindow::Searching() const {
    return run_->Busy();
}

// The options and Replace apply to a text search only. Greying them out does not clear them:
// TakeQuery still reads them in the other modes, where RunFind uses just the pattern.
void TFindWindow::ModeChanged() {
    const bool text = ModeBox->currentIndex() == FindText;
    // The element type is spelled out because the pointers are of different widget classes.
    for (QWidget* w : std::initializer_list<QWidget*>{WholeWord, MatchCase, Regex, LookInBox,
                                                      Replacement, ReplaceBtn})
        w->setEnabled(text);
    Pattern->setPlaceholderText(text ? "a word or a text of the game"
                                     : "message 12, flag 40, object 3, word OPEN...");
}

// On a character the game's encoding lacks, it reports in Status, leaves q as it was and answers
// false, and the callers stop there.
bool TFindWindow::TakeQuery(find::Query& q) {
    const GameTextResult converted = QtToGame(Pattern->text());
    if (!converted.ok()) {
        Status->setText(QString::fromStdString(UnencodableCharMessage(converted)));
        return false;
    }
    q = find::Query{converted.text, WholeWord->isChecked(), MatchCase->isChecked(),
                    Regex->isChecked(), ScopeOf(LookInBox->currentIndex())};
    return true;
}

void TFindWindow::RunReplace() {
    find::Query q;
    // The mode is tested here too, since this method is public and can be called while the button
    // is disabled.
    if (ModeBox->currentIndex() != FindText || !TakeQuery(q)) return;
    replace_.Run(q, Replacement->text().toStdString());
    RunFind();
}

// Reads the boxes and parses a reference at once on the window's thread, then hands copies to a
// background task whose result comes back through Found.
void TFindWindow::RunFind() {
    find::Query q;
    if (!TakeQuery(q)) return;
    const int mode = ModeBox->currentIndex();
    std::optional<find::Reference> ref;
    if (mode != FindText) {
        std::string error;
        ref = find::ParseReference(db_, q.pattern, error);
        // Dropping the reference sends this case into the error branch below. With "Entries that
        // set", "message 12" parses but ends here, while "flag 40" goes on.
        if (ref && mode != Uses && ref->kind != find::Kind::Flag && ref->kind != find::Kind::Bulb)
            error = "Only a flag or a bulb is set or read: write flag N or bulb N.", ref.reset();
        if (!ref) {
            // An older search must not fill the tree under this error. Its task returns early once
            // abandoned, without posting to Found, so the busy cursor is reset here.
            run_->Abandon();
            Tree->unsetCursor();
            Tree->clear();
            Status->setText(GameToQt(error));
            return;
        }
        ref->access = mode == Sets    ? find::Access::Writes
                      : mode == Reads ? find::Access::Reads
                                      : find::Access::Any;
    }
    // The copy (made once per change) is the only part of the search the window waits for.
    std::shared_ptr<const GameDatabase> game = gameCopy_.Get();
    Status->setText("Searching...");
    // Found compares this with the count at the end: 7 now and 8 then means an edit that the copy
    // does not have.
    editsAtSearch_ = edits_;
    Tree->setCursor(Qt::BusyCursor);
    // The task owns its query and reference and shares the copy, so edits and later searches do
    // not disturb it. It uses the window only as the receiver of the posted call.
    run_->Start([this, game, q, ref](const std::atomic<bool>& abandoned, uint64_t number) {
        std::vector<find::Hit> hits;
        size_t total = 0;
        QString error;
        if (ref) {
            // This call takes neither a limit nor the abandoned flag, so the total is the size of
            // the list and the flag is tested after it.
            hits = find::References(*game, *ref);
            total = hits.size();
        } else {
            // Collect keeps a limited number of hits but reports the total apart, which Show needs
            // to say that the list is cut.
            find::Result r = find::Collect(*game, q, find::MaxKeptHits, &abandoned);
            hits = std::move(r.hits);
            total = r.total;
            error = QString::fromStdString(r.error);
        }
        if (abandoned) return;
        std::vector<Row> rows = RowsOf(*game, hits, abandoned);
        if (abandoned) return;
        // Widgets may be touched only on the window's thread, so the rows are queued to its event
        // loop. Qt drops the call if the window is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this, number, rows = std::move(rows), total, error] {
                Found(number, rows, total, error);
            },
            Qt::QueuedConnection);
    });
}

void TFindWindow::Found(uint64_t number, const std::vector<Row>& rows, size_t total,
                        const QString& error) {
    // A call already queued cannot be recalled by the abandoned flag. The number catches it, and
    // the busy cursor stays for the newer search.
    if (number != run_->Newest()) return;
    Tree->unsetCursor();
    if (!error.isEmpty()) {
        Tree->clear();
        Status->setText(error);
        return;
    }
    // Show writes the count into Status, so the stale text has to come after it.
    Show(rows, total);
    // An edit while the search ran: the rows are of the game before it.
    if (edits_ != editsAtSearch_) Status->setText(StaleText);
}

void TFindWindow::Show(const std::vector<Row>& found, size_t total) {
    // Repainting is held back while the rows are swapped; it must be turned on again below or the
    // tree stays frozen.
    Tree->setUpdatesEnabled(false);
    Tree->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(found.size()));
    for (const Row& r : found) {
        auto* row = new QTreeWidgetItem;
        row->setText(ElementColumn, r.element);
        row->setText(WhereColumn, r.where);
        row->setText(TextColumn, r.text);
        row->setData(ElementColumn, EditorRole, static_cast<int>(r.target.editor));
        row->setData(ElementColumn, NumberRole, static_cast<int>(r.target.number));
        rows.push_back(row);
    }
    // The items are made without a parent and added in one go; from here the tree owns them, and
    // its next clear deletes them.
    Tree->addTopLevelItems(rows);
    Tree->setUpdatesEnabled(true);
    if (!rows.empty()) Tree->setCurrentItem(rows.front());
    // Set for an empty result as well, so that a later edit marks "Nothing found." as out of date
    // too.
    listed_ = true;
    // The total can exceed the rows: 800 hits with 500 rows reads "800 places found; the first 500
    // are listed".
    if (total == 0)
        Status->setText("Nothing found.");
    else if (total > found.size())
        Status->setText(QStringLiteral("%1 places found; the first %2 are listed "
                                       "(vellumark-cli find lists them all).")
                            .arg(total)
                            .arg(found.size()));
    else
        Status->setText(total == 1 ? QStringLiteral("1 place found.")
                                   : QStringLiteral("%1 places found.").arg(total));
}

void TFindWindow::RowActivated(QTreeWidgetItem* item) {
    if (!item) return;
    check::OpenTarget target;
    target.editor = static_cast<check::OpenEditor>(item->data(ElementColumn, EditorRole).toInt());
    target.number = static_cast<uint16_t>(item->data(ElementColumn, NumberRole).toInt());
    // A row without an editor does nothing, and an empty opener is skipped, as calling it would
    // throw.
    if (target.editor != check::OpenEditor::None && open_) open_(target);
}

void TFindWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Selecting the old pattern lets the user type a new one straight over it.
    Pattern->setFocus();
    Pattern->selectAll();
}

}  // namespace vm
