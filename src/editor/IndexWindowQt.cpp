// The Index window's view.
#include "editor/IndexWindowQt.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <set>

#include "platform/qt/TextCodecQt.h"

namespace vm {

namespace {

// Shows the game's index as a tree and passes the element behind an activated row to the opener. A
// refresh builds the whole tree anew: the plain sections are cut from the formatted text, the ones
// with rows to open come from the index itself, both made in the same pass. Each openable row
// carries its editor and number in two data roles, which activation reads back. The tree is a
// snapshot: a change in the history alters only the hint, and the rows stay as they were until the
// next refresh.
constexpr int EditorRole = Qt::UserRole;
constexpr int NumberRole = Qt::UserRole + 1;

constexpr const char* OpenHint =
    "Double-click a location, object, message or entry to open it in its editor.";
constexpr const char* StaleHint =
    "The game has changed since this index: Refresh to see it as it is now.";

// The new item attaches itself to its parent, which owns it, so clearing the tree deletes the rows
// too. A row made without a target stores the default OpenTarget.
QTreeWidgetItem* Row(QTreeWidgetItem* parent, const std::string& text,
                     check::OpenTarget target = {}) {
    auto* row = new QTreeWidgetItem(parent);
    row->setText(0, GameToQt(text));
    row->setData(0, EditorRole, static_cast<int>(target.editor));
    row->setData(0, NumberRole, static_cast<int>(target.number));
    return row;
}

// Fills in only the place and the number. For an entry the number is that of its table, so the
// entry's own position doesn't reach the target.
check::OpenTarget TargetOf(find::Where where, uint16_t number) {
    find::Hit h;
    h.where = where;
    h.number = number;
    return find::TargetOf(h);
}

// The sections of the text form that have no rows to open, each a heading and its lines.
void TextSections(QTreeWidget* tree, const std::string& text, const std::set<std::string>& skip) {
    // Null until the first heading, and again after a skipped one, so that indented lines with no
    // section to hold them are dropped.
    QTreeWidgetItem* section = nullptr;
    size_t start = 0;
    while (start < text.size()) {
        // The last line may lack a newline: find then gives npos, min brings it down to the size,
        // and start passes the end and stops the loop.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line[0] != ' ') {
            // Skipping compares the heading up to its colon, while the row shows the whole line.
            const std::string heading = line.substr(0, line.find(':'));
            section = skip.count(heading) ? nullptr : new QTreeWidgetItem(tree);
            if (section) section->setText(0, GameToQt(line));
        } else if (section) {
            Row(section, line.substr(line.find_first_not_of(' ')));
        }
    }
}

}  // namespace

// The database and the history are kept by reference, so both must outlive the window.
TIndexWindow::TIndexWindow(const GameDatabase& db, EditHistory& history, Opener open,
                           QWidget* parent)
    : QDialog(parent), db_(db), history_(history), open_(std::move(open)) {
    setObjectName("IndexWindow");
    setWindowTitle("Index");
    Tree = new QTreeWidget(this);
    Tree->setObjectName("Tree");
    Tree->setHeaderHidden(true);
    Tree->setUniformRowHeights(true);
    connect(Tree, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item, int) { RowActivated(item); });
    Hint = new QLabel(OpenHint, this);
    Hint->setObjectName("Hint");
    // Before the first build there are no rows to be out of date, so the hint stays as it is.
    listener_ = history_.Listen([this] {
        if (made_) Hint->setText(StaleHint);
    });
    RefreshBtn = new QPushButton("&Refresh", this);
    RefreshBtn->setObjectName("RefreshBtn");
    connect(RefreshBtn, &QPushButton::clicked, this, [this] { Refresh(); });
    CloseBtn = new QPushButton("C&lose", this);
    CloseBtn->setObjectName("CloseBtn");
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Hint, 1);
    buttons->addWidget(RefreshBtn);
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Tree, 1);
    layout->addLayout(buttons);
    resize(760, 560);
}

TIndexWindow::~TIndexWindow() {
    // The listener captures this window; left in the history, it would be called after the window
    // is gone.
    history_.Unlisten(listener_);
}

void TIndexWindow::Refresh() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const index::GameIndex x = index::MakeIndex(db_);
    Tree->setUpdatesEnabled(false);
    Tree->clear();
    // Counts, condacts, words and what nothing uses read as the text form says them; the
    // sections whose rows open an element are made from the index itself.
    const std::string text = index::FormatText(db_, x);
    // The headings searched for here and for the last sections must match what FormatText writes,
    // since they mark where the text is cut.
    TextSections(Tree, text.substr(0, text.find("Largest texts:")), {});
    const auto sized = [&](const char* heading, const std::vector<index::SizedText>& texts) {
        auto* section = new QTreeWidgetItem(Tree);
        section->setText(0, heading);
        for (const index::SizedText& t : texts) {
            find::Hit h;
            h.where = t.where;
            h.number = t.number;
            Row(section,
                find::ElementName(db_, h) + ": " + std::to_string(t.length) + " characters",
                TargetOf(t.where, t.number));
        }
    };
    sized("Largest texts:", x.largest);
    sized("Emptiest texts:", x.emptiest);
    auto* starts = new QTreeWidgetItem(Tree);
    starts->setText(0, "Objects by where they start:");
    for (const auto& [start, objects] : x.objectsByStart) {
        // The three special starts and 0 get no location to open. A start of 5 reads "location 5"
        // and opens that location.
        QTreeWidgetItem* place =
            Row(starts,
                start == LocCarried      ? "carried"
                : start == LocWorn       ? "worn"
                : start == LocNotCreated ? "not created"
                                         : "location " + std::to_string(start),
                (start == LocCarried || start == LocWorn || start == LocNotCreated || start == 0)
                    ? check::OpenTarget{}
                    : TargetOf(find::Where::Location, start));
        for (uint16_t o : objects) {
            // An object that isn't found is still listed, by its number alone.
            const GameObject* object = db_.Objects.FindByNumber(o);
            Row(place, "object " + std::to_string(o) + (object ? ": " + object->ShortName : ""),
                TargetOf(find::Where::Object, o));
        }
    }
    // A flag 12 set by two entries and read by one gives "flag 12 (set 2, read 1)" with three rows
    // below it, the setting entries first.
    const auto counters = [&](const char* heading, const char* what,
                              const std::vector<index::Counter>& list) {
        auto* section = new QTreeWidgetItem(Tree);
        section->setText(0, heading);
        for (const index::Counter& c : list) {
            QTreeWidgetItem* counter =
                Row(section, std::string(what) + " " + std::to_string(c.number) + " (set " +
                                 std::to_string(c.writers.size()) + ", read " +
                                 std::to_string(c.readers.size()) + ")");
            const auto ref = [&](const char* how, const index::EntryRef& r) {
                find::Hit h;
                h.where = find::Where::Entry;
                h.number = r.table;
                h.entry = r.entry;
                Row(counter, std::string(how) + find::ElementName(db_, h) + ": " + r.condact,
                    TargetOf(find::Where::Entry, r.table));
            };
            for (const index::EntryRef& r : c.writers) ref("sets:  ", r);
            for (const index::EntryRef& r : c.readers) ref("reads: ", r);
        }
    };
    counters("Flags (the entries that set and read each):", "flag", x.flags);
    counters("Bulbs (the entries that set and read each):", "bulb", x.bulbs);
    TextSections(Tree, text.substr(text.find("Messages no entry prints")), {});
    // Only the first section starts open; a refresh also resets what the user had expanded.
    for (int i = 0; i < Tree->topLevelItemCount(); ++i) Tree->topLevelItem(i)->setExpanded(i < 1);
    Tree->setUpdatesEnabled(true);
    made_ = true;
    Hint->setText(OpenHint);
    QApplication::restoreOverrideCursor();
}

void TIndexWindow::RowActivated(QTreeWidgetItem* item) {
    if (!item) return;
    check::OpenTarget target;
    target.editor = static_cast<check::OpenEditor>(item->data(0, EditorRole).toInt());
    target.number = static_cast<uint16_t>(item->data(0, NumberRole).toInt());
    if (target.editor != check::OpenEditor::None && open_) open_(target);
}

void TIndexWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only the first show builds the index. Showing the window again keeps the old rows, with the
    // hint telling whether they are stale.
    if (!made_) Refresh();
}

}  // namespace vm
