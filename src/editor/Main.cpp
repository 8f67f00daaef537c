// The main window's logic.
#include "editor/Main.h"

#include "editor/AppContext.h"
#include "platform/TraceLog.h"

namespace vm {

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new button. The return after it serves values outside the enum.
std::string MainButtonTraceLine(MainButton button) {
    switch (button) {
        case MainButton::Vocabulary:
            return "Entering Vocab";
        case MainButton::Locations:
            return "Entering Locations";
        case MainButton::Objects:
            return "Entering Objects";
        case MainButton::Connections:
            return "Entering Connections";
        case MainButton::Messages:
            return "Entering Messages";
        case MainButton::Internal:
            return "Entering Internal Messages";
        case MainButton::About:
            return "Showing About Box";
        case MainButton::Test:  // written by TestButtonClick once the checks pass
        case MainButton::Actions:
        case MainButton::Miscellaneous:
        case MainButton::Exit:
        case MainButton::Tests:
        case MainButton::Explore:
        case MainButton::Check:
        case MainButton::Map:
        case MainButton::Find:
        case MainButton::Index:
        case MainButton::SaveCopy:
        case MainButton::Guide:
            return "";
    }
    return "";
}

// TMainMenu shows these windows without blocking and runs the others with exec(). It also hides
// these buttons at the first show when they have no window. A new tool window must be added here,
// or it would open as a modal dialog.
bool OpensToolWindow(MainButton button) {
    return button == MainButton::Tests || button == MainButton::Explore ||
           button == MainButton::Check || button == MainButton::Map ||
           button == MainButton::Guide || button == MainButton::Find || button == MainButton::Index;
}

// The main window opens the Test dialog only on true, so a refused start leaves no trace line.
bool TestButtonClick(AppContext& ctx) {
    if (!CanStartTest(ctx.db)) {
        ctx.box.Show(TestRefusalText, "Error", MsgIcon::Information, MsgButtons::Ok);
        return false;
    }
    ctx.trace.AddText("Entering TEST");
    return true;
}

void ProgramStartTrace(AppContext& ctx) {
    ctx.trace.AddText("PROGRAM START");
    ctx.trace.AddText(" ");
}

// Inverts the flag without reading the check box, so the two agree only if they start out equal.
bool ToggleTrace(TraceLog& log) {
    log.TraceOn = !log.TraceOn;
    return log.TraceOn;
}

}  // namespace vm
