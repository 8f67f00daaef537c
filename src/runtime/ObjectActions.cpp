// The object actions: what each one tests, in order, which internal message each outcome
// writes, and how it moves objects and keeps the counting flags 2 (carried) and 3 (worn).
// Refusals change nothing. An object, container or second object that no longer exists (it
// was deleted after the entry was compiled) makes an action that can fail fail with internal
// message 44; the actions that cannot fail do nothing then.
#include "runtime/ObjectActions.h"

#include <algorithm>
#include <vector>

#include "runtime/RuntimeObserver.h"
#include "runtime/RuntimeState.h"

namespace vm {

namespace {

// Puts the object somewhere else and tells the observer when that changed where it is.
void MoveTo(RuntimeState& rt, GameObject* o, uint16_t location) {
    // Compared before the assignment overwrites the old place. A move to where the object already
    // is stays silent.
    const bool moves = o->Location != location;
    o->Location = location;
    if (rt.Observer && moves) rt.Observer->ObjectMoved(o->Number);
}

// Internal messages the object actions answer with.
enum : uint16_t {
    MsgAlsoSee = 2,
    MsgCantDoThat = 6,
    MsgCarrying = 7,
    MsgWearing = 8,
    MsgNothing = 9,
    MsgUnknownNoun = 25,
    MsgPickUp = 26,
    MsgDrop = 27,
    MsgPutOn = 28,
    MsgTakeOff = 29,
    MsgHandsFull = 30,
    MsgTooHeavy = 31,
    MsgCantWear = 34,
    MsgTakeOffHandsFull = 35,
    MsgPutIn = 36,
    MsgNotContainerPut = 37,
    MsgTakeOut = 38,
    MsgTakeOutCantCarry = 39,
    MsgWornCantDrop = 40,
    MsgDontHaveThe = 41,
    MsgDontHaveOne = 42,
    MsgNotContainerTake = 43,
    MsgNotHere = 44,
    MsgAlreadyHave = 45,
    MsgAlreadyWearing = 46,
    MsgNotWearingThe = 47,
    MsgNotWearingOne = 48,
    MsgCantTakeOff = 49,
    MsgNotInContainer = 50,
    MsgNoneInContainer = 51,
    MsgTooHeavyToTakeOut = 52,
    MsgWearingCantPut = 53,
};

// Looks up by the object's own number, while ObjectAt in the loops below takes a position in the
// store. The result can be null, so the actions test it before use.
GameObject* Find(RuntimeState& rt, uint16_t number) {
    return rt.Db.Objects.FindByNumber(number);
}

bool Fail(RuntimeState& rt, uint16_t message) {
    rt.DoIntMess(message);
    return false;
}

bool Succeed(RuntimeState& rt, uint16_t message) {
    rt.DoIntMess(message);
    return true;
}

// Counting flags move by exactly one, wrapping at 16 bits.
void Raise(RuntimeState& rt, uint16_t flag) {
    rt.SetFlag(flag, static_cast<uint16_t>(rt.GetFlag(flag) + 1));
}
// The counterpart of Raise. The cast brings the result back to 16 bits, so 0 becomes 65535.
void Lower(RuntimeState& rt, uint16_t flag) {
    rt.SetFlag(flag, static_cast<uint16_t>(rt.GetFlag(flag) - 1));
}

// True only for the object itself in hand or worn. Something inside a carried bag has the bag's
// number as its location and does not count as held.
bool Held(uint16_t location) {
    return location == LocCarried || location == LocWorn;
}

uint16_t Here(const RuntimeState& rt) {
    return rt.GetFlag(FlagLocation);
}

// What the player carries and wears, and what lies in the containers among those (one level).
uint32_t WeightCarried(const RuntimeState& rt) {
    // Two passes: the first collects the held containers, the second adds the weights. A carried
    // bag, number 12 and weight 5, holding a stone of weight 3 at location 12 gives 8. A pouch in
    // that bag adds its own weight, but what is in the pouch does not.
    const MGameObject& objects = rt.Db.Objects;
    const uint16_t count = objects.Count();
    // The held containers are few: a sorted list of their numbers costs less to make on every
    // turn than a table of every number.
    std::vector<uint16_t> heldContainers;
    for (uint16_t i = 0; i < count; ++i) {
        const GameObject* o = objects.ObjectAt(i);
        if (o->Container && Held(o->Location)) heldContainers.push_back(o->Number);
    }
    // The binary search below needs the numbers in order, and the store's order need not be by
    // number.
    std::sort(heldContainers.begin(), heldContainers.end());
    // Kept in 32 bits so that a total above 65535 can still be compared with the limit. DoWeight
    // cuts it down for a flag.
    uint32_t sum = 0;
    for (uint16_t i = 0; i < count; ++i) {
        const GameObject* o = objects.ObjectAt(i);
        if (Held(o->Location) ||
            std::binary_search(heldContainers.begin(), heldContainers.end(), o->Location))
            sum += o->Weight;
    }
    return sum;
}

// Writes the short name of every object at `location`, one a line; answers how many.
int ListObjectsAt(RuntimeState& rt, uint16_t location, bool withInvisible) {
    int listed = 0;
    const uint16_t count = rt.Db.Objects.Count();
    for (uint16_t i = 0; i < count; ++i) {
        const GameObject* o = rt.Db.Objects.ObjectAt(i);
        if (o->Location != location || (o->Invisible && !withInvisible)) continue;
        rt.AddText(o->ShortName, true);
        ++listed;
    }
    return listed;
}

// The AUTO actions: the underlying action applied to the object the input names.
template <typename Action>
bool Auto(RuntimeState& rt, uint16_t missingMessage, Action action) {
    const uint16_t noun = rt.GetFlag(FlagNoun1);
    // A noun flag of 0 means the phrase has no noun to look for, so the store is not searched.
    if (noun == 0) return Fail(rt, MsgUnknownNoun);
    const uint16_t number = rt.Db.Objects.FindByNounAndAdjective(noun, rt.GetFlag(FlagAdjective1));
    if (number >= 1 && number <= MaxNumber) return action(number);
    // Nothing matched the words. The caller's message is used if the game has objects at all; a
    // game with none answers message 6.
    if (rt.Db.Objects.Count() > 0) return Fail(rt, missingMessage);
    return Fail(rt, MsgCantDoThat);
}

}  // namespace

bool DoGet(RuntimeState& rt, uint16_t object) {
    GameObject* o = Find(rt, object);
    if (!o) return Fail(rt, MsgNotHere);
    if (Held(o->Location)) return Fail(rt, MsgAlreadyHave);
    if (o->Location != Here(rt)) return Fail(rt, MsgNotHere);
    // The load comes from flag 28, which this action reads but does not change itself. With a
    // limit of 50 and 45 in the flag, an object of weight 5 can be taken and one of weight 6 is
    // refused.
    if (uint32_t{o->Weight} + rt.GetFlag(FlagWeight) > rt.Db.Settings.MaxWeight)
        return Fail(rt, MsgTooHeavy);
    // Only flag 2 is compared, so worn objects take up no place. With a limit of 4, the fourth
    // object is taken and the fifth refused. Weight is tested first, so an object that breaks both
    // limits answers message 31.
    if (uint32_t{rt.GetFlag(FlagCarried)} + 1 > rt.Db.Settings.MaxObjects)
        return Fail(rt, MsgHandsFull);
    MoveTo(rt, o, LocCarried);
    Raise(rt, FlagCarried);
    return Succeed(rt, MsgPickUp);
}

bool DoDrop(RuntimeState& rt, uint16_t object) {
    GameObject* o = Find(rt, object);
    if (!o) return Fail(rt, MsgNotHere);
    if (o->Location == LocWorn) return Fail(rt, MsgWornCantDrop);
    // This test has to precede the next one: an object lying here is not carried either, and would
    // otherwise get message 42, meant for one that is somewhere else.
    if (o->Location == Here(rt)) return Fail(rt, MsgDontHaveThe);
    if (o->Location != LocCarried) return Fail(rt, MsgDontHaveOne);
    MoveTo(rt, o, Here(rt));
    Lower(rt, FlagCarried);
    return Succeed(rt, MsgDrop);
}

bool DoWear(RuntimeState& rt, uint16_t object) {
    GameObject* o = Find(rt, object);
    if (!o) return Fail(rt, MsgNotHere);
    if (o->Location == Here(rt)) return Fail(rt, MsgDontHaveThe);
    if (o->Location == LocWorn) return Fail(rt, MsgAlreadyWearing);
    if (o->Location != LocCarried) return Fail(rt, MsgDontHaveOne);
    if (!o->Wearable) return Fail(rt, MsgCantWear);
    // The object passes from one count to the other and their sum stays the same: 3 carried and 1
    // worn become 2 and 2.
    MoveTo(rt, o, LocWorn);
    Lower(rt, FlagCarried);
    Raise(rt, FlagWorn);
    return Succeed(rt, MsgPutOn);
}

bool DoRemove(RuntimeState& rt, uint16_t object) {
    GameObject* o = Find(rt, object);
    if (!o) return Fail(rt, MsgNotHere);
    // In hand or lying here answers message 47. Anywhere else, a container included, falls to the
    // next test and message 48.
    if (o->Location == LocCarried || o->Location == Here(rt)) return Fail(rt, MsgNotWearingThe);
    if (o->Location != LocWorn) return Fail(rt, MsgNotWearingOne);
    if (!o->Wearable) return Fail(rt, MsgCantTakeOff);
    // The object goes back into the hand, so a free place is needed there. Weight is not tested,
    // because WeightCarried counts worn objects as well.
    if (rt.GetFlag(FlagCarried) >= rt.Db.Settings.MaxObjects) return Fail(rt, MsgTakeOffHandsFull);
    MoveTo(rt, o, LocCarried);
    Raise(rt, FlagCarried);
    Lower(rt, FlagWorn);
    return Succeed(rt, MsgTakeOff);
}

bool DoPutIn(RuntimeState& rt, uint16_t object, uint16_t container) {
    GameObject* o = Find(rt, object);
    const GameObject* c = Find(rt, container);
    if (!o || !c) return Fail(rt, MsgNotHere);
    // The container is judged before the object's place, so a second object that is no container
    // answers message 37 even when the first is worn.
    if (!c->Container) return Fail(rt, MsgNotContainerPut);
    if (o->Location == LocWorn) return Fail(rt, MsgWearingCantPut);
    if (o->Location == Here(rt)) return Fail(rt, MsgDontHaveThe);
    if (o->Location != LocCarried) return Fail(rt, MsgDontHaveOne);
    // Being inside is stored as a location equal to the container's number. The object stops being
    // held, which is why the carried count goes down.
    MoveTo(rt, o, container);
    Lower(rt, FlagCarried);
    return Succeed(rt, MsgPutIn);
}

bool DoTakeOut(RuntimeState& rt, uint16_t object, uint16_t container) {
    GameObject* o = Find(rt, object);
    const GameObject* c = Find(rt, container);
    if (!o || !c) return Fail(rt, MsgNotHere);
    if (!c->Container) return Fail(rt, MsgNotContainerTake);
    if (Held(o->Location)) return Fail(rt, MsgAlreadyHave);
    // Lying here answers message 50, and any other place outside this container message 51.
    if (o->Location == Here(rt)) return Fail(rt, MsgNotInContainer);
    if (o->Location != container) return Fail(rt, MsgNoneInContainer);
    // From a carried or worn container the object's weight is already counted.
    if (!Held(c->Location) && WeightCarried(rt) + o->Weight > uint32_t{rt.Db.Settings.MaxWeight})
        return Fail(rt, MsgTooHeavyToTakeOut);
    // Tested for a held container too: its contents add weight but are not in flag 2, so taking
    // one out still needs a free place.
    if (rt.GetFlag(FlagCarried) >= rt.Db.Settings.MaxObjects) return Fail(rt, MsgTakeOutCantCarry);
    MoveTo(rt, o, LocCarried);
    Raise(rt, FlagCarried);
    return Succeed(rt, MsgTakeOut);
}

bool DoExamine(RuntimeState& rt, uint16_t object) {
    const GameObject* o = Find(rt, object);
    // Containers are not looked into: an object inside a carried bag answers message 44 until it
    // is taken out.
    if (!o || !(Held(o->Location) || o->Location == Here(rt))) return Fail(rt, MsgNotHere);
    // Written as stored, up to its end (a zero character ends it, as in the file).
    const std::string& d = o->Description;
    // Without a zero character find returns npos, and substr then gives the whole text.
    rt.AddText(d.substr(0, d.find('\0')), true);
    return true;
}

bool DoAutog(RuntimeState& rt) {
    return Auto(rt, MsgNotHere, [&](uint16_t o) { return DoGet(rt, o); });
}
// A noun that matches no object gets message 42 here, the same answer DoDrop gives for an object
// that is elsewhere.
bool DoAutod(RuntimeState& rt) {
    return Auto(rt, MsgDontHaveOne, [&](uint16_t o) { return DoDrop(rt, o); });
}
bool DoAutow(RuntimeState& rt) {
    return Auto(rt, MsgDontHaveOne, [&](uint16_t o) { return DoWear(rt, o); });
}
bool DoAutor(RuntimeState& rt) {
    return Auto(rt, MsgDontHaveOne, [&](uint16_t o) { return DoRemove(rt, o); });
}
bool DoAutoe(RuntimeState& rt) {
    return Auto(rt, MsgNotHere, [&](uint16_t o) { return DoExamine(rt, o); });
}
// Only the object comes from the player's words; the container is the one the caller passes.
bool DoAutop(RuntimeState& rt, uint16_t container) {
    return Auto(rt, MsgNotHere, [&](uint16_t o) { return DoPutIn(rt, o, container); });
}
bool DoAutot(RuntimeState& rt, uint16_t container) {
    return Auto(rt, MsgNotHere, [&](uint16_t o) { return DoTakeOut(rt, o, container); });
}

void DoCreate(RuntimeState& rt, uint16_t object) {
    GameObject* o = Find(rt, object);
    if (!o) return;
    // Has to come before MoveTo, which overwrites the location tested here.
    if (o->Location == LocCarried) Lower(rt, FlagCarried);
    MoveTo(rt, o, Here(rt));
}

void DoDestroy(RuntimeState& rt, uint16_t object) {
    GameObject* o = Find(rt, object);
    if (!o) return;
    if (o->Location == LocCarried) Lower(rt, FlagCarried);
    MoveTo(rt, o, LocNotCreated);
}

void DoPlace(RuntimeState& rt, uint16_t object, uint16_t location) {
    GameObject* o = Find(rt, object);
    if (!o) return;
    // The target is compared as well, so placing a carried object among the carried ones leaves
    // its count alone.
    if (o->Location == LocCarried && location != LocCarried) Lower(rt, FlagCarried);
    if (o->Location == LocWorn && location != LocWorn) Lower(rt, FlagWorn);
    MoveTo(rt, o, location);
}

void DoSwap(RuntimeState& rt, uint16_t object, uint16_t object2) {
    GameObject* a = Find(rt, object);
    GameObject* b = Find(rt, object2);
    if (!a || !b) return;
    // Two objects in the same place trade nothing and are not reported. The same number given
    // twice finds one object for both and ends the same way.
    const bool moves = a->Location != b->Location;
    std::swap(a->Location, b->Location);
    if (rt.Observer && moves) {
        rt.Observer->ObjectMoved(a->Number);
        rt.Observer->ObjectMoved(b->Number);
    }
}

void DoCopyOO(RuntimeState& rt, uint16_t object, uint16_t object2) {
    const GameObject* a = Find(rt, object);
    GameObject* b = Find(rt, object2);
    if (!a || !b) return;
    // The second object goes to where the first one is; the first stays put.
    MoveTo(rt, b, a->Location);
}

void DoCopyOF(RuntimeState& rt, uint16_t object, uint16_t flag) {
    const GameObject* o = Find(rt, object);
    if (!o) return;
    // For a carried or worn object the flag receives LocCarried or LocWorn, not the player's
    // location. DoCopyFO can later use the value to send an object to that place.
    rt.SetFlag(flag, o->Location);
}

void DoCopyFO(RuntimeState& rt, uint16_t flag, uint16_t object) {
    GameObject* o = Find(rt, object);
    if (!o) return;
    // The flag's value becomes the location as it stands, with no check that such a place exists.
    MoveTo(rt, o, rt.GetFlag(flag));
}

void DoDropAll(RuntimeState& rt) {
    const uint16_t here = Here(rt);
    const uint16_t count = rt.Db.Objects.Count();
    for (uint16_t i = 0; i < count; ++i) {
        GameObject* o = rt.Db.Objects.ObjectAt(i);
        if (o->Location == LocWorn) MoveTo(rt, o, here);
    }
}

void DoWeight(RuntimeState& rt, uint16_t flag) {
    const uint32_t sum = WeightCarried(rt);
    // Capped, not wrapped: a total of 70000 is stored as 65535, where the cast alone would give
    // 4464.
    rt.SetFlag(flag, sum > 65535 ? uint16_t{65535} : static_cast<uint16_t>(sum));
}

void DoListObj(RuntimeState& rt) {
    const uint16_t here = Here(rt);
    const uint16_t count = rt.Db.Objects.Count();
    bool first = true;
    for (uint16_t i = 0; i < count; ++i) {
        const GameObject* o = rt.Db.Objects.ObjectAt(i);
        if (o->Location != here || o->Invisible) continue;
        // The heading waits for the first visible object, so a place without one writes nothing at
        // all, unlike DoListAt.
        if (first) rt.DoIntMess(MsgAlsoSee);
        first = false;
        rt.AddText(o->ShortName, true);
    }
}

void DoListAt(RuntimeState& rt, uint16_t location) {
    // Invisible objects are neither written nor counted, so a place holding only those answers
    // message 9.
    if (ListObjectsAt(rt, location, false) == 0) rt.DoIntMess(MsgNothing);
}

void DoInven(RuntimeState& rt) {
    // Whether "nothing" is written follows the counting flags, not the objects found.
    rt.DoIntMess(MsgCarrying);
    // When the flag is not 0, the list includes invisible objects, unlike the lists of a location.
    if (rt.GetFlag(FlagCarried) == 0)
        rt.DoIntMess(MsgNothing);
    else
        ListObjectsAt(rt, LocCarried, true);
    rt.DoIntMess(MsgWearing);
    if (rt.GetFlag(FlagWorn) == 0)
        rt.DoIntMess(MsgNothing);
    else
        ListObjectsAt(rt, LocWorn, true);
}

void DoAbility(RuntimeState& rt, uint16_t maxWeight, uint16_t maxObjects) {
    // The limits are changed in the database's own settings, where DoGet, DoRemove and DoTakeOut
    // read them. Objects already held stay held under a lower limit; it counts only from the next
    // attempt.
    rt.Db.Settings.MaxWeight = maxWeight;
    rt.Db.Settings.MaxObjects = maxObjects;
}

}  // namespace vm
