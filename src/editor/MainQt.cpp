// The main window's view.
#include "editor/MainQt.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

#include "editor/AppContext.h"
#include "editor/DebugQt.h"
#include "editor/Main.h"
#include "editor/Publish.h"
#include "editor/UndoQt.h"
#include "platform/TraceLog.h"
#include "platform/qt/SaveFileDialogQt.h"

namespace vm {

TMainMenu::TMainMenu(AppContext& ctx, TraceLog& traceLog, Opens opens, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ctx_(ctx),
      traceLog_(traceLog),
      opens_(std::move(opens)) {
    setObjectName("MainMenu");
    setWindowTitle("Vellumark");
    QFont f = font();
    f.setPixelSize(13);
    f.setBold(true);
    setFont(f);

    auto* group = new QGroupBox("Choose an option", this);
    auto* grid = new QGridLayout(group);
    grid->setSpacing(6);
    grid->setContentsMargins(8, 8, 8, 8);
    struct Large {
        MainButton id;
        const char* caption;
        int row, column;
    };
    const Large large[] = {
        {MainButton::Vocabulary, "&Vocabulary", 0, 0},
        {MainButton::Locations, "&Locations", 1, 0},
        {MainButton::Objects, "&Objects", 2, 0},
        {MainButton::Connections, "&Connections", 3, 0},
        {MainButton::Miscellaneous, "Mi&scellaneous", 4, 0},
        {MainButton::Messages, "&Messages", 0, 1},
        {MainButton::Internal, "&Internal", 1, 1},
        {MainButton::Actions, "&Actions", 2, 1},
        {MainButton::Test, "&Test", 3, 1},
        // The authoring tools, in a column of their own beside the editors.
        {MainButton::Tests, "T&ests", 0, 2},
        {MainButton::Explore, "Ex&plore", 1, 2},
        {MainButton::Check, "C&heck", 2, 2},
        {MainButton::Map, "&World Map", 3, 2},
        {MainButton::Index, "In&dex", 4, 1},
        {MainButton::Find, "&Find", 4, 2},
    };
    for (const Large& b : large) {
        auto* btn = new QPushButton(b.caption, group);
        btn->setFixedSize(140, 60);
        grid->addWidget(btn, b.row, b.column);
        buttons_.emplace_back(b.id, btn);
    }
    Button(MainButton::Test)->setObjectName("TestButton");
    Button(MainButton::Vocabulary)->setDefault(true);

    auto* about = new QPushButton(style()->standardIcon(QStyle::SP_TitleBarContextHelpButton),
                                  "A&bout", this);
    auto* exitBtn =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), "E&xit", this);
    // The game as one web page that plays it in a browser, opened there once written. Every
    // letter of its name is some other button's key, so it has none.
    auto* publish = new QPushButton("Publish...", this);
    publish->setObjectName("PublishButton");
    publish->setToolTip("Write the game as one web page that plays it in a browser");
    connect(publish, &QPushButton::clicked, this, [this] {
        SaveFileDialogQt files(this);
        if (const auto page = PublishGame(ctx_, files, std::filesystem::current_path()))
            QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(*page)));
    });
    buttons_.emplace_back(MainButton::About, about);
    buttons_.emplace_back(MainButton::Exit, exitBtn);
    auto* guide = new QPushButton("Language &Guide", this);
    guide->setToolTip("The guide to the game language (F1)");
    buttons_.emplace_back(MainButton::Guide, guide);
    auto* saveCopy = new QPushButton("Save a Cop&y As...", this);
    saveCopy->setToolTip("Save the whole game in another folder, and go on working there");
    buttons_.emplace_back(MainButton::SaveCopy, saveCopy);
    if (!opens_.SaveCopyAs) saveCopy->hide();
    CheckBox1 = new QCheckBox("Debug Window", this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setChecked(true);

    auto* side = new QVBoxLayout;
    side->addWidget(about);
    side->addWidget(guide);
    side->addWidget(exitBtn);
    side->addWidget(publish);
    side->addSpacing(12);
    side->addWidget(saveCopy);
    side->addSpacing(12);
    side->addWidget(CheckBox1);
    side->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(group);
    top->addLayout(side);
    top->addStretch(1);
    outer->addLayout(top);
    // What the next Undo and Redo would do, so that the author finds them without a manual.
    undoBar_ = new UndoBar(ctx_, this);
    outer->addWidget(undoBar_);
    folderNote_ = new QLabel(this);
    folderNote_->setObjectName("FolderNote");
    folderNote_->setWordWrap(true);
    folderNote_->setStyleSheet("color: #a00000;");
    folderNote_->hide();
    outer->addWidget(folderNote_);
    outer->addStretch(1);
    AddUndoKeys(this, ctx_);
    // Ctrl+F brings up Find as its button does.
    auto* findKey = new QShortcut(QKeySequence::Find, this);
    connect(findKey, &QShortcut::activated, this, [this] { ButtonClick(MainButton::Find); });
    Button(MainButton::Find)
        ->setToolTip("Find a text or the uses of an element across the game (Ctrl+F)");

    for (auto& [id, btn] : buttons_) {
        if (id == MainButton::Exit) {
            connect(btn, &QPushButton::clicked, this, [this] { ExitBtnClick(); });
        } else {
            connect(btn, &QPushButton::clicked, this, [this, id = id] { ButtonClick(id); });
        }
    }
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    resize(584, 387);
}

QPushButton* TMainMenu::Button(MainButton button) const {
    for (auto& [id, btn] : buttons_) {
        if (id == button) return btn;
    }
    return nullptr;
}

void TMainMenu::AddStatusLine(QWidget* line) {
    // The outer layout ends with the stretch below the buttons, the Undo bar and the note.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    outer->insertWidget(outer->count() - 1, line);
}

void TMainMenu::SetFolderNote(const QString& text) {
    folderNote_->setText(text);
    folderNote_->setVisible(!text.isEmpty());
}

void TMainMenu::ButtonClick(MainButton button) {
    if (button == MainButton::SaveCopy) {
        if (opens_.SaveCopyAs) opens_.SaveCopyAs();
        return;
    }
    if (button == MainButton::Test) {
        if (!TestButtonClick(ctx_)) return;
    } else if (const std::string line = MainButtonTraceLine(button); !line.empty()) {
        ctx_.trace.AddText(line);
    }
    QDialog* dlg = opens_.MenuDialog(button);
    if (!dlg) return;
    if (OpensToolWindow(button)) {
        // A tool window stays open beside the editors: a second click brings it to the front.
        dlg->show();
        dlg->raise();
        dlg->activateWindow();
        return;
    }
    dlg->exec();
}

void TMainMenu::CheckBox1Click() {
    opens_.debugWindow->SwitchTrace(ToggleTrace(traceLog_));
    // Switching the trace on brings its window to the front, so the main window is raised again
    // afterwards.
    raise();
    activateWindow();
}

void TMainMenu::ExitBtnClick() {
    // The trace window goes first; closing the main window then leads to closeEvent, which emits
    // closed.
    opens_.debugWindow->close();
    close();
}

void TMainMenu::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A window can be shown more than once, but the start lines and the trace window belong to the
    // first show.
    if (shownOnce_) return;
    shownOnce_ = true;
    // A tool whose window this program was built without shows no button.
    for (auto& [id, btn] : buttons_) {
        // Asked at the first show and not in the constructor, since the other windows may be
        // created after this one.
        if (OpensToolWindow(id) && !opens_.MenuDialog(id)) btn->hide();
    }
    Button(MainButton::Vocabulary)->setFocus();
    opens_.debugWindow->show();
    opens_.debugWindow->raise();
    ProgramStartTrace(ctx_);
    activateWindow();
    // Showing the trace window can take the focus away, so it is set once more after this window
    // has been activated.
    Button(MainButton::Vocabulary)->setFocus();
}

void TMainMenu::closeEvent(QCloseEvent* e) {
    QDialog::closeEvent(e);
    if (!e->isAccepted()) return;
    // The handle is tested first because its arrow operator throws when the window does not exist.
    if (opens_.debugWindow) opens_.debugWindow->hide();
    emit closed();
}

void TMainMenu::keyPressEvent(QKeyEvent* e) {
    // Escape must not close the program; only Exit and the window's close do.
    if (e->key() == Qt::Key_Escape) {
        e->ignore();
        return;
    }
    // F1 as a key of this window alone (a shortcut would also match in the dialogs it owns,
    // the entry box among them, which opens the guide at its condacts).
    if (e->matches(QKeySequence::HelpContents)) {
        ButtonClick(MainButton::Guide);
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace vm
