#pragma once
// A level's ground drawn as text: `rows` of characters (top row first) and a `legend` saying what
// each character is. On Awake it builds, as children of its object:
//   "Ground"     one CompositeCollider on the layer "Ground": solid cells merged into few rectangles,
//                slope runs merged into triangles (so a query sees one collider for all the ground)
//   "Platforms"  one-way platforms: thin pieces at the top of their cells, tag "Through", layer "Platform"
//   "Hazards"    a trigger CompositeCollider tagged "DeadZone" on the non-solid layer "IgnoreRaycast"
//   "Tiles"      a TileLayerRenderer with the cells' sprites; ground picks its edge and corner variant
//                from its neighbours
// and places a clone of every template cell. Cell (column c, row r) spans
// origin + (c, rowsFromBottom) * tileSize in the object's local space, y up; '.' and ' ' are empty.
//
//     {"type": "Tilemap", "tileSize": 1, "origin": [0, -4],
//      "legend": {"#": {"kind": "ground", "tiles": "Ground"}, "=": {"kind": "platform", "tiles": "Ground"},
//                 "/": {"kind": "slopeUp", "tiles": "Ground"}, "r": {"kind": "rampUp", "tiles": "Ground"},
//                 "^": {"kind": "hazard", "sprite": "Ground/spikes"}, "f": {"kind": "decoration", "sprite": "Deco/flowers"},
//                 "C": {"template": "Objects/Checkpoint"}, "x": "ground"},
//      "rows": ["......", "..rr##", "#/####"]}
//
// Kinds: "ground"; "platform"; "slopeUp" / "slopeDown", 45° cells rising / falling to the right;
// "rampUp" / "rampDown", pieces two cells wide that rise / fall one cell, about 26.6° (a run of ramp
// cells in a row pairs up from the left, so it must be even); "hazard"; "decoration" (a sprite, no collider);
// "template" (a clone at the cell's bottom centre, child of the tilemap). "tiles" names the sprite
// sheet of a cell's variants (sequences below); without it the cell has colliders and no picture.
// The rows and the legend check each other as content reads them: a ragged row, a character missing
// from the legend or an odd ramp run is a content error with file and JSON path.
//
// Sequences of a "tiles" sheet: ground "fill" (required), "top", "topLeft", "topRight", "topColumn",
// "left", "right", "column", "bottom", "bottomLeft", "bottomRight", "bottomColumn", "innerTopLeft",
// "innerTopRight" (a missing variant falls back to "top" or "fill"); platform "platform" (required),
// "platformLeft", "platformRight", "platformSingle"; slopes "slopeUp" / "slopeDown"; ramps
// "rampUpLow" + "rampUpHigh" / "rampDownHigh" + "rampDownLow". A sequence with several frames is a
// set of alternatives, spread over the cells by their position.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/CheckedField.hpp"
#include "engine/render/SpriteRef.hpp"

namespace engine {

class SceneObject;
class TypeBuilder;
struct TileGrid;

enum class TileKind { Ground, Platform, SlopeUp, SlopeDown, RampUp, RampDown, Hazard, Decoration, Template };

struct TileLegendEntry {
    TileKind kind = TileKind::Ground;
    std::string tiles;        // sheet of the variants (ground, platform, slopes, ramps)
    SpriteRef sprite;         // the picture of a hazard or decoration
    Ref<SceneObject> prefab;  // what a template cell places
};

struct TileRows;

struct TileLegend {
    std::map<char32_t, TileLegendEntry> entries;  // keyed by character, so "é" is one key
    const TileRows* rows = nullptr;  // the owner's rows, checked against this legend
};

struct TileRows {
    std::vector<std::u32string> lines;  // top row first, one element a cell
    const TileLegend* legend = nullptr;  // the owner's legend
};

class Tilemap : public Component {
public:
    TileRows rows;
    TileLegend legend;
    Vec2 origin{0, 0};  // local position of the bottom-left corner of the bottom row

    Tilemap();
    // A copy checks its own rows against its own legend; what Awake built belongs to the original.
    Tilemap(const Tilemap& other);
    Tilemap& operator=(const Tilemap&) = delete;

    void Awake() override;
    static void Describe(TypeBuilder& b);

    // World units per cell, before the object's scale (content: "tileSize", above 0).
    float tileSize() const { return tileSize_.value; }
    int columns() const { return rows.lines.empty() ? 0 : static_cast<int>(rows.lines.front().size()); }
    int rowCount() const { return static_cast<int>(rows.lines.size()); }
    // The legend entry of cell (column, row counted from the bottom), or null for an empty cell or
    // one outside the grid.
    const TileLegendEntry* cell(int column, int rowFromBottom) const;
    // The sprite sequence cell (column, row from the bottom) shows ("topLeft", "rampUpHigh", ...),
    // before fallbacks; empty for cells without variants.
    std::string variant(int column, int rowFromBottom) const;

    // Why the rows and legend do not fit together ("row 3, column 7: 'Q' is not in the legend"), or
    // empty. `row` is set to the row at fault.
    static std::string gridProblem(const TileRows& rows, const TileLegend& legend, int& row);

private:
    static std::string tileSizeProblem(const float& size);

    CheckedField<float, &Tilemap::tileSizeProblem> tileSize_{1};

    void buildColliders(const TileGrid& g);
    void buildTiles(const TileGrid& g);
    void placeTemplates(const TileGrid& g);
};

// Content form of the legend: {"#": "ground", "=": {"kind": "platform", "tiles": "Ground"},
// "C": {"template": "Path"}}; keys are single characters other than '.' and ' '.
template <>
struct FieldCodec<TileLegend> {
    static void read(const nlohmann::json& v, TileLegend& out, FieldReadContext& ctx);
    static void remap(TileLegend& legend, const RemapTable& table);
};

// Content form of the rows: an array of strings of equally many characters, top row first.
template <>
struct FieldCodec<TileRows> {
    static void read(const nlohmann::json& v, TileRows& out, FieldReadContext& ctx);
};

}  // namespace engine

DUSK_ENUM_NAMES(engine::TileKind, {"ground", engine::TileKind::Ground}, {"platform", engine::TileKind::Platform},
                {"slopeUp", engine::TileKind::SlopeUp}, {"slopeDown", engine::TileKind::SlopeDown},
                {"rampUp", engine::TileKind::RampUp}, {"rampDown", engine::TileKind::RampDown},
                {"hazard", engine::TileKind::Hazard}, {"decoration", engine::TileKind::Decoration},
                {"template", engine::TileKind::Template});
