// The locations store, Project.Loc and the delete-location procedure.
#include "database/Locations.h"

#include <algorithm>

#include "database/ByteIO.h"
#include "database/Objects.h"
#include "database/StoreOrder.h"
#include "platform/MessageBox.h"

namespace vm {

uint16_t LocationsStore::LocationIndex(uint16_t number) const {
    for (size_t i = list_.size(); i-- > 0;)
        if (list_[i].Number == number) return static_cast<uint16_t>(i);
    return NoneIndex;
}

uint16_t LocationsStore::NextFreeLocationNumber() const {
    return LowestFreeNumber(list_, 0);
}

void LocationsStore::AddLocation(uint16_t number, std::string text, const ExitArray& exits) {
    list_.push_back(GameLocation{number, std::move(text), exits});
    SortLocations();
}

void LocationsStore::RemoveLocationAt(uint16_t position) {
    if (position < list_.size()) list_.erase(list_.begin() + position);
}

void LocationsStore::SortLocations() {
    StableSortByNumber(list_);
}

bool LocationsStore::ClearStartLocationsOf(uint16_t number, MGameObject& objects, MessageBox& box) {
    bool used = false;
    for (uint16_t i = 0; i < objects.Count(); ++i)
        if (objects.ObjectAt(i)->StartLocation == number) used = true;
    if (!used) return true;
    const MsgAnswer answer = box.Show(
        "The location you are about to delete is used by one or more\n\r"
        "of the objects in the database as their starting location.\n\r"
        "To delete the location, the objects' starting locations\n\r"
        "have to be set to (nowhere) first.\n\n\n\r"
        "Do you wish to do this?",
        "Question", MsgIcon::Question, MsgButtons::YesNo);
    if (answer != MsgAnswer::Yes) return false;
    for (uint16_t i = 0; i < objects.Count(); ++i)
        if (objects.ObjectAt(i)->StartLocation == number) objects.ClearStartLocation(i);
    box.Show(
        "The starting location for any object which used\n\r"
        "the location specified has been reset",
        "Information", MsgIcon::Information, MsgButtons::Ok);
    return true;
}

bool LocationsStore::BreakLinksTo(uint16_t number, MessageBox& box) {
    const auto linksHere = [number](const GameLocation& loc) {
        return std::find(loc.Exits.begin(), loc.Exits.end(), number) != loc.Exits.end();
    };
    const bool linked = std::any_of(list_.begin(), list_.end(), [&](const GameLocation& loc) {
        return loc.Number != number && linksHere(loc);
    });
    if (!linked) return true;
    const MsgAnswer answer = box.Show(
        "The location you are about to delete is used by one or more\n\r"
        "of the other locations in the database - a link exists between them\n\r"
        "in the connections table.  To delete this location, the links have to\n\r"
        "be broken first.\n\n\n\r"
        "Do you wish to delete the links?",
        "Question", MsgIcon::Question, MsgButtons::YesNo);
    if (answer != MsgAnswer::Yes) return false;
    for (auto& loc : list_)
        for (auto& exit : loc.Exits)
            if (exit == number) exit = 0;
    box.Show("Likns from other locations to this one have been deleted", "Information",
             MsgIcon::Information, MsgButtons::Ok);
    return true;
}

bool DeleteLocationProcedure(LocationsStore& locations, MGameObject& objects, uint16_t number,
                             const std::string& typedNumber, MessageBox& box) {
    const uint16_t position = locations.LocationIndex(number);
    if (position == NoneIndex) return false;
    if (!locations.ClearStartLocationsOf(number, objects, box)) return false;
    if (!locations.BreakLinksTo(number, box)) return false;
    if (box.Show("Are you sure you want to delete this location?", "Location " + typedNumber,
                 MsgIcon::Question, MsgButtons::OkCancel) != MsgAnswer::Ok)
        return false;
    locations.RemoveLocationAt(position);
    return true;
}

LoadStatus LocationsStore::Load(std::string_view bytes) {
    ByteReader in(bytes);
    RecordPlace place{"location"};
    while (!in.AtEnd()) {
        place.Next(in);
        if (list_.size() >= MaxListLength) return place.Beyond("locations the store can hold");
        GameLocation loc;
        if (!in.ReadU16(loc.Number)) return place.CutOff("inside its number");
        if (!in.ReadText(loc.Text)) return place.CutOff("before the byte 26 that ends its text");
        for (auto& exit : loc.Exits)
            if (!in.ReadU16(exit)) return place.CutOff("inside its exits");
        list_.push_back(std::move(loc));
    }
    return {};
}

std::string LocationsStore::Save() const {
    size_t size = 0;
    for (const auto& loc : list_) size += 31 + loc.Text.size();
    // Every byte of the file is known here, so it is written in place rather than appended.
    std::string out(size, '\0');
    char* p = out.data();
    const auto put16 = [&p](uint16_t v) {
        *p++ = static_cast<char>(v & 0xFF);
        *p++ = static_cast<char>(v >> 8);
    };
    for (const auto& loc : list_) {
        put16(loc.Number);
        p = std::copy(loc.Text.begin(), loc.Text.end(), p);
        *p++ = TextTerminator;
        for (const uint16_t exit : loc.Exits) put16(exit);
    }
    return out;
}

}  // namespace vm
