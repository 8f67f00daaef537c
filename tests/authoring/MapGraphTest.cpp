// The map as a graph: which locations and exits it holds, two-way pairs, unreachable and
// missing locations, parts around one location, its DOT text, and its layout by Graphviz.
#include <gtest/gtest.h>

#include <algorithm>

#include "authoring/GraphLayout.h"
#include "authoring/MapGraph.h"
#include "authoring/MapView.h"
#include "database/GameDatabase.h"
#include "language/Catalogue.h"

namespace vm {
namespace {

ExitArray Exits(std::initializer_list<std::pair<int, uint16_t>> exits) {
    ExitArray a{};
    for (const auto& [k, to] : exits) a[k - 1] = to;
    return a;
}

// A cellar with a kitchen to the north (two-way), a pantry to the east (two-way, with a
// way IN that loops back), an attic up a one-way ladder, an exit 8 that no word names to a
// location that does not exist, a vault nothing leads to, and a room only a GOTO reaches.
class TinyMap : public ::testing::Test {
  protected:
    TinyMap() {
        for (const auto& [word, value] : {std::pair{"NORTH", "1"},
                                          {"N", "1"},
                                          {"SOUTH", "2"},
                                          {"S", "2"},
                                          {"EAST", "3"},
                                          {"WEST", "4"},
                                          {"UP", "5"},
                                          {"DOWN", "6"},
                                          {"IN", "7"}})
            db.Vocabulary.AddWord(word, "Noun", value);
        db.Vocabulary.AddWord("LAMP", "Noun", "50");
        auto& l = db.Locations;
        l.AddLocation(1, "A damp cellar with stone walls\r\nand a low ceiling.",
                      Exits({{1, 2}, {3, 3}, {5, 4}, {8, 9}}));
        l.AddLocation(2, "Kitchen.", Exits({{2, 1}}));
        l.AddLocation(3, "The \"pantry\", cold caf\xE9.", Exits({{4, 1}, {7, 3}}));
        l.AddLocation(4, "Attic.", Exits({}));
        l.AddLocation(5, "Hidden vault.", Exits({{4, 1}}));
        l.AddLocation(6, "Secret room.", Exits({}));
        db.Settings.StartLocation = 1;
        db.Objects.Add(1, 1, 50, 0, 1, 0, "a brass lamp", "", false, false, false, 0, "");
        db.Objects.Add(2, 4, 0, 0, 1, 0, "a cobweb", "", false, false, false, 0, "");
        MGameTable table;
        table.Number = 3;
        MGameTableEntry entry;
        entry.Verb = 0;
        entry.Noun = 0;
        entry.TableEntry.push_back({op::GOTO, 6, 0});
        table.Table.push_back(entry);
        db.Tables.AppendTable(table);
    }

    MapGraph Build(MapOptions options = {}) {
        std::string error;
        MapGraph g = BuildMapGraph(db, options, error);
        EXPECT_EQ(error, "");
        return g;
    }

    GameDatabase db;
};

TEST_F(TinyMap, dotOfTheWholeGame) {
    const std::string expected =
        "digraph map {\n"
        "  graph [fontname=\"DejaVu Sans\", nodesep=0.35, ranksep=0.6, "
        "outputorder=edgesfirst];\n"
        "  node [shape=box, style=\"rounded,filled\", fillcolor=\"#ffffff\", color=\"#303030\", "
        "fontname=\"DejaVu Sans\", fontsize=10, margin=\"0.08,0.04\"];\n"
        "  edge [color=\"#404040\", fontname=\"DejaVu Sans\", fontsize=8, fontcolor=\"#1f4e79\", "
        "arrowsize=0.6, labeldistance=1.8, labelangle=40];\n"
        "  L1 [id=\"L1\", label=\"1\\nA damp cellar with stone walls\xE2\x80\xA6\", "
        "penwidth=2.5];\n"
        "  L2 [id=\"L2\", label=\"2\\nKitchen.\"];\n"
        "  L3 [id=\"L3\", label=\"3\\nThe \\\"pantry\\\", cold caf\xC3\xA9.\"];\n"
        "  L4 [id=\"L4\", label=\"4\\nAttic.\"];\n"
        "  L5 [id=\"L5\", label=\"5\\nHidden vault.\", fillcolor=\"#c8c8c8\", "
        "fontcolor=\"#505050\"];\n"
        "  L6 [id=\"L6\", label=\"6\\nSecret room.\"];\n"
        "  X9 [id=\"X9\", label=\"9\\n(no such location)\", style=\"dashed\", "
        "color=\"#b00000\", fontcolor=\"#b00000\"];\n"
        // North: written from the kitchen down to the cellar, so that the kitchen is above.
        "  L2 -> L1 [id=\"E0\", dir=both, headlabel=\"NORTH\", taillabel=\"SOUTH\"];\n"
        "  L1 -> L3 [id=\"E1\", dir=both, taillabel=\"EAST\", headlabel=\"WEST\", minlen=0, "
        "weight=4];\n"
        "  L1 -> L4 [id=\"E2\", taillabel=\"UP\", style=dashed, color=\"#2060a0\", "
        "constraint=false];\n"
        "  L1 -> X9 [id=\"E3\", taillabel=\"exit 8\", style=dashed, color=\"#b00000\"];\n"
        "  L3 -> L3 [id=\"E4\", taillabel=\"IN\", style=dashed, color=\"#7a3db8\"];\n"
        // West from the vault: written from the cellar so that the vault is to its right.
        "  L1 -> L5 [id=\"E5\", dir=back, headlabel=\"WEST\", style=dashed, color=\"#7a3db8\", "
        "minlen=0, weight=4];\n"
        "}\n";
    EXPECT_EQ(MapDot(Build()), expected);
}

TEST_F(TinyMap, graphPairsExitsAndMarksWhatCannotBeReached) {
    const MapGraph g = Build();
    EXPECT_FALSE(g.partial);
    EXPECT_EQ(g.gameLocations, 6u);
    ASSERT_EQ(g.edges.size(), 6u);
    EXPECT_TRUE(g.edges[0].twoWay);
    EXPECT_EQ(g.edges[0].backWord, "SOUTH");
    EXPECT_FALSE(g.edges[2].twoWay);  // up, with no way down
    EXPECT_FALSE(g.edges[4].twoWay);  // a loop is one exit
    // An exit to nowhere is told apart from one-way exits by its colour.
    EXPECT_TRUE(g.edges[3].toMissing);
    EXPECT_STREQ(ColourOf(g.edges[3]), map_colour::Missing);
    EXPECT_STREQ(ColourOf(g.edges[4]), map_colour::OneWay);
    EXPECT_STRNE(map_colour::OneWay, map_colour::Missing);
    EXPECT_FALSE(g.Find(5)->reachable);
    EXPECT_TRUE(g.Find(6)->reachable);  // through the GOTO
    EXPECT_TRUE(g.Find(1)->start);
    EXPECT_EQ(g.Find(9), nullptr);  // a missing target is no location
    EXPECT_FALSE(g.locations.back().exists);
    EXPECT_EQ(UnreachableLocations(db), std::vector<uint16_t>{5});

    // Without a start and a GOTO nothing is reached; duplicates of a number count once.
    db.Settings.StartLocation = 0;
    db.Tables.Clear();
    db.Locations.AppendLocation({2, "Kitchen again.", Exits({})});
    EXPECT_EQ(UnreachableLocations(db), (std::vector<uint16_t>{1, 3, 4, 5, 6, 2}));
}

TEST_F(TinyMap, anExitBackPairsWithTheOppositeWordFirst) {
    // The kitchen gets a west exit to the cellar before its south one: south pairs with the
    // cellar's north, west stays one-way.
    db.Locations.LocationAt(db.Locations.LocationIndex(2)).Exits = Exits({{4, 1}, {2, 1}});
    const MapGraph g = Build();
    EXPECT_TRUE(g.edges[0].twoWay);
    EXPECT_EQ(g.edges[0].backWord, "SOUTH");
    const auto west =
        std::find_if(g.edges.begin(), g.edges.end(), [](const MapEdge& e) { return e.from == 2; });
    ASSERT_NE(west, g.edges.end());
    EXPECT_EQ(west->word, "WEST");
    EXPECT_FALSE(west->twoWay);
}

TEST_F(TinyMap, partAroundALocation) {
    const MapGraph g = Build({.from = 2, .depth = 1});
    EXPECT_TRUE(g.partial);
    EXPECT_FALSE(g.limitedBySize);
    // The kitchen, the cellar, and the missing location the cellar's exit 8 names.
    ASSERT_EQ(g.locations.size(), 3u);
    EXPECT_EQ(g.Find(2)->exitsBeyond, 0);
    EXPECT_EQ(g.Find(1)->exitsBeyond, 4);  // east, up, and the pantry's and vault's west
    EXPECT_EQ(g.edges.size(), 2u);
    EXPECT_EQ(g.note, "The map shows the 2 of 6 locations within 1 exit of location 2.");
    EXPECT_NE(MapDot(g).find("label=\"1\\nA damp cellar with stone walls\xE2\x80\xA6\\n(4 exits "
                             "beyond)\""),
              std::string::npos);

    // Exits count either way: the vault leads to the cellar, so it is one exit away.
    EXPECT_NE(Build({.depth = 1}).Find(5), nullptr);
    // --from alone draws three exits deep.
    EXPECT_EQ(Build({.from = 4}).depth, 3);

    std::string error;
    BuildMapGraph(db, {.from = 77}, error);
    EXPECT_EQ(error, "there is no location 77");
}

TEST(MapGraph, largeGameIsDrawnAroundTheStartWithinTheLimit) {
    GameDatabase db;
    db.Vocabulary.AddWord("EAST", "Noun", "3");
    for (uint16_t n = 1; n <= 12; ++n) db.Locations.AddLocation(n, "", Exits({{3, n + 1}}));
    db.Locations.LocationAt(11).Exits = {};
    db.Settings.StartLocation = 4;
    std::string error;
    const MapGraph g = BuildMapGraph(db, {.limit = 5}, error);
    ASSERT_TRUE(g.limitedBySize);
    EXPECT_EQ(g.centre, 4);
    EXPECT_EQ(g.depth, 2);  // 2 to 6
    EXPECT_EQ(g.locations.size(), 5u);
    EXPECT_EQ(g.note,
              "The game has more than 5 locations, too many to draw at once. The map shows the "
              "5 of 12 locations within 2 exits of location 4 (the start).");
    // A game within the limit is drawn whole.
    EXPECT_FALSE(BuildMapGraph(db, {.limit = 12}, error).partial);

    // A part asked for is held to the limit the same way, and says what it asked for.
    const MapGraph part = BuildMapGraph(db, {.from = 7, .depth = 4, .limit = 5}, error);
    ASSERT_TRUE(part.limitedBySize);
    EXPECT_EQ(part.depth, 2);  // 5 to 9
    EXPECT_EQ(part.locations.size(), 5u);
    EXPECT_EQ(part.note,
              "More than 5 locations lie within 4 exits of location 7, too many to draw at once. "
              "The map shows the 5 of 12 locations within 2 exits of location 7.");
    // Within the limit, or deeper than the game reaches, the depth asked for stands.
    for (const MapOptions options : {MapOptions{.from = 7, .depth = 2, .limit = 5},
                                     MapOptions{.from = 11, .depth = 30, .limit = 12}}) {
        const MapGraph g2 = BuildMapGraph(db, options, error);
        EXPECT_FALSE(g2.limitedBySize);
        EXPECT_EQ(g2.depth, options.depth);
    }
}

TEST(MapGraph, captionsAndCompassWords) {
    const std::pair<const char*, const char*> captions[] = {
        {"", ""},
        {"  Short.  ", "Short."},
        {"Two\r\nlines", "Two lines"},
        {"A very long description of a room that goes on", "A very long description of a\x85"},
        {"Supercalifragilisticexpialidociousness!", "Supercalifragilisticexpialidoc\x85"},
    };
    for (const auto& [text, caption] : captions) EXPECT_EQ(CaptionOf(text), caption) << text;

    EXPECT_EQ(CompassOfWord("north"), Compass::North);
    EXPECT_EQ(CompassOfWord("Ne"), Compass::NorthEast);
    EXPECT_EQ(CompassOfWord("D"), Compass::Down);
    EXPECT_EQ(CompassOfWord("NORD"), Compass::None);
}

TEST_F(TinyMap, detailsOfALocation) {
    const MapLocationDetails d = DetailsOf(db, 1);
    ASSERT_TRUE(d.found);
    EXPECT_EQ(d.text, "A damp cellar with stone walls\r\nand a low ceiling.");
    EXPECT_EQ(d.exits, (std::vector<std::string>{"NORTH to 2", "EAST to 3", "UP to 4",
                                                 "exit 8 to 9 (no such location)"}));
    EXPECT_EQ(d.objects, std::vector<std::string>{"1 a brass lamp"});
    EXPECT_FALSE(DetailsOf(db, 9).found);
}

TEST_F(TinyMap, sourceHashFollowsWhatTheMapShows) {
    const uint64_t before = MapSourceHash(db);
    EXPECT_EQ(MapSourceHash(db), before);
    const auto changed = [&](auto change) {
        GameDatabase copy = db;
        change(copy);
        return MapSourceHash(copy) != before;
    };
    EXPECT_TRUE(changed([](GameDatabase& d) { d.Locations.LocationAt(1).Exits[0] = 3; }));
    EXPECT_TRUE(changed([](GameDatabase& d) { d.Locations.LocationAt(1).Text += "!"; }));
    EXPECT_TRUE(changed([](GameDatabase& d) { d.Settings.StartLocation = 2; }));
    EXPECT_TRUE(changed([](GameDatabase& d) { d.Objects.ObjectAt(0)->StartLocation = 2; }));
    EXPECT_TRUE(
        changed([](GameDatabase& d) { d.Tables.TableAt(0).Table[0].TableEntry[0].Data1 = 5; }));
    EXPECT_TRUE(changed([](GameDatabase& d) { d.Vocabulary.AddWord("NORTHWARD", "Noun", "1"); }));
    EXPECT_FALSE(changed([](GameDatabase& d) { d.Vocabulary.AddWord("CAKE", "Noun", "51"); }));
}

// Graphviz itself: the compass hints hold in the layout, and the formats come out.
TEST_F(TinyMap, layoutKeepsNorthAboveAndEastToTheRight) {
    const GraphLayout layout = LayoutDot(MapDot(Build()));
    ASSERT_TRUE(layout.ok) << layout.error;
    const auto node = [&](const std::string& name) {
        for (const LayoutNode& n : layout.nodes)
            if (n.name == name) return n;
        ADD_FAILURE() << name;
        return LayoutNode{};
    };
    EXPECT_LT(node("L2").y, node("L1").y);  // the kitchen north of the cellar
    EXPECT_GT(node("L3").x, node("L1").x);  // the pantry east of it
    EXPECT_GT(node("L5").x, node("L1").x);  // the vault, whose west leads to the cellar
    EXPECT_GT(layout.width, 0);
    ASSERT_EQ(layout.edges.size(), 6u);
    EXPECT_EQ(layout.edges[0].id, "E0");
    EXPECT_EQ(layout.edges[0].tail, "L2");
    EXPECT_TRUE(layout.edges[0].startArrow && layout.edges[0].endArrow);  // dir=both
    EXPECT_FALSE(layout.edges[3].startArrow);
    EXPECT_TRUE(layout.edges[3].endArrow);
    ASSERT_FALSE(layout.edges[0].splines.empty());
    EXPECT_EQ(layout.edges[0].splines[0].size() % 3, 1u);
    EXPECT_EQ(layout.edges[0].labels.size(), 2u);
}

// The words at the ends of the edges never lie over a box, also where dot put them there.
TEST_F(TinyMap, labelsAreMovedOffTheBoxes) {
    GraphLayout layout = LayoutDot(MapDot(Build()));
    ASSERT_TRUE(layout.ok) << layout.error;
    // One word put by hand in the middle of the cellar's box, one on its edge.
    const LayoutNode cellar = *std::find_if(layout.nodes.begin(), layout.nodes.end(),
                                            [](const LayoutNode& n) { return n.name == "L1"; });
    layout.edges[0].labels.push_back({"NORTHEAST", {cellar.x, cellar.y}});
    layout.edges[1].labels.push_back({"DOWN", {cellar.x + cellar.width / 2, cellar.y}});
    KeepLabelsOffNodes(layout, MapWordFontSize);
    size_t labels = 0;
    for (const LayoutEdge& e : layout.edges) {
        for (const LayoutLabel& l : e.labels) {
            ++labels;
            for (const LayoutNode& n : layout.nodes)
                EXPECT_FALSE(LabelRect(l, MapWordFontSize).Overlaps(NodeRect(n)))
                    << l.text << " over " << n.name;
        }
    }
    EXPECT_EQ(labels, 10u);  // the eight dot placed and the two above
}

TEST_F(TinyMap, renderWritesEachFormatAndRefusesBadInput) {
    const std::string dot = MapDot(Build());
    std::string error;
    const auto svg = RenderDot(dot, "svg", error);
    ASSERT_TRUE(svg) << error;
    EXPECT_NE(svg->find("<svg"), std::string::npos);
    EXPECT_NE(svg->find("caf\xC3\xA9"), std::string::npos);
    const auto png = RenderDot(dot, "png", error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->substr(0, 8), "\x89PNG\r\n\x1a\n");
    const auto laid = RenderDot(dot, "dot", error);
    ASSERT_TRUE(laid) << error;
    EXPECT_NE(laid->find("pos=\""), std::string::npos);

    // A text that DOT would read as escapes or HTML is drawn as it stands.
    db.Locations.LocationAt(3).Text = "<b>C:\\N\x01\\l</b>";
    const auto hostile = RenderDot(MapDot(Build()), "svg", error);
    ASSERT_TRUE(hostile) << error;
    EXPECT_NE(hostile->find("&lt;b&gt;C:\\N \\l&lt;/b&gt;"), std::string::npos);

    EXPECT_FALSE(RenderDot(dot, "gif", error));
    EXPECT_EQ(error, "unknown format 'gif'");
    EXPECT_FALSE(RenderDot("digraph { a -> ", "svg", error));
    EXPECT_NE(error.find("could not be read"), std::string::npos);
    EXPECT_FALSE(LayoutDot("not a graph").ok);
}

}  // namespace
}  // namespace vm
