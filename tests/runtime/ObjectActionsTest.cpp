// The object actions: each action's tests in order with the message it writes, the object
// locations and counting flags it leaves, and what it does with an object that is gone.
#include <gtest/gtest.h>

#include <functional>

#include "TinyGame.h"
#include "runtime/ObjectActions.h"

namespace vm::testing {
namespace {

using Lines = std::vector<std::string>;

// Object and location numbers share one Location field. Here equals Lamp (1) and Elsewhere equals
// Cloak (3), so an object lying elsewhere has the same Location as one put in the cloak. Box (2)
// and Bag (5) match no location added by the fixture, which keeps "in the box" distinct from lying
// somewhere.
enum : uint16_t { Here = 1, Elsewhere = 3 };
// Objects of the fixture.
enum : uint16_t { Lamp = 1, Box = 2, Cloak = 3, Coin = 4, Bag = 5 };
// The word numbers that tests write into the input flags. They start at 30, away from the object
// numbers, so an action that took one for the other would find nothing.
enum : uint16_t { NLamp = 30, NBox = 31, NCloak = 32, NCoin = 33, NBag = 34, ABrass = 40 };

// The player at location 1; a brass lamp, a box (container), a cloak (wearable), a coin and
// a bag (container), all lying elsewhere until a test places them.
class ObjectActionsTest : public ::testing::Test {
  protected:
    // The short names carry their own article, and the messages expected below replace it: "a
    // brass lamp" is written as "the brass lamp" and "some coins" as "the coins". Reset() comes
    // last because it looks up the objects that were just added.
    ObjectActionsTest() {
        g.Location(Here, "Here.");
        g.Location(Elsewhere, "Elsewhere.");
        g.Object(Lamp, "a brass lamp", Elsewhere, NLamp, ABrass);
        g.Object(Box, "a wooden box", Elsewhere, NBox);
        g.Object(Cloak, "a cloak", Elsewhere, NCloak);
        g.Object(Coin, "some coins", Elsewhere, NCoin);
        g.Object(Bag, "a bag", Elsewhere, NBag);
        Reset();
    }

    // Back to the fixture's state, so a table of cases can run in one test.
    void Reset() {
        // The properties a case may change and Reset() has to put back. ShortName is not among
        // them, so a test that alters it and then calls Reset() keeps the altered name.
        struct Props {
            uint16_t number, weight;
            bool container, wearable;
        };
        // The weights add up to 21 and there are five objects, below the limits of 100 and 10 set
        // further down, so a refusal for weight or full hands needs a case that changes a limit, a
        // weight or a flag.
        for (const Props& p : {Props{Lamp, 10, false, false}, Props{Box, 5, true, false},
                               Props{Cloak, 2, false, true}, Props{Coin, 1, false, false},
                               Props{Bag, 3, true, false}}) {
            GameObject& o = Obj(p.number);
            o.Weight = p.weight;
            o.Container = p.container;
            o.Wearable = p.wearable;
            o.Invisible = false;
        }
        Obj(Lamp).Description = "A lamp of polished brass.";
        g.db.Settings.MaxObjects = 10;
        g.db.Settings.MaxWeight = 100;
        // Puts the objects back at their starting places and clears the flags, so placements and
        // flag values belong after Reset(), not before it.
        g.rt.InitGameState();
    }

    // The lookup's result is dereferenced without a check, so n must be one of the fixture's
    // objects. The test for objects that are gone passes its number straight to the actions
    // instead.
    GameObject& Obj(uint16_t n) { return *g.db.Objects.FindByNumber(n); }
    uint16_t Loc(uint16_t n) { return g.db.Objects.LocationOf(n); }
    // Writes the location field directly and leaves flags 2 and 3 alone. A test that depends on
    // the counts sets them itself, and may choose counts that do not match the placements.
    void Put(uint16_t n, uint16_t location) { Obj(n).Location = location; }
    void Flag(uint16_t f, uint16_t v) { g.rt.SetFlag(f, v); }
    uint16_t Flag(uint16_t f) { return g.rt.GetFlag(f); }
    // An adjective of 0 means none was typed and matches an object with any adjective, as the
    // table for the automatic actions shows.
    void Input(uint16_t noun, uint16_t adjective = 0, uint16_t noun2 = 0) {
        Flag(FlagNoun1, noun);
        Flag(FlagAdjective1, adjective);
        Flag(FlagNoun2, noun2);
    }
    // The output written by one action.
    Lines Output(const std::function<void()>& action) {
        // Clearing first means the returned lines come from this action alone; flags and object
        // locations carry over from whatever ran before.
        g.rt.CLS();
        action();
        return g.Lines();
    }

    TinyGame g;
};

TEST_F(ObjectActionsTest, get_rulesInOrder) {
    // One row for each rule of GET. Rows change as little as they can from a lamp of weight 10
    // lying here with limits of 100 and 10, so the message tells which rule decided.
    struct Case {
        const char* what;
        // The lamp's place and own weight, the weight already held in flag 28, the weight limit,
        // the count in flag 2 and the limit on objects.
        uint16_t at, weight, flag28, maxWeight, carried, maxObjects;
        bool ok;
        const char* message;
    };
    const Case cases[] = {
        {"already carried", LocCarried, 10, 0, 100, 0, 10, false,
         "You already have the brass lamp"},
        {"already worn", LocWorn, 10, 0, 100, 0, 10, false, "You already have the brass lamp"},
        {"elsewhere", Elsewhere, 10, 0, 100, 0, 10, false, "There isn't one of those here"},
        {"weight exactly at the limit", Here, 10, 0, 10, 0, 10, true, "You pick up the brass lamp"},
        {"one over the weight limit", Here, 11, 0, 10, 0, 10, false,
         "You can't pick up the brass lamp.  It's too heavy"},
        {"flag 28 counts", Here, 10, 91, 100, 0, 10, false,
         "You can't pick up the brass lamp.  It's too heavy"},
        {"wide sum does not wrap", Here, 65500, 65500, 65500, 0, 10, false,
         "You can't pick up the brass lamp.  It's too heavy"},
        {"hands full", Here, 10, 0, 100, 3, 3, false,
         "You can't pick up the brass lamp.  Your hands are full"},
        {"one place left", Here, 10, 0, 100, 2, 3, true, "You pick up the brass lamp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Put(Lamp, c.at);
        // Must follow Reset(), which sets the weight back to 10.
        Obj(Lamp).Weight = c.weight;
        Flag(FlagWeight, c.flag28);
        Flag(FlagCarried, c.carried);
        // GET adds the lamp's weight to flag 28 and refuses above the limit: 0 + 10 against 10
        // passes, 0 + 11 against 10 and 91 + 10 against 100 do not. The sum has to be wider than
        // 16 bits: 65500 + 65500 is 131000, which would wrap to 65464 and slip under the limit of
        // 65500.
        g.db.Settings.MaxWeight = c.maxWeight;
        // The count is compared before the object is added: 3 carried with a limit of 3 is
        // refused, while 2 carried leaves one place and flag 2 becomes 3.
        g.db.Settings.MaxObjects = c.maxObjects;
        Input(NLamp);
        bool ok = false;
        EXPECT_EQ(Output([&] { ok = DoGet(g.rt, Lamp); }), Lines{c.message});
        EXPECT_EQ(ok, c.ok);
        // A refusal leaves the lamp where it was, whichever rule caused it.
        EXPECT_EQ(Loc(Lamp), c.ok ? LocCarried : c.at);
        EXPECT_EQ(Flag(FlagCarried), c.ok ? c.carried + 1 : c.carried);
        EXPECT_EQ(Flag(FlagWeight), c.flag28);  // GET never keeps the weight itself
    }
}

TEST_F(ObjectActionsTest, dropWearRemove_rulesInOrder) {
    enum Act { Drop, Wear, Remove };
    // Three actions share this table because they move the same cloak between hands, body and
    // floor. Each row gives the complete result: the message, the new location and both counting
    // flags.
    struct Case {
        Act act;
        uint16_t at;
        bool wearable;
        uint16_t carried, maxObjects;
        bool ok;
        const char* message;
        // Where the cloak ends up, then flags 2 and 3. For a refusal these repeat the starting
        // values.
        uint16_t after, carriedAfter, wornAfter;
    };
    // Flag 3 starts at 1 in every case.
    const Case cases[] = {
        {Drop, LocWorn, true, 1, 10, false, "You can't drop the cloak.  You're wearing it", LocWorn,
         1, 1},
        {Drop, Here, true, 1, 10, false, "You don't have the cloak", Here, 1, 1},
        {Drop, LocCarried, true, 1, 10, true, "You drop the cloak", Here, 0, 1},
        {Drop, Elsewhere, true, 1, 10, false, "You don't have one of those", Elsewhere, 1, 1},
        {Drop, LocNotCreated, true, 1, 10, false, "You don't have one of those", LocNotCreated, 1,
         1},
        {Wear, Here, true, 1, 10, false, "You don't have the cloak", Here, 1, 1},
        {Wear, LocWorn, true, 1, 10, false, "You are already wearing the cloak", LocWorn, 1, 1},
        {Wear, LocCarried, true, 1, 10, true, "You put on the cloak", LocWorn, 0, 2},
        {Wear, LocCarried, false, 1, 10, false, "You can't wear the cloak", LocCarried, 1, 1},
        {Wear, Elsewhere, true, 1, 10, false, "You don't have one of those", Elsewhere, 1, 1},
        {Remove, LocCarried, true, 1, 10, false, "You're not wearing the cloak", LocCarried, 1, 1},
        {Remove, Here, true, 1, 10, false, "You're not wearing the cloak", Here, 1, 1},
        {Remove, Elsewhere, true, 1, 10, false, "You're not wearing one of those", Elsewhere, 1, 1},
        {Remove, LocWorn, false, 1, 10, false, "You can't take the cloak off", LocWorn, 1, 1},
        {Remove, LocWorn, true, 3, 3, false, "You can't take off the cloak.  Your hands are full",
         LocWorn, 3, 1},
        {Remove, LocWorn, true, 2, 3, true, "You take off the cloak", LocCarried, 3, 0},
    };
    for (const Case& c : cases) {
        // The action number is added because a message alone can be ambiguous: "You don't have the
        // cloak" is expected from both Drop and Wear.
        SCOPED_TRACE(std::string(c.message) + " / act " + std::to_string(c.act));
        Reset();
        Put(Cloak, c.at);
        // Overrides what Reset() restored. A worn cloak that is not wearable cannot be taken off,
        // so Remove consults the property as well as the location.
        Obj(Cloak).Wearable = c.wearable;
        Flag(FlagCarried, c.carried);
        // Set to 1 even where the cloak is not worn, so that an unwanted change is visible in
        // either direction: a drop must leave 1, while wearing gives 2 and removing gives 0.
        Flag(FlagWorn, 1);
        // Worn objects take no place in the hands, so Remove needs a free one: with 3 of 3 carried
        // it is refused, with 2 of 3 flag 2 rises to 3.
        g.db.Settings.MaxObjects = c.maxObjects;
        Input(NCloak);
        bool ok = false;
        const Lines out = Output([&] {
            ok = c.act == Drop   ? DoDrop(g.rt, Cloak)
                 : c.act == Wear ? DoWear(g.rt, Cloak)
                                 : DoRemove(g.rt, Cloak);
        });
        EXPECT_EQ(out, Lines{c.message});
        EXPECT_EQ(ok, c.ok);
        // A successful Drop puts the cloak at the player's location, here 1; it does not go back
        // to where it started.
        EXPECT_EQ(Loc(Cloak), c.after);
        // Wear takes the cloak out of the hands, so flag 2 falls from 1 to 0 while flag 3 rises
        // from 1 to 2. Drop lowers flag 2 and leaves flag 3 alone.
        EXPECT_EQ(Flag(FlagCarried), c.carriedAfter);
        EXPECT_EQ(Flag(FlagWorn), c.wornAfter);
    }
}

TEST_F(ObjectActionsTest, putIn_rulesInOrderAndWhereTheContainerIsDoesNotMatter) {
    // The object and where it is, then the container and where that is. The last three rows differ
    // just in the box's place (here, elsewhere, carried) and all succeed, which shows that the
    // action does not ask whether the container is within reach.
    struct Case {
        uint16_t object, at, container, containerAt;
        bool ok;
        const char* message;
    };
    const Case cases[] = {
        {Lamp, LocCarried, Cloak, Here, false,
         "You can't put the brass lamp in the cloak - the cloak isn't a container!"},
        {Lamp, LocWorn, Box, Here, false, "You can't, you're wearing the brass lamp"},
        {Lamp, Here, Box, Here, false, "You don't have the brass lamp"},
        {Lamp, Elsewhere, Box, Here, false, "You don't have one of those"},
        {Lamp, LocCarried, Box, Here, true, "You put the brass lamp in the wooden box"},
        {Lamp, LocCarried, Box, Elsewhere, true, "You put the brass lamp in the wooden box"},
        {Lamp, LocCarried, Box, LocCarried, true, "You put the brass lamp in the wooden box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Reset();
        Put(c.object, c.at);
        Put(c.container, c.containerAt);
        Flag(FlagCarried, 4);
        // The second noun is kept in step with the container passed to the action, as it would be
        // after a typed command naming both objects.
        Input(NLamp, 0, c.container == Box ? NBox : NCloak);
        bool ok = false;
        EXPECT_EQ(Output([&] { ok = DoPutIn(g.rt, c.object, c.container); }), Lines{c.message});
        EXPECT_EQ(ok, c.ok);
        // Being inside something is stored as a location equal to the container's number: a lamp
        // put in the box gets location 2.
        EXPECT_EQ(Loc(c.object), c.ok ? c.container : c.at);
        // Flag 2 goes from 4 to 3 even when the box itself is carried: what lies in a carried
        // container no longer counts as an object in the hands.
        EXPECT_EQ(Flag(FlagCarried), c.ok ? 3 : 4);
    }
}

TEST_F(ObjectActionsTest, takeOut_rulesInOrderWithWeightOfWhatIsCarried) {
    // Two limits matter here, weight and number of objects, and the weight limit is applied just
    // when the box is neither carried nor worn. A held box passes even with a maximum weight of 0.
    struct Case {
        const char* what;
        uint16_t container, at, boxAt, carried, maxWeight;
        bool ok;
        const char* message;
    };
    // The coin (weight 1) is taken; the bag (weight 3) is carried throughout, so the weight
    // carried before is 3, or 3 + 5 + 1 with the box (weight 5) and coin carried.
    const Case cases[] = {
        {"not a container", Cloak, Box, Here, 1, 100, false,
         "You can't take the coins out of the cloak - the cloak isn't a container!"},
        {"already carried", Box, LocCarried, Here, 1, 100, false, "You already have the coins"},
        {"already worn", Box, LocWorn, Here, 1, 100, false, "You already have the coins"},
        {"lying here", Box, Here, Here, 1, 100, false, "The coins isn't in the wooden box"},
        {"in another container", Box, Bag, Here, 1, 100, false,
         "There isn't one of those in the wooden box"},
        {"box on the floor, total equals limit", Box, Box, Here, 1, 4, true,
         "You take the coins out of the wooden box"},
        {"box on the floor, total over limit", Box, Box, Here, 1, 3, false,
         "The coins weighs too much to take it out of the wooden box"},
        {"box carried skips the weight test", Box, Box, LocCarried, 2, 0, true,
         "You take the coins out of the wooden box"},
        {"box worn skips the weight test", Box, Box, LocWorn, 1, 0, true,
         "You take the coins out of the wooden box"},
        {"hands full", Box, Box, Here, 10, 100, false,
         "You can't take the coins out of the wooden box.  You can't carry any more."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        // The bag gives a carried weight of 3 while flag 28 stays at 0 after Reset(). With a limit
        // of 3 the coin is refused because 3 + 1 is 4; a total read from flag 28 would be 0 + 1
        // and would pass. So TAKEOUT works out the weight from the objects, unlike GET.
        Put(Bag, LocCarried);
        Put(Box, c.boxAt);
        Put(Coin, c.at);
        // Set by the row and not derived from the placements. The "hands full" row uses 10, the
        // limit that Reset() puts in MaxObjects.
        Flag(FlagCarried, c.carried);
        g.db.Settings.MaxWeight = c.maxWeight;
        Input(NCoin, 0, c.container == Box ? NBox : NCloak);
        bool ok = false;
        EXPECT_EQ(Output([&] { ok = DoTakeOut(g.rt, Coin, c.container); }), Lines{c.message});
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(Loc(Coin), c.ok ? LocCarried : c.at);
        // Taking the coin from a box that is already carried still raises flag 2, the reverse of
        // what putting it in does.
        EXPECT_EQ(Flag(FlagCarried), c.ok ? c.carried + 1 : c.carried);
    }
}

TEST_F(ObjectActionsTest, examine_writesTheDescriptionOfWhatIsHereOrHeld) {
    // Here is an enumerator while the other two are location constants; the conversion gives the
    // list a single element type, which the loop needs.
    for (uint16_t at : {LocCarried, LocWorn, uint16_t{Here}}) {
        Put(Lamp, at);
        bool ok = false;
        EXPECT_EQ(Output([&] { ok = DoExamine(g.rt, Lamp); }), Lines{"A lamp of polished brass."});
        EXPECT_TRUE(ok);
    }
    Obj(Lamp).Invisible = true;  // not consulted
    EXPECT_EQ(Output([&] { DoExamine(g.rt, Lamp); }), Lines{"A lamp of polished brass."});
    Put(Lamp, Elsewhere);
    // Starts as true so that the false checked below must come from the action.
    bool ok = true;
    EXPECT_EQ(Output([&] { ok = DoExamine(g.rt, Lamp); }), Lines{"There isn't one of those here"});
    EXPECT_FALSE(ok);
}

TEST_F(ObjectActionsTest, autoActions_findTheObjectByTheInputWords) {
    // The letters keep the table narrow; the switch in the loop ties each one to the action it
    // runs.
    enum Act { G, D, W, R, E, P, T };
    // The automatic actions take no object number. They look the object up from the noun and
    // adjective flags, so a row gives the words and the message that follows from them.
    struct Case {
        const char* what;
        Act act;
        uint16_t noun, adjective;
        const char* message;
    };
    // A noun of 0 and a noun that fits no object get different answers. For an unknown noun the
    // reply depends on the action: for remove it is "You don't have one of those", not the "You're
    // not wearing one of those" that DoRemove gives for an object elsewhere.
    const Case cases[] = {
        {"no noun", G, 0, 0, "I don't know what one of those is."},
        {"no noun, drop", D, 0, 0, "I don't know what one of those is."},
        {"unknown noun", G, 99, 0, "There isn't one of those here"},
        {"wrong adjective", G, NLamp, 41, "There isn't one of those here"},
        {"unknown noun, drop", D, 99, 0, "You don't have one of those"},
        {"unknown noun, wear", W, 99, 0, "You don't have one of those"},
        {"unknown noun, remove", R, 99, 0, "You don't have one of those"},
        {"unknown noun, examine", E, 99, 0, "There isn't one of those here"},
        {"unknown noun, put in", P, 99, 0, "There isn't one of those here"},
        {"unknown noun, take out", T, 99, 0, "There isn't one of those here"},
        {"found with its adjective", G, NLamp, ABrass, "You pick up the brass lamp"},
        {"found with any adjective", G, NLamp, 0, "You pick up the brass lamp"},
        {"found, examined", E, NLamp, 0, "A lamp of polished brass."},
        {"found, put in the box", P, NCoin, 0, "You put the coins in the wooden box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        // The lamp on the floor serves the rows that get or examine it, and the coin in the hands
        // serves the row that puts it in the box. Objects not placed here stay elsewhere, out of
        // reach.
        Put(Lamp, Here);
        Put(Coin, LocCarried);
        Flag(FlagCarried, 1);
        // The box is named as second noun in each row, though the actions without a container do
        // not need it.
        Input(c.noun, c.adjective, NBox);
        const Lines out = Output([&] {
            switch (c.act) {
                case G:
                    DoAutog(g.rt);
                    break;
                case D:
                    DoAutod(g.rt);
                    break;
                case W:
                    DoAutow(g.rt);
                    break;
                case R:
                    DoAutor(g.rt);
                    break;
                case E:
                    DoAutoe(g.rt);
                    break;
                case P:
                    DoAutop(g.rt, Box);
                    break;
                case T:
                    DoAutot(g.rt, Box);
                    break;
            }
        });
        EXPECT_EQ(out, Lines{c.message});
    }
    // AUTOT hands its container on to TAKEOUT.
    Reset();
    // The coin weighs 1 and nothing is carried after Reset(), so the total of 1 stays far below
    // the limit of 100 and the box on the floor gives it up.
    Put(Box, Here);
    Put(Coin, Box);
    Input(NCoin, 0, NBox);
    bool ok = false;
    EXPECT_EQ(Output([&] { ok = DoAutot(g.rt, Box); }),
              Lines{"You take the coins out of the wooden box"});
    EXPECT_TRUE(ok);
    EXPECT_EQ(Loc(Coin), LocCarried);
}

TEST_F(ObjectActionsTest, autoActions_inAGameWithoutObjectsSayYouCantDoThat) {
    // A separate game is needed because the fixture's own always has five objects.
    TinyGame empty;
    empty.rt.InitGameState();
    // With a noun set, the answer is neither the "no noun" message nor the "not here" one: having
    // no objects at all is a case of its own.
    empty.rt.SetFlag(FlagNoun1, NLamp);
    EXPECT_FALSE(DoAutog(empty.rt));
    EXPECT_FALSE(DoAutod(empty.rt));
    // The screen is not cleared between the calls, so both refusals are there. The extra
    // parentheses keep the commas in the braces from being read as separators between macro
    // arguments.
    EXPECT_EQ(empty.Lines(), (Lines{"You can't do that", "You can't do that"}));
}

TEST_F(ObjectActionsTest, autoActions_failThroughTheExecutorAsTheUnderlyingActionDoes) {
    // A refused AUTOG ends the scan; the entry's later condacts do not run.
    g.Message(1, "after");
    // The lamp is still elsewhere after the fixture's Reset(), so the words fit an object that
    // cannot be picked up from here.
    Input(NLamp);
    const EntryResult r =
        ExecuteEntry(g.rt, MGameTableEntry{{C(op::AUTOG), C(op::MESSAGE, 1)}, 0, 0}, true);
    // The refusal itself wrote a line, which is why the result is NewText although the action
    // failed.
    EXPECT_EQ(r, EntryResult::NewText);
    EXPECT_TRUE(g.rt.Done);
    // "after" is absent, so MESSAGE was not reached.
    EXPECT_EQ(g.Lines(), Lines{"There isn't one of those here"});
    EXPECT_EQ(g.NewTrace(), Lines{"Autog failed"});
}

TEST_F(ObjectActionsTest, movingWithoutMessages_keepsTheCountingFlags) {
    // These actions write nothing, so a row checks the lamp's location and both flags. CREATE and
    // DESTROY lower flag 2 for a carried object but leave flag 3 for a worn one. PLACE lowers the
    // flag of the state the object leaves, without raising the flag of the state it enters. The
    // two copies leave both flags alone.
    struct Case {
        const char* what;
        std::function<void(RuntimeState&)> act;
        uint16_t lampAt, lampAfter, carriedAfter, wornAfter;
    };
    // Flags 2 and 3 start at 5 each.
    const Case cases[] = {
        {"create a carried object", [](RuntimeState& rt) { DoCreate(rt, Lamp); }, LocCarried, Here,
         4, 5},
        {"create a worn object", [](RuntimeState& rt) { DoCreate(rt, Lamp); }, LocWorn, Here, 5, 5},
        {"create from elsewhere", [](RuntimeState& rt) { DoCreate(rt, Lamp); }, Elsewhere, Here, 5,
         5},
        {"destroy a carried object", [](RuntimeState& rt) { DoDestroy(rt, Lamp); }, LocCarried,
         LocNotCreated, 4, 5},
        {"destroy a worn object", [](RuntimeState& rt) { DoDestroy(rt, Lamp); }, LocWorn,
         LocNotCreated, 5, 5},
        {"place carried elsewhere", [](RuntimeState& rt) { DoPlace(rt, Lamp, Elsewhere); },
         LocCarried, Elsewhere, 4, 5},
        {"place carried as carried", [](RuntimeState& rt) { DoPlace(rt, Lamp, LocCarried); },
         LocCarried, LocCarried, 5, 5},
        {"place worn as carried", [](RuntimeState& rt) { DoPlace(rt, Lamp, LocCarried); }, LocWorn,
         LocCarried, 5, 4},
        {"place worn as worn", [](RuntimeState& rt) { DoPlace(rt, Lamp, LocWorn); }, LocWorn,
         LocWorn, 5, 5},
        {"place from the floor into worn", [](RuntimeState& rt) { DoPlace(rt, Lamp, LocWorn); },
         Here, LocWorn, 5, 5},
        {"place into a container", [](RuntimeState& rt) { DoPlace(rt, Lamp, Box); }, LocCarried,
         Box, 4, 5},
        {"copy flag to object",
         [](RuntimeState& rt) {
             // 777 is no location of the fixture, yet it is stored unchanged: the copy does not
             // check the value.
             rt.SetFlag(100, 777);
             DoCopyFO(rt, 100, Lamp);
         },
         LocCarried, 777, 5, 5},
        {"copy object to object", [](RuntimeState& rt) { DoCopyOO(rt, Box, Lamp); }, LocCarried,
         Elsewhere, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Put(Lamp, c.lampAt);
        // Starting at 5 leaves room in both directions, so a wrong increase or decrease shows and
        // nothing comes near 0, where the count wraps.
        Flag(FlagCarried, 5);
        Flag(FlagWorn, 5);
        EXPECT_TRUE(Output([&] { c.act(g.rt); }).empty());
        EXPECT_EQ(Loc(Lamp), c.lampAfter);
        EXPECT_EQ(Flag(FlagCarried), c.carriedAfter);
        EXPECT_EQ(Flag(FlagWorn), c.wornAfter);
    }
}

TEST_F(ObjectActionsTest, countingFlagsWrapAtSixteenBits) {
    Put(Lamp, LocCarried);
    // The flag says nothing is carried although the lamp is, so destroying it takes 1 from 0 and
    // gives 65535. The count has no lower stop, unlike the MINUS action.
    Flag(FlagCarried, 0);
    DoDestroy(g.rt, Lamp);
    EXPECT_EQ(Flag(FlagCarried), 65535);
}

TEST_F(ObjectActionsTest, swapAndCopyObjectToFlag) {
    Put(Lamp, Elsewhere);
    Put(Box, LocCarried);
    Flag(FlagCarried, 1);
    // Exchanges the two locations alone. Flag 2 stays at 1, which still fits here because one
    // object was carried before and one is after; the swap does not recount.
    DoSwap(g.rt, Lamp, Box);
    EXPECT_EQ(Loc(Lamp), LocCarried);
    EXPECT_EQ(Loc(Box), Elsewhere);
    EXPECT_EQ(Flag(FlagCarried), 1);
    // Stores the box's location, now 3, as a plain number in flag 200.
    DoCopyOF(g.rt, Box, 200);
    EXPECT_EQ(Flag(200), Elsewhere);
}

TEST_F(ObjectActionsTest, dropAll_movesOnlyWornObjectsAndKeepsTheFlags) {
    Put(Cloak, LocWorn);
    Put(Coin, LocWorn);
    Put(Lamp, LocCarried);
    Flag(FlagWorn, 2);
    Flag(FlagCarried, 1);
    // Despite its name it moves what is worn and leaves the carried lamp in the hands. Flag 3
    // keeps its 2 although nothing is worn afterwards, so code that relies on the count after this
    // must set it.
    DoDropAll(g.rt);
    EXPECT_EQ(Loc(Cloak), Here);
    EXPECT_EQ(Loc(Coin), Here);
    EXPECT_EQ(Loc(Lamp), LocCarried);
    EXPECT_EQ(Flag(FlagWorn), 2);
    EXPECT_EQ(Flag(FlagCarried), 1);
}

TEST_F(ObjectActionsTest, weight_countsHeldObjectsAndOneLevelOfHeldContainers) {
    // Five placements and the weight they should give. Since each row places all five objects, the
    // loop needs no Reset() between rows.
    struct Case {
        const char* what;
        uint16_t lamp, box, cloak, coin, bag;
        uint16_t expected;
    };
    // Weights: lamp 10, box 5, cloak 2, coin 1, bag 3.
    const Case cases[] = {
        {"nothing held", Here, Here, Here, Here, Here, 0},
        {"carried and worn", LocCarried, Here, LocWorn, Here, Here, 12},
        {"in a carried container", Box, LocCarried, Here, Here, Here, 15},
        {"in a container on the floor", Box, Here, Here, Here, Here, 0},
        {"in a worn container", Box, LocWorn, Here, Here, Here, 15},
        {"two levels deep: only one counts", Here, Bag, Here, Box, LocCarried, 8},
        {"in a held object that is no container", Cloak, Here, LocCarried, Here, Here, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(Lamp, c.lamp);
        Put(Box, c.box);
        Put(Cloak, c.cloak);
        Put(Coin, c.coin);
        Put(Bag, c.bag);
        // The total is worked out afresh and replaces what the flag held. Two levels deep, bag 3 +
        // box 5 gives 8 and the coin inside the box is left out; a lamp in the held cloak adds
        // nothing, leaving 2, because the cloak is no container.
        DoWeight(g.rt, 28);
        EXPECT_EQ(Flag(28), c.expected);
    }
    Obj(Lamp).Weight = 65500;
    Obj(Box).Weight = 65500;
    Put(Lamp, LocCarried);
    Put(Box, LocCarried);
    DoWeight(g.rt, 28);
    // 65500 + 65500 is 131000. The result stops at 65535, the largest value a flag can hold, and
    // does not wrap to 65464.
    EXPECT_EQ(Flag(28), 65535);
}

TEST_F(ObjectActionsTest, listings) {
    Put(Lamp, Here);
    Put(Box, Here);
    Put(Coin, Box);
    // The box is here but must not be listed. The coin inside it has location 2, so it is not
    // listed as lying here either.
    Obj(Box).Invisible = true;
    EXPECT_EQ(Output([&] { DoListObj(g.rt); }), (Lines{"You can also see:", "a brass lamp"}));
    Put(Lamp, Elsewhere);
    // With nothing visible left even the heading is omitted, whereas listing a place with DoListAt
    // writes "nothing".
    EXPECT_TRUE(Output([&] { DoListObj(g.rt); }).empty());

    EXPECT_EQ(Output([&] { DoListAt(g.rt, Box); }), Lines{"some coins"});
    EXPECT_EQ(Output([&] { DoListAt(g.rt, Here); }), Lines{"nothing"});  // the box is invisible
    // The order follows the object numbers: lamp 1, cloak 3, bag 5.
    EXPECT_EQ(Output([&] { DoListAt(g.rt, Elsewhere); }),
              (Lines{"a brass lamp", "a cloak", "a bag"}));
}

TEST_F(ObjectActionsTest, inven_followsTheCountingFlagsAndListsInvisibleObjects) {
    Put(Lamp, LocCarried);
    Put(Cloak, LocWorn);
    // The inventory ignores this property, although the listings of places obey it.
    Obj(Cloak).Invisible = true;
    Flag(FlagCarried, 1);
    Flag(FlagWorn, 1);
    EXPECT_EQ(Output([&] { DoInven(g.rt); }),
              (Lines{"You are carrying", "a brass lamp", "and are wearing", "a cloak"}));
    // PLACE puts an object in the hands without counting it.
    Flag(FlagCarried, 0);
    Flag(FlagWorn, 0);
    // Lamp and cloak are still carried and worn, but both flags are 0, so each part says
    // "nothing": the counts decide whether any names are listed.
    EXPECT_EQ(Output([&] { DoInven(g.rt); }),
              (Lines{"You are carrying", "nothing", "and are wearing", "nothing"}));
}

// An object whose short name is empty still takes its line, and a description's last line
// break ends a line like every other.
TEST_F(ObjectActionsTest, emptyNamesAndLineBreaksEachTakeALine) {
    Obj(Coin).ShortName = "";
    Obj(Lamp).Description = "A lamp.\r\n";
    Put(Coin, Here);
    // The coin has no name to show, yet it still makes the heading appear and takes a line of its
    // own.
    EXPECT_EQ(Output([&] { DoListObj(g.rt); }), (Lines{"You can also see:", ""}));
    Put(Coin, LocCarried);
    Flag(FlagCarried, 1);
    EXPECT_EQ(Output([&] { DoInven(g.rt); }),
              (Lines{"You are carrying", "", "and are wearing", "nothing"}));
    Put(Lamp, LocCarried);
    // The line break in the text ends "A lamp." and the action then ends its own line, which
    // leaves the empty second one.
    EXPECT_EQ(Output([&] { DoExamine(g.rt, Lamp); }), (Lines{"A lamp.", ""}));
}

TEST_F(ObjectActionsTest, ability_replacesTheCarryingLimits) {
    // The values go to the same two settings that GET compares with, so they apply from the next
    // attempt to pick something up.
    DoAbility(g.rt, 50, 2);
    EXPECT_EQ(g.db.Settings.MaxWeight, 50);
    EXPECT_EQ(g.db.Settings.MaxObjects, 2);
}

TEST_F(ObjectActionsTest, objectsThatAreGone_failWithThereIsntOneOrDoNothing) {
    // No object of the fixture has this number, so each lookup of it fails.
    constexpr uint16_t Gone = 77;
    Put(Lamp, LocCarried);
    Flag(FlagCarried, 1);
    Flag(100, 9);
    // The actions that report success or failure. A missing container gives the same message as a
    // missing object, even with the lamp in the hands. The lambdas capture by reference and so run
    // against the fixture's current state.
    const std::function<bool()> failing[] = {
        [&] { return DoGet(g.rt, Gone); },           [&] { return DoDrop(g.rt, Gone); },
        [&] { return DoWear(g.rt, Gone); },          [&] { return DoRemove(g.rt, Gone); },
        [&] { return DoExamine(g.rt, Gone); },       [&] { return DoPutIn(g.rt, Gone, Box); },
        [&] { return DoPutIn(g.rt, Lamp, Gone); },   [&] { return DoTakeOut(g.rt, Gone, Box); },
        [&] { return DoTakeOut(g.rt, Lamp, Gone); },
    };
    for (const auto& act : failing) {
        bool ok = true;
        EXPECT_EQ(Output([&] { ok = act(); }), Lines{"There isn't one of those here"});
        EXPECT_FALSE(ok);
    }
    // The actions that move objects or copy values do nothing when either object is missing. SWAP
    // and COPYOO are tried with the missing one on each side, since a half-finished change would
    // show in the lamp's location.
    const Lines quiet = Output([&] {
        DoCreate(g.rt, Gone);
        DoDestroy(g.rt, Gone);
        DoPlace(g.rt, Gone, Here);
        DoSwap(g.rt, Lamp, Gone);
        DoSwap(g.rt, Gone, Lamp);
        DoCopyOO(g.rt, Gone, Lamp);
        DoCopyOO(g.rt, Lamp, Gone);
        DoCopyOF(g.rt, Gone, 100);
        DoCopyFO(g.rt, 100, Gone);
    });
    // Through the executor the trace line is written as usual.
    g.NewTrace();
    ExecuteEntry(g.rt, MGameTableEntry{{C(op::GET, Gone), C(op::DESTROY, Gone)}, 0, 0}, true);
    // GET fails and ends the entry, so DESTROY leaves no trace line. On its own below, DESTROY of
    // the same number is traced as executed, because doing nothing is not a failure.
    EXPECT_EQ(g.NewTrace(), Lines{"DoGet(77) failed"});
    ExecuteEntry(g.rt, MGameTableEntry{{C(op::DESTROY, Gone)}, 0, 0}, true);
    EXPECT_EQ(g.NewTrace(), Lines{"DoDestroy(77) executed"});
    EXPECT_TRUE(quiet.empty());
    // The lamp, the carried count and flag 100 hold what they held before all the calls, which
    // rules out a partial swap or copy.
    EXPECT_EQ(Loc(Lamp), LocCarried);
    EXPECT_EQ(Flag(FlagCarried), 1);
    EXPECT_EQ(Flag(100), 9);
}

}  // namespace
}  // namespace vm::testing
