// TLocationDlg on Qt.
#include "editor/LocmenuQt.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace vm {

TLocationDlg::TLocationDlg(AppContext& ctx, Windows&, QWidget* parent)
    : QDialog(parent), editor_(ctx) {
    setWindowTitle(QStringLiteral("Locations"));
    auto* layout = new QVBoxLayout(this);
    auto add = [&](const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setMinimumWidth(200);  // as wide as the other editors' menus, and the caption fits
        layout->addWidget(b);
        return b;
    };
    NewLocationBtn = add("&New Location");
    ModifyLocationBtn = add("&Modify Location");
    DeleteLocationBtn = add("&Delete Location");
    ViewLocationsBtn = add("&View Locations");
    ExitBtn = add("E&xit");
    NewLocationBtn->setDefault(true);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(NewLocationBtn, &QPushButton::clicked, this, [this] { editor_.NewLocationBtnClick(); });
    connect(ModifyLocationBtn, &QPushButton::clicked, this,
            [this] { editor_.ModifyLocationBtnClick(); });
    connect(DeleteLocationBtn, &QPushButton::clicked, this,
            [this] { editor_.DeleteLocationBtnClick(); });
    connect(ViewLocationsBtn, &QPushButton::clicked, this,
            [this] { editor_.ViewLocationsBtnClick(); });
    connect(ExitBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TLocationDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    NewLocationBtn->setFocus();
}

}  // namespace vm
