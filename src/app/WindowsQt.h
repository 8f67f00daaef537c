// The desktop program composed in one place: DesktopProgram builds the seams, the stores and
// the session over a project folder, and its Windows every window, created once at start-up in
// a fixed order and destroyed in the reverse order at shutdown. The windows that own a store
// load it as they are created (walking LoadOrder) and write its file as they are destroyed
// (walking SaveOrder), so the files are read and written in the project's fixed order.
// main and the GUI tests build DesktopProgram; none wires the windows itself.
//
// This is the one place that knows every window. Contract for the windows:
//  - An editor dialog is a QDialog subclass constructed as
//        TXxx(vm::AppContext& ctx, QWidget* parent);
//    `parent` is the main window. A dialog that opens others takes them as TXxx::Opens, one
//    Later<> per dialog it opens: a dialog may be created after the one that opens it, so it
//    is looked up when it is opened. An editor menu's Opens are its commands' Dialogs, the
//    seams they show, the shared number box and text box among them. Dialogs do not keep
//    state of their own beyond their widgets and the state structs the commands use.
//  - The main window opens a menu dialog with exec(); a dialog opens its sub-dialogs the same
//    way.
//  - The shared number box and text box keep what they show in ctx.enterNumber / ctx.changeLoc;
//    message boxes are ctx.box, the trace is ctx.trace.
//  - The Test window takes the database and the runtime's seams; the trace window takes the
//    trace log.
//  - A new window gets its member below, in creation order, and its one construction line in
//    WindowsQt.cpp (and, for a menu dialog, its line in Windows::MenuDialog there).
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/ProjectFolder.h"
#include "app/ProjectSession.h"
#include "editor/AppContext.h"
#include "editor/EditorJump.h"
#include "platform/TraceLog.h"
#include "platform/qt/MessageBoxQt.h"
#include "platform/qt/SaveFileDialogQt.h"

namespace vm {

enum class MainButton;
class ProjectDir;
class Random;
struct DesktopProgram;

class TMainMenu;
class TActDlg;
class TViewInfoDlg;
class TNewEntryDlg;
class TEnterEntryDlg;
class TMatchDialog;
class TAboutBox;
class TChangeLocDlg;
class TEnterNumberDlg;
class TTestUnit;
class TDebugWindow;
class TMiscOpt;
class TLocationDlg;
class TMessageDlg;
class TNoMoreMessagesDlg;
class TIntMsgDlg;
class TModifyMessage;
class TNoMoreIntMsgsDlg;
class TObjectDlg;
class TNewObjDlg;
class TAddWordDlg;
class TVocabDlg;
class TViewVcbDlg;
class TDelWordDlg;
class TClashDlg;
class TConnectMenu;
class TChngCnctDlg;
class TCheckWindow;
class TFindWindow;
class TIndexWindow;
class TReplacePreview;
class TExploreWindow;
class TMapWindow;
class TTestsWindow;
class TGuideWindow;
class AutoRunStatusQt;

struct Windows {
    // Creates every window in start-up order, loading each store as its owner is created.
    explicit Windows(DesktopProgram& program);
    // Shutdown: the windows go in reverse order, each owner writing its file as SaveOrder
    // lists them (Tab, Int, Obj, Msg, Loc, vcb, then PROJECT.MSC last). A file whose store
    // serialises to what the file is known to hold is not written again; the files that could
    // not be written are told in one box at the end, with the offer of a copy elsewhere.
    ~Windows();
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    DesktopProgram& program;
    AppContext& ctx;
    TraceLog& traceLog;
    ProjectSession& session;

    // In creation order.
    std::unique_ptr<TMainMenu> mainMenu;  // reads PROJECT.MSC
    std::unique_ptr<TAddWordDlg> addWordDlg;
    std::unique_ptr<TAboutBox> aboutBox;
    std::unique_ptr<TVocabDlg> vocabDlg;  // Project.Vcb
    std::unique_ptr<TViewVcbDlg> viewVcbDlg;
    std::unique_ptr<TDelWordDlg> delWordDlg;
    std::unique_ptr<TLocationDlg> locationDlg;  // Project.Loc
    std::unique_ptr<TChangeLocDlg> changeLocDlg;
    std::unique_ptr<TEnterNumberDlg> enterNumberDlg;
    std::unique_ptr<TMessageDlg> messageDlg;  // Project.Msg
    std::unique_ptr<TObjectDlg> objectDlg;    // Project.Obj
    std::unique_ptr<TNewObjDlg> newObjDlg;
    std::unique_ptr<TNoMoreMessagesDlg> noMoreMessagesDlg;
    std::unique_ptr<TClashDlg> clashDlg;
    std::unique_ptr<TConnectMenu> connectMenu;
    std::unique_ptr<TChngCnctDlg> chngCnctDlg;
    std::unique_ptr<TIntMsgDlg> intMsgDlg;  // Project.Int
    std::unique_ptr<TModifyMessage> modifyMessage;
    std::unique_ptr<TNoMoreIntMsgsDlg> noMoreIntMsgsDlg;
    std::unique_ptr<TTestUnit> testUnit;
    std::unique_ptr<TDebugWindow> debugWindow;
    std::unique_ptr<TActDlg> actDlg;  // Project.Tab
    std::unique_ptr<TViewInfoDlg> viewInfoDlg;
    std::unique_ptr<TNewEntryDlg> newEntryDlg;
    std::unique_ptr<TEnterEntryDlg> enterEntryDlg;
    std::unique_ptr<TMiscOpt> miscOpt;
    std::unique_ptr<TMatchDialog> matchDialog;
    std::unique_ptr<TMapWindow> mapWindow;  // the World Map, a tool window
    std::unique_ptr<TTestsWindow> testsWindow;
    std::unique_ptr<TCheckWindow> checkWindow;  // the checker's findings
    std::unique_ptr<TFindWindow> findWindow;    // find across the game
    std::unique_ptr<TReplacePreview> replacePreview;
    std::unique_ptr<TIndexWindow> indexWindow;  // the index of the game
    std::unique_ptr<TExploreWindow> exploreWindow;
    std::unique_ptr<TGuideWindow> guideWindow;  // the guide to the game language (F1)
    // The main window's status line of the tests and checks; the main window owns it.
    AutoRunStatusQt* autoRunStatus = nullptr;

    // Opens an element in its editor, for the tool windows (see EditorJump).
    EditorJump jump;

    // The dialog a large button of the main window opens (the editors' menu dialogs, the
    // options, the Test window, the tool windows) or the About box; nullptr for Exit. Defined
    // beside the construction lines, where every window's class is complete.
    QDialog* MenuDialog(MainButton button) const;

  private:
    // Creates the window that owns the next store of LoadOrder and loads that store.
    template <class Window, class... Args>
    void Owner(std::unique_ptr<Window>& slot, Args&&... args);
    // Creates a window that owns no store; it goes with the windows of the last owner.
    template <class Window, class... Args>
    void Add(std::unique_ptr<Window>& slot, Args&&... args);

    // For each store, the windows from its owner up to the next owner, in creation order:
    // they go (in reverse) just before the store's file is written.
    std::array<std::vector<std::function<void()>>, LoadOrder.size()> teardown_;
    size_t owners_ = 0;
    int followListener_ = 0;       // the Test window hears of each change of the game
    int breakpointsListener_ = 0;  // and the breakpoints, to follow their entries
};

// The desktop program over one project folder: its seams, its stores, the session that loads
// and saves them and, between Open and Close, every window. Building it touches no file.
struct DesktopProgram {
    // `dir` and `random` (the clock's in the program, a seeded one in tests) outlive it;
    // `path` is the folder `dir` stands for.
    DesktopProgram(ProjectDir& dir, Random& random, std::string path = ".");
    // Closes the windows when they are still open.
    ~DesktopProgram();
    DesktopProgram(const DesktopProgram&) = delete;
    DesktopProgram& operator=(const DesktopProgram&) = delete;

    // Start-up: every window in its fixed order, the stores loaded as their owners are created.
    void Open();
    // Shutdown: the windows go in reverse order and write the files.
    void Close();

    // Save a Copy As... of the main window (ProjectFolder::SaveCopyAs).
    bool SaveCopyAs();
    // The start-up box of a folder that cannot be written.
    void TellUnwritable();
    // A save that failed while the author works, with the offer of a copy.
    void TellFailedSave(const std::string& text);
    // After the game has moved to another folder (the background save's new baseline).
    std::function<void()> moved;

    MessageBoxQt box;
    TitleQt title;
    TraceLog trace;
    BeepQt beep;
    Random& random;
    std::unique_ptr<GameDatabase> db;  // the Objects store exists before any window
    AppContext ctx;
    ProjectFolder folder;  // the folder the session works in, whichever it is now
    ProjectSession session;
    FolderDialogQt folderDialog{nullptr};
    FolderAccess access;  // Qt's lock file and the disk; tests may give their own
    std::unique_ptr<Windows> windows;
};

}  // namespace vm
