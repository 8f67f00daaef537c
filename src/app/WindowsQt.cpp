// Start-up and shutdown of the desktop program's windows.
#include "app/WindowsQt.h"

#include "app/ProjectSession.h"
#include "editor/AboutQt.h"
#include "editor/ActionsQt.h"
#include "editor/AppContext.h"
#include "editor/ChngcnctQt.h"
#include "editor/ChnglocQt.h"
#include "editor/CnctmenuQt.h"
#include "editor/DebugQt.h"
#include "editor/DelwordQt.h"
#include "editor/EntrnumQt.h"
#include "editor/IntdlgQt.h"
#include "editor/LocmenuQt.h"
#include "editor/Main.h"
#include "editor/MainQt.h"
#include "editor/MdIntMsgQt.h"
#include "editor/MesmenuQt.h"
#include "editor/MiscQt.h"
#include "editor/NewobjQt.h"
#include "editor/NmintmsgQt.h"
#include "editor/NomesgsQt.h"
#include "editor/ObjclashQt.h"
#include "editor/ObjmenuQt.h"
#include "editor/VcbdlgQt.h"
#include "editor/ViewvcbQt.h"
#include "editor/VocabmnuQt.h"
#include "platform/TraceLog.h"
#include "runtime/TestQt.h"

namespace vm {

Windows::Windows(AppContext& c, TraceLog& log, ProjectSession& s)
    : ctx(c), traceLog(log), session(s) {
    // Nothing is traced until the trace window exists, so the first loads write no lines.
    traceLog.TraceOn = false;

    mainMenu = std::make_unique<TMainMenu>(ctx, *this, nullptr);
    session.Load(ProjectFile::Settings);
    QWidget* const p = mainMenu.get();

    // One line per window, in creation order.
    addWordDlg = std::make_unique<TAddWordDlg>(ctx, *this, p);
    aboutBox = std::make_unique<TAboutBox>(ctx, *this, p);
    vocabDlg = std::make_unique<TVocabDlg>(ctx, *this, p);
    session.Load(ProjectFile::Vocabulary);
    viewVcbDlg = std::make_unique<TViewVcbDlg>(ctx, *this, p);
    delWordDlg = std::make_unique<TDelWordDlg>(ctx, *this, p);
    locationDlg = std::make_unique<TLocationDlg>(ctx, *this, p);
    session.Load(ProjectFile::Locations);
    changeLocDlg = std::make_unique<TChangeLocDlg>(ctx, *this, p);
    enterNumberDlg = std::make_unique<TEnterNumberDlg>(ctx, *this, p);
    messageDlg = std::make_unique<TMessageDlg>(ctx, *this, p);
    session.Load(ProjectFile::Messages);
    objectDlg = std::make_unique<TObjectDlg>(ctx, *this, p);
    session.Load(ProjectFile::Objects);
    newObjDlg = std::make_unique<TNewObjDlg>(ctx, *this, p);
    noMoreMessagesDlg = std::make_unique<TNoMoreMessagesDlg>(ctx, *this, p);
    clashDlg = std::make_unique<TClashDlg>(ctx, *this, p);
    connectMenu = std::make_unique<TConnectMenu>(ctx, *this, p);
    chngCnctDlg = std::make_unique<TChngCnctDlg>(ctx, *this, p);
    intMsgDlg = std::make_unique<TIntMsgDlg>(ctx, *this, p);
    session.Load(ProjectFile::IntMessages);
    modifyMessage = std::make_unique<TModifyMessage>(ctx, *this, p);
    noMoreIntMsgsDlg = std::make_unique<TNoMoreIntMsgsDlg>(ctx, *this, p);
    testUnit = std::make_unique<TTestUnit>(ctx, *this, p);
    debugWindow = std::make_unique<TDebugWindow>(ctx, *this, nullptr);
    actDlg = std::make_unique<TActDlg>(ctx, *this, p);
    session.Load(ProjectFile::Tables);
    viewInfoDlg = std::make_unique<TViewInfoDlg>(ctx, *this, p);
    newEntryDlg = std::make_unique<TNewEntryDlg>(ctx, *this, p);
    enterEntryDlg = std::make_unique<TEnterEntryDlg>(ctx, *this, p);
    miscOpt = std::make_unique<TMiscOpt>(ctx, *this, p);
    matchDialog = std::make_unique<TMatchDialog>(ctx, *this, p);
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
        case MainButton::Exit:
            return nullptr;
    }
    return nullptr;
}

// Each store's file is begun as its window goes (ProjectSession::StartSave); the last save puts
// them in place in the same order, shows their errors, and only then writes its own file.
Windows::~Windows() {
    matchDialog.reset();
    miscOpt.reset();
    enterEntryDlg.reset();
    newEntryDlg.reset();
    viewInfoDlg.reset();
    actDlg.reset();
    session.StartSave(ProjectFile::Tables);
    debugWindow.reset();
    testUnit.reset();
    noMoreIntMsgsDlg.reset();
    modifyMessage.reset();
    intMsgDlg.reset();
    session.StartSave(ProjectFile::IntMessages);
    chngCnctDlg.reset();
    connectMenu.reset();
    clashDlg.reset();
    noMoreMessagesDlg.reset();
    newObjDlg.reset();
    objectDlg.reset();
    session.StartSave(ProjectFile::Objects);
    messageDlg.reset();
    session.StartSave(ProjectFile::Messages);
    ctx.enterNumberDlg = nullptr;
    enterNumberDlg.reset();
    ctx.changeLocDlg = nullptr;
    changeLocDlg.reset();
    locationDlg.reset();
    session.StartSave(ProjectFile::Locations);
    delWordDlg.reset();
    viewVcbDlg.reset();
    vocabDlg.reset();
    session.StartSave(ProjectFile::Vocabulary);
    aboutBox.reset();
    addWordDlg.reset();
    mainMenu.reset();
    session.Save(ProjectFile::Settings);
}

}  // namespace vm
