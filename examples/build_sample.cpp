// Builds the bundled sample game, "The Keeper's Apprentice", through the database API and the
// entry compiler, and writes its seven project files into the directory given on the command
// line (default: examples/sample-game under the working directory).
//
// The game: the lighthouse keeper has gone to the mainland and the ship is due tonight. The
// player finds the tower key in the keeper's sea chest, borrows his rubber boots to reach the
// oil can on the slippery rocks, unlocks the tower, fills the great lamp and lights it.
//
// A note on containers: PUTIN, TAKEOUT, AUTOP and AUTOT name their container through a data
// item that the compiler checks as a location, and an object inside a container has the
// container's object number as its location. So the chest (object 6) needs a location 6,
// and whatever lies in the chest is "at" location 6. Location 6 is therefore a room no exit
// leads to, standing for the inside of the chest.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "GameBuilder.h"
#include "database/GameDatabase.h"

namespace {

using namespace vm;
using namespace vm::example;

// Locations.
enum : uint16_t { Beach = 1, Cottage = 2, TowerFoot = 3, LampRoom = 4, Rocks = 5, InChest = 6 };

// Objects.
enum : uint16_t {
    Key = 1,
    Matches = 2,
    OilCan = 3,
    Boots = 4,
    Logbook = 5,
    // Must stay equal to InChest. The entries pass N(Chest) to AUTOT, AUTOP and LISTAT as a place,
    // while the key's start and its ISAT test use InChest; if the two numbers part, the key lies
    // in one place and the chest's entries work on another.
    Chest = 6,
    Hat = 7,
    Shell = 8,
    Starfish = 9,
    Lamp = 10,
    Driftwood = 11,
    Note = 12,
    Door = 13,
};

// Word values. Nouns 1 to 13 are directions.
enum : uint16_t {
    // A direction's value is also its place in a location's exits: AddLocations writes slot value
    // - 1, so North fills slot 0 and Down slot 5. Renumbering these moves the exits too.
    North = 1,
    South = 2,
    East = 3,
    West = 4,
    Up = 5,
    Down = 6,
    // The names after this one count up from 50, so NChest is 55 and NAll is 63. A name put in the
    // middle shifts those after it; vocabulary, objects and entries follow, since they use the
    // names, but numbers typed by hand into an entry text would not.
    NKey = 50,
    NMatches,
    NCan,
    NBoots,
    NLogbook,
    NChest,
    NHat,
    NShell,
    NStarfish,
    NLamp,
    NDriftwood,
    NNote,
    NDoor,
    // No object has this noun. It exists so that GET ALL and DROP ALL meet entries of their own
    // instead of the general ones.
    NAll,
    VGet = 20,
    VDrop,
    VPut,
    VWear,
    VRemove,
    VExamine,
    VLook,
    VInventory,
    VOpen,
    VFill,
    VLight,
    VRead,
    VScore,
    VQuit,
    VHelp,
    VGo,
    VWait,
    VEnter,
    VTurns,
    ABrass = 80,
    ARubber,
    AWoollen,
    ASea,
    AGreat,
    AOak,
    PIn = 90,
    // 91 was FROM and OUT and 94 WITH: no entry tested them, and a word that nothing tests
    // reads exactly as a word the game does not know.
    POff = 92,
    // Counts on from POff, so it is 93. PUT ... ON is told from PUT ... IN CHEST by this value.
    POn,
};

// Bulbs the game keeps.
enum : uint16_t { DoorOpen = 1, LampFilled = 2, LampLit = 3, OilScored = 4 };

// Author messages.
enum : uint16_t {
    // These run from 1 to 29. Each needs its row in AddMessages: the entries carry only the
    // number, so a name added here without a text there still builds as C++.
    MSlippery = 1,
    MDoorLocked,
    MUnlocked,
    MNoKey,
    MAlreadyOpen,
    MClimb,
    MFilled,
    MNoOil,
    MAlreadyFull,
    MLit,
    MDryWick,
    MNoMatches,
    MChestHolds,
    MHelp,
    MWait,
    MNothingWritten,
    MLogbook,
    MBell,
    MPutWhere,
    MDoorStands,
    MDoorShut,
    MNothingToFill,
    MNothingToLight,
    MChestOpen,
    MLampFull,
    MWhichWay,
    MStayOn,
    MFarewell,
    MOneAtATime,
};

// One row of the table in AddObjects. Rows are filled by position, and neighbouring members share
// a type, so two swapped numbers or flags compile without complaint.
struct ObjectDef {
    uint16_t number;
    const char* name;
    // The start is a location number, or LocWorn or LocCarried for what the player has from the
    // first turn. An adjective of 0 means that the object has none.
    uint16_t start, noun, adjective, weight;
    bool container, wearable, invisible;
    const char* description;
};

void AddVocabulary(VocabularyStore& v) {
    struct W {
        const char* word;
        const char* type;
        uint16_t value;
    };
    // Words with the same type and value are synonyms: entries are keyed by value, so POUR and
    // REFILL run whatever FILL runs. A value is only told apart within its type: NORTH, AND and
    // THE are all 1.
    const W words[] = {
        {"NORTH", "Noun", North},
        {"N", "Noun", North},
        {"SOUTH", "Noun", South},
        {"S", "Noun", South},
        {"EAST", "Noun", East},
        {"E", "Noun", East},
        {"WEST", "Noun", West},
        {"W", "Noun", West},
        {"UP", "Noun", Up},
        {"U", "Noun", Up},
        {"DOWN", "Noun", Down},
        {"D", "Noun", Down},
        {"KEY", "Noun", NKey},
        {"MATCHES", "Noun", NMatches},
        {"MATCH", "Noun", NMatches},
        {"CAN", "Noun", NCan},
        {"OILCAN", "Noun", NCan},
        {"OIL", "Noun", NCan},
        {"BOOTS", "Noun", NBoots},
        {"BOOT", "Noun", NBoots},
        {"LOGBOOK", "Noun", NLogbook},
        {"BOOK", "Noun", NLogbook},
        {"LOG", "Noun", NLogbook},
        {"CHEST", "Noun", NChest},
        {"HAT", "Noun", NHat},
        {"SHELL", "Noun", NShell},
        {"SEASHELL", "Noun", NShell},
        {"STARFISH", "Noun", NStarfish},
        {"LAMP", "Noun", NLamp},
        {"WICK", "Noun", NLamp},
        {"DRIFTWOOD", "Noun", NDriftwood},
        {"WOOD", "Noun", NDriftwood},
        {"NOTE", "Noun", NNote},
        {"PAPER", "Noun", NNote},
        {"DOOR", "Noun", NDoor},
        {"ALL", "Noun", NAll},
        {"EVERYTHING", "Noun", NAll},
        {"GET", "Verb", VGet},
        {"TAKE", "Verb", VGet},
        {"DROP", "Verb", VDrop},
        {"LEAVE", "Verb", VDrop},
        {"PUT", "Verb", VPut},
        {"INSERT", "Verb", VPut},
        {"WEAR", "Verb", VWear},
        {"REMOVE", "Verb", VRemove},
        {"EXAMINE", "Verb", VExamine},
        {"X", "Verb", VExamine},
        {"LOOK", "Verb", VLook},
        {"L", "Verb", VLook},
        {"INVENTORY", "Verb", VInventory},
        {"INV", "Verb", VInventory},
        {"I", "Verb", VInventory},
        {"OPEN", "Verb", VOpen},
        {"UNLOCK", "Verb", VOpen},
        {"FILL", "Verb", VFill},
        {"POUR", "Verb", VFill},
        {"REFILL", "Verb", VFill},
        {"LIGHT", "Verb", VLight},
        {"STRIKE", "Verb", VLight},
        {"BURN", "Verb", VLight},
        {"READ", "Verb", VRead},
        {"SCORE", "Verb", VScore},
        {"QUIT", "Verb", VQuit},
        {"Q", "Verb", VQuit},
        {"HELP", "Verb", VHelp},
        {"GO", "Verb", VGo},
        {"WALK", "Verb", VGo},
        {"CLIMB", "Verb", VGo},
        {"WAIT", "Verb", VWait},
        {"Z", "Verb", VWait},
        {"ENTER", "Verb", VEnter},
        {"TURNS", "Verb", VTurns},
        {"BRASS", "Adjective", ABrass},
        {"RUBBER", "Adjective", ARubber},
        {"WOOLLEN", "Adjective", AWoollen},
        {"WOOL", "Adjective", AWoollen},
        {"SEA", "Adjective", ASea},
        {"GREAT", "Adjective", AGreat},
        {"OAK", "Adjective", AOak},
        {"IN", "Preposition", PIn},
        {"INTO", "Preposition", PIn},
        {"INSIDE", "Preposition", PIn},
        {"OFF", "Preposition", POff},
        {"ON", "Preposition", POn},
        {"AND", "Conjunction", 1},
        {"THE", "Other", 1},
        {"A", "Other", 1},
        {"AN", "Other", 1},
        {"AT", "Other", 1},
    };
    // AddWord takes the value as decimal text, hence the conversion.
    for (const W& w : words) v.AddWord(w.word, w.type, std::to_string(w.value));
}

void AddLocations(LocationsStore& locations) {
    // Builds a full exit array from the few directions that lead somewhere. The array starts as
    // zeros, and a slot left at 0 is no exit, as locations count from 1. For the cottage, {South,
    // Beach} puts 1 in slot 1. A direction must be at least 1 and fit the array, since it is used
    // as an index after taking 1 off.
    auto exits = [](std::initializer_list<std::pair<int, uint16_t>> list) {
        ExitArray e{};
        for (auto [direction, to] : list) e[direction - 1] = to;
        return e;
    };
    // The rocks to the south are in the text but not among the exits. A plain exit would be taken
    // before table 3 is scanned, and the test for the boots would be passed by.
    locations.AddLocation(
        Beach,
        "You are on a shingle beach below a grey evening sky. Fog is rolling in from the "
        "sea.\r\nA path climbs north to the keeper's cottage, the lighthouse stands to the "
        "east, and slippery rocks run down to the south.",
        exits({{North, Cottage}, {East, TowerFoot}}));
    locations.AddLocation(
        Cottage,
        "You are in the keeper's cottage. The fire has burned down to embers and the clock "
        "on the mantelpiece says it is nearly dark.\r\nThe door leads south, back to the "
        "beach.",
        exits({{South, Beach}}));
    // There is no exit up here, for the same reason as at the beach: the climb belongs to the
    // entries that test the DoorOpen bulb.
    locations.AddLocation(
        TowerFoot,
        "You stand at the foot of the lighthouse. Its white tower vanishes into the fog "
        "above you, and a heavy oak door is set into its wall.\r\nThe beach is back to the "
        "west.",
        exits({{West, Beach}}));
    // The way down is a plain exit without a test. No entry shuts the door again, so a player who
    // got up here can always leave.
    locations.AddLocation(
        LampRoom,
        "You are at the top of the tower, in the lamp room. The wind hums against the glass "
        "and, somewhere out in the fog, a ship's bell is ringing.\r\nThe stairs lead down.",
        exits({{Down, TowerFoot}}));
    // The boots are tested only on the way out to the rocks; going back north is a plain exit, so
    // taking them off here strands nobody.
    locations.AddLocation(
        Rocks,
        "You are out on the rocks by the tide pools. Seaweed squelches underfoot and the "
        "sea sucks at the stones.\r\nThe beach is back to the north.",
        exits({{North, Beach}}));
    locations.AddLocation(
        InChest,
        "Inside the sea chest. (This room stands for the inside of the chest, object 6: "
        "what the chest holds is kept here. No exit leads here.)",
        exits({}));
}

void AddMessages(MessageStore& messages) {
    const std::vector<std::pair<uint16_t, const char*>> texts = {
        {MSlippery,
         "The rocks are slick with seaweed. You'd never keep your footing in those shoes."},
        {MDoorLocked, "The oak door is locked."},
        {MUnlocked,
         "You turn the brass key in the lock. With a groan, the oak door swings "
         "open."},
        {MNoKey, "You have nothing to unlock it with."},
        {MAlreadyOpen, "The door is already open."},
        {MClimb, "You climb the spiral stairs, round and round, up into the fog."},
        {MFilled, "You pour the oil into the lamp's reservoir until it is brimming."},
        {MNoOil, "You have no oil."},
        {MAlreadyFull, "The lamp is already full."},
        {MLit,
         "You strike a match and touch it to the wick. With a soft roar the great lamp "
         "blazes into life, and its beam swings out across the water.\r\nOut in the fog "
         "the ship's bell changes course. She will pass the rocks safely tonight."},
        {MDryWick, "The wick is dry. The lamp needs oil first."},
        {MNoMatches, "You have nothing to light it with."},
        {MChestHolds, "The sea chest holds:"},
        {MHelp,
         "The ship is due tonight and the keeper is away: light the great lamp at the "
         "top of the lighthouse before it is too late.\r\nTry LOOK, EXAMINE NOTE, GET "
         "KEY, WEAR BOOTS, INVENTORY, SCORE and the directions N, S, E, W, U and D."},
        {MWait, "Time passes. The fog thickens."},
        {MNothingWritten, "There's nothing written on that."},
        {MLogbook,
         "The last entry reads: \"Oil low. Left a fresh can down by the tide pools "
         "to carry up later. Must remember.\""},
        {MBell, "Far out to sea, a ship's bell rings. She is getting closer."},
        {MPutWhere, "Where do you want to put it?"},
        {MDoorStands, "The oak door stands open."},
        {MDoorShut, "The oak door is shut."},
        {MNothingToFill, "There's nothing here to fill."},
        {MNothingToLight, "There's nothing here worth lighting."},
        {MChestOpen, "The lid isn't locked; it lifts easily."},
        {MLampFull, "Its reservoir is brimming with oil."},
        {MWhichWay, "Which way?"},
        {MStayOn, "Good. The ship is counting on you."},
        {MFarewell, "Well done, keeper!"},
        {MOneAtATime, "One thing at a time: your fingers are numb with cold."},
    };
    // The texts go straight into the store's list, which is why the sort has to follow once the
    // last one is in.
    for (const auto& [number, text] : texts) messages.MessageList.push_back({number, text});
    messages.SortMessages();
}

void AddObjects(MGameObject& objects) {
    // The weights of the chest (60), the lamp (500) and the door (9999) are far over the MaxWeight
    // of 20 set in main. The other ten objects weigh 18 together, so for those the limit that can
    // bite is MaxObjects. Raising MaxWeight to 60 or more would bring the chest within the limit.
    const ObjectDef defs[] = {
        {Key, "a brass key", InChest, NKey, ABrass, 1, false, false, false,
         "A heavy brass key, green with age. The tag on it says TOWER."},
        {Matches, "a box of matches", Cottage, NMatches, 0, 1, false, false, false,
         "A small box of storm matches. It rattles reassuringly."},
        {OilCan, "an oil can", Rocks, NCan, 0, 4, false, false, false,
         "A dented can of lamp oil, nearly full."},
        {Boots, "a pair of rubber boots", Cottage, NBoots, ARubber, 3, false, true, false,
         "Tall rubber boots with deep grips. They look about your size."},
        {Logbook, "a logbook", Cottage, NLogbook, 0, 2, false, false, false,
         "The keeper's logbook, bound in cracked leather. You could read it."},
        {Chest, "a sea chest", Cottage, NChest, ASea, 60, true, false, false,
         "A battered sea chest with rope handles and an unlocked lid."},
        {Hat, "a woollen hat", LocWorn, NHat, AWoollen, 1, false, true, false,
         "A thick woollen hat. It keeps your ears warm."},
        {Shell, "a seashell", Beach, NShell, 0, 1, false, false, false,
         "A pink spiral shell. Hold it to your ear and you hear the sea, which is not hard "
         "here."},
        {Starfish, "a starfish", Rocks, NStarfish, 0, 1, false, false, false,
         "An orange starfish, dried stiff by the wind."},
        {Lamp, "a great lamp", LampRoom, NLamp, AGreat, 500, false, false, false,
         "The great lamp of the lighthouse: a ring of glass prisms around a wick as thick "
         "as your wrist."},
        {Driftwood, "a piece of driftwood", Beach, NDriftwood, 0, 4, false, false, false,
         "A smooth grey branch, bleached by salt and sun."},
        {Note, "a folded note", LocCarried, NNote, 0, 0, false, false, false,
         "The note reads: \"Gone to the mainland for the doctor. The ship is due tonight, "
         "so the lamp must be lit by dark! The spare tower key is in my sea chest and the "
         "oil is down by the tide pools. Mind the rocks, they are slippery. - Tam\""},
        {Door, "an oak door", TowerFoot, NDoor, AOak, 9999, false, false, true,
         "A heavy oak door with a brass lock."},
    };
    for (const ObjectDef& o : defs) {
        // Add wants the length beside the text, so both are taken from one string. The length is
        // cast to 16 bits, which holds for descriptions of up to 65,535 bytes.
        const std::string description = o.description;
        objects.Add(o.number, o.start, o.noun, o.adjective, o.weight, 0, o.name, "", o.container,
                    o.wearable, o.invisible, static_cast<uint16_t>(description.size()),
                    description);
    }
}

// Gives the game's logic as a list of entries. Entries with the same table, verb and noun are
// tried in the order written here, so each group runs from its special cases to its fallback. The
// texts hold numbers, not names: N(Chest) becomes 6 before the entry compiler sees it.
std::vector<EntryDef> Entries() {
    // Entry texts as an author types them in the action table editor.
    std::vector<EntryDef> out;
    auto add = [&](uint16_t table, uint16_t verb, uint16_t noun, std::string text) {
        out.push_back({table, verb, noun, std::move(text)});
    };
    const uint16_t Any = AnyWordStar, Rest = AnyWordHash;

    // Table 1, after every description: the door's state, then what lies here.
    add(1, Any, Any, "AT " + N(TowerFoot) + " ON " + N(DoorOpen) + " MESSAGE " + N(MDoorStands));
    // This and the entry before it test the same bulb in opposite ways, so just one of them
    // speaks. Neither ends in DONE, because LISTOBJ must still get its turn.
    add(1, Any, Any, "AT " + N(TowerFoot) + " OFF " + N(DoorOpen) + " MESSAGE " + N(MDoorShut));
    add(1, Any, Any, "LISTOBJ");

    // Table 2, after every phrase: keep the carried weight up to date for GET, and let the
    // ship's bell remind a slow player.
    add(2, Any, Any, "WEIGHT 28");
    add(2, Any, Any, "EQ 5 8 OFF " + N(LampLit) + " MESSAGE " + N(MBell));

    // Table 3. Exits that need more than a number: the rocks need the boots, the tower
    // needs its door open.
    add(3, Any, South, "AT " + N(Beach) + " WEARING " + N(Boots) + " GOTO " + N(Rocks) + " DESC");
    // Reached on the beach when the boots are not worn, as the entry before it has then failed on
    // WEARING. Put first, it would turn back a player in boots as well.
    add(3, Any, South, "AT " + N(Beach) + " MESSAGE " + N(MSlippery) + " DONE");
    add(3, Any, South, "INTMESS 5 DONE");
    // Three entries in a row: door open, door shut, anywhere else. With bulb 1 off at the tower
    // foot, this one fails at ON, the next says the door is locked, and the last is not reached.
    add(3, Any, Up,
        "AT " + N(TowerFoot) + " ON " + N(DoorOpen) + " MESSAGE " + N(MClimb) + " GOTO " +
            N(LampRoom) + " DESC");
    add(3, Any, Up, "AT " + N(TowerFoot) + " MESSAGE " + N(MDoorLocked) + " DONE");
    add(3, Any, Up, "INTMESS 5 DONE");

    // GET: TAKE OFF, TAKE ... FROM CHEST, the key straight out of the chest, the oil can
    // (which scores), and everything else.
    add(3, VGet, Any, "PREPOSITION " + N(POff) + " AUTOR DONE");
    add(3, VGet, Any,
        "NOUN2 " + N(NChest) + " PRESENT " + N(Chest) + " AUTOT " + N(Chest) + " DONE");
    // Answers for a chest that is named but not here. Without it, TAKE HAT FROM CHEST on the beach
    // would fall through to the plain AUTOG at the end of the group.
    add(3, VGet, Any, "NOUN2 " + N(NChest) + " INTMESS 44 DONE");
    // Lets GET KEY work without naming the chest. The text comes out as "ISAT 1 6 PRESENT 6 LET 21
    // 55 AUTOT 6 DONE": 55 is NChest, stored before AUTOT runs to supply the noun the player left
    // out. Once the key has been taken out and dropped elsewhere, ISAT fails and the general GET
    // entry handles it.
    add(3, VGet, NKey,
        "ISAT " + N(Key) + " " + N(InChest) + " PRESENT " + N(Chest) + " LET 21 " + N(NChest) +
            " AUTOT " + N(Chest) + " DONE");
    // The OilScored bulb makes these 25 points a single award. Once it is on, OFF fails and GET
    // CAN goes to the general entry, so dropping the can and taking it again adds nothing. The
    // can, the door, the filling and the lighting give 25 each, 100 in all.
    add(3, VGet, NCan,
        "OFF " + N(OilScored) + " AUTOG TURNON " + N(OilScored) + " PLUS 27 25 DONE");
    add(3, VGet, NAll, "MESSAGE " + N(MOneAtATime) + " DONE");
    add(3, VGet, Rest, "AUTOG DONE");
    add(3, VDrop, NAll, "MESSAGE " + N(MOneAtATime) + " DONE");
    add(3, VDrop, Rest, "AUTOD DONE");
    // PUT has four cases, tried in this order: ON wears the thing, a chest that is here takes it,
    // a chest that is not here gets a refusal, and anything else is asked where to.
    add(3, VPut, Any, "PREPOSITION " + N(POn) + " AUTOW DONE");
    add(3, VPut, Any,
        "NOUN2 " + N(NChest) + " PRESENT " + N(Chest) + " AUTOP " + N(Chest) + " DONE");
    add(3, VPut, Any, "NOUN2 " + N(NChest) + " INTMESS 44 DONE");
    add(3, VPut, Rest, "MESSAGE " + N(MPutWhere) + " DONE");
    add(3, VWear, Rest, "AUTOW DONE");
    add(3, VRemove, Rest, "AUTOR DONE");

    // EXAMINE and LOOK.
    add(3, VExamine, NChest,
        "PRESENT " + N(Chest) + " AUTOE MESSAGE " + N(MChestHolds) + " LISTAT " + N(Chest) +
            " DONE");
    // Adds the line about the oil only when the lamp is filled; otherwise ON fails and the general
    // EXAMINE entry gives the description alone.
    add(3, VExamine, NLamp,
        "PRESENT " + N(Lamp) + " ON " + N(LampFilled) + " AUTOE MESSAGE " + N(MLampFull) + " DONE");
    add(3, VExamine, Rest, "AUTOE DONE");
    // Flag 17 holds the noun's value, so ZERO 17 picks out a bare LOOK. LOOK AT LAMP fails here
    // and ends at AUTOE, like EXAMINE.
    add(3, VLook, Any, "ZERO 17 DESC");
    add(3, VLook, NChest,
        "PRESENT " + N(Chest) + " MESSAGE " + N(MChestHolds) + " LISTAT " + N(Chest) + " DONE");
    add(3, VLook, Rest, "AUTOE DONE");
    add(3, VRead, NLogbook, "PRESENT " + N(Logbook) + " MESSAGE " + N(MLogbook) + " DONE");
    add(3, VRead, NLogbook, "INTMESS 44 DONE");
    // The note's description is its full wording, so reading it is the same as examining it. The
    // logbook differs: its description only hints at reading, and its last entry is a message.
    add(3, VRead, NNote, "AUTOE DONE");
    add(3, VRead, Rest, "MESSAGE " + N(MNothingWritten) + " DONE");
    add(3, VInventory, Rest, "INVEN DONE");

    // The door and the chest.
    add(3, VOpen, NChest,
        "PRESENT " + N(Chest) + " MESSAGE " + N(MChestOpen) + " MESSAGE " + N(MChestHolds) +
            " LISTAT " + N(Chest) + " DONE");
    // The door's entries are guards in order: wrong place, already open, no key. Only what passes
    // all three reaches the fourth, which has no condition of its own and turns the bulb on and
    // scores. Moved up, that one would open the door from anywhere and score on every OPEN DOOR.
    add(3, VOpen, NDoor, "NOTAT " + N(TowerFoot) + " INTMESS 44 DONE");
    add(3, VOpen, NDoor, "ON " + N(DoorOpen) + " MESSAGE " + N(MAlreadyOpen) + " DONE");
    add(3, VOpen, NDoor, "NOTCARRYING " + N(Key) + " MESSAGE " + N(MNoKey) + " DONE");
    add(3, VOpen, NDoor, "TURNON " + N(DoorOpen) + " PLUS 27 25 MESSAGE " + N(MUnlocked) + " DONE");
    add(3, VOpen, Rest, "INTMESS 6 DONE");
    // ENTER repeats the open, shut and elsewhere cases of going up, whatever noun is typed. The
    // climb is written out here and in the entries for UP and GO IN, so a change to it has to be
    // made in all three.
    add(3, VEnter, Rest,
        "AT " + N(TowerFoot) + " ON " + N(DoorOpen) + " MESSAGE " + N(MClimb) + " GOTO " +
            N(LampRoom) + " DESC");
    add(3, VEnter, Rest, "AT " + N(TowerFoot) + " MESSAGE " + N(MDoorLocked) + " DONE");
    add(3, VEnter, Rest, "INTMESS 6 DONE");
    add(3, VGo, Any,
        "PREPOSITION " + N(PIn) + " AT " + N(TowerFoot) + " ON " + N(DoorOpen) + " MESSAGE " +
            N(MClimb) + " GOTO " + N(LampRoom) + " DESC");
    add(3, VGo, Any,
        "PREPOSITION " + N(PIn) + " AT " + N(TowerFoot) + " MESSAGE " + N(MDoorLocked) + " DONE");
    // A noun that got this far led nowhere, so NOTZERO 17 refuses it; with no noun, the next entry
    // asks which way. CLIMB shares GO's value, so a bare CLIMB at the tower foot is asked too.
    add(3, VGo, Rest, "NOTZERO 17 INTMESS 5 DONE");
    add(3, VGo, Rest, "MESSAGE " + N(MWhichWay) + " DONE");

    // The lamp: fill it, then light it to win.
    add(3, VFill, Rest, "NOTAT " + N(LampRoom) + " MESSAGE " + N(MNothingToFill) + " DONE");
    add(3, VFill, Rest, "ON " + N(LampFilled) + " MESSAGE " + N(MAlreadyFull) + " DONE");
    add(3, VFill, Rest, "NOTCARRYING " + N(OilCan) + " MESSAGE " + N(MNoOil) + " DONE");
    // Reached only in the lamp room, with the lamp empty and the can carried. The guard on
    // LampFilled keeps the 25 points from being won twice. The can itself stays with the player.
    add(3, VFill, Rest, "TURNON " + N(LampFilled) + " PLUS 27 25 MESSAGE " + N(MFilled) + " DONE");
    add(3, VLight, Rest, "NOTAT " + N(LampRoom) + " MESSAGE " + N(MNothingToLight) + " DONE");
    add(3, VLight, Rest, "NOTCARRYING " + N(Matches) + " MESSAGE " + N(MNoMatches) + " DONE");
    // Ties lighting to filling: until bulb 2 is on, the winning entry after this one cannot be
    // reached.
    add(3, VLight, Rest, "OFF " + N(LampFilled) + " MESSAGE " + N(MDryWick) + " DONE");
    // The winning entry. PLUS stands ahead of SCORE so that the closing score counts the last 25
    // points. END finishes the game, so there is no entry for a lamp that is already lit.
    add(3, VLight, Rest,
        "TURNON " + N(LampLit) + " PLUS 27 25 MESSAGE " + N(MLit) + " NEWLINE MESSAGE " +
            N(MFarewell) + " SCORE TURNS END");

    // Housekeeping.
    add(3, VScore, Rest, "SCORE DONE");
    add(3, VTurns, Rest, "TURNS DONE");
    add(3, VHelp, Rest, "MESSAGE " + N(MHelp) + " DONE");
    add(3, VWait, Rest, "MESSAGE " + N(MWait) + " DONE");
    add(3, VQuit, Rest, "QUIT SCORE END");
    // Follows when the player does not go through with QUIT: the entry before it then stops short
    // of END, and this one answers. The two have the same keys, so their order here is what
    // counts.
    add(3, VQuit, Rest, "MESSAGE " + N(MStayOn) + " DONE");

    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : "examples/sample-game";
    // Everything is collected in this one database. The four Add functions each fill a store of
    // their own and could run in any order, but all must come before WriteGame, which compiles the
    // entry texts against the database.
    GameDatabase db;
    db.Settings.StartLocation = Beach;
    // Winning takes four things that are not at hand at the start: boots, key, oil can and
    // matches. With the note already carried that makes five, so a limit of 6 leaves a little
    // room.
    db.Settings.MaxObjects = 6;
    db.Settings.MaxWeight = 20;
    AddVocabulary(db.Vocabulary);
    AddLocations(db.Locations);
    AddMessages(db.Messages);
    AddObjects(db.Objects);
    return WriteGame(db, Entries(), dir, "sample game");
}
