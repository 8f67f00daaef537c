// The shared number box's view.
#include "editor/EntrnumQt.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "editor/AppContext.h"
#include "platform/qt/TextCodecQt.h"

namespace vm {

// Asks for one number under a caption and prompt that the calling command supplies. Execute copies
// the state into the widgets, runs the dialog and writes the number back, and accept decides
// whether OK may close it. The widgets last from one use to the next, so Execute sets all three
// values each time.
TEnterNumberDlg::TEnterNumberDlg(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName("EnterNumberDlg");
    // A default state supplies the first texts and number, which keeps them the same as the
    // struct's defaults.
    const EnterNumberState designed;
    setWindowTitle(GameToQt(designed.Caption));
    PromptLabel = new QLabel(GameToQt(designed.Prompt), this);
    PromptLabel->setWordWrap(true);
    NumberBox = new QSpinBox(this);
    NumberBox->setObjectName("NumberBox");
    NumberBox->setRange(1, 65535);  // five digits at most
    NumberBox->setValue(designed.Number);
    NumberBox->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    NumberBox->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    PromptLabel->setBuddy(NumberBox);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton("&OK", QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton("C&ancel", QDialogButtonBox::RejectRole);
    // accept is virtual, so naming QDialog's version still reaches the override below with its
    // input check.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PromptLabel);
    layout->addWidget(NumberBox);
    layout->addWidget(buttons);
    setMinimumWidth(340);
}

// Number is written back after Cancel as well, so callers must look at the result first. The box's
// range of 1 to 65535 makes the narrowing cast lossless.
DialogResult TEnterNumberDlg::Execute(EnterNumberState& state) {
    setWindowTitle(GameToQt(state.Caption));
    PromptLabel->setText(GameToQt(state.Prompt));
    NumberBox->setValue(state.Number);
    const int result = exec();
    // A half-typed number is corrected into the range before it is read.
    NumberBox->interpretText();
    state.Number = static_cast<uint16_t>(NumberBox->value());
    return result == QDialog::Accepted ? DialogResult::Ok : DialogResult::Cancel;
}

void TEnterNumberDlg::accept() {
    if (!NumberBox->hasAcceptableInput()) {
        ctx_.box.Show("Please enter a number from 1 to 65535.", "Error", MsgIcon::Warning,
                      MsgButtons::Ok);
        NumberBox->setFocus();
        NumberBox->selectAll();
        return;
    }
    QDialog::accept();
}

// Selecting the old number lets the first digit typed replace it.
void TEnterNumberDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    NumberBox->setFocus();
    NumberBox->selectAll();
}

}  // namespace vm
