// TConnectMenu's commands: Modify Connections and View Connections set and show the 14 exits
// of a location under the names of the game's own nouns of value 1 to 14. Every command
// traces its steps; the exit dialog's state lives here for the run.
#pragma once

#include <array>
#include <string>

#include "editor/AppContext.h"
#include "editor/Chngcnct.h"
#include "editor/Later.h"

namespace vm {

class ConnectionsEditor {
  public:
    // The dialogs the commands show: the shared number box and the exit dialog.
    struct Dialogs {
        Later<EnterNumberDialog> numberDlg;
        Later<ChngCnctDialog> exitDlg;
    };

    ConnectionsEditor(AppContext& ctx, Dialogs dialogs) : ctx_(ctx), dialogs_(std::move(dialogs)) {}

    // The menu resets the exit dialog whenever it is shown.
    void FormShow() { exits.Reset(); }
    void ModifyBtnClick();
    // Modify Connections on that location, chosen in another window: no number box.
    void ModifyConnections(uint16_t number);
    void ViewBtnClick();
    // Traces leaving the menu; the view then closes itself.
    void ExitBtnClick();

    ChngCnctState exits;

  private:
    void ReturnToMenu();
    // Modify Connections' steps: whether the game has the words and locations it needs (a
    // box says why not), and the exit dialog on one location.
    bool CanModify();
    void ChangeExits(uint16_t number);
    // Modify Connections' steps: the nouns that name the rows, the rows of one location's
    // exits, the check of the open dialog, and the exits its rows give back.
    void ReadNounNames();
    void FillRows(uint16_t number, const ExitArray& current);
    bool DestinationsExist(ChngCnctState& state);
    ExitArray ReadExits(const ExitArray& current) const;

    AppContext& ctx_;
    Dialogs dialogs_;
    // Row k's noun: the last noun of value k in the vocabulary, or empty.
    std::array<std::string, ExitCount> nounNames_;
};

}  // namespace vm
