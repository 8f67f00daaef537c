// The word list's view. The rows arrive already in list-box order; sorting them again with
// Qt's own string order could differ, so the widget does not sort.
#include "editor/ViewvcbQt.h"

#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/qt/TextCodecQt.h"

namespace vm {

TViewVcbDlg::TViewVcbDlg(AppContext&, QWidget* parent) : QDialog(parent) {
    setObjectName("ViewVcbDlg");
    setWindowTitle("View Vocabulary");
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* header = new QLabel(ViewVocabHeader, this);
    header->setFont(fixed);
    ListBox = new QListWidget(this);
    ListBox->setObjectName("ListBox");
    ListBox->setFont(fixed);
    ListBox->setUniformItemSizes(true);
    OkBtn = new QPushButton("&OK", this);
    OkBtn->setObjectName("OkBtn");
    OkBtn->setToolTip("Quit this Dialog Box");
    OkBtn->setDefault(true);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    // The header's columns stand over the rows' columns: indented by the list's frame and the
    // margin the style puts before an item's text.
    header->setIndent(ListBox->frameWidth() + style()->pixelMetric(QStyle::PM_FocusFrameHMargin) +
                      1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(ListBox, 1);
    layout->addWidget(OkBtn, 0, Qt::AlignHCenter);
    resize(360, 400);
}

DialogResult TViewVcbDlg::Execute(ViewVocabState& state) {
    ListBox->clear();
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(state.Rows.size()));
    for (const std::string& row : state.Rows) rows.push_back(GameToQt(row));
    ListBox->addItems(rows);
    if (state.Current >= 0 && state.Current < ListBox->count()) {
        ListBox->setCurrentRow(state.Current);
        ListBox->scrollToItem(ListBox->currentItem(), QAbstractItemView::PositionAtCenter);
    }
    exec();
    ListBox->clear();
    return DialogResult::Ok;
}

void TViewVcbDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    OkBtn->setFocus();
}

}  // namespace vm
