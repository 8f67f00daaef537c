// The exit dialog's view.
#include "editor/ChngcnctQt.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/AppContext.h"
#include "editor/ReadOnlyQt.h"
#include "platform/qt/TextCodecQt.h"

namespace vm {

TChngCnctDlg::TChngCnctDlg(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName("ChngCnctDlg");
    // A default state supplies the title until Execute replaces it with the caller's caption.
    const ChngCnctState designed;
    setWindowTitle(GameToQt(designed.Caption));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Location:", this));
    LocationLabel = new QLabel(this);
    LocationLabel->setObjectName("LocationLabel");
    top->addWidget(LocationLabel);
    top->addStretch();

    auto* grid = new QGridLayout;
    // Ten digits and a sign hold any 32-bit number an author could mean.
    const QRegularExpression whole("-?[0-9]{0,10}");
    for (int k = 0; k < ExitCount; ++k) {
        // Rows run down in two blocks of seven, each block starting four grid columns after the
        // last. For k = 9 the row is 2 and the column 4, so label, "To" and box take columns 4, 5
        // and 6; column 3 is the gap.
        const int row = k % 7;
        const int col = (k / 7) * 4;
        NounLabels[k] = new QLabel(this);
        NounLabels[k]->setObjectName(QString("NounLabel%1").arg(k + 1));
        NounLabels[k]->setTextFormat(Qt::PlainText);
        NounLabels[k]->setMinimumWidth(90);
        QWidget* box = nullptr;
        if (k == 0) {
            FirstBox = new QSpinBox(this);
            FirstBox->setRange(0, static_cast<int>(FirstRowMax));
            FirstBox->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
            box = FirstBox;
        } else {
            // Row 0 gets no line edit, so code that walks the rows must take FirstBox for k = 0.
            OtherBoxes[k] = new QLineEdit(this);
            OtherBoxes[k]->setValidator(new QRegularExpressionValidator(whole, OtherBoxes[k]));
            box = OtherBoxes[k];
        }
        box->setObjectName(QString("ExitBox%1").arg(k + 1));
        grid->addWidget(NounLabels[k], row, col);
        grid->addWidget(new QLabel("To", this), row, col + 1);
        grid->addWidget(box, row, col + 2);
    }
    grid->setColumnMinimumWidth(3, 20);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("OkBtn");
    ok->setDefault(true);
    buttons->addButton("C&ancel", QDialogButtonBox::RejectRole)->setObjectName("CancelBtn");
    // Leads to this class's accept, so the checks there run before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &TChngCnctDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

DialogResult TChngCnctDlg::Execute(ChngCnctState& state) {
    setWindowTitle(GameToQt(state.Caption));
    LocationLabel->setText(GameToQt(state.LocationNumber));
    for (int k = 0; k < ExitCount; ++k) {
        NounLabels[k]->setText(GameToQt(state.Labels[k]));
        if (k == 0) {
            // An exit loaded from a file may lie above the range; show it as it is.
            FirstBox->setMaximum(static_cast<int>(std::max(FirstRowMax, state.Boxes[0])));
            // setValue clamps to the range, so the maximum has to be raised first: a stored 65535
            // would otherwise appear as 65500. The maximum is set anew on every Execute, so a
            // raised one does not carry over.
            FirstBox->setValue(static_cast<int>(state.Boxes[0]));
            SetReadOnlyLook(FirstBox, state.ReadOnly[0]);
        } else {
            OtherBoxes[k]->setText(QString::number(state.Boxes[k]));
            SetReadOnlyLook(OtherBoxes[k], state.ReadOnly[k]);
        }
    }
    // Set while exec runs, so that accept can pass the numbers to the command's check.
    state_ = &state;
    const int result = exec();
    state_ = nullptr;
    // Makes the spin box take in typed text before its value is read. The boxes are read after
    // Cancel as well, so the state then holds what was last typed.
    FirstBox->interpretText();
    Read(state);
    return result == QDialog::Accepted ? DialogResult::Ok : DialogResult::Cancel;
}

// Rows after the first may give negative or ten-digit numbers such as 9999999999, which is why
// they are read as 64-bit values and left to the command to check.
void TChngCnctDlg::Read(ChngCnctState& state) const {
    state.Boxes[0] = FirstBox->value();
    for (int k = 1; k < ExitCount; ++k) {
        // An empty or lone "-" box reads as 0, like an untouched one.
        state.Boxes[k] = OtherBoxes[k]->text().toLongLong();
    }
}

QWidget* TChngCnctDlg::Box(int k) const {
    return k == 0 ? static_cast<QWidget*>(FirstBox) : OtherBoxes[k];
}

void TChngCnctDlg::accept() {
    // Tested before interpretText, which would quietly replace unfinished input, such as an
    // emptied box, with a number the author never typed. A read-only box is passed over because
    // the author could not correct it.
    if (!FirstBox->isReadOnly() && !FirstBox->hasAcceptableInput()) {
        ctx_.box.Show("Destination for " + QtToGame(NounLabels[0]->text()).text +
                          ": enter the number of a location up to 65500, or 0 for no exit.",
                      "Error", MsgIcon::Warning, MsgButtons::Ok);
        FirstBox->setFocus();
        return;
    }
    // MayClose sees only the state, so the boxes are read into it first. On a refusal the dialog
    // stays open with the focus on the row that the state names.
    if (state_) {
        FirstBox->interpretText();
        Read(*state_);
        if (!MayClose(*state_)) {
            Box(state_->focus)->setFocus();
            return;
        }
    }
    QDialog::accept();
}

// Puts the focus on the first row that can be edited. Execute has set the read-only looks before
// exec shows the dialog, so they can be relied on here.
void TChngCnctDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    for (int k = 0; k < ExitCount; ++k) {
        QWidget* box = k == 0 ? static_cast<QWidget*>(FirstBox) : OtherBoxes[k];
        const bool readOnly = k == 0 ? FirstBox->isReadOnly() : OtherBoxes[k]->isReadOnly();
        if (!readOnly) {
            box->setFocus();
            return;
        }
    }
    // View Connections edits nothing: the focus goes to OK, which goes on to the next.
    findChild<QPushButton*>("OkBtn")->setFocus();
}

}  // namespace vm
