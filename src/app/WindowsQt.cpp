// Start-up and shutdown of the desktop program's windows.
#include "app/WindowsQt.h"

#include <QFile>

#include "app/ProjectFolder.h"
#include "app/ProjectSession.h"
#include "authoring/TestWindowTools.h"
#include "editor/AboutQt.h"
#include "editor/ActionsQt.h"
#include "editor/AppContext.h"
#include "editor/AutoRunQt.h"
#include "editor/CheckWindowQt.h"
#include "editor/ChngcnctQt.h"
#include "editor/ChnglocQt.h"
#include "editor/CnctmenuQt.h"
#include "editor/DebugQt.h"
#include "editor/DelwordQt.h"
#include "editor/EntrnumQt.h"
#include "editor/ExploreWindowQt.h"
#include "editor/FindWindowQt.h"
#include "editor/GuideQt.h"
#include "editor/IndexWindowQt.h"
#include "editor/IntdlgQt.h"
#include "editor/Later.h"
#include "editor/LocmenuQt.h"
#include "editor/Main.h"
#include "editor/MainQt.h"
#include "editor/MapWindowQt.h"
#include "editor/MdIntMsgQt.h"
#include "editor/MesmenuQt.h"
#include "editor/MiscQt.h"
#include "editor/NewobjQt.h"
#include "editor/NmintmsgQt.h"
#include "editor/NomesgsQt.h"
#include "editor/ObjclashQt.h"
#include "editor/ObjmenuQt.h"
#include "editor/PlacementQt.h"
#include "editor/ReplacePreviewQt.h"
#include "editor/TestsWindowQt.h"
#include "editor/VcbdlgQt.h"
#include "editor/ViewvcbQt.h"
#include "editor/VocabmnuQt.h"
#include "platform/TraceLog.h"
#include "platform/qt/FolderLockQt.h"
#include "platform/qt/TextCodecQt.h"
#include "runtime/DebugPanelQt.h"
#include "runtime/RuntimeState.h"
#include "runtime/TestQt.h"

namespace vm {

namespace {

// Shutdown writes the files in the reverse of the order start-up reads them, so that walking
// SaveOrder takes the windows down in the reverse of their creation.
constexpr bool SavesReverseLoads() {
    // Compares from both ends: SaveOrder[0] with LoadOrder[6], both Tables, down to SaveOrder[6]
    // with LoadOrder[0], both Settings.
    for (size_t i = 0; i < LoadOrder.size(); ++i) {
        if (SaveOrder[i] != LoadOrder[LoadOrder.size() - 1 - i]) return false;
    }
    return true;
}
// Changing one order without the other stops the build here.
static_assert(SavesReverseLoads());

}  // namespace

// Creates a window that owns a store, then loads that store. The file is not named by the caller:
// the n-th call takes the n-th entry of LoadOrder, so the third, for locationDlg, loads Locations.
// Moving an Owner call among the others pairs windows with the wrong files, and an eighth would
// read past the array.
template <class Window, class... Args>
void Windows::Owner(std::unique_ptr<Window>& slot, Args&&... args) {
    const ProjectFile file = LoadOrder[owners_++];
    slot = std::make_unique<Window>(std::forward<Args>(args)...);
    // The slot is held by reference and emptied at shutdown, so it has to be a member that lives
    // until the destructor has run the list.
    teardown_[static_cast<size_t>(file)].push_back([&slot] { slot.reset(); });
    session.Load(file);
}

// Creates a window without a store of its own and puts it in the teardown group of the latest
// owner, so at least one Owner call must come first. With owners_ at 1, addWordDlg joins the
// Settings group, beside mainMenu.
template <class Window, class... Args>
void Windows::Add(std::unique_ptr<Window>& slot, Args&&... args) {
    slot = std::make_unique<Window>(std::forward<Args>(args)...);
    teardown_[static_cast<size_t>(LoadOrder[owners_ - 1])].push_back([&slot] { slot.reset(); });
}

Windows::Windows(DesktopProgram& program)
    : program(program), ctx(program.ctx), traceLog(program.trace), session(program.session) {
    // Nothing is traced until the trace window exists, so the first loads write no lines.
    traceLog.TraceOn = false;

    // One line per window, in creation order; an owner loads its store (LoadOrder).
    Owner(mainMenu, ctx, traceLog,  // PROJECT.MSC
          TMainMenu::Opens{[this](MainButton button) { return MenuDialog(button); },
                           Later(debugWindow), [this] { this->program.SaveCopyAs(); }},
          nullptr);
    QWidget* const p = mainMenu.get();
    Add(addWordDlg, ctx, p);
    Add(aboutBox, ctx, p);
    Owner(
        vocabDlg, ctx,  // Project.Vcb
        TVocabDlg::Opens{Later(addWordDlg), Later(delWordDlg), Later(clashDlg), Later(viewVcbDlg)},
        p);
    Add(viewVcbDlg, ctx, p);
    Add(delWordDlg, ctx, p);
    Owner(locationDlg, ctx,  // Project.Loc
          TLocationDlg::Opens{Later(enterNumberDlg), Later(changeLocDlg)}, p);
    Add(changeLocDlg, ctx, p);
    Add(enterNumberDlg, ctx, p);
    Owner(messageDlg, ctx,  // Project.Msg
          TMessageDlg::Opens{Later(enterNumberDlg), Later(changeLocDlg), Later(noMoreMessagesDlg)},
          p);
    Owner(objectDlg, ctx, TObjectDlg::Opens{Later(enterNumberDlg), Later(newObjDlg)},
          p);  // Project.Obj
    Add(newObjDlg, ctx, p);
    Add(noMoreMessagesDlg, ctx, p);
    Add(clashDlg, ctx, p);
    Add(connectMenu, ctx, TConnectMenu::Opens{Later(enterNumberDlg), Later(chngCnctDlg)}, p);
    Add(chngCnctDlg, ctx, p);
    Owner(intMsgDlg, ctx,  // Project.Int
          TIntMsgDlg::Opens{Later(enterNumberDlg), Later(modifyMessage), Later(noMoreIntMsgsDlg)},
          p);
    Add(modifyMessage, ctx, p);
    Add(noMoreIntMsgsDlg, ctx, p);
    Add(testUnit, ctx.db, RuntimeSeams{ctx.box, ctx.trace, ctx.title, ctx.beep, ctx.random}, p);
    testUnit->SetListener(
        std::make_unique<TestWindowTools>(ctx.db, session.Dir(), ctx.box, ctx.random));
    testUnit->UseBreakpoints(ctx.breakpoints);
    // A breakpoint on an entry follows it as entries are inserted and removed before it.
    // A line held at a stop was of the game before the change: it is given up.
    breakpointsListener_ = ctx.history.Listen([this] {
        ctx.breakpoints.Follow();
        testUnit->Debugger()->GameEdited();
    });
    followListener_ = ctx.history.Listen([this] { testUnit->GameChanged(); });
    Add(debugWindow, traceLog, Later(mainMenu), nullptr);
    Owner(actDlg, ctx,  // Project.Tab
          TActDlg::Opens{Later(enterNumberDlg), Later(newEntryDlg), Later(enterEntryDlg),
                         Later(matchDialog), Later(viewInfoDlg)},
          p);
    Add(viewInfoDlg, ctx, p);
    Add(newEntryDlg, ctx, p);
    Add(enterEntryDlg, ctx, p);
    Add(miscOpt, ctx, p);
    Add(matchDialog, ctx, p);
    // The tool windows open elements in the editors, which exist by now.
    jump.OpenTable = [this](uint16_t table) {
        if (actDlg->Editor().SelectTable(table)) actDlg->exec();
    };
    jump.ModifyLocation = [this](uint16_t location) {
        locationDlg->Editor().ModifyLocation(location);
    };
    jump.ModifyObject = [this](uint16_t object) { objectDlg->Editor().ModifyObject(object); };
    jump.ModifyEntry = [this](uint16_t table, uint16_t position) {
        actDlg->Editor().ModifyEntry(table, position);
    };
    jump.ModifyConnections = [this](uint16_t location) {
        connectMenu->Editor().ModifyConnections(location);
    };
    jump.ModifyMessage = [this](uint16_t message) { messageDlg->Editor().ModifyMessage(message); };
    jump.ModifyIntMessage = [this](uint16_t message) {
        intMsgDlg->Editor().ModifyMessage(message);
    };
    jump.ShowWord = [this](uint16_t position) { vocabDlg->Editor().ShowWord(position); };
    jump.BreakAt = [this](uint16_t table, uint16_t position, uint16_t condact) {
        const bool entry = condact == NoneIndex;
        const Breakpoint b{entry ? Breakpoint::Kind::Entry : Breakpoint::Kind::Condact, table,
                           position, entry ? uint16_t{0} : condact, std::nullopt};
        return ctx.breakpoints.Toggle(b) ? "Breakpoint set: " + BreakpointText(b) +
                                               " (the Test window's Debug panel, F9, lists it)"
                                         : "Breakpoint removed: " + BreakpointText(b);
    };
    // What a row of the Check, Find and Index windows names, opened in its editor.
    const auto openTarget = [this](const check::OpenTarget& t) {
        switch (t.editor) {
            case check::OpenEditor::Table:
                return jump.OpenTable(t.number);
            case check::OpenEditor::Entry:
                return jump.ModifyEntry(t.number, t.entry);
            case check::OpenEditor::Location:
                return jump.ModifyLocation(t.number);
            case check::OpenEditor::Connections:
                return jump.ModifyConnections(t.number);
            case check::OpenEditor::Object:
                return jump.ModifyObject(t.number);
            case check::OpenEditor::Message:
                return jump.ModifyMessage(t.number);
            case check::OpenEditor::IntMessage:
                return jump.ModifyIntMessage(t.number);
            case check::OpenEditor::Word:
                return jump.ShowWord(t.number);
            case check::OpenEditor::None:
                return;
        }
    };
    Add(checkWindow, ctx.db, ctx.history, openTarget, nullptr);
    // Every file is loaded by now: what start-up could not read heads each check.
    std::vector<check::Diagnostic> loadErrors;
    for (const ProjectFile file : LoadOrder)
        if (!session.LoadError(file).empty())
            loadErrors.push_back(
                check::LoadErrorDiagnostic(session.FileName(file), session.LoadError(file)));
    checkWindow->SetLoadErrors(std::move(loadErrors));
    checkWindow->SetGameCopy(ctx.gameCopy);
    checkWindow->SetBreakAt(jump.BreakAt);
    // The author's word list lies beside the project files, wherever they are now.
    checkWindow->SetWordListFolder(
        [this] { return std::filesystem::path(this->program.folder.Path()); });
    // The text box of locations and messages, the object form's texts and the internal
    // message box underline misspelt words.
    changeLocDlg->SetSpelling([this] { return checkWindow->SpellingDictionary(); });
    newObjDlg->SetSpelling([this] { return checkWindow->SpellingDictionary(); });
    modifyMessage->SetSpelling([this] { return checkWindow->SpellingDictionary(); });
    Add(testsWindow, ctx, session.Dir(), jump, nullptr);
    Add(mapWindow, ctx, jump, nullptr);
    // Find and Index open what they list as the Check window does.
    Add(replacePreview, ctx, p);
    Add(findWindow, ctx, Later<ReplacePreviewDialog>(Later(replacePreview)), openTarget, nullptr);
    Add(indexWindow, ctx.db, ctx.history, openTarget, nullptr);
    Add(
        exploreWindow, ctx, session.Dir(), jump,
        [this](std::vector<std::string> lines, std::vector<MsgAnswer> answers) {
            if (!TestButtonClick(ctx)) return;
            testUnit->ReplayOnOpen(std::move(lines), std::move(answers));
            testUnit->exec();
        },
        nullptr);
    // The tool windows stand beside the editors, not above the main window (they have no
    // parent, so no window manager keeps them over it), each where the author last left it.
    new KeepPlacement(testsWindow.get(), "Tests");
    new KeepPlacement(exploreWindow.get(), "Explore");
    new KeepPlacement(checkWindow.get(), "Check");
    new KeepPlacement(mapWindow.get(), "Map");
    new KeepPlacement(findWindow.get(), "Find");
    new KeepPlacement(indexWindow.get(), "Index");
    Add(guideWindow, nullptr);
    new KeepPlacement(guideWindow.get(), "Guide");
    // The status of the tests and checks that run after each change; a click shows the
    // details in the Tests window (run again there) or the Check window (checked again).
    autoRunStatus = new AutoRunStatusQt(
        ctx, session.Dir(),
        [this](AutoRunOpens target) {
            QDialog* window = target == AutoRunOpens::Tests
                                  ? static_cast<QDialog*>(testsWindow.get())
                                  : static_cast<QDialog*>(checkWindow.get());
            window->show();
            window->raise();
            window->activateWindow();
            if (target == AutoRunOpens::Tests)
                testsWindow->RunAllBtn->click();
            else
                checkWindow->RunCheck();
        },
        mainMenu.get());
    mainMenu->AddStatusLine(autoRunStatus);
    // The tests are run again when their files change, in this program or another.
    autoRunStatus->WatchTests(
        [this] { return std::filesystem::path(this->program.folder.Path()); });
}

QDialog* Windows::MenuDialog(MainButton button) const {
    switch (button) {
        case MainButton::Vocabulary:
            return vocabDlg.get();
        case MainButton::Locations:
            return locationDlg.get();
        case MainButton::Objects:
            return objectDlg.get();
        case MainButton::Connections:
            return connectMenu.get();
        case MainButton::Miscellaneous:
            return miscOpt.get();
        case MainButton::Messages:
            return messageDlg.get();
        case MainButton::Internal:
            return intMsgDlg.get();
        case MainButton::Actions:
            return actDlg.get();
        case MainButton::Test:
            return testUnit.get();
        case MainButton::About:
            return aboutBox.get();
        case MainButton::Tests:
            return testsWindow.get();
        case MainButton::Check:
            return checkWindow.get();
        case MainButton::Map:
            return mapWindow.get();
        case MainButton::Find:
            return findWindow.get();
        case MainButton::Index:
            return indexWindow.get();
        case MainButton::Explore:
            return exploreWindow.get();
        case MainButton::Guide:
            return guideWindow.get();
        case MainButton::Exit:
        case MainButton::SaveCopy:
            return nullptr;
    }
    return nullptr;
}

// Each store's file is begun as its window goes (ProjectSession::StartSave); after the last,
// all of them are put in place together, in the same order, and their errors shown.
Windows::~Windows() {
    ctx.history.Unlisten(followListener_);
    ctx.history.Unlisten(breakpointsListener_);
    // A Test window that follows the edits may still be open: it closes as it would, keeping
    // the game played.
    if (testUnit && testUnit->isVisible()) testUnit->done(QDialog::Rejected);
    session.CollectSaveErrors(true);
    for (ProjectFile file : SaveOrder) {
        auto& windows = teardown_[static_cast<size_t>(file)];
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) (*it)();
        const bool changed = session.Changed(file);
        if (changed) session.StartSave(file);
    }
    session.FinishSaves();
    session.CollectSaveErrors(false);
    program.folder.TellFailedShutdown(session.TakeSaveFailures(), *program.db, session, program.box,
                                      program.folderDialog, program.access);
}

namespace {

// Qt's lock file, held while it lives.
struct HeldLockQt final : HeldLock {
    explicit HeldLockQt(const std::string& folder) : lock(QFile::decodeName(folder.c_str())) {}
    FolderLockQt lock;
};

FolderAccess DiskFolders() {
    FolderAccess access;
    access.lock = [](const std::string& folder, std::unique_ptr<HeldLock>& held,
                     LockHolder& holder) {
        auto lock = std::make_unique<HeldLockQt>(folder);
        const LockResult result = lock->lock.TryLock();
        if (result == LockResult::Locked) held = std::move(lock);
        if (result == LockResult::HeldByOther) holder = lock->lock.Holder();
        return result;
    };
    access.open = [](const std::string& folder) -> std::unique_ptr<ProjectDir> {
        return std::make_unique<DiskProjectDir>(folder);
    };
    return access;
}

}  // namespace

DesktopProgram::DesktopProgram(ProjectDir& dir, Random& rng, std::string path)
    : random(rng),
      db(std::make_unique<GameDatabase>()),
      ctx{*db, box, trace, beep, title, random},
      folder(dir, std::move(path)),
      session(*db, folder.Dir(), box),
      access(DiskFolders()) {
    title.SetTitle(ApplicationTitle);
    folder.afterMove = [this] {
        if (windows && windows->mainMenu) windows->mainMenu->SetFolderNote({});
        if (moved) moved();
    };
}

bool DesktopProgram::SaveCopyAs() {
    return folder.SaveCopyAs(*db, session, box, folderDialog, access);
}

void DesktopProgram::TellUnwritable() {
    folder.TellUnwritable(*db, session, box, folderDialog, access);
}

void DesktopProgram::TellFailedSave(const std::string& text) {
    folder.TellFailedSave(text, *db, session, box, folderDialog, access);
}

DesktopProgram::~DesktopProgram() {
    // The windows and their saves use the context, the trace and the session, so they are taken
    // down while these members still exist.
    Close();
}

void DesktopProgram::Open() {
    windows = std::make_unique<Windows>(*this);
    if (!folder.Writable())
        windows->mainMenu->SetFolderNote(
            GameToQt("Changes are not kept: " + folder.Path() +
                     " cannot be written. Save a Copy As... keeps them in another folder."));
}

void DesktopProgram::Close() {
    // This is what writes the project files. A second call finds no windows and does nothing, so
    // the destructor may follow an explicit Close.
    windows.reset();
}

}  // namespace vm
