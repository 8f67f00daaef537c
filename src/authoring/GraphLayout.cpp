// Graphviz behind one small interface. See GraphLayout.h.
#include "authoring/GraphLayout.h"

#include <gvc.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

namespace vm {

namespace {

// Graphviz reports through a global callback; the messages of one call are gathered here.
// Graphviz is not reentrant anyway, so the one buffer is enough (calls come from the UI
// thread or from the command-line program).
std::string& Messages() {
    static std::string messages;
    return messages;
}

int Collect(char* message) {
    Messages() += message;
    return 0;
}

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

// One context for the whole run: making it reads Graphviz's plugin configuration and loads
// the plugins, which is most of the cost of a small map. It is never freed, because freeing
// it leaves behind what Graphviz's configuration reader and the fonts it loads keep for good,
// which would then show up as leaks.
// Graphviz keeps global state (the context, the error callback): one call at a time, also
// when the map window lays a large map out on a thread of its own.
std::mutex& GraphvizMutex() {
    static std::mutex mutex;
    return mutex;
}

GVC_t* Context() {
    static GVC_t* const gvc = gvContext();
    return gvc;
}

struct GraphClose {
    void operator()(Agraph_t* g) const { agclose(g); }
};

// One laid out graph with its context, freed in the right order.
class Laid {
  public:
    explicit Laid(const std::string& dot) {
        Messages().clear();
        agseterrf(Collect);
        agseterr(AGERR);  // warnings (fonts, overlaps) are not the author's concern
        graph_.reset(agmemread(dot.c_str()));
        if (!graph_) {
            error_ = "the graph could not be read: " + Trimmed(Messages());
            return;
        }
        if (gvLayout(Context(), graph_.get(), "dot") != 0) {
            error_ = "Graphviz could not lay out the map: " + Trimmed(Messages());
            return;
        }
        laidOut_ = true;
    }
    ~Laid() {
        if (laidOut_) gvFreeLayout(Context(), graph_.get());
        graph_.reset();
        agseterrf(nullptr);
    }
    Laid(const Laid&) = delete;
    Laid& operator=(const Laid&) = delete;

    bool ok() const { return laidOut_; }
    const std::string& error() const { return error_; }
    Agraph_t* graph() const { return graph_.get(); }

  private:
    std::unique_ptr<Agraph_t, GraphClose> graph_;
    bool laidOut_ = false;
    std::string error_;
};

std::string AttributeOf(void* object, const char* name) {
    const char* v = agget(object, const_cast<char*>(name));
    return v ? v : "";
}

}  // namespace

LayoutRect LabelRect(const LayoutLabel& label, double fontSize) {
    size_t chars = 0;
    for (const char c : label.text) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    const double halfWidth = (static_cast<double>(chars) * fontSize * 0.68 + 2) / 2;
    const double halfHeight = fontSize * 0.65;
    return {label.pos.x - halfWidth, label.pos.y - halfHeight, label.pos.x + halfWidth,
            label.pos.y + halfHeight};
}

LayoutRect NodeRect(const LayoutNode& node) {
    return {node.x - node.width / 2, node.y - node.height / 2, node.x + node.width / 2,
            node.y + node.height / 2};
}

void KeepLabelsOffNodes(GraphLayout& layout, double fontSize) {
    constexpr double Step = 1.5;
    constexpr int MostSteps = 200;
    const auto covered = [&](const LayoutRect& r) -> const LayoutNode* {
        for (const LayoutNode& n : layout.nodes)
            if (r.Overlaps(NodeRect(n))) return &n;
        return nullptr;
    };
    for (LayoutEdge& e : layout.edges) {
        for (LayoutLabel& l : e.labels) {
            const LayoutPoint start = l.pos;
            for (int i = 0; i < MostSteps; ++i) {
                const LayoutNode* n = covered(LabelRect(l, fontSize));
                if (!n) break;
                // Away from the middle of the box it covers; from the very middle, upwards.
                double dx = l.pos.x - n->x, dy = l.pos.y - n->y;
                const double length = std::hypot(dx, dy);
                if (length < 0.01) {
                    dx = 0;
                    dy = -1;
                } else {
                    dx /= length;
                    dy /= length;
                }
                l.pos.x += dx * Step;
                l.pos.y += dy * Step;
            }
            if (covered(LabelRect(l, fontSize))) l.pos = start;  // nowhere near is free
        }
    }
}

GraphLayout LayoutDot(const std::string& dot) {
    const std::lock_guard<std::mutex> lock(GraphvizMutex());
    GraphLayout layout;
    const Laid laid(dot);
    if (!laid.ok()) {
        layout.error = laid.error();
        return layout;
    }
    Agraph_t* g = laid.graph();
    const boxf bb = GD_bb(g);
    layout.width = bb.UR.x - bb.LL.x;
    layout.height = bb.UR.y - bb.LL.y;
    // Graphviz counts y upwards from the bottom; views count downwards from the top.
    const auto point = [&](pointf p) { return LayoutPoint{p.x - bb.LL.x, bb.UR.y - p.y}; };
    for (Agnode_t* n = agfstnode(g); n; n = agnxtnode(g, n)) {
        LayoutNode node;
        node.name = agnameof(n);
        const LayoutPoint c = point(ND_coord(n));
        node.x = c.x;
        node.y = c.y;
        node.width = ND_width(n) * 72;
        node.height = ND_height(n) * 72;
        layout.nodes.push_back(std::move(node));
        for (Agedge_t* e = agfstout(g, n); e; e = agnxtout(g, e)) {
            LayoutEdge edge;
            edge.id = AttributeOf(e, "id");
            edge.tail = agnameof(agtail(e));
            edge.head = agnameof(aghead(e));
            if (const splines* spl = ED_spl(e)) {
                for (int i = 0; i < spl->size; ++i) {
                    const bezier& b = spl->list[i];
                    std::vector<LayoutPoint> piece;
                    for (int j = 0; j < b.size; ++j) piece.push_back(point(b.list[j]));
                    edge.splines.push_back(std::move(piece));
                    if (b.sflag && i == 0) edge.startArrow = point(b.sp);
                    if (b.eflag && i == spl->size - 1) edge.endArrow = point(b.ep);
                }
            }
            for (const textlabel_t* l : {ED_label(e), ED_head_label(e), ED_tail_label(e)})
                if (l && l->set) edge.labels.push_back({l->text ? l->text : "", point(l->pos)});
            layout.edges.push_back(std::move(edge));
        }
    }
    // Nodes and edges in the order the DOT named them is easier on the caller than Graphviz's
    // own order; the ids carry the edges' order.
    std::stable_sort(
        layout.edges.begin(), layout.edges.end(), [](const LayoutEdge& a, const LayoutEdge& b) {
            return a.id.size() != b.id.size() ? a.id.size() < b.id.size() : a.id < b.id;
        });
    layout.ok = true;
    return layout;
}

std::optional<std::string> RenderDot(const std::string& dot, std::string_view format,
                                     std::string& error) {
    const std::lock_guard<std::mutex> lock(GraphvizMutex());
    if (std::find(std::begin(RenderFormats), std::end(RenderFormats), format) ==
        std::end(RenderFormats)) {
        error = "unknown format '" + std::string(format) + "'";
        return std::nullopt;
    }
    const Laid laid(dot);
    if (!laid.ok()) {
        error = laid.error();
        return std::nullopt;
    }
    char* data = nullptr;
    unsigned int length = 0;
    const std::string f(format);
    Messages().clear();
    if (gvRenderData(Context(), laid.graph(), f.c_str(), &data, &length) != 0 || !data) {
        error = "Graphviz cannot write " + f + " here (is its plugin for " + f +
                " installed?): " + Trimmed(Messages());
        if (data) gvFreeRenderData(data);
        return std::nullopt;
    }
    std::string bytes(data, length);
    gvFreeRenderData(data);
    return bytes;
}

}  // namespace vm
