// The map as a graph and its DOT text. See MapGraph.h.
#include "authoring/MapGraph.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <unordered_map>

#include "authoring/Checker.h"
#include "database/GameDatabase.h"
#include "language/Catalogue.h"
#include "platform/GameCharset.h"

namespace vm {

namespace {

// Numbers are 16-bit, so a table by number is 64 K entries: cheaper than hashing for the
// large games this is written for.
constexpr size_t NumberSpace = 65536;
constexpr uint16_t NoPosition = NoneIndex;

std::string Upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

// The movement word of each exit 1..13 and its compass.
struct Direction {
    std::string word;
    Compass compass = Compass::None;
};
using Directions = std::array<Direction, LastDirection + 1>;

Directions DirectionsOf(const VocabularyStore& vocabulary) {
    Directions d;
    for (uint16_t i = 0; i < vocabulary.Count(); ++i) {
        const MGameVocab& w = vocabulary.WordAt(i);
        if (w.WType != WordType::Noun || !IsDirection(w.Value)) continue;
        Direction& dir = d[w.Value];
        // The longest synonym reads best on a map (NORTH rather than N); the first wins a tie.
        if (w.Word.size() > dir.word.size()) dir.word = w.Word;
        if (dir.compass == Compass::None) dir.compass = CompassOfWord(w.Word);
    }
    for (uint16_t k = FirstDirection; k <= LastDirection; ++k)
        if (d[k].word.empty()) d[k].word = "exit " + std::to_string(k);
    return d;
}

// The position of each number's location (the last of duplicates, as LocationIndex answers).
std::vector<uint16_t> PositionsByNumber(const LocationsStore& locations) {
    std::vector<uint16_t> at(NumberSpace, NoPosition);
    for (uint16_t p = 0; p < locations.Count(); ++p) at[locations.LocationAt(p).Number] = p;
    return at;
}

// Each number once, in the store's order; a duplicated number counts where its last copy is.
std::vector<uint16_t> LiveNumbers(const LocationsStore& locations,
                                  const std::vector<uint16_t>& at) {
    std::vector<uint16_t> numbers;
    numbers.reserve(locations.Count());
    for (uint16_t p = 0; p < locations.Count(); ++p) {
        const uint16_t n = locations.LocationAt(p).Number;
        if (at[n] == p) numbers.push_back(n);
    }
    return numbers;
}

std::vector<bool> ReachableByNumber(const GameDatabase& db) {
    std::vector<bool> reached = check::ReachableLocations(db);
    if (reached.empty()) reached.assign(NumberSpace, false);  // no start: nothing is reached
    return reached;
}

// Exits counted either way: the locations near one are those it leads to and those that lead
// to it. Answers the distance of each number, -1 where it is farther than `maxDepth`.
std::vector<int> DistancesFrom(const GameDatabase& db, const std::vector<uint16_t>& at,
                               const std::vector<uint16_t>& numbers, uint16_t centre,
                               int maxDepth) {
    std::vector<std::vector<uint16_t>> neighbours(NumberSpace);
    for (uint16_t n : numbers) {
        const GameLocation& l = db.Locations.LocationAt(at[n]);
        for (uint16_t k = FirstDirection; k <= LastDirection; ++k) {
            const uint16_t t = l.Exits[k - 1];
            if (t == 0 || at[t] == NoPosition || t == n) continue;
            neighbours[n].push_back(t);
            neighbours[t].push_back(n);
        }
    }
    std::vector<int> dist(NumberSpace, -1);
    std::deque<uint16_t> queue{centre};
    dist[centre] = 0;
    while (!queue.empty()) {
        const uint16_t n = queue.front();
        queue.pop_front();
        if (maxDepth >= 0 && dist[n] >= maxDepth) continue;
        for (uint16_t t : neighbours[n]) {
            if (dist[t] >= 0) continue;
            dist[t] = dist[n] + 1;
            queue.push_back(t);
        }
    }
    return dist;
}

// The deepest part around `centre` that stays within `limit` locations.
int DepthWithin(const std::vector<int>& dist, size_t limit) {
    std::vector<size_t> perDepth;
    for (int d : dist) {
        if (d < 0) continue;
        if (static_cast<size_t>(d) >= perDepth.size()) perDepth.resize(d + 1, 0);
        ++perDepth[d];
    }
    size_t total = 0;
    int depth = 0;
    for (size_t d = 0; d < perDepth.size(); ++d) {
        total += perDepth[d];
        if (total > limit && d > 0) break;
        depth = static_cast<int>(d);
    }
    return depth;
}

Compass Opposite(Compass c) {
    switch (c) {
        case Compass::North:
            return Compass::South;
        case Compass::South:
            return Compass::North;
        case Compass::East:
            return Compass::West;
        case Compass::West:
            return Compass::East;
        case Compass::NorthEast:
            return Compass::SouthWest;
        case Compass::SouthWest:
            return Compass::NorthEast;
        case Compass::NorthWest:
            return Compass::SouthEast;
        case Compass::SouthEast:
            return Compass::NorthWest;
        case Compass::Up:
            return Compass::Down;
        case Compass::Down:
            return Compass::Up;
        case Compass::None:
            break;
    }
    return Compass::None;
}

struct RawExit {
    uint16_t from, to;
    uint8_t exit;
};

// A game text as UTF-8 inside a quoted DOT string: quotes and backslashes escaped, control
// characters (line breaks included) as spaces.
std::string DotText(std::string_view gameBytes) {
    std::string out;
    for (unsigned char b : gameBytes) {
        if (b < 0x20 || b == 0x7F) {
            out += ' ';
        } else if (b == '"' || b == '\\') {
            out += '\\';
            out += static_cast<char>(b);
        } else {
            AppendUtf8(out, GameByteToCodePoint(b));
        }
    }
    return out;
}

std::string NodeName(const MapLocation& l) {
    return (l.exists ? "L" : "X") + std::to_string(l.number);
}

uint64_t Mix(uint64_t h, uint64_t v) {
    // FNV-1a over the eight bytes of v.
    for (int i = 0; i < 8; ++i) {
        h ^= (v >> (8 * i)) & 0xFF;
        h *= 0x100000001B3ULL;
    }
    return h;
}

uint64_t Mix(uint64_t h, std::string_view s) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001B3ULL;
    }
    return Mix(h, s.size());
}

}  // namespace

Compass CompassOfWord(std::string_view word) {
    static const std::pair<const char*, Compass> known[] = {
        {"N", Compass::North},      {"NORTH", Compass::North},
        {"S", Compass::South},      {"SOUTH", Compass::South},
        {"E", Compass::East},       {"EAST", Compass::East},
        {"W", Compass::West},       {"WEST", Compass::West},
        {"NE", Compass::NorthEast}, {"NORTHEAST", Compass::NorthEast},
        {"NW", Compass::NorthWest}, {"NORTHWEST", Compass::NorthWest},
        {"SE", Compass::SouthEast}, {"SOUTHEAST", Compass::SouthEast},
        {"SW", Compass::SouthWest}, {"SOUTHWEST", Compass::SouthWest},
        {"U", Compass::Up},         {"UP", Compass::Up},
        {"D", Compass::Down},       {"DOWN", Compass::Down},
    };
    const std::string u = Upper(word);
    for (const auto& [name, compass] : known)
        if (u == name) return compass;
    return Compass::None;
}

const MapLocation* MapGraph::Find(uint16_t number) const {
    for (const MapLocation& l : locations)
        if (l.exists && l.number == number) return &l;
    return nullptr;
}

std::string CaptionOf(std::string_view text) {
    constexpr size_t Room = 30;
    constexpr char Ellipsis = '\x85';  // "..." in the game's character set
    std::string caption;
    size_t i = 0;
    const auto space = [](unsigned char c) { return c <= ' ' || c == 0x7F; };
    while (i < text.size()) {
        while (i < text.size() && space(text[i])) ++i;
        if (i == text.size()) break;
        size_t end = i;
        while (end < text.size() && !space(text[end])) ++end;
        const std::string_view word = text.substr(i, end - i);
        const size_t needed = caption.size() + (caption.empty() ? 0 : 1) + word.size();
        if (needed > Room) {
            // A first word longer than the room is cut; a later one is left out.
            if (caption.empty()) caption = std::string(word.substr(0, Room));
            caption += Ellipsis;
            return caption;
        }
        if (!caption.empty()) caption += ' ';
        caption += word;
        i = end;
    }
    return caption;
}

std::vector<uint16_t> UnreachableLocations(const GameDatabase& db) {
    const std::vector<uint16_t> at = PositionsByNumber(db.Locations);
    const std::vector<bool> reached = ReachableByNumber(db);
    std::vector<uint16_t> unreached;
    for (uint16_t n : LiveNumbers(db.Locations, at))
        if (!reached[n]) unreached.push_back(n);
    return unreached;
}

MapGraph BuildMapGraph(const GameDatabase& db, const MapOptions& options, std::string& error) {
    MapGraph g;
    const std::vector<uint16_t> at = PositionsByNumber(db.Locations);
    const std::vector<uint16_t> numbers = LiveNumbers(db.Locations, at);
    g.gameLocations = numbers.size();
    if (options.from != 0 && at[options.from] == NoPosition) {
        error = "there is no location " + std::to_string(options.from);
        return g;
    }

    // Which part: the one asked for, or for a game too large to read as a whole, the part
    // around the start that fits.
    std::vector<int> dist;
    if (!numbers.empty() &&
        (options.from != 0 || options.depth >= 0 || numbers.size() > options.limit)) {
        const uint16_t start = db.Settings.StartLocation;
        g.centre = options.from != 0                         ? options.from
                   : (start != 0 && at[start] != NoPosition) ? start
                                                             : numbers.front();
        g.partial = true;
        if (options.depth >= 0 || options.from != 0) {
            g.depth = options.depth >= 0 ? options.depth : 3;
            dist = DistancesFrom(db, at, numbers, g.centre, g.depth);
            // A part asked for is held to the same limit as the whole game.
            const int within = DepthWithin(dist, options.limit);
            if (within<g.depth&& static_cast<size_t>(
                    std::count_if(dist.begin(), dist.end(), [](int d) { return d >= 0; }))>
                    options.limit) {
                g.askedDepth = g.depth;
                g.depth = within;
                g.limitedBySize = true;
            }
        } else {
            g.limitedBySize = true;
            dist = DistancesFrom(db, at, numbers, g.centre, -1);
            g.depth = DepthWithin(dist, options.limit);
        }
    }
    const auto included = [&](uint16_t n) {
        return !g.partial || (dist[n] >= 0 && dist[n] <= g.depth);
    };

    const std::vector<bool> reached = ReachableByNumber(db);
    std::vector<uint16_t> nodeOf(NumberSpace, NoPosition);  // index in g.locations
    for (uint16_t n : numbers) {
        if (!included(n)) continue;
        const GameLocation& l = db.Locations.LocationAt(at[n]);
        MapLocation m;
        m.number = n;
        m.caption = CaptionOf(l.Text);
        m.reachable = reached[n];
        m.start = n == db.Settings.StartLocation;
        nodeOf[n] = static_cast<uint16_t>(g.locations.size());
        g.locations.push_back(std::move(m));
    }

    // The exits of the part, and those that cross its border (counted on the side within).
    std::vector<RawExit> raw;
    std::vector<MapLocation> missing;
    std::vector<bool> missingSeen(NumberSpace, false);
    for (uint16_t n : numbers) {
        const GameLocation& l = db.Locations.LocationAt(at[n]);
        const bool inside = included(n);
        for (uint16_t k = FirstDirection; k <= LastDirection; ++k) {
            const uint16_t t = l.Exits[k - 1];
            if (t == 0) continue;
            const bool exists = at[t] != NoPosition;
            if (!inside) {
                if (exists && included(t)) ++g.locations[nodeOf[t]].exitsBeyond;
                continue;
            }
            if (exists && !included(t)) {
                ++g.locations[nodeOf[n]].exitsBeyond;
                continue;
            }
            if (!exists && !missingSeen[t]) {
                missingSeen[t] = true;
                MapLocation m;
                m.number = t;
                m.exists = false;
                m.reachable = false;
                missing.push_back(m);
            }
            raw.push_back({n, t, static_cast<uint8_t>(k)});
        }
    }
    for (MapLocation& m : missing) g.locations.push_back(std::move(m));

    // An exit and one back between the same two locations become one two-way edge; among
    // several exits back, the one whose word is the opposite of this one's is preferred.
    const Directions dirs = DirectionsOf(db.Vocabulary);
    std::unordered_map<uint32_t, std::vector<size_t>> byPair;
    for (size_t i = 0; i < raw.size(); ++i)
        byPair[(uint32_t{raw[i].from} << 16) | raw[i].to].push_back(i);
    std::vector<bool> used(raw.size(), false);
    for (size_t i = 0; i < raw.size(); ++i) {
        if (used[i]) continue;
        used[i] = true;
        const RawExit& e = raw[i];
        MapEdge edge;
        edge.from = e.from;
        edge.to = e.to;
        edge.exit = e.exit;
        edge.word = dirs[e.exit].word;
        edge.compass = dirs[e.exit].compass;
        edge.toMissing = at[e.to] == NoPosition;
        if (e.from != e.to && !edge.toMissing) {
            const auto back = byPair.find((uint32_t{e.to} << 16) | e.from);
            size_t chosen = raw.size();
            if (back != byPair.end()) {
                for (size_t j : back->second) {
                    if (used[j]) continue;
                    if (chosen == raw.size()) chosen = j;
                    if (edge.compass != Compass::None &&
                        dirs[raw[j].exit].compass == Opposite(edge.compass)) {
                        chosen = j;
                        break;
                    }
                }
            }
            if (chosen != raw.size()) {
                used[chosen] = true;
                edge.twoWay = true;
                edge.backExit = raw[chosen].exit;
                edge.backWord = dirs[edge.backExit].word;
                edge.backCompass = dirs[edge.backExit].compass;
            }
        }
        g.edges.push_back(std::move(edge));
    }

    if (g.partial) {
        const std::string around = "location " + std::to_string(g.centre) +
                                   (g.centre == db.Settings.StartLocation ? " (the start)" : "");
        const size_t shown = g.locations.size() - missing.size();
        g.note = "The map shows the " + std::to_string(shown) + " of " +
                 std::to_string(g.gameLocations) + " locations within " + std::to_string(g.depth) +
                 (g.depth == 1 ? " exit" : " exits") + " of " + around + ".";
        if (g.limitedBySize && g.askedDepth >= 0)
            g.note = "More than " + std::to_string(options.limit) + " locations lie within " +
                     std::to_string(g.askedDepth) + (g.askedDepth == 1 ? " exit" : " exits") +
                     " of " + around + ", too many to draw at once. " + g.note;
        else if (g.limitedBySize)
            g.note = "The game has more than " + std::to_string(options.limit) +
                     " locations, too many to draw at once. " + g.note;
    }
    return g;
}

namespace {
// `, name="value"`, for the colours shared with the window.
std::string Attr(const char* name, const char* value) {
    return std::string(", ") + name + "=\"" + value + "\"";
}
}  // namespace

bool IsUpOrDown(const MapEdge& edge) {
    const Compass hint = edge.compass != Compass::None ? edge.compass : Opposite(edge.backCompass);
    return hint == Compass::Up || hint == Compass::Down;
}

const char* ColourOf(const MapEdge& edge) {
    return edge.toMissing     ? map_colour::Missing
           : IsUpOrDown(edge) ? map_colour::UpDown
           : edge.twoWay      ? map_colour::TwoWay
                              : map_colour::OneWay;
}

// Layout hints. dot places the head of an edge on a rank below its tail, so an exit north is
// written from its target to its source (the target ends up above) with the arrow turned
// round (dir=back); south is written as it is. East and west become edges that may stay on
// one rank (minlen=0) and are pulled there (weight); dot puts the tail of such a flat edge to
// the left of its head, so east is written from source to target and west the other way round.
// Up and down take no part in the ranking (constraint=false): the floors of a building stand
// apart from the plan's north and south instead of being drawn as one of them. Diagonals
// count as their north or south part. The words label the ends of the edges (taillabel,
// headlabel) rather than their middles: a middle label is a node of its own to dot, which
// doubles the ranks and slows the layout of large maps.

std::string MapDot(const MapGraph& graph) {
    using namespace map_colour;
    std::string out;
    out +=
        "digraph map {\n"
        "  graph [fontname=\"DejaVu Sans\", nodesep=0.35, ranksep=0.6, "
        "outputorder=edgesfirst];\n"
        "  node [shape=box, style=\"rounded,filled\", fillcolor=\"#ffffff\"" +
        Attr("color", Box) +
        ", fontname=\"DejaVu Sans\", fontsize=10, margin=\"0.08,0.04\"];\n"
        "  edge [color=\"" +
        TwoWay + "\", fontname=\"DejaVu Sans\", fontsize=8" + Attr("fontcolor", Word) +
        ", arrowsize=0.6, labeldistance=1.8, labelangle=40];\n";
    for (const MapLocation& l : graph.locations) {
        out += "  " + NodeName(l) + " [id=\"" + NodeName(l) + "\", label=\"" +
               std::to_string(l.number);
        if (!l.exists) {
            out += "\\n(no such location)\", style=\"dashed\"" + Attr("color", Missing) +
                   Attr("fontcolor", Missing) + "];\n";
            continue;
        }
        if (!l.caption.empty()) out += "\\n" + DotText(l.caption);
        if (l.exitsBeyond > 0)
            out += "\\n(" + std::to_string(l.exitsBeyond) +
                   (l.exitsBeyond == 1 ? " exit" : " exits") + " beyond)";
        out += "\"";
        if (!l.reachable)
            out += Attr("fillcolor", Unreachable) + Attr("fontcolor", UnreachableText);
        if (l.start) out += ", penwidth=2.5";
        out += "];\n";
    }
    std::vector<bool> missing(NumberSpace, false);
    for (const MapLocation& l : graph.locations)
        if (!l.exists) missing[l.number] = true;
    for (size_t i = 0; i < graph.edges.size(); ++i) {
        const MapEdge& e = graph.edges[i];
        const Compass hint = e.compass != Compass::None ? e.compass : Opposite(e.backCompass);
        bool turned = false;  // written from `to` to `from`
        std::string extra;
        switch (hint) {
            case Compass::North:
            case Compass::NorthEast:
            case Compass::NorthWest:
                turned = true;
                break;
            case Compass::East:
                extra = ", minlen=0, weight=4";
                break;
            case Compass::West:
                turned = true;
                extra = ", minlen=0, weight=4";
                break;
            case Compass::Up:
            case Compass::Down:
                extra = ", constraint=false";
                break;
            default:
                break;
        }
        if (e.from == e.to) turned = false;
        const std::string fromName = "L" + std::to_string(e.from);
        const std::string toName = (missing[e.to] ? "X" : "L") + std::to_string(e.to);
        const std::string fromLabel = "\"" + DotText(e.word) + "\"";
        const std::string backLabel = "\"" + DotText(e.backWord) + "\"";
        out += "  " + (turned ? toName : fromName) + " -> " + (turned ? fromName : toName) +
               " [id=\"E" + std::to_string(i) + "\"";
        if (e.twoWay) {
            out += ", dir=both";
            out += turned ? ", headlabel=" + fromLabel + ", taillabel=" + backLabel
                          : ", taillabel=" + fromLabel + ", headlabel=" + backLabel;
        } else {
            out += turned ? ", dir=back, headlabel=" + fromLabel : ", taillabel=" + fromLabel;
            out += ", style=dashed";
        }
        if (std::string_view(ColourOf(e)) != map_colour::TwoWay) out += Attr("color", ColourOf(e));
        out += extra + "];\n";
    }
    out += "}\n";
    return out;
}

MapLocationDetails DetailsOf(const GameDatabase& db, uint16_t number) {
    MapLocationDetails d;
    const uint16_t p = db.Locations.LocationIndex(number);
    if (p == NoneIndex) return d;
    d.found = true;
    const GameLocation& l = db.Locations.LocationAt(p);
    d.text = l.Text;
    const Directions dirs = DirectionsOf(db.Vocabulary);
    for (uint16_t k = FirstDirection; k <= LastDirection; ++k) {
        const uint16_t t = l.Exits[k - 1];
        if (t == 0) continue;
        std::string line = dirs[k].word + " to " + std::to_string(t);
        if (db.Locations.LocationIndex(t) == NoneIndex) line += " (no such location)";
        d.exits.push_back(std::move(line));
    }
    for (uint16_t i = 0; i < db.Objects.Count(); ++i) {
        const GameObject* o = db.Objects.ObjectAt(i);
        if (o->StartLocation == number)
            d.objects.push_back(std::to_string(o->Number) + " " + o->ShortName);
    }
    return d;
}

uint64_t MapSourceHash(const GameDatabase& db) {
    uint64_t h = 0xCBF29CE484222325ULL;
    h = Mix(h, db.Settings.StartLocation);
    for (uint16_t p = 0; p < db.Locations.Count(); ++p) {
        const GameLocation& l = db.Locations.LocationAt(p);
        h = Mix(h, l.Number);
        h = Mix(h, l.Text);
        for (uint16_t e : l.Exits) h = Mix(h, e);
    }
    for (uint16_t i = 0; i < db.Vocabulary.Count(); ++i) {
        const MGameVocab& w = db.Vocabulary.WordAt(i);
        if (w.WType == WordType::Noun && IsDirection(w.Value)) h = Mix(Mix(h, w.Word), w.Value);
    }
    for (uint16_t i = 0; i < db.Objects.Count(); ++i) {
        const GameObject* o = db.Objects.ObjectAt(i);
        h = Mix(Mix(Mix(h, o->Number), o->StartLocation), o->ShortName);
    }
    for (const MGameTable& t : db.Tables.ActionTables)
        for (const MGameTableEntry& e : t.Table)
            for (const MGameCondAct& c : e.TableEntry)
                if (c.Opcode == op::GOTO) h = Mix(h, c.Data1);
    return h;
}

}  // namespace vm
