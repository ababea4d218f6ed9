/*
 * Turns rows of characters and a legend into colliders, pictures and template instances. The two
 * codecs read rows and legend, each checking against the other through the pointer it holds; Awake
 * repeats the check, looks every cell up once into a TileGrid and passes that to the three build
 * steps, which create child objects under the map's own object. The text lists its top row first,
 * while cell, TileGrid and the builders count y from the bottom. TileGrid keeps pointers into the
 * legend, so the legend must not change while a grid is in use.
 */
#include "engine/content/Tilemap.hpp"

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/InputText.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/CompositeCollider.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteSheet.hpp"
#include "engine/render/TileLayerRenderer.hpp"

namespace engine {

DUSK_COMPONENT(Tilemap);

namespace {

constexpr float kPlatformThickness = 0.25f;  // of a cell: the plank at the top of the cell
constexpr const char* kHazardLayer = "IgnoreRaycast";

// A fixed scramble of a cell's coordinates.
uint32_t cellHash(int x, int y) {
    // Unsigned arithmetic wraps without overflow, and the same cell gives the same hash in every
    // run, so a map keeps its look.
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

bool isEmptyChar(char32_t c) { return c == '.' || c == ' '; }

bool isRamp(TileKind k) { return k == TileKind::RampUp || k == TileKind::RampDown; }

bool hasTiles(TileKind k) {
    return k == TileKind::Ground || k == TileKind::Platform || k == TileKind::SlopeUp || k == TileKind::SlopeDown ||
           isRamp(k);
}

// The sequences a sheet must have to draw a kind; other variants fall back to these.
std::vector<const char*> requiredSequences(TileKind k) {
    // Ground and platforms need one sequence because buildTiles falls back to it for their other
    // variants. A ramp needs both halves, as neither stands in for the other.
    switch (k) {
        case TileKind::Ground: return {"fill"};
        case TileKind::Platform: return {"platform"};
        case TileKind::SlopeUp: return {"slopeUp"};
        case TileKind::SlopeDown: return {"slopeDown"};
        case TileKind::RampUp: return {"rampUpLow", "rampUpHigh"};
        case TileKind::RampDown: return {"rampDownHigh", "rampDownLow"};
        default: return {};
    }
}

// Covers the top of the ground below it: ground, slopes and ramps are solid across their bottom
// edge, and spikes stand on a base of their own (no grass grows under them).
bool coversBelow(const TileLegendEntry* e) {
    // Platforms, decorations and template cells do not count, so ground under one of them keeps
    // its top edge.
    return e && (e->kind == TileKind::Ground || e->kind == TileKind::SlopeUp || e->kind == TileKind::SlopeDown ||
                 isRamp(e->kind) || e->kind == TileKind::Hazard);
}

bool isGround(const TileLegendEntry* e) { return e && e->kind == TileKind::Ground; }

// Reads one legend entry: a bare kind name, or an object with more detail. The kind is settled
// first, because which other keys are allowed depends on it. The code after each check relies on
// ctx.fail not returning.
void readEntry(const nlohmann::json& v, TileLegendEntry& e, FieldReadContext& ctx) {
    if (v.is_string()) {
        FieldCodec<TileKind>::read(v, e.kind, ctx);
        if (e.kind == TileKind::Template) ctx.fail("a template cell is written {\"template\": \"Path\"}");
        if (e.kind == TileKind::Decoration) ctx.fail("a decoration needs a sprite: {\"kind\": \"decoration\", \"sprite\": ...}");
        return;
    }
    if (!v.is_object()) ctx.fail("expected a kind name or an object {\"kind\": ...}");
    for (const auto& [key, value] : v.items())
        if (key != "kind" && key != "tiles" && key != "sprite" && key != "template") {
            ctx.pushPath(key);
            ctx.fail("unknown key (expected kind, tiles, sprite or template)");
        }
    if (v.contains("kind")) {
        ctx.pushPath("kind");
        FieldCodec<TileKind>::read(v["kind"], e.kind, ctx);
        ctx.popPath();
    } else if (v.contains("template")) {
        e.kind = TileKind::Template;
    } else {
        ctx.fail("expected \"kind\" (or \"template\" for a template cell)");
    }

    if (v.contains("tiles")) {
        ctx.pushPath("tiles");
        if (!hasTiles(e.kind)) ctx.fail("only ground, platform, slope and ramp cells have tile variants");
        FieldCodec<std::string>::read(v["tiles"], e.tiles, ctx);
        std::string error;
        // The sheet is opened while reading, so a missing sheet or sequence is reported at its
        // place in the file and not as blank cells later.
        auto sheet = SpriteLibrary::sheet(e.tiles, error);
        if (!sheet) ctx.fail(error);
        for (const char* sequence : requiredSequences(e.kind))
            if (sheet->findSequence(sequence) < 0)
                ctx.fail("sprite sheet \"" + e.tiles + "\" has no sequence \"" + sequence + "\"");
        ctx.popPath();
    }
    if (v.contains("sprite")) {
        ctx.pushPath("sprite");
        if (e.kind != TileKind::Hazard && e.kind != TileKind::Decoration)
            ctx.fail("only hazard and decoration cells take a sprite (the others take \"tiles\")");
        FieldCodec<SpriteRef>::read(v["sprite"], e.sprite, ctx);
        ctx.popPath();
    }
    if (e.kind == TileKind::Decoration && !e.sprite) ctx.fail("a decoration needs a sprite");
    if (e.kind == TileKind::Template) {
        if (!v.contains("template")) ctx.fail("a template cell needs \"template\": \"Path\"");
        ctx.pushPath("template");
        // The reference may be resolved after the whole file is read, so an empty prefab is not an
        // error here.
        FieldCodec<Ref<SceneObject>>::read(v, e.prefab, ctx);
        ctx.popPath();
    } else if (v.contains("template")) {
        ctx.fail("only template cells take a template");
    }
}

}  // namespace

// Rows of cells counted from the bottom, and where each ramp piece starts. Building reads every
// cell a dozen times, so it looks each one up in the legend once, into `cells`.
struct TileGrid {
    const Tilemap& map;
    int width, height;
    std::vector<const TileLegendEntry*> cells;  // column by column, bottom up; empty: ask the map

    // The push order must match the index in at: with height 4, cell (2, 1) is entry 2 * 4 + 1 =
    // 9. A map with no cells leaves the list empty, and at then asks the map, which answers null
    // as well.
    static TileGrid lookedUp(const Tilemap& map) {
        TileGrid g{map, map.columns(), map.rowCount(), {}};
        g.cells.reserve(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
        for (int x = 0; x < g.width; ++x)
            for (int y = 0; y < g.height; ++y) g.cells.push_back(map.cell(x, y));
        return g;
    }
    // Outside the grid the answer is null, so callers may probe neighbours and run past the edges
    // without tests of their own.
    const TileLegendEntry* at(int x, int y) const {
        if (cells.empty()) return map.cell(x, y);
        if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
        return cells[static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y)];
    }
    bool is(int x, int y, TileKind k) const {
        const TileLegendEntry* e = at(x, y);
        return e && e->kind == k;
    }
    // As Tilemap::variant.
    const char* variant(int x, int y) const;
    // Index of the cell within its row's run of ramp cells of the same kind (0 = first), or -1.
    int rampIndex(int x, int y) const {
        // Compares kinds, not legend entries, so neighbouring characters that share a ramp kind
        // form one run, as they do in gridProblem.
        const TileLegendEntry* e = at(x, y);
        if (!e || !isRamp(e->kind)) return -1;
        int i = 0;
        while (is(x - i - 1, y, e->kind)) ++i;
        return i;
    }
    // The high half of a ramp piece: the right cell rising, the left cell falling.
    bool rampHigh(int x, int y) const {
        // In a run of four, indices 0 to 3 are low, high, low, high when rising and high, low,
        // high, low when falling.
        int i = rampIndex(x, y);
        return i >= 0 && (i % 2 == 1) == is(x, y, TileKind::RampUp);
    }
};

namespace {

// Cells merged into rectangles [x0, x1) x [y0, y1): runs along each row, stacked while the next row
// has a run with exactly the same ends.
struct Span {
    int x0, x1, y0, y1;
};

// Sweeps the rows upward, keeping in open the rectangles that reach the row below. A run with the
// same ends as one of them takes over its y0 and so extends it; other runs start anew. With runs
// [0, 4), [0, 4) and [0, 2) in rows 0 to 2, the result is [0, 4) x [0, 2) and [0, 2) x [2, 3).
// Every solid cell lands in exactly one rectangle.
std::vector<Span> mergeCells(const TileGrid& g, const std::function<bool(int, int)>& solid) {
    std::vector<Span> done, open, next;
    for (int y = 0; y < g.height; ++y) {
        next.clear();
        // Both rows' runs go left to right, so the run below that could carry on is found by
        // walking the row below once.
        size_t below = 0;
        for (int x = 0; x < g.width;) {
            if (!solid(x, y)) {
                ++x;
                continue;
            }
            int x0 = x;
            while (x < g.width && solid(x, y)) ++x;
            Span run{x0, x, y, y + 1};
            while (below < open.size() && open[below].x0 < x0) ++below;
            if (below < open.size() && open[below].x0 == x0 && open[below].x1 == x) {
                run.y0 = open[below].y0;
                open[below].y1 = -1;  // carried on
            }
            next.push_back(run);
        }
        for (const Span& s : open)
            if (s.y1 != -1) done.push_back(s);
        std::swap(open, next);
    }
    // Rectangles that reach the top row had no row above to close them.
    done.insert(done.end(), open.begin(), open.end());
    return done;
}

}  // namespace

// ---- content -------------------------------------------------------------------------------------

void FieldCodec<TileLegend>::read(const nlohmann::json& v, TileLegend& out, FieldReadContext& ctx) {
    if (!v.is_object()) ctx.fail("expected an object mapping characters to cell kinds");
    // Template references resolve into the entries after the whole file is read: fill the map in
    // place so they keep their address.
    out.entries.clear();
    for (const auto& [key, value] : v.items()) {
        ctx.pushPath(key);
        // Counted in code points, not bytes, so a non-ASCII character works as a key, but a letter
        // with a separate combining mark does not.
        const std::optional<std::u32string> character = decodeUtf8(key);
        if (!character || character->size() != 1) ctx.fail("a legend key is one character");
        if (isEmptyChar(character->front())) ctx.fail("'.' and ' ' are always empty cells");
        readEntry(value, out.entries[character->front()], ctx);
        ctx.popPath();
    }
    // A template instance may replace only the legend: the rows it already has must still fit.
    if (out.rows && !out.rows->lines.empty()) {
        int row = 0;
        if (std::string problem = Tilemap::gridProblem(*out.rows, out, row); !problem.empty()) ctx.fail(problem);
    }
}

void FieldCodec<TileLegend>::remap(TileLegend& legend, const RemapTable& table) {
    for (auto& [key, entry] : legend.entries) FieldCodec<Ref<SceneObject>>::remap(entry.prefab, table);
}

void FieldCodec<TileRows>::read(const nlohmann::json& v, TileRows& out, FieldReadContext& ctx) {
    if (!v.is_array() || v.empty()) ctx.fail("expected an array of rows (strings, top row first)");
    std::vector<std::u32string> lines;
    for (size_t i = 0; i < v.size(); ++i) {
        ctx.pushPath(std::to_string(i));
        if (!v[i].is_string()) ctx.fail("expected a string");
        std::optional<std::u32string> decoded = decodeUtf8(v[i].get_ref<const std::string&>());
        if (!decoded) ctx.fail("a row must be UTF-8 text");
        std::u32string line = std::move(*decoded);
        if (line.empty()) ctx.fail("a row needs at least one cell");
        if (!lines.empty() && line.size() != lines.front().size())
            ctx.fail("row has " + std::to_string(line.size()) + " characters, expected " +
                     std::to_string(lines.front().size()));
        lines.push_back(std::move(line));
        ctx.popPath();
    }
    out.lines = std::move(lines);
    // JSON objects read their keys in sorted order, so the component's legend is already known.
    if (out.legend) {
        int row = 0;
        if (std::string problem = Tilemap::gridProblem(out, *out.legend, row); !problem.empty()) {
            ctx.pushPath(std::to_string(row));
            ctx.fail(problem);
        }
    }
}

// ---- the component -------------------------------------------------------------------------------

void Tilemap::Describe(TypeBuilder& b) {
    b.field("rows", &Tilemap::rows)
        .field("legend", &Tilemap::legend)
        .field("tileSize", &Tilemap::tileSize_)
        .field("origin", &Tilemap::origin);
}

Tilemap::Tilemap() {
    // Links the two fields so that whichever is read can be checked against the other.
    rows.legend = &legend;
    legend.rows = &rows;
}

// Copies the lines and entries but points the links at this object's own fields; a memberwise copy
// would leave them aimed at other, which may be gone.
Tilemap::Tilemap(const Tilemap& other)
    : Component(other), rows{other.rows.lines, &legend}, legend{other.legend.entries, &rows},
      origin(other.origin), tileSize_(other.tileSize_) {}

// An empty string means no problem. NaN fails the comparison, so it is refused along with zero and
// negative sizes.
std::string Tilemap::tileSizeProblem(const float& size) { return size > 0 ? "" : "expected a tile size above 0"; }

// Returns the first problem found, top row first, or an empty string. Rows must be equally long,
// characters other than the empty ones must be in the legend, and ramp runs must have an even
// length. row is overwritten as the scan goes, so it names the faulty row when a problem is
// returned and means nothing otherwise.
std::string Tilemap::gridProblem(const TileRows& rows, const TileLegend& legend, int& row) {
    auto kindOf = [&](char32_t c) -> std::optional<TileKind> {
        auto it = legend.entries.find(c);
        if (it == legend.entries.end()) return std::nullopt;
        return it->second.kind;
    };
    for (size_t r = 0; r < rows.lines.size(); ++r) {
        row = static_cast<int>(r);
        const std::u32string& line = rows.lines[r];
        if (line.size() != rows.lines.front().size()) return "row " + std::to_string(r) + " is not as long as row 0";
        for (size_t c = 0; c < line.size();) {
            if (isEmptyChar(line[c])) {
                ++c;
                continue;
            }
            std::optional<TileKind> kind = kindOf(line[c]);
            if (!kind) return "row " + std::to_string(r) + ", column " + std::to_string(c) + ": '" +
                              shownInput(encodeUtf8(line[c])) + "' is not in the legend";
            if (!isRamp(*kind)) {
                ++c;
                continue;
            }
            // The run ends at an empty cell, another kind or an unknown character. Ramp cells in
            // columns 3 to 5 give 6 - 3 = 3 cells and are refused.
            size_t start = c;
            while (c < line.size() && !isEmptyChar(line[c]) && kindOf(line[c]) == kind) ++c;
            if ((c - start) % 2 != 0)
                return "row " + std::to_string(r) + ", column " + std::to_string(start) + ": a run of " +
                       std::to_string(c - start) + " ramp cells; a ramp piece is two cells wide, so the run must be even";
        }
    }
    return {};
}

const TileLegendEntry* Tilemap::cell(int column, int rowFromBottom) const {
    if (column < 0 || rowFromBottom < 0 || rowFromBottom >= rowCount() || column >= columns()) return nullptr;
    // Flips the row: in a map of three rows, row 0 from the bottom is lines[2].
    const std::u32string& line = rows.lines[static_cast<size_t>(rowCount() - 1 - rowFromBottom)];
    if (static_cast<size_t>(column) >= line.size()) return nullptr;
    auto it = legend.entries.find(line[static_cast<size_t>(column)]);
    return it == legend.entries.end() ? nullptr : &it->second;
}

std::string Tilemap::variant(int x, int y) const { return TileGrid{*this, columns(), rowCount(), {}}.variant(x, y); }

// Names the picture for a cell from its neighbours. For ground an open top decides first, then an
// open bottom, then the sides, then the inner corners: with nothing above and an empty cell to the
// left inside the grid, the name is topLeft. The names are string literals, which lets buildTiles
// use their addresses as keys.
const char* TileGrid::variant(int x, int y) const {
    const TileGrid& g = *this;
    const TileLegendEntry* e = at(x, y);
    if (!e) return "";
    switch (e->kind) {
        case TileKind::Ground: {
            // Beyond the grid's sides and bottom the ground goes on; above it is open sky.
            auto inside = [&](int cx, int cy) { return cx >= 0 && cx < g.width && cy >= 0; };
            bool top = !coversBelow(g.at(x, y + 1));
            // A slope or the high half of a ramp that rises towards this cell is full height where
            // they meet, so it hides the side just as ground does.
            bool left = inside(x - 1, y) && !(isGround(g.at(x - 1, y)) || g.is(x - 1, y, TileKind::SlopeUp) ||
                                               (g.is(x - 1, y, TileKind::RampUp) && g.rampHigh(x - 1, y)));
            bool right = inside(x + 1, y) && !(isGround(g.at(x + 1, y)) || g.is(x + 1, y, TileKind::SlopeDown) ||
                                                (g.is(x + 1, y, TileKind::RampDown) && g.rampHigh(x + 1, y)));
            bool bottom = inside(x, y - 1) && !isGround(g.at(x, y - 1));
            if (top) return left && right ? "topColumn" : left ? "topLeft" : right ? "topRight" : "top";
            if (bottom) return left && right ? "bottomColumn" : left ? "bottomLeft" : right ? "bottomRight" : "bottom";
            if (left && right) return "column";
            if (left) return "left";
            if (right) return "right";
            bool up = isGround(g.at(x, y + 1));
            // Here no side is open. The corner shows when the cell above and the one beside are
            // ground but the diagonal between them is not covered; the left corner wins if both
            // are.
            if (up && isGround(g.at(x - 1, y)) && !coversBelow(g.at(x - 1, y + 1))) return "innerTopLeft";
            if (up && isGround(g.at(x + 1, y)) && !coversBelow(g.at(x + 1, y + 1))) return "innerTopRight";
            return "fill";
        }
        case TileKind::Platform: {
            bool l = g.is(x - 1, y, TileKind::Platform), r = g.is(x + 1, y, TileKind::Platform);
            return !l && !r ? "platformSingle" : !l ? "platformLeft" : !r ? "platformRight" : "platform";
        }
        case TileKind::SlopeUp: return "slopeUp";
        case TileKind::SlopeDown: return "slopeDown";
        case TileKind::RampUp: return g.rampHigh(x, y) ? "rampUpHigh" : "rampUpLow";
        case TileKind::RampDown: return g.rampHigh(x, y) ? "rampDownHigh" : "rampDownLow";
        default: return "";
    }
}

void Tilemap::Awake() {
    int row = 0;
    // The codecs check when content is read; this also covers rows or a legend set another way.
    // The builders count on ramp runs being even, so a faulty grid stops here, before any child
    // object is made.
    if (std::string problem = gridProblem(rows, legend, row); !problem.empty()) {
        Log::error("Tilemap on \"" + sceneObject().name + "\": " + problem + "; it builds nothing");
        setEnabled(false);
        return;
    }
    const TileGrid g = TileGrid::lookedUp(*this);
    buildColliders(g);
    buildTiles(g);
    placeTemplates(g);
}

// Makes up to three children, Ground, Platforms and Hazards, each with one composite collider and
// left out when it has no shapes.
void Tilemap::buildColliders(const TileGrid& g) {
    const ProjectSettings& project = ProjectSettings::active();
    const float ts = tileSize();
    // From grid corners to the map's local space: with tile size 2 and origin (1, 0), corner (3,
    // 1) is (7, 2).
    auto corner = [&](float x, float y) { return Vec2{origin.x + x * ts, origin.y + y * ts}; };
    auto rectOf = [&](const Span& s) {
        Vec2 p = corner(static_cast<float>(s.x0), static_cast<float>(s.y0));
        return Rect{p.x, p.y, static_cast<float>(s.x1 - s.x0) * ts, static_cast<float>(s.y1 - s.y0) * ts};
    };
    auto child = [&](const char* name, const char* layer, const char* tag) -> SceneObject& {
        SceneObject& o = engine().createObject(name, &sceneObject());
        o.layer = project.layer(layer);
        o.tag = tag;
        return o;
    };

    // Ground: merged rectangles, and one triangle per run of slope or ramp pieces that climbs (or
    // falls) steadily over solid ground.
    std::vector<Rect> ground;
    for (const Span& s : mergeCells(g, [&](int x, int y) { return g.is(x, y, TileKind::Ground); }))
        ground.push_back(rectOf(s));
    std::vector<std::vector<Vec2>> slopes;
    // Marks slope and ramp cells already inside a triangle. Columns are walked left to right, so a
    // chain is met at its left end and its later pieces are skipped.
    std::vector<std::vector<bool>> used(static_cast<size_t>(g.width), std::vector<bool>(static_cast<size_t>(g.height)));
    auto groundBlock = [&](int x, int w, int y) {
        for (int i = 0; i < w; ++i)
            if (!g.is(x + i, y, TileKind::Ground)) return false;
        return true;
    };
    for (int x = 0; x < g.width; ++x) {
        for (int y = 0; y < g.height; ++y) {
            const TileLegendEntry* e = g.at(x, y);
            if (!e || used[x][y]) continue;
            const TileKind k = e->kind;
            int w;
            if (k == TileKind::SlopeUp || k == TileKind::SlopeDown) w = 1;
            else if (isRamp(k) && g.rampIndex(x, y) % 2 == 0) w = 2;
            else continue;
            const bool rising = k == TileKind::SlopeUp || k == TileKind::RampUp;
            auto pieceAt = [&](int px, int py) {
                return g.is(px, py, k) && (w == 1 || g.rampIndex(px, py) % 2 == 0) && !used[px][py];
            };
            int n = 1;
            // Extends the chain one piece at a time, diagonally up or down to the right. Rising
            // from (4, 0) with w = 1, piece (5, 1) needs ground at (5, 0) and piece (6, 2) at (6,
            // 0) and (6, 1); the triangle is then (4, 0), (7, 0), (7, 3). A chain stopped for lack
            // of ground leaves the next piece to start its own triangle.
            for (;; ++n) {
                const int px = x + n * w, py = rising ? y + n : y - n;
                if (!pieceAt(px, py)) break;
                // The merged triangle covers everything under the slope down to its base row.
                bool solidBelow = true;
                // Rising, the base row stays and the new piece adds columns to fill. Falling, the
                // base drops a row, so the ground under all earlier pieces is tested at the new
                // row.
                if (rising) {
                    for (int j = y; j < py && solidBelow; ++j) solidBelow = groundBlock(px, w, j);
                } else {
                    for (int p = 0; p < n && solidBelow; ++p) solidBelow = groundBlock(x + p * w, w, py);
                }
                if (!solidBelow) break;
            }
            for (int p = 0; p < n; ++p)
                for (int i = 0; i < w; ++i) used[x + p * w + i][rising ? y + p : y - p] = true;
            const float fx = static_cast<float>(x), fy = static_cast<float>(y), run = static_cast<float>(n * w),
                        rise = static_cast<float>(n);
            // Both lists run counterclockwise with y upward; a falling triangle has its upright
            // edge on the left, from the top of the first piece down to the base.
            if (rising) slopes.push_back({corner(fx, fy), corner(fx + run, fy), corner(fx + run, fy + rise)});
            else slopes.push_back({corner(fx, fy + 1), corner(fx, fy + 1 - rise), corner(fx + run, fy + 1 - rise)});
        }
    }
    if (!ground.empty() || !slopes.empty())
        child("Ground", "Ground", "Untagged").AddComponent<CompositeCollider>()->setShapes(std::move(ground), std::move(slopes));

    // One-way platforms: one plank per run along a row.
    std::vector<Rect> planks;
    const float thickness = kPlatformThickness * ts;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width;) {
            if (!g.is(x, y, TileKind::Platform)) {
                ++x;
                continue;
            }
            int x0 = x;
            while (g.is(x, y, TileKind::Platform)) ++x;
            // The plank hangs from the top edge of the cells: with tile size 1 and origin (0, 0),
            // cells 2 to 4 of row 3 give a plank at (2, 3.75), 3 wide and 0.25 high.
            Vec2 p = corner(static_cast<float>(x0), static_cast<float>(y + 1));
            planks.push_back({p.x, p.y - thickness, static_cast<float>(x - x0) * ts, thickness});
        }
    if (!planks.empty())
        child("Platforms", "Platform", "Through").AddComponent<CompositeCollider>()->setShapes(std::move(planks), {});

    std::vector<Rect> hazards;
    for (const Span& s : mergeCells(g, [&](int x, int y) { return g.is(x, y, TileKind::Hazard); }))
        hazards.push_back(rectOf(s));
    if (!hazards.empty()) {
        auto* area = child("Hazards", kHazardLayer, "DeadZone").AddComponent<CompositeCollider>();
        area->isTrigger = true;
        area->setShapes(std::move(hazards), {});
    }
}

void Tilemap::buildTiles(const TileGrid& g) {
    // Each entry's pictures for each variant are looked up once, not once per cell: the frames of
    // its sequence, alternatives spread over the cells so repeated ground does not tile visibly.
    // Keyed by the variant name's address (a name found at two addresses is only looked up twice).
    std::map<std::pair<const TileLegendEntry*, const char*>, std::vector<SpriteRef>> resolved;
    auto frames = [&resolved](const TileLegendEntry& e, const char* variant) -> const std::vector<SpriteRef>& {
        // An empty list is kept as well, so an entry with nothing to draw is searched once per
        // variant. Map nodes stay put, so the returned reference outlasts later inserts.
        auto [it, added] = resolved.try_emplace({&e, variant});
        if (!added) return it->second;
        SpriteRef look = e.sprite;
        if (!e.tiles.empty()) {
            const std::string wanted(variant);
            std::string error;
            // From exact to general: topLeft tries topLeft, top, then fill; platformSingle tries
            // platformSingle, platform, then fill. If the sheet has none of them, look ends up
            // empty.
            for (const std::string& name : {wanted, std::string(wanted.starts_with("top") ? "top" : ""),
                                            std::string(wanted.starts_with("platform") ? "platform" : ""),
                                            std::string("fill")}) {
                if (name.empty()) continue;
                if ((look = SpriteRef::find(e.tiles + "/" + name, error))) break;
            }
        }
        if (!look) return it->second;
        const int n = look.frameCount();
        if (n <= 1) it->second.push_back(look);
        else
            for (int i = 0; i < n; ++i) it->second.push_back(look.withFrame(i));
        return it->second;
    };
    TileLayerRenderer* tiles = nullptr;
    // Column by column, so the layer's chunks are filled one after the other.
    for (int x = 0; x < g.width; ++x)
        for (int y = 0; y < g.height; ++y) {
            const TileLegendEntry* e = g.at(x, y);
            if (!e) continue;
            const std::vector<SpriteRef>& looks = frames(*e, g.variant(x, y));
            if (looks.empty()) continue;
            // Made with the first cell that has a picture, so a map that draws nothing gets no
            // Tiles child.
            if (!tiles) {
                tiles = engine().createObject("Tiles", &sceneObject()).AddComponent<TileLayerRenderer>();
                tiles->sortingLayer = {"Ground"};
                tiles->cellSize = {tileSize(), tileSize()};
                tiles->origin = origin;
            }
            tiles->setCell(x, y, looks[looks.size() > 1 ? cellHash(x, y) % looks.size() : 0]);
        }
}

// Puts an instance at the bottom middle of each template cell whose reference is set: with tile
// size 2 and origin (0, 0), cell (3, 1) gives (7, 2) in the map's local space.
void Tilemap::placeTemplates(const TileGrid& g) {
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const TileLegendEntry* e = g.at(x, y);
            const SceneObject* prefab = e && e->kind == TileKind::Template ? e->prefab.get() : nullptr;
            if (!prefab) continue;
            Vec3 local{origin.x + (static_cast<float>(x) + 0.5f) * tileSize(), origin.y + static_cast<float>(y) * tileSize(), 0};
            // The position goes through the map's transform first; the rotation is the prototype's
            // own.
            engine().Instantiate(*prefab, transform().transformPoint(local), prefab->transform().rotation(), &sceneObject());
        }
}

}  // namespace engine
