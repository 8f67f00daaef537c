// Every window of the desktop program, created once at start-up in a fixed order and
// destroyed in the reverse order at shutdown. The windows that own a store load it as they
// are created and write its file as they are destroyed, so the files are read and written in
// the project's fixed order.
//
// This is the one place that knows every window. Contract for the windows:
//  - An editor dialog is a QDialog subclass constructed as
//        TXxx(vm::AppContext& ctx, QWidget* parent);
//    `parent` is the main window. A dialog that opens others takes them as TXxx::Opens, one
//    Later<> per dialog it opens: a dialog may be created after the one that opens it, so it
//    is looked up when it is opened. Dialogs do not keep state of their own beyond their
//    widgets and the state structs the commands use.
//  - The main window opens a menu dialog with exec(); a dialog opens its sub-dialogs the same
//    way.
//  - The shared number box and text box are ctx.enterNumberDlg / ctx.changeLocDlg (TEnterNumberDlg
//    and TChangeLocDlg set them when created), message boxes are ctx.box, the trace is ctx.trace.
//  - The Test window takes the database and the runtime's seams; the trace window takes the
//    trace log.
//  - A new window gets its member below, in creation order, and its one construction line in
//    WindowsQt.cpp (and, for a menu dialog, its line in Windows::MenuDialog there).
#pragma once

#include <QDialog>
#include <memory>

namespace vm {

enum class MainButton;
struct AppContext;
class ProjectSession;
class TraceLog;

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

struct Windows {
    // Creates every window in start-up order, loading each store as its owner is created.
    Windows(AppContext& ctx, TraceLog& traceLog, ProjectSession& session);
    // Shutdown: the windows go in reverse order, each owner writing its file (Tab, Int, Obj,
    // Msg, Loc, vcb, then PROJECT.MSC last).
    ~Windows();
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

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
    std::unique_ptr<TObjectDlg> objectDlg;  // Project.Obj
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

    // The dialog a large button of the main window opens (the editors' menu dialogs, the
    // options, the Test window) or the About box; nullptr for Exit. Defined beside the
    // construction lines, where every window's class is complete.
    QDialog* MenuDialog(MainButton button) const;
};

}  // namespace vm
