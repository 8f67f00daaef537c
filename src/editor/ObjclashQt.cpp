// The word-in-use dialog's view.
#include "editor/ObjclashQt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/qt/MessageBoxQt.h"
#include "platform/qt/TextCodecQt.h"

namespace vm {

TClashDlg::TClashDlg(AppContext&, QWidget* parent) : QDialog(parent) {
    setObjectName("ClashDlg");
    setWindowTitle("Word in Use");
    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));

    // Makes the labels whose wording is fixed; the three whose text depends on the word are
    // members, so that Execute can fill them.
    auto line = [this](const char* text) {
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        return label;
    };
    NumberLabel = new QLabel(this);
    NumberLabel->setObjectName("NumberLabel");
    NameLabel = new QLabel(this);
    NameLabel->setObjectName("NameLabel");
    // A QLabel otherwise guesses the format, and a name containing something like "<b>" would be
    // shown as markup instead of as typed.
    NameLabel->setTextFormat(Qt::PlainText);
    AffectedLabel = new QLabel(this);
    AffectedLabel->setObjectName("AffectedLabel");
    AffectedLabel->setTextFormat(Qt::PlainText);

    YesBtn = new QPushButton("&Yes", this);
    YesBtn->setObjectName("YesBtn");
    // Push buttons in a dialog are auto-default, so Yes would take over Enter whenever it had the
    // focus.
    YesBtn->setAutoDefault(false);
    NoBtn = new QPushButton("&No", this);
    NoBtn->setObjectName("NoBtn");
    NoBtn->setDefault(true);  // Yes clears objects and deletes: Enter alone must not
    connect(YesBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(NoBtn, &QPushButton::clicked, this, &QDialog::reject);  // Escape rejects too

    auto* texts = new QVBoxLayout;
    texts->addWidget(
        line("The word you wish to delete is in use by at least one of the objects in the game."));
    texts->addWidget(line("It is currently being used by object number"));
    texts->addWidget(NumberLabel);
    texts->addWidget(line("which has the following name:"));
    texts->addWidget(NameLabel);
    texts->addWidget(
        line("If you delete this word, then the noun or adjective properties of the "
             "affected object(s) will be set to (none)"));
    texts->addWidget(AffectedLabel);
    texts->addWidget(line("Are you sure you want to delete this word?"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(YesBtn);
    buttons->addWidget(NoBtn);
    buttons->addStretch();
    texts->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture, 0, Qt::AlignTop);
    layout->addLayout(texts, 1);
    // The wrapped texts need their height for the dialog's width, and a long name widens it.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    setMinimumWidth(420);
}

// Fills the labels from the state, then asks. The state itself is not changed; the answer is the
// return value alone. The list of objects loses its final character, so the label does not end in
// an empty line, and an empty list is left uncut.
DialogResult TClashDlg::Execute(ClashState& state) {
    NumberLabel->setText(GameToQt(state.ObjectNumber));
    NameLabel->setText(GameToQt(state.ShortName));
    // The objects come as "\n\r"-ended lines, as the message boxes' texts do.
    AffectedLabel->setText("Deleting " + GameToQt(state.Word) + " changes these objects:\n" +
                           MessageBoxText(state.Objects).chopped(state.Objects.empty() ? 0 : 1));
    // The list's length differs from call to call, so the dialog is fitted again after the labels
    // are set and before it opens.
    adjustSize();
    // Only Yes accepts; No, Escape and closing the window all come back as Cancel.
    return exec() == QDialog::Accepted ? DialogResult::Ok : DialogResult::Cancel;
}

void TClashDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Set at each showing, so that the space bar, which presses the focused button, does not start
    // out on Yes.
    NoBtn->setFocus();
}

}  // namespace vm
