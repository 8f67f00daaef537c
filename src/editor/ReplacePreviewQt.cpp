// The replacement's preview on Qt.
#include "editor/ReplacePreviewQt.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/qt/TextCodecQt.h"

namespace vm {

namespace {

// Shows a planned replacement as one row per text, before and after, and brings back which texts
// the author keeps. Execute fills the tree in the order of state.changes, runs the dialog modally
// and then reads the ticks back by row number, so row i must stay change i: sorting or filtering
// the rows would put ticks on the wrong texts. AroundChange shortens both texts of a change to the
// same stretch, so that the difference is in sight in each row.
enum Column { ElementColumn, BeforeColumn, AfterColumn };

// The part of a text around its first change, for a row: a text may be 32,000 characters.
std::pair<QString, QString> AroundChange(const std::string& before, const std::string& after) {
    size_t first = 0;
    while (first < before.size() && first < after.size() && before[first] == after[first]) ++first;
    // Up to 40 bytes before the first difference are kept for context. With the first difference
    // at byte 100, from is 60 and both cells show bytes 60 to 219, with an ellipsis at each cut
    // end. When one text begins with the other, first stops at the shorter length.
    const size_t from = first > 40 ? first - 40 : 0;
    const auto cut = [from](const std::string& s) {
        QString shown = GameToQt(std::string_view(s).substr(std::min(from, s.size()), 160));
        // A line break would not fit a row of one line, so it becomes a visible sign.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral(" ⏎ "));
        return (from ? QStringLiteral("…") : QString()) + shown +
               (s.size() > from + 160 ? QStringLiteral("…") : QString());
    };
    return {cut(before), cut(after)};
}

}  // namespace

TReplacePreview::TReplacePreview(AppContext&, QWidget* parent) : QDialog(parent) {
    setObjectName("ReplacePreview");
    setWindowTitle("Replace");
    Heading = new QLabel(this);
    Heading->setObjectName("Heading");
    Heading->setWordWrap(true);
    Tree = new QTreeWidget(this);
    Tree->setObjectName("Tree");
    Tree->setColumnCount(3);
    Tree->setHeaderLabels({"Text", "Before", "After"});
    Tree->setRootIsDecorated(false);
    // One height serves for all rows, which holds because AroundChange takes the line breaks out.
    Tree->setUniformRowHeights(true);
    Tree->setColumnWidth(ElementColumn, 230);
    Tree->setColumnWidth(BeforeColumn, 330);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText("&Replace");
    buttons->button(QDialogButtonBox::Ok)->setObjectName("ReplaceBtn");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Heading);
    layout->addWidget(Tree, 1);
    layout->addWidget(buttons);
    resize(940, 480);
}

DialogResult TReplacePreview::Execute(ReplacePreviewState& state) {
    size_t matches = 0, refused = 0;
    // The dialog can be shown again, and rows left from an earlier call would shift the row
    // numbers read back below.
    Tree->clear();
    for (const find::TextChange& c : state.changes) {
        matches += c.count;
        auto* row = new QTreeWidgetItem(Tree);
        row->setText(ElementColumn, GameToQt(find::ChangeName(c)));
        const auto [before, after] = AroundChange(c.before, c.after);
        row->setText(BeforeColumn, before);
        if (c.refused.empty()) {
            row->setText(AfterColumn, after);
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            row->setCheckState(ElementColumn, c.include ? Qt::Checked : Qt::Unchecked);
        } else {
            ++refused;
            // Shown, never applied: the reason stands where the new text would.
            row->setText(AfterColumn, QStringLiteral("cannot be replaced: ") +
                                          QString::fromStdString(c.refused));
            // A disabled row with no check state set has no box to tick.
            row->setFlags(row->flags() & ~Qt::ItemIsEnabled);
            row->setToolTip(AfterColumn, QString::fromStdString(c.refused));
        }
    }
    QString heading = QStringLiteral("Replace \"%1\" with \"%2\": %3 places in %4 texts.")
                          .arg(GameToQt(state.pattern), GameToQt(state.replacement))
                          .arg(matches)
                          .arg(state.changes.size());
    if (refused)
        heading += QStringLiteral(" %1 of them cannot take the replacement and stay as they are.")
                       .arg(refused);
    Heading->setText(heading + QStringLiteral(" Untick a text to leave it as it is."));
    const bool ok = exec() == QDialog::Accepted;
    // The ticks are stored after Cancel as well; the answer returned is what tells the caller to
    // apply nothing.
    for (int i = 0; i < Tree->topLevelItemCount(); ++i) {
        find::TextChange& c = state.changes[static_cast<size_t>(i)];
        // A refused change has no box, so its include stays as the plan set it.
        if (c.refused.empty())
            c.include = Tree->topLevelItem(i)->checkState(ElementColumn) == Qt::Checked;
    }
    return ok ? DialogResult::Ok : DialogResult::Cancel;
}

}  // namespace vm
