// TLocationDlg on Qt.
#include "editor/LocmenuQt.h"

#include "editor/MenuQt.h"
#include "editor/UndoQt.h"

namespace vm {

// Shows the location menu: AddMenuButtons creates the buttons, and each click goes to a command of
// the editor object the dialog owns, apart from Exit, which closes with accept. The button
// pointers are null until AddMenuButtons has run, so the default button and the connects come
// after it.
TLocationDlg::TLocationDlg(AppContext& ctx, Opens opens, QWidget* parent)
    : QDialog(parent), editor_(ctx, std::move(opens)) {
    setWindowTitle(QStringLiteral("Locations"));
    AddMenuButtons(this, {{&NewLocationBtn, "&New Location"},
                          {&ModifyLocationBtn, "&Modify Location"},
                          {&DeleteLocationBtn, "&Delete Location"},
                          {&ViewLocationsBtn, "&View Locations"},
                          {&ExitBtn, "E&xit"}});
    NewLocationBtn->setDefault(true);

    connect(NewLocationBtn, &QPushButton::clicked, this, [this] { editor_.NewLocationBtnClick(); });
    connect(ModifyLocationBtn, &QPushButton::clicked, this,
            [this] { editor_.ModifyLocationBtnClick(); });
    connect(DeleteLocationBtn, &QPushButton::clicked, this,
            [this] { editor_.DeleteLocationBtnClick(); });
    connect(ViewLocationsBtn, &QPushButton::clicked, this,
            [this] { editor_.ViewLocationsBtnClick(); });
    connect(ExitBtn, &QPushButton::clicked, this, &QDialog::accept);
    AddUndoKeys(this, ctx);
}

// The base handler runs first; then the focus returns to New Location, whichever button was used
// before the menu was last closed.
void TLocationDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    NewLocationBtn->setFocus();
}

}  // namespace vm
