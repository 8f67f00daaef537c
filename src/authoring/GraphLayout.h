// Graph layout through Graphviz's library (dot): the one place that talks to it. It lays out a
// graph given in DOT and answers either the positions of its nodes, edges and labels (for a
// view that draws them itself) or the graph drawn as DOT with positions, SVG or PNG.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// Points of the layout: in points (1/72 inch), origin at the top left, y growing downwards.
struct LayoutPoint {
    double x = 0, y = 0;
};

struct LayoutNode {
    std::string name;
    double x = 0, y = 0;           // centre
    double width = 0, height = 0;  // of the box
};

struct LayoutLabel {
    std::string text;  // UTF-8
    LayoutPoint pos;   // centre
};

struct LayoutEdge {
    std::string id, tail, head;
    // Cubic Bezier pieces: 1 + 3n points each. Usually one piece.
    std::vector<std::vector<LayoutPoint>> splines;
    // Where an arrow head sits: from the spline's end to its tip.
    std::optional<LayoutPoint> startArrow, endArrow;
    std::vector<LayoutLabel> labels;  // the middle, head and tail labels that are set
};

struct GraphLayout {
    bool ok = false;
    std::string error;  // when !ok: what Graphviz said
    double width = 0, height = 0;
    std::vector<LayoutNode> nodes;
    std::vector<LayoutEdge> edges;
};

GraphLayout LayoutDot(const std::string& dot);

// The box a label of the layout takes when drawn at `fontSize` points (its width guessed from
// its characters, capitals being the widest).
struct LayoutRect {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool Overlaps(const LayoutRect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};
LayoutRect LabelRect(const LayoutLabel& label, double fontSize);
LayoutRect NodeRect(const LayoutNode& node);

// dot places the words at the ends of the edges beside the ends, not around the boxes there,
// so that a word can lie over a box. Moves each such label straight away from the box it
// covers until it covers none (as far as a few boxes' widths).
void KeepLabelsOffNodes(GraphLayout& layout, double fontSize);

// The formats RenderDot writes.
inline constexpr std::string_view RenderFormats[] = {"dot", "svg", "png"};

// The graph laid out and written in `format` (one of RenderFormats); nullopt with `error` set
// when the DOT cannot be read or Graphviz lacks what the format needs.
std::optional<std::string> RenderDot(const std::string& dot, std::string_view format,
                                     std::string& error);

}  // namespace vm
