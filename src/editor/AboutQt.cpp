// The About box's view.
#include "editor/AboutQt.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Version.h"
#include "platform/qt/ResourcesQt.h"

namespace vm {

// With CustomizeWindowHint only the hints listed apply, so the title bar is asked for without a
// close button.
TAboutBox::TAboutBox(AppContext&, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    // Comes before the picture is looked up under its ":/" resource path below.
    InitResources();
    setObjectName("AboutBox");
    setWindowTitle("About");

    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    auto* picture = new QLabel(panel);
    picture->setObjectName("ProgramIcon");
    // The size is an upper limit: QIcon does not enlarge a smaller picture to fill it.
    picture->setPixmap(QIcon(":/vellumark.png").pixmap(64, 64));
    auto* name = new QLabel(ProductName, panel);
    name->setObjectName("ProductName");
    QFont big = name->font();
    big.setPixelSize(20);
    big.setBold(true);
    name->setFont(big);
    auto* version = new QLabel(VersionLine, panel);
    version->setObjectName("Version");
    // The release of this program, as --version gives it, beneath the box's own version line.
    auto* release = new QLabel(QString("Release %1").arg(ProgramVersion), panel);
    release->setObjectName("Release");

    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(version);
    texts->addWidget(release);
    // The stretch takes any spare height, which keeps the three lines together at the top beside
    // the picture.
    texts->addStretch(1);
    auto* inPanel = new QHBoxLayout(panel);
    inPanel->addWidget(picture, 0, Qt::AlignTop);
    inPanel->addSpacing(12);
    inPanel->addLayout(texts, 1);

    // Like the other widgets it has a parent, which deletes it; no code here has to.
    OKButton = new QPushButton("&OK", this);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
    // Ties the dialog to the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TAboutBox::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Done at each showing, so the keyboard starts on OK.
    OKButton->setFocus();
}

}  // namespace vm
