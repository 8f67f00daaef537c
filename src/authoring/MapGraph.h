// The map of a game as a graph: its locations, the exits between them (an exit and the exit
// back merged into one two-way edge), the locations the player can never reach, and the part
// of a large game around one location. MapDot writes it in Graphviz's DOT language, with the
// compass of the movement words as hints for the layout; GraphLayout lays it out and draws it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

struct GameDatabase;

// What a movement word means on the page. The game names its directions itself (exit k
// belongs to the nouns of value k); the usual English words and their abbreviations are known.
enum class Compass : uint8_t {
    None,
    North,
    South,
    East,
    West,
    NorthEast,
    NorthWest,
    SouthEast,
    SouthWest,
    Up,
    Down,
};
Compass CompassOfWord(std::string_view word);  // any case; None for a word it does not know

// Games with more locations than this are drawn in part unless a part is asked for: a layout
// of thousands of boxes takes long and shows nothing one can read.
inline constexpr size_t MapLocationLimit = 2000;

struct MapLocation {
    uint16_t number = 0;
    std::string caption;       // the first words of its text, in the game's bytes
    bool exists = true;        // false: no location has the number, yet an exit leads there
    bool reachable = true;     // from the start, through exits and GOTO
    bool start = false;        // the game's start location
    uint16_t exitsBeyond = 0;  // exits to or from locations that a partial map leaves out
};

// One arrow of the map: exit `exit` (1 to 13) of `from` leads to `to`; a two-way edge also
// stands for exit `backExit` of `to`, which leads back to `from`.
struct MapEdge {
    uint16_t from = 0, to = 0;
    uint8_t exit = 0;
    std::string word;  // the movement word of the exit ("exit 7" when no noun has its value)
    Compass compass = Compass::None;
    bool twoWay = false;
    bool toMissing = false;  // `to` is a number no location has
    uint8_t backExit = 0;
    std::string backWord;
    Compass backCompass = Compass::None;
};

struct MapOptions {
    uint16_t from = 0;  // the location the part is drawn around; 0: the start location
    int depth = -1;     // how many exits away from `from`; -1: the whole game
    size_t limit = MapLocationLimit;
};

struct MapGraph {
    std::vector<MapLocation> locations;  // in the store's order, missing targets last
    std::vector<MapEdge> edges;
    size_t gameLocations = 0;  // how many locations the game has
    bool partial = false;      // only the part within `depth` exits of `centre` is drawn
    uint16_t centre = 0;
    int depth = -1;
    bool limitedBySize = false;  // the part was chosen, or cut, because it is too large
    int askedDepth = -1;         // when a part asked for was cut: the depth it asked for
    // What the map shows, when it is not the whole game, as one sentence for the author.
    std::string note;

    const MapLocation* Find(uint16_t number) const;  // an existing location only
};

// The graph of the whole game, or the part that `options` asks for (or that its size needs).
// Fails only when `options.from` names a location the game does not have: `error` says so.
MapGraph BuildMapGraph(const GameDatabase& db, const MapOptions& options, std::string& error);

// The numbers of the locations the player can never reach from the start (as the checker
// decides it: check::ReachableLocations). In the store's order.
std::vector<uint16_t> UnreachableLocations(const GameDatabase& db);

// The first words of a location's text, at most about 30 characters, cut with an ellipsis.
std::string CaptionOf(std::string_view text);

// The colours of the map, the same in the DOT text and in the window that draws it.
namespace map_colour {
inline constexpr const char* Box = "#303030";
inline constexpr const char* Unreachable = "#c8c8c8";  // the fill of a box the player never sees
inline constexpr const char* UnreachableText = "#505050";
inline constexpr const char* Missing = "#b00000";  // a number no location has
inline constexpr const char* TwoWay = "#404040";
// One-way exits are violet, so that they cannot be taken for the red of an exit to nowhere.
inline constexpr const char* OneWay = "#7a3db8";
inline constexpr const char* UpDown = "#2060a0";
inline constexpr const char* Word = "#1f4e79";
}  // namespace map_colour

// Whether an edge stands for a way up or down, and the colour it is drawn in: an exit to a
// missing location in its red, else up and down blue, one-way violet, two-way grey.
bool IsUpOrDown(const MapEdge& edge);
const char* ColourOf(const MapEdge& edge);

// The graph in DOT, UTF-8. Nodes are named "L<number>" (locations) and "X<number>" (numbers an
// exit names but no location has); edge i of the graph carries id "E<i>".
std::string MapDot(const MapGraph& graph);

// What the Map window shows of one location when it is clicked.
struct MapLocationDetails {
    bool found = false;
    std::string text;                  // the whole text, in the game's bytes
    std::vector<std::string> exits;    // "NORTH to 2", "EAST to 9 (no such location)"
    std::vector<std::string> objects;  // "3 lamp": the objects that start there
};
MapLocationDetails DetailsOf(const GameDatabase& db, uint16_t number);

// A hash of everything the map and its details show: locations, exits, movement words, the
// start location, GOTOs and the objects' names and start locations. A window that is open
// while the editors change the game compares it to know when to draw again.
uint64_t MapSourceHash(const GameDatabase& db);

}  // namespace vm
