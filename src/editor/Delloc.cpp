// The delete-location procedure: it finds the objects that start at the location and the
// exits of other locations that lead to it, asks about each kind and then for the final
// confirmation, and only then changes the game.
#include "editor/Delloc.h"

#include <algorithm>
#include <vector>

#include "editor/AppContext.h"
#include "editor/Naming.h"
#include "platform/MessageBox.h"

namespace vm {

namespace {

bool Ask(MessageBox& box, const std::string& text) {
    // Yes leads to a deletion, so No is the default.
    return box.ShowDefaultNo(text, "Question", MsgIcon::Question, MsgButtons::YesNo) ==
           MsgAnswer::Yes;
}

}  // namespace

bool DeleteLocation(AppContext& ctx, uint16_t number, const std::string& typedNumber) {
    GameDatabase& db = ctx.db;
    MessageBox& box = ctx.box;
    LocationsStore& locations = db.Locations;
    const uint16_t position = locations.LocationIndex(number);
    if (position == NoneIndex) return false;

    std::vector<uint16_t> starters;  // positions of the objects that start here
    std::vector<std::string> starterNames;
    for (uint16_t i = 0; i < db.Objects.Count(); ++i) {
        const GameObject& o = *db.Objects.ObjectAt(i);
        if (o.StartLocation != number) continue;
        starters.push_back(i);
        starterNames.push_back(std::to_string(o.Number) + " " + o.ShortName);
    }
    std::vector<std::string> links;  // the exits of other locations that lead here
    for (uint16_t i = 0; i < locations.Count(); ++i) {
        const GameLocation& loc = locations.LocationAt(i);
        if (loc.Number == number) continue;
        for (int k = 0; k < ExitCount; ++k)
            if (loc.Exits[k] == number)
                links.push_back("location " + std::to_string(loc.Number) + " " +
                                ExitName(db.Vocabulary, k + 1));
    }

    if (!starters.empty() && !Ask(box,
                                  "The location you are about to delete is used by one or more\n\r"
                                  "of the objects in the database as their starting location.\n\r"
                                  "To delete the location, the objects' starting locations\n\r"
                                  "have to be set to (nowhere) first.\n\n\n\r"
                                  "The objects that would start nowhere:\n\r" +
                                      NamedLines(starterNames) +
                                      "\n\r"
                                      "Do you wish to do this?"))
        return false;
    if (!links.empty() &&
        !Ask(box,
             "The location you are about to delete is used by one or more\n\r"
             "of the other locations in the database - a link exists between them\n\r"
             "in the connections table.  To delete this location, the links have to\n\r"
             "be broken first.\n\n\n\r"
             "The links that would be deleted:\n\r" +
                 NamedLines(links) +
                 "\n\r"
                 "Do you wish to delete the links?"))
        return false;
    if (box.ShowDefaultNo("Are you sure you want to delete this location?\n\r\n\r" +
                              FirstWords(locations.LocationAt(position).Text),
                          "Location " + typedNumber, MsgIcon::Question,
                          MsgButtons::OkCancel) != MsgAnswer::Ok)
        return false;

    GameEdit edit(db);
    // The objects' current locations during a test game are left alone.
    for (const uint16_t i : starters) edit.ClearStartLocation(i);
    if (!links.empty()) {
        // Every exit to the location goes, its own included; the list keeps its order.
        for (uint16_t i = 0; i < locations.Count(); ++i) {
            ExitArray exits = locations.LocationAt(i).Exits;
            std::replace(exits.begin(), exits.end(), number, uint16_t{0});
            edit.SetExits(i, exits);
        }
    }
    edit.RemoveLocationAt(position);
    ctx.history.Record("Delete Location " + std::to_string(number), std::move(edit));

    if (!starters.empty())
        box.Show(
            "The starting location for any object which used\n\r"
            "the location specified has been reset",
            "Information", MsgIcon::Information, MsgButtons::Ok);
    if (!links.empty())
        box.Show("Likns from other locations to this one have been deleted", "Information",
                 MsgIcon::Information, MsgButtons::Ok);
    return true;
}

}  // namespace vm
