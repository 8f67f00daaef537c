// The World Map window's logic. See MapView.h.
#include "authoring/MapView.h"

#include <algorithm>

#include "database/GameDatabase.h"
#include "platform/MessageBox.h"
#include "platform/SafeWrite.h"
#include "platform/SaveFileDialog.h"

namespace vm {

namespace {

std::string Plural(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Each line ending becomes one "\n": "a\r\nb\rc" comes out as "a\nb\nc". The "\n" of a "\r\n" pair
// is stepped over, or it would add an empty line.
std::string WithNewlines(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += '\n';
        } else {
            out += text[i];
        }
    }
    return out;
}

// `end` has to be given in lower case, since only the bytes of `s` are lowered: "Map.PNG" ends
// with ".png".
bool EndsWith(std::string_view s, std::string_view end) {
    if (s.size() < end.size()) return false;
    return std::equal(end.begin(), end.end(), s.end() - end.size(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

}  // namespace

MapView::MapView(const GameDatabase& db, MessageBox& box, SaveFileDialog& files)
    : db_(db), box_(box), files_(files) {}

void MapView::SetPart(uint16_t from, int depth) {
    options_.from = from;
    options_.depth = from == 0 ? -1 : depth;
    // MapSourceHash looks at the database alone, so a new part would go unnoticed by Refresh if
    // drawn_ stayed set.
    drawn_ = false;
}

// The layout thread writes to laid_ and mutex_, and destroying a std::thread that is still
// joinable ends the program, so closing waits until the layout is done.
MapView::~MapView() {
    if (worker_.joinable()) worker_.join();
}

// Polls without waiting for the layout: false while laid_ is still empty. Storing laid_ is the
// thread's last step, so the join that follows is short, and it makes worker_ unjoinable, which is
// what lets Refresh look at the database again.
bool MapView::TakeLayout() {
    if (!worker_.joinable()) return false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!laid_) return false;
        layout_ = std::move(*laid_);
        laid_.reset();
    }
    worker_.join();
    Describe();
    return true;
}

bool MapView::Refresh() {
    // A layout under way is waited for; what changed meanwhile is seen once it has arrived.
    if (worker_.joinable()) return TakeLayout();
    const uint64_t hash = MapSourceHash(db_);
    if (drawn_ && hash == drawnHash_) return false;
    drawn_ = true;
    drawnHash_ = hash;

    std::string error;
    graph_ = BuildMapGraph(db_, options_, error);
    if (!error.empty()) {
        // The location the part was drawn around has gone: draw the whole game again.
        options_ = {};
        error.clear();
        graph_ = BuildMapGraph(db_, options_, error);
    }
    dot_ = MapDot(graph_);
    if (graph_.locations.size() > BackgroundLayout) {
        // graph_ is already the new one, so the old layout must not stay beside it while the
        // thread works.
        layout_ = {};
        status_ = "Laying out " + Plural(graph_.locations.size(), "location", "locations") + "...";
        // The thread gets its own copy of the dot text and touches only laid_, under the lock.
        // graph_, layout_ and status_ therefore stay with the caller's thread and need no lock.
        worker_ = std::thread([this, dot = dot_] {
            GraphLayout layout = LayoutDot(dot);
            KeepLabelsOffNodes(layout, MapWordFontSize);
            const std::lock_guard<std::mutex> lock(mutex_);
            laid_ = std::move(layout);
        });
        return true;
    }
    layout_ = LayoutDot(dot_);
    KeepLabelsOffNodes(layout_, MapWordFontSize);
    Describe();
    return true;
}

void MapView::Describe() {
    if (!layout_.ok) {
        status_ = "The map could not be drawn: " + layout_.error;
        return;
    }
    size_t oneWay = 0, nowhere = 0, shown = 0, unreached = 0;
    for (const MapEdge& e : graph_.edges) {
        nowhere += e.toMissing ? 1 : 0;
        // An arrow to a missing location is counted in `nowhere` alone. Of five arrows, one
        // two-way and one to a missing location, three are one-way.
        oneWay += e.twoWay || e.toMissing ? 0 : 1;
    }
    for (const MapLocation& l : graph_.locations) {
        // Boxes for missing locations are in the graph too, but are neither counted as locations
        // nor as unreachable ones.
        if (!l.exists) continue;
        ++shown;
        unreached += l.reachable ? 0 : 1;
    }
    if (graph_.gameLocations == 0) {
        status_ = "The game has no locations yet.";
        return;
    }
    status_ = Plural(shown, "location", "locations") + ", " +
              Plural(graph_.edges.size(), "arrow", "arrows") + " (" + std::to_string(oneWay) +
              " one-way" +
              (nowhere > 0 ? ", " + std::to_string(nowhere) + " to no such location (red)" : "") +
              ")";
    if (unreached > 0) status_ += ", " + std::to_string(unreached) + " not reachable (grey)";
    status_ += ".";
    if (!graph_.note.empty()) status_ += " " + graph_.note;
}

// At most five digits are let through, so `n` cannot overflow before the range check: "L12" gives
// 1, then 12, while "L70000" gives 70000 and so 0.
uint16_t MapView::LocationOfNode(std::string_view name) {
    if (name.size() < 2 || name[0] != 'L' || name.size() > 6) return 0;
    unsigned n = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + static_cast<unsigned>(c - '0');
    }
    return n <= 65535 ? static_cast<uint16_t>(n) : 0;
}

std::string MapView::DetailsText(uint16_t number) const {
    const MapLocationDetails d = DetailsOf(db_, number);
    if (!d.found) return "There is no location " + std::to_string(number) + ".";
    std::string out = "Location " + std::to_string(number);
    if (number == db_.Settings.StartLocation) out += " (the start)";
    out += "\n\n" + WithNewlines(d.text) + "\n";
    // Null for a location outside the part drawn. Nothing is then said about reaching it, as only
    // the drawn graph holds that.
    const MapLocation* drawn = graph_.Find(number);
    if (drawn && !drawn->reachable)
        out += "\nNeither the start nor a GOTO leads here: the player cannot reach it.\n";
    out += "\nExits:\n";
    if (d.exits.empty()) out += "  (none)\n";
    for (const std::string& e : d.exits) out += "  " + e + "\n";
    out += "\nObjects that start here:\n";
    if (d.objects.empty()) out += "  (none)\n";
    for (const std::string& o : d.objects) out += "  " + o + "\n";
    return out;
}

// Renders from the dot text, not from layout_, so it does not depend on a background layout having
// arrived. `error` comes from the rendering or from the writing, whichever failed.
bool MapView::Export(const std::string& path, std::string_view format, std::string& error) const {
    const std::optional<std::string> bytes = RenderDot(dot_, format, error);
    if (!bytes) return false;
    return WriteFileSafely(path, *bytes, error);
}

void MapView::ExportClick() {
    static const std::vector<FileType> types = {{"PNG image", "*.png"}, {"SVG image", "*.svg"}};
    const auto choice = files_.AskSaveFile("Export the map", "map.png", types);
    if (!choice) return;
    std::string path = choice->path;
    // The chosen type only decides when the name has neither extension. "map" with the second type
    // becomes "map.svg", while "map.png" is written as PNG whichever type was chosen.
    std::string format = choice->type == 1 ? "svg" : "png";
    if (EndsWith(path, ".svg"))
        format = "svg";
    else if (EndsWith(path, ".png"))
        format = "png";
    else
        path += "." + format;
    std::string error;
    if (!Export(path, format, error))
        box_.Show("The map could not be saved as " + path + ":\n" + error, MapWindowTitle,
                  MsgIcon::Warning, MsgButtons::Ok);
}

}  // namespace vm
