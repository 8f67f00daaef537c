// The objects store and Project.Obj.
#include "database/Objects.h"

#include <algorithm>

#include "database/ByteIO.h"
#include "database/DropTally.h"
#include "database/StoreOrder.h"

namespace vm {

namespace {
// Holds the objects in ascending order of unique numbers and converts them to and from the binary
// file. Add and Load both build objects through the same helper, which cuts texts to their limits,
// whereas Insert takes a finished object unchanged. Lookups by number go through one binary
// search, so anything that changes the list has to preserve its order. Load collects records that
// still point into the file's bytes, sorts them, and only then creates the objects.
GameObject MakeObject(uint16_t number, uint16_t startLocation, uint16_t noun, uint16_t adjective,
                      uint16_t weight, uint16_t value, std::string_view shortName,
                      std::string_view presentString, bool container, bool wearable, bool invisible,
                      uint16_t descriptionLength, std::string_view description) {
    GameObject o;
    o.Number = number;
    o.ShortName = std::string(shortName.substr(0, MaxShortName));
    o.StartLocation = startLocation;
    o.PresentString = std::string(presentString.substr(0, MaxPresentString));
    o.Noun = noun;
    o.Adjective = adjective;
    o.Weight = weight;
    o.Value = value;
    o.Container = container;
    o.Wearable = wearable;
    o.Invisible = invisible;
    const size_t length = std::min<size_t>(descriptionLength, MaxDescription);
    // The given length can be shorter than the text passed in. Load relies on this: for a length
    // of 5 it passes six bytes, and the closing byte is left off here.
    o.Description = std::string(description.substr(0, length));
    // Taken from the finished string, so the two agree even when the text was shorter than the
    // length given.
    o.DescriptionLength = static_cast<uint16_t>(o.Description.size());
    // A new object begins at its start location; SetLocation later changes only this field.
    o.Location = startLocation;
    return o;
}
}  // namespace

AddObjectResult MGameObject::Add(uint16_t number, uint16_t startLocation, uint16_t noun,
                                 uint16_t adjective, uint16_t weight, uint16_t value,
                                 std::string_view shortName, std::string_view presentString,
                                 bool container, bool wearable, bool invisible,
                                 uint16_t descriptionLength, std::string_view description) {
    // Tested before the number, so a full store answers StoreFull even for a number that is taken.
    if (list_.size() >= MaxNumber) return AddObjectResult::StoreFull;
    // The list is in ascending order of unique numbers, so inserting at the place a stable
    // sort would move the new object to is the same as appending and sorting.
    const auto it = LowerBound(number);
    if (it != list_.end() && it->Number == number) return AddObjectResult::NumberTaken;
    list_.insert(it, MakeObject(number, startLocation, noun, adjective, weight, value, shortName,
                                presentString, container, wearable, invisible, descriptionLength,
                                description));
    return AddObjectResult::Added;
}

bool MGameObject::Exists(uint16_t number) const {
    return FindByNumber(number) != nullptr;
}

uint16_t MGameObject::NextFreeNumber() const {
    return LowestFreeNumber(list_, NoneIndex);
}

bool MGameObject::Delete(uint16_t number) {
    // The search gives the next higher object when the number is absent, hence the comparison
    // before erasing.
    const auto it = LowerBound(number);
    if (it == list_.end() || it->Number != number) return false;
    list_.erase(it);
    return true;
}

// Unlike Add, this goes around MakeObject, so nothing is trimmed and Location is not reset to the
// start location.
bool MGameObject::Insert(GameObject object) {
    const auto it = LowerBound(object.Number);
    if (it != list_.end() && it->Number == object.Number) return false;
    list_.insert(it, std::move(object));
    return true;
}

// Returns a mutable iterator because Add, Insert and Delete change the list at that place. It may
// be the end or a higher number, which callers must check.
std::vector<GameObject>::iterator MGameObject::LowerBound(uint16_t number) {
    return std::lower_bound(list_.begin(), list_.end(), number,
                            [](const GameObject& o, uint16_t n) { return o.Number < n; });
}

GameObject* MGameObject::FindByNumber(uint16_t number) {
    const auto it = LowerBound(number);
    // The pointer leads into the vector: adding, inserting, deleting or loading objects can
    // invalidate it. Changing Number through it would break the order the search needs.
    return it != list_.end() && it->Number == number ? &*it : nullptr;
}

const GameObject* MGameObject::FindByNumber(uint16_t number) const {
    // Casting away const lets both overloads share one search. The search changes nothing, and the
    // result is handed out as const again.
    return const_cast<MGameObject*>(this)->FindByNumber(number);
}

// Takes a position in the list, not an object number, as the two methods after it do; a position
// past the end does nothing.
void MGameObject::ClearNoun(uint16_t position) {
    if (auto* o = ObjectAt(position)) o->Noun = 0;
}

void MGameObject::ClearAdjective(uint16_t position) {
    if (auto* o = ObjectAt(position)) o->Adjective = 0;
}

void MGameObject::ClearStartLocation(uint16_t position) {
    // Location is left alone, so an object already placed stays where it is.
    if (auto* o = ObjectAt(position)) o->StartLocation = 0;
}

uint16_t MGameObject::LocationOf(uint16_t number) const {
    const auto* o = FindByNumber(number);
    return o ? o->Location : NoneIndex;
}

void MGameObject::SetLocation(uint16_t number, uint16_t location) {
    // Changing a location leaves the numbers, and so the order, as they are.
    if (auto* o = FindByNumber(number)) o->Location = location;
}

uint16_t MGameObject::FindByNounAndAdjective(uint16_t noun, uint16_t adjective) const {
    // An adjective of 0 in the call matches any adjective. Since the list ascends, the lowest
    // matching number wins: if objects 4 and 9 share the noun, asking with 0 gives 4, and asking
    // with the adjective of 9 gives 9.
    for (const auto& o : list_)
        if (o.Noun == noun && (adjective == 0 || o.Adjective == adjective)) return o.Number;
    return NoneIndex;
}

void MGameObject::SortObjects() {
    StableSortByNumber(list_);
}

namespace {
// One object record as it lies in the file, its texts still inside the file's bytes.
struct ObjectRecord {
    uint16_t Number, StartLocation, Noun, Adjective, Weight, Value, Length;
    bool Container, Wearable, Invisible;
    // These views own nothing and are valid only while the bytes passed to Load exist.
    std::string_view ShortName, PresentString, Description;
};
}  // namespace

// A damaged record ends the reading loop but not the method, so the objects read before it are
// still added and the status reports the failure.
LoadStatus MGameObject::Load(std::string_view bytes) {
    // Each object is added as Add would add it (a taken number or one beyond the 65,500th
    // is dropped, and counted), but sorted once at the end rather than after every object.
    // The records are put in order before their strings are made, so the objects' strings lie
    // in memory in list order: saving and freeing them then walk memory front to back.
    DropTally beyond("object beyond the 65500 the store can hold was skipped",
                     "objects beyond the 65500 the store can hold were skipped");
    DropTally duplicates("object whose number was already used was skipped",
                         "objects whose numbers were already used were skipped");
    DropTally longNames("short name longer than 50 characters was cut to its first 50",
                        "short names longer than 50 characters were cut to their first 50");
    DropTally longPresent("present string longer than 100 characters was cut to its first 100",
                          "present strings longer than 100 characters were cut to their first 100");
    DropTally closingBytes(
        "description was followed by a byte other than zero, which was dropped",
        "descriptions were followed by a byte other than zero, which was dropped");
    std::vector<bool> taken(65536, false);
    // Objects already in the store claim their numbers first, so a record with the same number is
    // dropped instead of replacing one.
    for (const auto& o : list_) taken[o.Number] = true;
    LoadStatus status;
    // An object takes at least 20 bytes, which bounds what the file can hold.
    const size_t room = list_.size() < MaxNumber ? MaxNumber - list_.size() : 0;
    std::vector<ObjectRecord> records;
    // The 20 bytes are the number (2), two text terminators, five numbers (10), three flags, the
    // description length (2) and the closing byte. A file of 200 bytes thus reserves at most 10
    // records.
    records.reserve(std::min<size_t>(room, bytes.size() / 20));
    ByteReader in(bytes);
    RecordPlace place{"object"};
    while (!in.AtEnd()) {
        place.Next(in);
        const auto fail = [&](const std::string& why) { return place.Fail(why); };
        const auto cutOff = [&](const char* where) { return place.CutOff(where); };
        ObjectRecord r;
        uint8_t container, wearable, invisible;
        if (!in.ReadU16(r.Number)) {
            status = cutOff("inside its number");
            break;
        }
        if (!in.ReadText(r.ShortName)) {
            status = cutOff("before the byte 26 that ends its short name");
            break;
        }
        if (!in.ReadText(r.PresentString)) {
            status = cutOff("before the byte 26 that ends its present string");
            break;
        }
        // The || chain reads from left to right and stops at the first failure, so its order is
        // the order of the fields in the file.
        if (!in.ReadU16(r.StartLocation) || !in.ReadU16(r.Noun) || !in.ReadU16(r.Adjective) ||
            !in.ReadU16(r.Weight) || !in.ReadU16(r.Value) || !in.ReadU8(container) ||
            !in.ReadU8(wearable) || !in.ReadU8(invisible) || !in.ReadU16(r.Length)) {
            status = cutOff("inside its numbers and properties");
            break;
        }
        // Too long a description ends the load, while names over their limits are merely cut. The
        // test comes before the description is read.
        if (r.Length > MaxDescription) {
            status = fail("has a description length of " + std::to_string(r.Length) +
                          ", more than the 32000 characters a description can hold");
            break;
        }
        // The extra byte is the one that closes the description. Because of it the view is never
        // empty, even for length 0, and back() below is valid.
        if (!in.ReadBytes(size_t{r.Length} + 1, r.Description)) {
            status = cutOff("inside its description");
            break;
        }
        const auto here = [&place] { return place.Name(); };
        // The capacity and duplicate tests wait until the whole record has been read, so that
        // continue leaves the reader at the start of the next one. Their order matches Add: a
        // record beyond the limit counts as such even if its number is also taken.
        if (records.size() >= room) {
            beyond.Add(here);
            continue;
        }
        if (taken[r.Number]) {
            duplicates.Add(here);
            continue;
        }
        // From here on the record is kept, so a skipped object adds nothing to these tallies. They
        // only count; the cutting happens later in MakeObject.
        if (r.ShortName.size() > MaxShortName) longNames.Add(here);
        if (r.PresentString.size() > MaxPresentString) longPresent.Add(here);
        if (r.Description.back() != '\0') closingBytes.Add(here);
        taken[r.Number] = true;
        // Only the value 1 sets a property. Any other byte, 2 or 255 for instance, reads as false,
        // and Save then writes it as 0.
        r.Container = container == 1;
        r.Wearable = wearable == 1;
        r.Invisible = invisible == 1;
        records.push_back(r);
    }
    // The numbers are unique here thanks to the taken flags, so no order among equals has to be
    // kept.
    SortByUniqueNumber(records);
    const bool wasEmpty = list_.empty();
    list_.reserve(list_.size() + records.size());
    constexpr size_t ahead = 8;
    for (size_t i = 0; i < records.size(); ++i) {
        if (i + ahead < records.size()) {
            const ObjectRecord& next = records[i + ahead];
            // A record lies in one piece in the file, so the range from its short name to the end
            // of its description covers all three texts.
            PrefetchBytes(next.ShortName.data(), next.Description.data() + next.Description.size());
        }
        const ObjectRecord& r = records[i];
        list_.push_back(MakeObject(r.Number, r.StartLocation, r.Noun, r.Adjective, r.Weight,
                                   r.Value, r.ShortName, r.PresentString, r.Container, r.Wearable,
                                   r.Invisible, r.Length, r.Description));
    }
    // Needed only when older objects precede the new ones, since the new ones can hold lower
    // numbers. Without it the binary search would miss objects.
    if (!wasEmpty) SortByUniqueNumber(list_);
    // Runs after a failed read as well, so what was dropped or cut up to that point is reported
    // along with the error.
    for (const DropTally* tally : {&beyond, &duplicates, &longNames, &longPresent, &closingBytes})
        tally->ReportTo(status);
    return status;
}

std::string MGameObject::Save() const {
    size_t size = 0;
    for (const auto& o : list_)
        size += 20 + o.ShortName.size() + o.PresentString.size() + o.Description.size();
    std::string out;
    out.reserve(size);
    for (const auto& o : list_) {
        PutU16(out, o.Number);
        PutText(out, o.ShortName);
        PutText(out, o.PresentString);
        PutU16(out, o.StartLocation);
        PutU16(out, o.Noun);
        PutU16(out, o.Adjective);
        PutU16(out, o.Weight);
        PutU16(out, o.Value);
        PutU8(out, o.Container ? 1 : 0);
        PutU8(out, o.Wearable ? 1 : 0);
        PutU8(out, o.Invisible ? 1 : 0);
        PutU16(out, static_cast<uint16_t>(o.Description.size()));
        out += o.Description;
        PutU8(out, 0);
    }
    return out;
}

}  // namespace vm
