// The connections editor's commands. A row whose value has no noun cannot be edited (its exit
// stays as it is), and a destination that names no location is refused in the open dialog.
#include "editor/Cnctmenu.h"

namespace vm {

void ConnectionsEditor::ReturnToMenu() {
    ctx_.trace.AddText("  Return to menu");
    ctx_.trace.AddText("");
}

void ConnectionsEditor::ReadNounNames() {
    ctx_.trace.AddText("    Extract corresponding vocab");
    const VocabularyStore& vocab = ctx_.db.Vocabulary;
    nounNames_.fill({});
    for (uint16_t i = 0; i < vocab.Count(); ++i) {
        const MGameVocab& w = vocab.WordAt(i);
        if (w.WType == WordType::Noun && w.Value >= 1 && w.Value <= ExitCount) {
            nounNames_[w.Value - 1] = w.Word;
        }
    }
}

void ConnectionsEditor::FillRows(uint16_t number, const ExitArray& current) {
    exits.Reset();
    exits.SetAllReadOnly(true);
    ctx_.trace.AddText("Set-up dialog box");
    for (int k = 0; k < ExitCount; ++k) {
        // A row without a noun cannot be edited, but it shows its exit, which OK keeps.
        exits.Boxes[k] = current[k];
        if (nounNames_[k].empty()) continue;
        exits.Labels[k] = nounNames_[k];
        exits.ReadOnly[k] = false;
    }
    exits.LocationNumber = std::to_string(number);
    exits.Caption = "Change Connections";
}

// Checked while the dialog is open: a destination that names no location is refused there,
// its row keeping what was typed, and nothing is stored until every row passes.
bool ConnectionsEditor::DestinationsExist(ChngCnctState& state) {
    ctx_.trace.AddText("    Verify dialog box contents");
    const LocationsStore& locations = ctx_.db.Locations;
    for (int k = 0; k < ExitCount; ++k) {
        const int64_t v = state.Boxes[k];
        if (state.ReadOnly[k] || v == 0) continue;
        // A number outside 16 bits names no location; it is not wrapped onto one.
        if (v > 0 && v <= NoneIndex &&
            locations.LocationIndex(static_cast<uint16_t>(v)) != NoneIndex)
            continue;
        ctx_.box.Show("Destination for " + nounNames_[k] + " does not exist\n\r" +
                          "There is no location " + std::to_string(v) +
                          ".  Enter the number of a location, or 0 for no exit.",
                      "Error", MsgIcon::Warning, MsgButtons::Ok);
        state.focus = k;
        return false;
    }
    return true;
}

// The editable rows give the new exits; a read-only row keeps the exit it showed.
ExitArray ConnectionsEditor::ReadExits(const ExitArray& current) const {
    ExitArray changed = current;
    for (int k = 0; k < ExitCount; ++k)
        if (!exits.ReadOnly[k]) changed[k] = static_cast<uint16_t>(exits.Boxes[k]);
    return changed;
}

bool ConnectionsEditor::CanModify() {
    if (ctx_.db.Vocabulary.Count() == 0) {
        ctx_.trace.AddText("    No words in database");
        ctx_.box.Show(
            "There are no words in this game yet!\n\n\r"
            "Connections cannot be defined until the game has vocabulary.",
            "Notice", MsgIcon::Information, MsgButtons::Ok);
        return false;
    }
    if (ctx_.db.Locations.Count() == 0) {
        ctx_.trace.AddText("    No locations in database");
        ctx_.box.Show("There are no locations in this game yet!", "Notice", MsgIcon::Information,
                      MsgButtons::Ok);
        return false;
    }
    return true;
}

void ConnectionsEditor::ModifyBtnClick() {
    ctx_.trace.AddText("  Modify Connections clicked");
    if (!CanModify()) {
        ReturnToMenu();
        return;
    }
    ctx_.enterNumber.Caption = "Enter Location Number";
    ctx_.enterNumber.Prompt = "Enter the location number to change connections.";
    if (dialogs_.numberDlg->Execute(ctx_.enterNumber) != DialogResult::Ok) {
        ReturnToMenu();
        return;
    }
    ctx_.trace.AddText("    Got location number from user");
    ChangeExits(ctx_.enterNumber.Number);
}

void ConnectionsEditor::ModifyConnections(uint16_t number) {
    ctx_.trace.AddText("  Modify Connections of location " + std::to_string(number));
    if (!CanModify()) {
        ReturnToMenu();
        return;
    }
    ChangeExits(number);
}

void ConnectionsEditor::ChangeExits(uint16_t number) {
    LocationsStore& locations = ctx_.db.Locations;
    const uint16_t position = locations.LocationIndex(number);
    if (position == NoneIndex) {
        ctx_.trace.AddText("      Invalid location number");
        ctx_.box.Show("There is no location with that number", "Error", MsgIcon::Warning,
                      MsgButtons::Ok);
        ReturnToMenu();
        return;
    }
    ctx_.trace.AddText("      Valid location number");
    ctx_.trace.AddText("    Extract location's exits");
    const ExitArray current = locations.LocationAt(position).Exits;

    ReadNounNames();
    FillRows(number, current);
    const auto check = [this](ChngCnctState& state) { return DestinationsExist(state); };
    if (dialogs_.exitDlg->ExecuteChecked(exits, check) == DialogResult::Ok) {
        const ExitArray changed = ReadExits(current);
        ctx_.trace.AddText("    Insert location into list");
        GameEdit edit(ctx_.db);
        edit.SetExits(position, changed);
        edit.SortLocations();
        ctx_.history.Record("Modify Connections " + std::to_string(number), std::move(edit));
    }
    exits.SetAllReadOnly(false);
    exits.Reset();
    ReturnToMenu();
}

void ConnectionsEditor::ViewBtnClick() {
    ctx_.trace.AddText("  View locations clicked");
    const LocationsStore& locations = ctx_.db.Locations;
    if (locations.Count() == 0) {
        ctx_.trace.AddText("    No locations in database");
        ctx_.box.Show("There are no locations in the database", "View Connections",
                      MsgIcon::Information, MsgButtons::Ok);
        ReturnToMenu();
        return;
    }
    ctx_.trace.AddText("    Show locations");
    exits.SetAllReadOnly(true);
    exits.Caption = "View Connections";
    // A walk ended by Cancel leaves its last location in the dialog; start from a clean one
    // so that the first location shows none of those rows.
    exits.Reset();
    for (uint16_t i = 0; i < locations.Count(); ++i) {
        const GameLocation& loc = locations.LocationAt(i);
        for (int k = 0; k < ExitCount; ++k) {
            if (loc.Exits[k] == 0) continue;
            exits.Labels[k] =
                ctx_.db.Vocabulary.WordOfValue(static_cast<uint16_t>(k + 1), WordType::Noun);
            exits.Boxes[k] = loc.Exits[k];
        }
        exits.LocationNumber = std::to_string(loc.Number);
        if (dialogs_.exitDlg->Execute(exits) != DialogResult::Ok) break;
        exits.Reset();
    }
    exits.SetAllReadOnly(false);
    ReturnToMenu();
}

void ConnectionsEditor::ExitBtnClick() {
    ctx_.trace.AddText("Return to Main Menu");
    ctx_.trace.AddText("");
}

}  // namespace vm
