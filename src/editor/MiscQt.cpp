// The miscellaneous options dialog's view.
#include "editor/MiscQt.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include "editor/AppContext.h"
#include "editor/Misc.h"
#include "editor/ReadOnlyQt.h"

namespace vm {
namespace {

// Lets the author set the starting location and the two carrying limits. The constructor builds
// the boxes without values; showEvent loads them from the game's settings, and accept() reads them
// back and passes them to MiscOptOk, which checks and stores them. The dialog itself changes no
// setting, so Cancel has nothing to undo.
QSpinBox* NumberBox(const char* name, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, MaxNumber);  // five digits at most
    box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    return box;
}

QGroupBox* Framed(const char* caption, QWidget* inner, QWidget* parent) {
    auto* frame = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(frame);
    // Adding inner to the frame's layout makes the frame its parent, whichever parent it was
    // created with.
    layout->addWidget(inner);
    return frame;
}

}  // namespace

TMiscOpt::TMiscOpt(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName("MiscOpt");
    setWindowTitle("Miscellaneous Options");
    StartLocBox = NumberBox("StartLocBox", this);
    MaxObjBox = NumberBox("MaxObjBox", this);
    MaxWtBox = NumberBox("MaxWtBox", this);

    auto* fontRow = new QWidget(this);
    auto* fontLayout = new QHBoxLayout(fontRow);
    fontLayout->setContentsMargins(0, 0, 0, 0);
    auto* fontBox = new QLineEdit("Not Implemented", fontRow);
    fontBox->setObjectName("FontBox");
    SetReadOnlyLook(fontBox, true);
    auto* change = new QPushButton("&Change", fontRow);
    change->setObjectName("BitBtn1");
    change->setEnabled(false);
    fontLayout->addWidget(fontBox, 1);
    fontLayout->addWidget(change);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("OkBtn");
    ok->setDefault(true);
    buttons->addButton("C&ancel", QDialogButtonBox::RejectRole)->setObjectName("BitBtn3");
    connect(buttons, &QDialogButtonBox::accepted, this, &TMiscOpt::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Framed("Starting Location", StartLocBox, this), 0, 0);
    grid->addWidget(Framed("Max. Objects carryable", MaxObjBox, this), 0, 1);
    grid->addWidget(Framed("Max. Weight carryable", MaxWtBox, this), 1, 0);
    grid->addWidget(Framed("Font", fontRow, this), 1, 1);
    grid->addWidget(buttons, 2, 0, 1, 2);
}

void TMiscOpt::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Loaded at each showing rather than in the constructor, so values typed before a Cancel are
    // dropped and changes made elsewhere are picked up.
    StartLocBox->setValue(ctx_.db.Settings.StartLocation);
    MaxObjBox->setValue(ctx_.db.Settings.MaxObjects);
    MaxWtBox->setValue(ctx_.db.Settings.MaxWeight);
    StartLocBox->setFocus();
    // With the old number selected, typing replaces it.
    StartLocBox->selectAll();
}

void TMiscOpt::accept() {
    // Takes over text still being typed, so that value() below matches what the boxes show.
    for (QSpinBox* box : {StartLocBox, MaxObjBox, MaxWtBox}) box->interpretText();
    // The dialog closes only if the values were stored. With a stored start of 0, leaving 0 and
    // setting 5 objects passes; typing 12 when there is no location 12 shows the warning, stores
    // none of the three and keeps the entries on screen.
    if (MiscOptOk(ctx_, static_cast<uint16_t>(StartLocBox->value()),
                  static_cast<uint16_t>(MaxObjBox->value()),
                  static_cast<uint16_t>(MaxWtBox->value()))) {
        QDialog::accept();
    }
}

}  // namespace vm
