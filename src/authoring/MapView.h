// What the World Map window does, without the window: it keeps the map of the game laid out,
// draws it again when the editors have changed what it shows, describes a clicked location,
// and exports the map as PNG or SVG. The Qt view (MapQt) draws what this holds.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "authoring/GraphLayout.h"
#include "authoring/MapGraph.h"

namespace vm {

struct GameDatabase;
class MessageBox;
class SaveFileDialog;

inline constexpr const char* MapWindowTitle = "World Map";
// The size of the movement words on the map, in the layout's points (as MapDot gives dot).
inline constexpr double MapWordFontSize = 8;

class MapView {
  public:
    MapView(const GameDatabase& db, MessageBox& box, SaveFileDialog& files);

    // Lays the map out again if the game or the part asked for changed since the last
    // time; true when it did (the view then draws again). A map of more than
    // `BackgroundLayout` locations is laid out on a thread of its own, so that the window
    // keeps answering: Refresh then answers true once that layout has arrived.
    bool Refresh();
    static constexpr size_t BackgroundLayout = 400;
    // A layout on its thread is under way.
    bool LayingOut() const { return worker_.joinable(); }
    // The part around location `from` within `depth` exits; from 0: the whole game (or for a
    // large one, the part around the start that fits).
    void SetPart(uint16_t from, int depth);

    const MapGraph& Graph() const { return graph_; }
    const GraphLayout& Layout() const { return layout_; }
    // One line for the window's foot: how much is drawn, or why nothing is.
    const std::string& Status() const { return status_; }

    // The location a node of the layout stands for ("L12" is 12); 0 for any other node,
    // also the box of a missing location.
    static uint16_t LocationOfNode(std::string_view name);
    // A clicked location: its text, its exits and the objects that start there, as lines in
    // the game's bytes ("\n" between lines).
    std::string DetailsText(uint16_t number) const;

    // Asks for a file and writes the map there as PNG or SVG (by the type chosen, or the
    // file's extension); a failure is told in a message box.
    void ExportClick();
    // Writes the map to `path` in `format` ("png" or "svg"); false with `error` set.
    bool Export(const std::string& path, std::string_view format, std::string& error) const;

    ~MapView();
    MapView(const MapView&) = delete;
    MapView& operator=(const MapView&) = delete;

  private:
    // The counts of what is drawn, for the status line.
    void Describe();
    // Takes in a layout that its thread has finished; true when there was one.
    bool TakeLayout();

    const GameDatabase& db_;
    MessageBox& box_;
    SaveFileDialog& files_;
    MapOptions options_;
    uint64_t drawnHash_ = 0;
    bool drawn_ = false;
    MapGraph graph_;
    GraphLayout layout_;
    std::string dot_;
    std::string status_;
    std::thread worker_;
    std::mutex mutex_;  // guards laid_
    std::optional<GraphLayout> laid_;
};

}  // namespace vm
