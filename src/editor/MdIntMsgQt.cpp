// TModifyMessage on Qt.
#include "editor/MdIntMsgQt.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "database/Messages.h"
#include "editor/AppContext.h"
#include "editor/ReadOnlyQt.h"
#include "editor/SpellHighlighterQt.h"
#include "platform/qt/TextCodecQt.h"

namespace vm {

// Shows one line of message text in a modal box and hands the result back through the caller's
// state. Execute fills the widgets from the state and keeps a pointer to it while exec() runs;
// accept() uses that pointer to store the text and to ask MayClose whether the box may go. The
// widgets live on from one call to the next, so Execute sets the captions, number, text and
// read-only look again each time.
TModifyMessage::TModifyMessage(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName("ModifyMessage");
    const ModifyMessageState designed;
    setWindowTitle(GameToQt(designed.Caption));
    auto* numberLabel = new QLabel(QStringLiteral("Internal Message Number :"), this);
    MesgNum = new QLabel(this);
    MesgNum->setObjectName("MesgNum");
    GroupBox1 = new QGroupBox(GameToQt(designed.FrameCaption), this);
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName("Edit1");
    Edit1->setMaxLength(static_cast<int>(MaxIntMessageText));
    auto* frame = new QVBoxLayout(GroupBox1);
    frame->addWidget(Edit1);

    auto* buttons = new QDialogButtonBox(this);
    okBtn_ = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("C&ancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TModifyMessage::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(numberLabel);
    top->addWidget(MesgNum);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(GroupBox1);
    layout->addWidget(buttons);
    resize(520, 150);
}

// Deleting the previous speller first lets this be called again with another source. Until it has
// been called, Spelling is null and Execute skips the refresh.
void TModifyMessage::SetSpelling(std::function<const spell::Dictionary*()> source) {
    delete Spelling;
    Spelling = new TLineSpelling(Edit1, std::move(source));
}

DialogResult TModifyMessage::Execute(ModifyMessageState& state) {
    setWindowTitle(GameToQt(state.Caption));
    GroupBox1->setTitle(GameToQt(state.FrameCaption));
    MesgNum->setText(QString::number(state.MesgNum));
    const QString text = GameToQt(state.Edit1);
    // A longer text read from the file is shown whole rather than cut to the limit.
    Edit1->setMaxLength(std::max(static_cast<int>(MaxIntMessageText), int(text.size())));
    // The limit has to be raised before this, because QLineEdit cuts a text to its maxLength: at a
    // limit of 250, a text of 300 characters would lose its last 50.
    Edit1->setText(text);
    SetReadOnlyLook(Edit1, state.ReadOnly);
    if (Spelling) Spelling->Refresh();
    // accept() runs inside exec() and reaches the state only through this pointer. It is cleared
    // straight afterwards, because the state belongs to the caller and may not outlive the call.
    state_ = &state;
    const int result = exec();
    state_ = nullptr;
    if (result == QDialog::Accepted) return DialogResult::Ok;  // accept() has stored the text
    // Cancel also copies the typed text into the state, so a caller must go by the returned result
    // and not by a changed Edit1. A text that cannot be converted is not copied.
    const GameTextResult typed = QtToGame(Edit1->text());
    if (typed.ok()) state.Edit1 = typed.text;
    return DialogResult::Cancel;
}

void TModifyMessage::accept() {
    const GameTextResult r = QtToGame(Edit1->text());
    if (!r.ok()) {
        ctx_.box.Show(UnencodableCharMessage(r), "Error", MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    if (state_) {
        // MayClose is given the state and not the widget, so the new text must be stored before it
        // is asked. After a refusal the state already holds that text.
        state_->Edit1 = r.text;
        if (!MayClose(*state_)) {
            Edit1->setFocus();
            return;
        }
    }
    QDialog::accept();
}

void TModifyMessage::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // View Internal Messages edits nothing: the focus goes to OK.
    if (Edit1->isReadOnly()) {
        okBtn_->setFocus();
    } else {
        Edit1->setFocus();
    }
}

}  // namespace vm
