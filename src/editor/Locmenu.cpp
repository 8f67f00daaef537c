// The location editor's commands.
#include "editor/Locmenu.h"

#include <string>

#include "editor/Delloc.h"
#include "editor/StoredText.h"

namespace vm {

namespace {
// Creates, changes, deletes and walks through locations by way of dialogs whose state lives in the
// AppContext. Other commands use the same state, so a command sets the captions and texts it
// depends on before it opens a box. Texts are checked while their box is still open, and a new or
// changed location then goes to the history as one GameEdit; a cancelled dialog records nothing.
constexpr const char* EditorTitle = "Locations";
}

// New and Modify both check through here, which gives them the same limit and the same wording.
bool LocationEditor::AcceptText(const std::string& text) {
    return AcceptStoredText(ctx_.box, text, MaxLocationText, "location", EditorTitle);
}

void LocationEditor::NewLocationBtnClick() {
    const uint16_t number = ctx_.db.Locations.NextFreeLocationNumber();
    // 0 means that no number is free. This is tested before the box opens, so nobody types a text
    // that could not be stored.
    if (number == 0) {
        ctx_.box.Show("All 65,500 location numbers are in use.  Location not created.", EditorTitle,
                      MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    ChangeLocState& box = ctx_.changeLoc;
    // The box may still hold what another command left in it (a message's label and text
    // after Modify Message and Cancel); a new location starts from an empty text.
    box.Caption = "Add Location";
    box.Label = "Location:";
    box.NumberLabel = std::to_string(number);
    box.Text.clear();
    // An empty text is told once the box has closed (it loses nothing); one the file cannot
    // hold is refused in the open box.
    const auto storable = [this](ChangeLocState& s) {
        return s.Text.empty() || AcceptText(s.Text);
    };
    if (dialogs_.textDlg->ExecuteChecked(box, storable) == DialogResult::Ok) {
        if (box.Text.empty()) {
            ctx_.box.Show("Location Text is zero bytes long.  Location not created.", EditorTitle,
                          MsgIcon::Warning, MsgButtons::Ok);
        } else {
            GameEdit edit(ctx_.db);
            edit.AddLocation(number, box.Text, ExitArray{});
            // The edit is moved into the history and must not be used after this call.
            ctx_.history.Record("New Location " + std::to_string(number), std::move(edit));
        }
    }
    // Cleared after OK and Cancel alike, so the next user of the shared box does not find this
    // text in it.
    box.Text.clear();
}

void LocationEditor::ModifyLocationBtnClick() {
    EnterNumberState& num = ctx_.enterNumber;
    num.Caption = "Enter Location number";
    num.Prompt = "Enter the number of the location you wish to change.";
    if (dialogs_.numberDlg->Execute(num) != DialogResult::Ok) return;
    ModifyLocation(num.Number);
}

// Checks the number itself, so callers that bypass the number box need not look it up first.
void LocationEditor::ModifyLocation(uint16_t number) {
    LocationsStore& locations = ctx_.db.Locations;
    const uint16_t index = locations.LocationIndex(number);
    if (index == NoneIndex) {
        ctx_.box.Show("There is no location with that number", "Error", MsgIcon::Warning,
                      MsgButtons::Ok);
        return;
    }
    ChangeLocState& box = ctx_.changeLoc;
    box.Caption = "Modify Location Text";
    box.NumberLabel = std::to_string(number);
    box.Text = locations.LocationAt(index).Text;
    // Unlike in New Location, an empty text goes through AcceptText here too.
    const auto storable = [this](ChangeLocState& s) { return AcceptText(s.Text); };
    if (dialogs_.textDlg->ExecuteChecked(box, storable) != DialogResult::Ok) return;
    GameEdit edit(ctx_.db);
    edit.SetLocationText(index, box.Text);
    // The sort comes last because index was taken from the order before it; sorting first could
    // put the new text on another location.
    edit.SortLocations();
    ctx_.history.Record("Modify Location " + std::to_string(number), std::move(edit));
}

void LocationEditor::DeleteLocationBtnClick() {
    LocationsStore& locations = ctx_.db.Locations;
    // An empty store is reported at once, before a number is asked for.
    if (locations.Count() == 0) {
        ctx_.box.Show("There are no locations in the database", "Error", MsgIcon::Warning,
                      MsgButtons::Ok);
        return;
    }
    EnterNumberState& num = ctx_.enterNumber;
    num.Caption = "Enter Location Number";
    num.Prompt = "Enter number of location to delete:";
    if (dialogs_.numberDlg->Execute(num) != DialogResult::Ok) return;
    const uint16_t number = num.Number;
    if (locations.LocationIndex(number) == NoneIndex) {
        ctx_.box.Show("There is no location with that number", "Error", MsgIcon::Warning,
                      MsgButtons::Ok);
        return;
    }
    DeleteLocation(ctx_, number, std::to_string(number));
}

void LocationEditor::ViewLocationsBtnClick() {
    const LocationsStore& locations = ctx_.db.Locations;
    if (locations.Count() == 0) {
        ctx_.box.Show("There are no locations in this game yet!", "View Locations",
                      MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    ChangeLocState& box = ctx_.changeLoc;
    // The dialogs are modal, so the store cannot change while one location is shown.
    for (uint16_t i = 0; i < locations.Count(); ++i) {
        const GameLocation& loc = locations.LocationAt(i);
        box.Caption = "View Locations";
        box.NumberLabel = std::to_string(loc.Number);
        // ReadOnly is set just for this one showing and taken back before the break below. If it
        // stayed set, the next New or Modify would open the shared box without letting the text be
        // changed.
        box.ReadOnly = true;
        box.Text = loc.Text;
        const DialogResult shown = dialogs_.textDlg->Execute(box);
        box.ReadOnly = false;
        box.Text.clear();
        if (shown != DialogResult::Ok) break;  // Cancel and the close box end the walk
    }
}

}  // namespace vm
