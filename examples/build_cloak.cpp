// Builds "Cloak of Darkness", the small game that authoring systems are compared with, in our own
// words, through the database API and the entry compiler, and writes its seven project files
// into the directory given on the command line (default: examples/cloak under the working
// directory).
//
// The game: the player arrives in the foyer of an opera house wearing a black velvet cloak. The
// bar to the south is dark while the cloak is there, because the cloak swallows the light; hung
// on the hook in the cloakroom to the west, it lets the bar be lit. A message is written in the
// sawdust on the bar's floor. Reading it wins, unless the player has blundered about in the
// dark first: every action there but going back north disturbs the sawdust (a step in a wrong
// direction twice as much), and once it is disturbed twice the message is trampled and reading
// it loses.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "GameBuilder.h"
#include "database/GameDatabase.h"

namespace {

using namespace vm;
using namespace vm::example;

enum : uint16_t { Foyer = 1, Cloakroom = 2, Bar = 3 };
enum : uint16_t { Cloak = 1, Hook = 2, Sawdust = 3 };
enum : uint16_t {
    North = 1,
    South = 2,
    East = 3,
    West = 4,
    NCloak = 50,
    NHook,
    NMessage,
    VHang = 20,
    VGet,
    VWear,
    VRemove,
    VRead,
    VLook,
    VInventory,
    VQuit,
    POn = 90,
};
// The flag that counts how often the sawdust was disturbed (at most 2: trampled).
inline constexpr uint16_t Disturbed = 100;

enum : uint16_t {
    MDark = 1,
    MBarLit,
    MBlunder,
    MDisturb,
    MJustArrived,
    MHung,
    MNotHere,
    MWon,
    MLost,
    MAlreadyHung,
    MNoMessage,
    MScrewed,
    MStayOn,
};

void AddVocabulary(VocabularyStore& v) {
    struct W {
        const char* word;
        const char* type;
        uint16_t value;
    };
    const W words[] = {
        {"NORTH", "Noun", North},
        {"N", "Noun", North},
        {"SOUTH", "Noun", South},
        {"S", "Noun", South},
        {"EAST", "Noun", East},
        {"E", "Noun", East},
        {"WEST", "Noun", West},
        {"W", "Noun", West},
        {"CLOAK", "Noun", NCloak},
        {"HOOK", "Noun", NHook},
        {"PEG", "Noun", NHook},
        {"MESSAGE", "Noun", NMessage},
        {"SAWDUST", "Noun", NMessage},
        {"FLOOR", "Noun", NMessage},
        {"HANG", "Verb", VHang},
        {"PUT", "Verb", VHang},
        {"DROP", "Verb", VHang},
        {"GET", "Verb", VGet},
        {"TAKE", "Verb", VGet},
        {"WEAR", "Verb", VWear},
        {"REMOVE", "Verb", VRemove},
        {"READ", "Verb", VRead},
        {"EXAMINE", "Verb", VRead},
        {"X", "Verb", VRead},
        {"LOOK", "Verb", VLook},
        {"L", "Verb", VLook},
        {"INVENTORY", "Verb", VInventory},
        {"I", "Verb", VInventory},
        {"QUIT", "Verb", VQuit},
        {"Q", "Verb", VQuit},
        {"ON", "Preposition", POn},
        {"AND", "Conjunction", 1},
        {"THE", "Other", 1},
        {"AT", "Other", 1},
    };
    for (const W& w : words) v.AddWord(w.word, w.type, std::to_string(w.value));
}

void AddLocations(LocationsStore& locations) {
    auto exits = [](std::initializer_list<std::pair<int, uint16_t>> list) {
        ExitArray e{};
        for (auto [direction, to] : list) e[direction - 1] = to;
        return e;
    };
    locations.AddLocation(Foyer,
                          "Foyer of the Opera House\r\nYou stand in a wide hall of red plush and "
                          "gilt, under chandeliers that glitter overhead. The doors to the street "
                          "are north of you; doorways lead south and west.",
                          exits({{South, Bar}, {West, Cloakroom}}));
    locations.AddLocation(Cloakroom,
                          "Cloakroom\r\nHooks once lined every wall of this small room; a single "
                          "one is left. The way out is the door to the east.",
                          exits({{East, Foyer}}));
    // The bar's text is its lit or dark state, which table 1 writes.
    locations.AddLocation(Bar, "Foyer Bar", exits({{North, Foyer}}));
}

void AddMessages(MessageStore& messages) {
    const std::vector<std::pair<uint16_t, const char*>> texts = {
        {MDark, "It is pitch dark, and you can't see a thing."},
        {MBarLit,
         "The bar is rougher than the foyer promised, and quite empty. Something seems to be "
         "written in the sawdust on the floor."},
        {MBlunder, "Blundering around in the dark isn't a good idea!"},
        {MDisturb, "In the dark? You could easily disturb something!"},
        {MJustArrived,
         "You've only just arrived, and besides, the weather outside seems to be getting worse."},
        {MHung, "You hang the cloak on the hook."},
        {MNotHere, "This isn't the best place to leave a smart cloak lying around."},
        {MWon, "The message, neatly marked in the sawdust, reads...\r\n*** You have won ***"},
        {MLost,
         "The message has been carelessly trampled, making it difficult to read. You can just "
         "make out the words...\r\n*** You have lost ***"},
        {MAlreadyHung, "The cloak is already on the hook."},
        {MNoMessage, "You can't see any message here."},
        {MScrewed, "It is screwed firmly to the wall."},
        {MStayOn, "Good. The evening has only begun."},
    };
    for (const auto& [number, text] : texts) messages.MessageList.push_back({number, text});
    messages.SortMessages();
}

void AddObjects(MGameObject& objects) {
    const std::string cloak =
        "A handsome cloak of velvet trimmed with satin, slightly spattered with raindrops. Its "
        "black is so deep that it almost seems to swallow the light of the room.";
    const std::string hook = "A small brass hook, screwed to the wall.";
    objects.Add(Cloak, LocWorn, NCloak, 0, 1, 0, "a velvet cloak", "", false, true, false,
                static_cast<uint16_t>(cloak.size()), cloak);
    objects.Add(Hook, Cloakroom, NHook, 0, 9999, 0, "a small brass hook", "", false, false, true,
                static_cast<uint16_t>(hook.size()), hook);
    objects.Add(Sawdust, Bar, NMessage, 0, 9999, 0, "a message in the sawdust", "", false, false,
                true, 0, "");
}

std::vector<EntryDef> Entries() {
    std::vector<EntryDef> out;
    auto add = [&](uint16_t table, uint16_t verb, uint16_t noun, std::string text) {
        out.push_back({table, verb, noun, std::move(text)});
    };
    const uint16_t Any = AnyWordStar, Rest = AnyWordHash;
    const std::string dark = "AT " + N(Bar) + " PRESENT " + N(Cloak) + " ";

    // Table 1, after every description: the bar dark or lit, then what lies here.
    add(1, Any, Any, dark + "MESSAGE " + N(MDark) + " DONE");
    add(1, Any, Any, "AT " + N(Bar) + " MESSAGE " + N(MBarLit));
    add(1, Any, Any, "LISTOBJ");

    // Table 2, after every phrase: twice disturbed is trampled for good.
    add(2, Any, Any, "GREATER " + N(Disturbed) + " 2 LET " + N(Disturbed) + " 2");

    // Table 3. In the dark bar, anything but the way back north (which its exit takes before
    // any table is scanned) disturbs the sawdust; a wrong direction twice as much.
    add(3, Any, Any,
        dark + "GREATER 17 0 LESSTHAN 17 14 MESSAGE " + N(MBlunder) + " PLUS " + N(Disturbed) +
            " 2 DONE");
    add(3, Any, Any, dark + "MESSAGE " + N(MDisturb) + " PLUS " + N(Disturbed) + " 1 DONE");
    add(3, Any, North, "AT " + N(Foyer) + " MESSAGE " + N(MJustArrived) + " DONE");

    // Hanging (or putting, or dropping) the cloak: only on the hook.
    add(3, VHang, NCloak,
        "NOTAT " + N(Cloakroom) + " PRESENT " + N(Cloak) + " MESSAGE " + N(MNotHere) + " DONE");
    add(3, VHang, NCloak,
        "ISAT " + N(Cloak) + " " + N(Cloakroom) + " MESSAGE " + N(MAlreadyHung) + " DONE");
    add(3, VHang, NCloak,
        "PLACE " + N(Cloak) + " " + N(Cloakroom) + " MESSAGE " + N(MHung) + " DONE");
    add(3, VHang, Rest, "INTMESS 6 DONE");

    add(3, VGet, NHook, "AT " + N(Cloakroom) + " MESSAGE " + N(MScrewed) + " DONE");
    add(3, VGet, Rest, "AUTOG DONE");
    add(3, VWear, Rest, "AUTOW DONE");
    add(3, VRemove, Rest, "AUTOR DONE");

    // The message: won or lost.
    add(3, VRead, NMessage, "NOTAT " + N(Bar) + " MESSAGE " + N(MNoMessage) + " DONE");
    add(3, VRead, NMessage, "LESSTHAN " + N(Disturbed) + " 2 MESSAGE " + N(MWon) + " END");
    add(3, VRead, NMessage, "MESSAGE " + N(MLost) + " END");
    add(3, VRead, Rest, "AUTOE DONE");

    add(3, VLook, Rest, "DESC");
    add(3, VInventory, Rest, "INVEN DONE");
    add(3, VQuit, Rest, "QUIT END");
    add(3, VQuit, Rest, "MESSAGE " + N(MStayOn) + " DONE");
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : "examples/cloak";
    GameDatabase db;
    db.Settings.StartLocation = Foyer;
    db.Settings.MaxObjects = 4;
    db.Settings.MaxWeight = 10;
    AddVocabulary(db.Vocabulary);
    AddLocations(db.Locations);
    AddMessages(db.Messages);
    AddObjects(db.Objects);
    return WriteGame(db, Entries(), dir, "Cloak of Darkness");
}
