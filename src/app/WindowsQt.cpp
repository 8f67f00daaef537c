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
#include "editor/Later.h"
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
#include "runtime/RuntimeState.h"
#include "runtime/TestQt.h"

namespace vm {

Windows::Windows(AppContext& c, TraceLog& log, ProjectSession& s)
    : ctx(c), traceLog(log), session(s) {
    // Nothing is traced until the trace window exists, so the first loads write no lines.
    traceLog.TraceOn = false;

    mainMenu = std::make_unique<TMainMenu>(
        ctx, traceLog,
        TMainMenu::Opens{[this](MainButton button) { return MenuDialog(button); },
                         Later(debugWindow)},
        nullptr);
    session.Load(ProjectFile::Settings);
    QWidget* const p = mainMenu.get();

    // One line per window, in creation order.
    addWordDlg = std::make_unique<TAddWordDlg>(ctx, p);
    aboutBox = std::make_unique<TAboutBox>(ctx, p);
    vocabDlg = std::make_unique<TVocabDlg>(
        ctx, TVocabDlg::Opens{Later(addWordDlg), Later(delWordDlg), Later(clashDlg), Later(viewVcbDlg)},
        p);
    session.Load(ProjectFile::Vocabulary);
    viewVcbDlg = std::make_unique<TViewVcbDlg>(ctx, p);
    delWordDlg = std::make_unique<TDelWordDlg>(ctx, p);
    locationDlg = std::make_unique<TLocationDlg>(ctx, p);
    session.Load(ProjectFile::Locations);
    changeLocDlg = std::make_unique<TChangeLocDlg>(ctx, p);
    enterNumberDlg = std::make_unique<TEnterNumberDlg>(ctx, p);
    messageDlg = std::make_unique<TMessageDlg>(ctx, TMessageDlg::Opens{Later(noMoreMessagesDlg)}, p);
    session.Load(ProjectFile::Messages);
    objectDlg = std::make_unique<TObjectDlg>(ctx, TObjectDlg::Opens{Later(newObjDlg)}, p);
    session.Load(ProjectFile::Objects);
    newObjDlg = std::make_unique<TNewObjDlg>(ctx, p);
    noMoreMessagesDlg = std::make_unique<TNoMoreMessagesDlg>(ctx, p);
    clashDlg = std::make_unique<TClashDlg>(ctx, p);
    connectMenu = std::make_unique<TConnectMenu>(ctx, TConnectMenu::Opens{Later(chngCnctDlg)}, p);
    chngCnctDlg = std::make_unique<TChngCnctDlg>(ctx, p);
    intMsgDlg = std::make_unique<TIntMsgDlg>(
        ctx, TIntMsgDlg::Opens{Later(modifyMessage), Later(noMoreIntMsgsDlg)}, p);
    session.Load(ProjectFile::IntMessages);
    modifyMessage = std::make_unique<TModifyMessage>(ctx, p);
    noMoreIntMsgsDlg = std::make_unique<TNoMoreIntMsgsDlg>(ctx, p);
    testUnit = std::make_unique<TTestUnit>(
        ctx.db, RuntimeSeams{ctx.box, ctx.trace, ctx.title, ctx.beep, ctx.random}, p);
    debugWindow = std::make_unique<TDebugWindow>(traceLog, Later(mainMenu), nullptr);
    actDlg = std::make_unique<TActDlg>(
        ctx,
        TActDlg::Opens{Later(newEntryDlg), Later(enterEntryDlg), Later(matchDialog), Later(viewInfoDlg)},
        p);
    session.Load(ProjectFile::Tables);
    viewInfoDlg = std::make_unique<TViewInfoDlg>(ctx, p);
    newEntryDlg = std::make_unique<TNewEntryDlg>(ctx, p);
    enterEntryDlg = std::make_unique<TEnterEntryDlg>(ctx, p);
    miscOpt = std::make_unique<TMiscOpt>(ctx, p);
    matchDialog = std::make_unique<TMatchDialog>(ctx, p);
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

Windows::~Windows() {
    matchDialog.reset();
    miscOpt.reset();
    enterEntryDlg.reset();
    newEntryDlg.reset();
    viewInfoDlg.reset();
    actDlg.reset();
    session.Save(ProjectFile::Tables);
    debugWindow.reset();
    testUnit.reset();
    noMoreIntMsgsDlg.reset();
    modifyMessage.reset();
    intMsgDlg.reset();
    session.Save(ProjectFile::IntMessages);
    chngCnctDlg.reset();
    connectMenu.reset();
    clashDlg.reset();
    noMoreMessagesDlg.reset();
    newObjDlg.reset();
    objectDlg.reset();
    session.Save(ProjectFile::Objects);
    messageDlg.reset();
    session.Save(ProjectFile::Messages);
    ctx.enterNumberDlg = nullptr;
    enterNumberDlg.reset();
    ctx.changeLocDlg = nullptr;
    changeLocDlg.reset();
    locationDlg.reset();
    session.Save(ProjectFile::Locations);
    delWordDlg.reset();
    viewVcbDlg.reset();
    vocabDlg.reset();
    session.Save(ProjectFile::Vocabulary);
    aboutBox.reset();
    addWordDlg.reset();
    mainMenu.reset();
    session.Save(ProjectFile::Settings);
}

}  // namespace vm
