// The tilemap: rows and legend read as content (and rejected with file and path when they do not
// fit), merged ground, slopes and ramps the physics sees, planks and kill zones, the tile variant
// each cell picks, the tile layer, and template cells.
#include "engine/content/Tilemap.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <fstream>
#include <sstream>

#include "engine/content/ProjectSettings.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/CompositeCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/TileLayerRenderer.hpp"
#include "support/EngineTest.hpp"
#include "support/TempAssetRoot.hpp"

namespace {

using namespace engine;

// The test sheets name colours such as "ink" and "gold", which are looked up in the game's own
// palette. If the file cannot be opened the result is an empty string, so the failure shows up
// later, where the palette is used.
std::string realPalette() {
    std::ifstream in(std::string(DUSKRUNNER_ASSET_DIR) + "/Sprites/palette.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Rows as a JSON array.
std::string rowsJson(std::initializer_list<const char*> rows) {
    std::string out = "[";
    // The size is above 1 once a row has been added, so only later rows get a leading comma:
    // {"##", "#."} becomes ["##", "#."]. Nothing is escaped, so a row must not contain quotes or
    // backslashes.
    for (const char* r : rows) out += (out.size() > 1 ? ", \"" : "\"") + std::string(r) + "\"";
    return out + "]";
}

// These are bare kind names without tiles, so maps using this legend get colliders but no
// pictures. The '.' in the rows is not listed because it is always an empty cell.
constexpr const char* kLegend = R"({"#": "ground", "<": "slopeUp", ">": "slopeDown", "r": "rampUp", "f": "rampDown",
                                    "=": "platform", "^": "hazard"})";

// Each content test writes a template with one Tilemap component, loads it and inspects what
// waking it built: child objects called Ground, Platforms, Hazards and Tiles.
class TilemapTest : public testsupport::EngineTest {
protected:
    TilemapTest() {
        // The palette must be in place for the sheets below. Sheet T has no "topColumn",
        // "platformSingle" or "slopeDown"; the tests for fallbacks and for a missing sequence
        // depend on those gaps, so adding them would change what is tested.
        assets.write("Sprites/palette.json", realPalette());
        // One-pixel frames named after the variants; "fill" has two alternatives.
        assets.write("Sprites/T.json", R"({"palette": {"o": "ink", "g": "gold"}, "sequences": {
            "fill": [["o"], ["g"]], "top": [["o"]], "topLeft": [["o"]], "topRight": [["o"]], "left": [["o"]],
            "platform": [["o"]], "platformLeft": [["o"]], "slopeUp": [["o"]], "rampUpLow": [["o"]], "rampUpHigh": [["o"]]}})");
        assets.write("Sprites/Deco.json", R"({"palette": {"o": "ink"}, "sequences": {"flower": [["o"]]}})");
        assets.write("Templates/Lamp.json", R"({"name": "Lamp"})");
    }

    // A map object from a template with the given Tilemap fields, woken (built).
    SceneObject& build(const std::string& fields) {
        // Counting maps_ up gives every map a file of its own, so one test can hold several maps
        // at once. The fields are pasted into the component's JSON as they are and must form valid
        // members.
        assets.write("Templates/Map" + std::to_string(++maps_) + ".json",
                     R"({"name": "Map", "components": [{"type": "Tilemap", )" + fields + "}]}");
        return engine.Instantiate(Resources::of(engine).loadOrThrow("Map" + std::to_string(maps_)));
    }
    // A braced pair such as {"^", "#"} selects this overload, since it matches the list of const
    // char* exactly, while a std::string would need a conversion. The extra text is appended
    // straight after the rows, so it has to start with a comma.
    SceneObject& build(std::initializer_list<const char*> rows, const std::string& legend = kLegend,
                       const std::string& extra = "") {
        return build(R"("legend": )" + legend + R"(, "rows": )" + rowsJson(rows) + extra);
    }
    // The error a map file with these Tilemap fields fails to load with.
    std::string loadError(const std::string& fields) {
        // This shares the counter with build, and the error test rebuilds the file name from maps_
        // after the call.
        std::string path = "Bad" + std::to_string(++maps_);
        assets.write("Templates/" + path + ".json", R"({"name": "Bad", "components": [{"type": "Tilemap", )" + fields + "}]}");
        LogCapture quiet;
        EXPECT_FALSE(Resources::of(engine).load(path));
        const std::string* error = Resources::of(engine).errorFor(path);
        // A file that loads without an error yields "(loaded)", so a comparison with an expected
        // message fails with a readable difference instead of a null access.
        return error ? *error : "(loaded)";
    }

    // Gives null both when the child is absent and when it has no CompositeCollider, so the result
    // needs a check before use wherever the part might not be built.
    static const CompositeCollider* part(const SceneObject& map, const char* child) {
        const SceneObject* o = map.findChild(child);
        return o ? o->GetComponent<CompositeCollider>() : nullptr;
    }
    static std::vector<Rect> sorted(std::vector<Rect> rects) {
        // The order in which cells are merged is not part of what is tested, so rectangles are put
        // into a fixed order, lowest first and then leftmost, before they are compared.
        std::sort(rects.begin(), rects.end(), [](const Rect& a, const Rect& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        return rects;
    }
    // Height of the ground under x, by a ray down from high above.
    float surface(float x) {
        // The ray covers y from 50 down to -50 and sees only the Ground layer, so planks and
        // hazards do not count. A miss gives -1000, far from any height the tests expect.
        auto hit = PhysicsWorld::of(engine).raycast({x, 50}, {0, -1}, 100, ProjectSettings::active().mask({"Ground"}));
        return hit ? hit->point.y : -1000;
    }

    testsupport::TempAssetRoot assets;
    int maps_ = 0;
};

// The size check must stop the loop from reading past the shorter list. ASSERT_EQ returns only
// from this helper, which therefore has to be void, and the calling test goes on.
void expectRects(const std::vector<Rect>& got, const std::vector<Rect>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_FLOAT_EQ(got[i].x, want[i].x) << i;
        EXPECT_FLOAT_EQ(got[i].y, want[i].y) << i;
        EXPECT_FLOAT_EQ(got[i].width, want[i].width) << i;
        EXPECT_FLOAT_EQ(got[i].height, want[i].height) << i;
    }
}

TEST_F(TilemapTest, SolidCellsMergeIntoFewRectanglesOnTheGroundLayer) {
    struct Row {
        const char* name;
        std::initializer_list<const char*> rows;
        std::string extra;
        std::vector<Rect> rects;  // sorted bottom up, then left to right
    };
    // Rectangles are x, y, width, height with y pointing up, so the last string of a map lies at y
    // = 0. In the pit, the columns at x = 0 and x = 3 each merge two cells upward into a 1 by 2
    // piece above the full-width floor. With a tile size of 0.5, two cells from (10, -2) become 1
    // wide and 0.5 high.
    const Row table[] = {
        {"a block is one rectangle", {"####", "####"}, "", {{0, 0, 4, 2}}},
        {"a step is two", {"..##", "####"}, "", {{0, 0, 4, 1}, {2, 1, 2, 1}}},
        {"a pit splits the runs", {"#..#", "#..#", "####"}, "", {{0, 0, 4, 1}, {0, 1, 1, 2}, {3, 1, 1, 2}}},
        {"tile size and origin place the cells", {"##"}, R"(, "tileSize": 0.5, "origin": [10, -2])", {{10, -2, 1, 0.5f}}},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.name);
        SceneObject& map = build(r.rows, kLegend, r.extra);
        const CompositeCollider* ground = part(map, "Ground");
        ASSERT_NE(ground, nullptr);
        EXPECT_EQ(ground->sceneObject().layer, ProjectSettings::active().layer("Ground"));
        EXPECT_FALSE(ground->isTrigger);
        expectRects(sorted(ground->rects()), r.rects);
        EXPECT_TRUE(ground->polygons().empty());
        engine.Destroy(&map);
    }
}

TEST_F(TilemapTest, SlopesAndRampsOverGroundMergeIntoOneTriangleEach) {
    SceneObject& hill = build({".<#>.",
                               "<###>",
                               "#####"});
    const CompositeCollider* ground = part(hill, "Ground");
    ASSERT_NE(ground, nullptr);
    ASSERT_EQ(ground->polygons().size(), 2u) << "one triangle per side of the hill";
    // The solid runs are five, three and one cells wide from the bottom up; no two are equal, so
    // none merge upward and one rectangle per row remains.
    EXPECT_EQ(ground->rects().size(), 3u);
    struct Probe {
        float x, y;
    };
    // 45 degrees up from (0, 1) to (2, 3), the top at 3, down from (3, 3) to (5, 1).
    for (Probe p : {Probe{0.5f, 1.5f}, Probe{1.5f, 2.5f}, Probe{2.5f, 3}, Probe{3.5f, 2.5f}, Probe{4.75f, 1.25f}}) {
        SCOPED_TRACE(p.x);
        EXPECT_NEAR(surface(p.x), p.y, 1e-4);
    }
    auto upSlope = PhysicsWorld::of(engine).raycast({0.5f, 5}, {0, -1}, 10, ProjectSettings::active().mask({"Ground"}));
    ASSERT_TRUE(upSlope);
    // The normal of a 45 degree rise to the right points up and to the left, at (-sin 45, cos 45).
    EXPECT_NEAR(upSlope->normal.x, -0.7071f, 1e-3);
    EXPECT_NEAR(upSlope->normal.y, 0.7071f, 1e-3);
    // All these maps stand at the origin, so the hill must be gone before the ramp is probed: at x
    // = 1 its surface lies at 2 and would hide the ramp's 0.5.
    engine.Destroy(&hill);

    // Rising one cell over two: about 26.6 degrees, one triangle for the whole run.
    SceneObject& ramp = build({"..rr",
                               "rr##"});
    ASSERT_EQ(part(ramp, "Ground")->polygons().size(), 1u);
    // The run climbs from (0, 0) to (4, 2), so its height is half of x. Probing both halves shows
    // that the two pieces join without a step.
    EXPECT_NEAR(surface(1), 0.5f, 1e-4);
    EXPECT_NEAR(surface(3), 1.5f, 1e-4);
    engine.Destroy(&ramp);

    // Nothing solid under the steps: each stays a triangle of its own, the space below stays open.
    SceneObject& stairs = build({"..<",
                                 ".<.",
                                 "<.."});
    EXPECT_EQ(part(stairs, "Ground")->polygons().size(), 3u);
    // The middle step rises from (1, 1) to (2, 2), which puts its centre at 1.5.
    EXPECT_NEAR(surface(1.5f), 1.5f, 1e-4);
}

TEST_F(TilemapTest, PlanksAreThinOneWayPiecesAndHazardsAreKillZones) {
    SceneObject& map = build({"==.=",
                              "^^##"});
    const CompositeCollider* planks = part(map, "Platforms");
    ASSERT_NE(planks, nullptr);
    EXPECT_TRUE(planks->sceneObject().CompareTag("Through"));
    EXPECT_EQ(planks->sceneObject().layer, ProjectSettings::active().layer("Platform"));
    EXPECT_FALSE(planks->isTrigger);
    // A plank fills only the top quarter of its cell: row 1 spans y 1 to 2, so the piece starts at
    // 1.75 and is 0.25 thick. The empty cell at column 2 splits the run in two.
    expectRects(sorted(planks->rects()), {{0, 1.75f, 2, 0.25f}, {3, 1.75f, 1, 0.25f}});

    const CompositeCollider* hazards = part(map, "Hazards");
    ASSERT_NE(hazards, nullptr);
    EXPECT_TRUE(hazards->sceneObject().CompareTag("DeadZone"));
    EXPECT_TRUE(hazards->isTrigger);
    // Which layer the zone uses is left open. It must differ from the two layers that can be stood
    // on, yet still collide with the player's layer.
    const int layer = hazards->sceneObject().layer;
    EXPECT_NE(layer, ProjectSettings::active().layer("Ground"));
    EXPECT_NE(layer, ProjectSettings::active().layer("Platform"));
    EXPECT_TRUE(ProjectSettings::active().collides(layer, ProjectSettings::active().layer("Player")))
        << "the character must be able to walk into it";
    expectRects(hazards->rects(), {{0, 0, 2, 1}});
    // Hazard cells do not join the neighbouring ground, so its rectangle starts at x = 2.
    expectRects(part(map, "Ground")->rects(), {{2, 0, 2, 1}});
}

TEST_F(TilemapTest, EachCellPicksTheVariantItsNeighboursCallFor) {
    struct Row {
        int x, y;
        const char* variant;
    };
    // Beyond the grid's sides and bottom the ground goes on; above the top row is open sky.
    SceneObject& ground = build({".##.#..",
                                 "######.",
                                 "#.####.",
                                 "#######"});
    // Here x is the column and y the row counted from the bottom, so y = 3 is the first string.
    // Cell (4, 2) has ground on all four sides but open corners above it on both sides, and the
    // left corner decides. Cell (0, 1) is "right" because only its right side is open; on its left
    // the ground is taken to go on beyond the grid.
    const Row cells[] = {
        {1, 3, "topLeft"}, {2, 3, "topRight"}, {4, 3, "topColumn"}, {0, 2, "top"},  {3, 2, "top"},
        {5, 2, "topRight"}, {1, 2, "bottom"}, {4, 2, "innerTopLeft"}, {0, 1, "right"}, {2, 1, "left"},
        {3, 1, "fill"},    {5, 1, "right"},  {1, 0, "top"},          {6, 0, "top"},  {0, 3, ""},
    };
    for (const Row& r : cells) {
        SCOPED_TRACE(testing::Message() << "cell " << r.x << ", " << r.y);
        EXPECT_EQ(ground.GetComponent<Tilemap>()->variant(r.x, r.y), r.variant);
    }
    // A hazard above a ground cell counts as cover, so the cell does not get its open-air "top"
    // variant.
    EXPECT_EQ(build({"^", "#"}).GetComponent<Tilemap>()->variant(0, 0), "fill") << "no grass under spikes";
    // For planks the grid's edge ends the run, unlike for ground: column 0 is "platformLeft", not
    // a middle piece. The last ground cell, column 11, is open on its left but has ground assumed
    // on its right, so it is "topLeft".
    SceneObject& pieces = build({"==.=<rr#ff.#"});
    const Row others[] = {
        {0, 0, "platformLeft"}, {1, 0, "platformRight"}, {3, 0, "platformSingle"}, {4, 0, "slopeUp"},
        {5, 0, "rampUpLow"},    {6, 0, "rampUpHigh"},    {8, 0, "rampDownHigh"},   {9, 0, "rampDownLow"},
        {7, 0, "top"},  // the ramps' high edges cover its sides
        {11, 0, "topLeft"},
    };
    for (const Row& r : others) {
        SCOPED_TRACE(testing::Message() << "cell " << r.x << ", " << r.y);
        EXPECT_EQ(pieces.GetComponent<Tilemap>()->variant(r.x, r.y), r.variant);
    }
}

TEST_F(TilemapTest, TheTileLayerShowsEachVariantOrItsFallback) {
    SceneObject& map = build({".#..", "###<", "=.*."},
                             R"({"#": {"kind": "ground", "tiles": "T"}, "=": {"kind": "platform", "tiles": "T"},
                                 "*": {"kind": "decoration", "sprite": "Deco/flower"}, "<": "slopeUp"})");
    const SceneObject* layer = map.findChild("Tiles");
    ASSERT_NE(layer, nullptr);
    const auto* tiles = layer->GetComponent<TileLayerRenderer>();
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->sortingLayer.name, "Ground");
    struct Row {
        int x, y;
        const char* sprite;
    };
    // Names read as sheet, sequence and frame. Cell (2, 1) is "topRight" although a slope stands
    // beside it: a slopeUp has its low edge on the left, so it leaves the side of the ground cell
    // open.
    const Row table[] = {
        {1, 2, "T/top/0"},       // "topColumn" is missing: the top without its sides
        {0, 1, "T/top/0"},       {2, 1, "T/topRight/0"},
        {0, 0, "T/platform/0"},  // "platformSingle" is missing
        {2, 0, "Deco/flower/0"},
        {3, 1, ""},              // no tiles: a collider without a picture
        {1, 0, ""},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(testing::Message() << "cell " << r.x << ", " << r.y);
        EXPECT_EQ(tiles->cell(r.x, r.y).name(), r.sprite);
    }
    // A sequence of several frames is a set of alternatives, the same for a cell on every build.
    SceneObject& wide = build(R"("legend": {"#": {"kind": "ground", "tiles": "T"}}, "rows": ["................", "################", "################"])");
    // The bottom row is covered by the row above and ground is assumed beyond the grid's sides and
    // bottom, so all sixteen cells are "fill" and both of its frames must turn up among them.
    const auto* fills = wide.findChild("Tiles")->GetComponent<TileLayerRenderer>();
    std::set<std::string> seen;
    for (int x = 0; x < 16; ++x) seen.insert(fills->cell(x, 0).name());
    EXPECT_EQ(seen, (std::set<std::string>{"T/fill/0", "T/fill/1"}));
    // A second map with the same content must choose the same frame cell by cell, which rules out
    // a choice that depends on random state or on build order.
    SceneObject& again = build(R"("legend": {"#": {"kind": "ground", "tiles": "T"}}, "rows": ["................", "################", "################"])");
    const auto* same = again.findChild("Tiles")->GetComponent<TileLayerRenderer>();
    for (int x = 0; x < 16; ++x) EXPECT_EQ(same->cell(x, 0), fills->cell(x, 0)) << x;
}

TEST_F(TilemapTest, TemplateCellsPlaceAChildAtTheCellsBottomCentre) {
    SceneObject& map = build(R"("origin": [10, 0], "legend": {"#": "ground", "L": {"template": "Lamp"}},
                                "rows": ["..L", "###"])");
    const SceneObject* lamp = map.findChild("Lamp");
    ASSERT_NE(lamp, nullptr);
    // The child must be a live copy and not the template object itself.
    EXPECT_FALSE(lamp->isTemplate());
    // The cell is column 2 of row 1: x is the origin 10 plus 2 plus half a cell, and y is the
    // cell's lower edge.
    EXPECT_FLOAT_EQ(lamp->transform().position().x, 12.5f);
    EXPECT_FLOAT_EQ(lamp->transform().position().y, 1);
}

TEST_F(TilemapTest, ContentThatDoesNotFitIsAnErrorNamingFileAndPath) {
    struct Row {
        const char* name;
        std::string fields;
        std::string error;  // after "Templates/BadN.json: "
    };
    // Rows and columns in the messages count from 0 with the top row first, like the JSON array,
    // whereas variant() and cell() count rows from the bottom. So "row 1, column 1" is the second
    // character of the second string.
    const Row table[] = {
        {"ragged row", R"("legend": {"#": "ground"}, "rows": ["##", "###"])", "/components/0/rows/1: row has 3 characters, expected 2"},
        {"character not in the legend", R"("legend": {"#": "ground"}, "rows": ["#.", "#Q"])",
         "/components/0/rows/1: row 1, column 1: 'Q' is not in the legend"},
        {"odd ramp run", R"("legend": {"#": "ground", "r": "rampUp"}, "rows": ["rrr#"])",
         "/components/0/rows/0: row 0, column 0: a run of 3 ramp cells; a ramp piece is two cells wide, so the run must be even"},
        {"no rows", R"("rows": [])", "/components/0/rows: expected an array of rows (strings, top row first)"},
        {"flat tiles", R"("tileSize": 0)", "/components/0/tileSize: expected a tile size above 0"},
        {"long key", R"("legend": {"##": "ground"})", "/components/0/legend/##: a legend key is one character"},
        // Columns count characters: "é" is two bytes but one cell.
        {"ragged in characters", R"("legend": {"é": "ground", "#": "ground"}, "rows": ["é#", "é##"])",
         "/components/0/rows/1: row has 3 characters, expected 2"},
        {"wide character not in the legend", R"("legend": {"#": "ground"}, "rows": ["#é"])",
         "/components/0/rows/0: row 0, column 1: 'é' is not in the legend"},
        {"empty is reserved", R"("legend": {".": "ground"})", "/components/0/legend/.: '.' and ' ' are always empty cells"},
        {"unknown kind", R"("legend": {"#": "lava"})",
         "/components/0/legend/#: unknown name \"lava\" (expected one of: ground, platform, slopeUp, slopeDown, rampUp, "
         "rampDown, hazard, decoration, template)"},
        {"unknown key", R"("legend": {"#": {"kind": "ground", "colour": 1}})",
         "/components/0/legend/#/colour: unknown key (expected kind, tiles, sprite or template)"},
        {"tiles on a decoration", R"("legend": {"*": {"kind": "decoration", "tiles": "T"}})",
         "/components/0/legend/*/tiles: only ground, platform, slope and ramp cells have tile variants"},
        {"sheet without the kind's sequence", R"("legend": {"<": {"kind": "slopeDown", "tiles": "T"}})",
         "/components/0/legend/</tiles: sprite sheet \"T\" has no sequence \"slopeDown\""},
        {"decoration without a sprite", R"("legend": {"*": {"kind": "decoration"}})",
         "/components/0/legend/*: a decoration needs a sprite"},
        {"template without a path", R"("legend": {"L": "template"})",
         "/components/0/legend/L: a template cell is written {\"template\": \"Path\"}"},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.name);
        // This call counts maps_ up, so it has to run before the expected file name is put
        // together from maps_.
        std::string error = loadError(r.fields);
        EXPECT_EQ(error, "Templates/Bad" + std::to_string(maps_) + ".json: " + r.error);
    }
    // Errors that come from elsewhere still name the place in the map.
    EXPECT_NE(loadError(R"("legend": {"#": {"kind": "ground", "tiles": "Nope"}})").find("/components/0/legend/#/tiles: "),
              std::string::npos);
    EXPECT_NE(loadError(R"("legend": {"L": {"template": "Nowhere"}})").find("/components/0/legend/L/template: "),
              std::string::npos);
}

TEST_F(TilemapTest, ALegendKeyBeyondAsciiIsOneCell) {
    SceneObject& map = build(R"("legend": {"é": "ground", "ß": "platform"}, "rows": ["ßß", "éé"])");
    auto* tiles = map.GetComponent<Tilemap>();
    ASSERT_NE(tiles, nullptr);
    // Each row is two characters but four bytes in UTF-8; counting bytes would report four
    // columns.
    EXPECT_EQ(tiles->columns(), 2);
    ASSERT_NE(tiles->cell(1, 0), nullptr);
    EXPECT_EQ(tiles->cell(1, 0)->kind, TileKind::Ground);
    ASSERT_NE(tiles->cell(1, 1), nullptr);
    EXPECT_EQ(tiles->cell(1, 1)->kind, TileKind::Platform);
    // A column past the right edge gives null, not an error.
    EXPECT_EQ(tiles->cell(2, 0), nullptr);
}

TEST_F(TilemapTest, ALegendReplacedByAnInstanceMustStillFitTheRows) {
    assets.write("Templates/Base.json",
                 R"({"name": "Base", "components": [{"type": "Tilemap", "legend": {"#": "ground", "=": "platform"}, "rows": ["==", "##"]}]})");
    // The instance replaces the whole legend instead of merging into it, so '=' loses its entry
    // while the rows inherited from Base still use it. Base on its own is valid.
    assets.write("Templates/Reskin.json",
                 R"({"name": "Reskin", "children": [{"template": "Base", "set": {"Tilemap": {"legend": {"#": "ground"}}}}]})");
    LogCapture quiet;
    EXPECT_FALSE(Resources::of(engine).load("Reskin"));
    ASSERT_NE(Resources::of(engine).errorFor("Reskin"), nullptr);
    // The error names the file and field that made the change, not Base, where the rows are
    // written.
    EXPECT_EQ(*Resources::of(engine).errorFor("Reskin"),
              "Templates/Reskin.json: /children/0/set/Tilemap/legend: row 0, column 0: '=' is not in the legend");
}

TEST_F(TilemapTest, AMapSetUpInCodeThatDoesNotFitLogsAndBuildsNothing) {
    // The batch holds back waking until endBatch, so the component can be filled in before it
    // builds. Without it the map would wake as soon as it is added, with neither rows nor legend.
    engine.beginBatch();
    SceneObject& map = object("Map");
    auto* tiles = map.AddComponent<Tilemap>();
    // A default entry is enough, since the test only needs '#' to be known and 'x' not to be. Rows
    // are UTF-32 here, one element per cell.
    tiles->legend.entries['#'] = {};
    tiles->rows.lines = {U"#x"};
    LogCapture log;
    engine.endBatch();
    EXPECT_EQ(log.count(LogLevel::Error, "Tilemap on \"Map\": row 0, column 1: 'x' is not in the legend; it builds nothing"), 1);
    // The failed map turns itself off and leaves no child objects, so no half-built collider
    // remains.
    EXPECT_FALSE(tiles->enabled());
    EXPECT_TRUE(map.transform().children().empty());
}

TEST_F(TilemapTest, ACopyKeepsItsOwnRowsAndLegendTogether) {
    Tilemap original;
    original.legend.entries['#'] = {};
    original.rows.lines = {U"##"};
    Tilemap copy(original);
    // Rows and legend point at each other. A plain member-by-member copy would leave these
    // pointers aimed at the original's fields, where they would dangle once the original is gone.
    EXPECT_EQ(copy.rows.legend, &copy.legend);
    EXPECT_EQ(copy.legend.rows, &copy.rows);
    EXPECT_EQ(copy.rows.lines, original.rows.lines);
    EXPECT_EQ(copy.legend.entries.size(), 1u);
}

}  // namespace
