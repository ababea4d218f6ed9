// Render components read from content through their registered fields; bad values are errors
// that content loading reports with the file and JSON path.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/content/ProjectSettings.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "support/EngineTest.hpp"

namespace {

// Feeds JSON values to the registered fields of a sprite renderer and compares either the
// resulting state or the exact error text. Each row finds its field by name through the type
// registry and calls the field's read function with a context whose failure handler throws. The
// test catches that exception and keeps its message, so an empty message means the read succeeded.
// A predicate from the row then inspects the component. A separate test checks that the render
// component types can be found by name at all.
class ReadContext : public engine::FieldReadContext {
public:
    // Fails at once and never runs the callback, so a field that asks for a scene object would
    // show up as an error in its row.
    void resolveObject(const nlohmann::json&, std::function<void(engine::SceneObject&)>) override { fail("no objects"); }
    // Must throw a std::runtime_error, since that is the type the test catches and turns into the
    // row's error text.
    [[noreturn]] void fail(const std::string& message) override { throw std::runtime_error(message); }
    const engine::ProjectSettings& project() const override { return engine::ProjectSettings::active(); }
    // Path segments are dropped, so the table compares messages without any location.
    void pushPath(const std::string&) override {}
    void popPath() override {}
};

using Check = bool (*)(const engine::SpriteRenderer&);

struct FieldCase {
    const char* name;
    const char* field;
    const char* value;  // JSON
    const char* error;  // "" when the value is good
    Check check;        // what a good value did
};

// Accepts every renderer, so a row that uses it rests on its error text alone.
bool untouched(const engine::SpriteRenderer&) { return true; }

class RenderSpriteRendererFields : public testsupport::EngineTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(RenderSpriteRendererFields, Read) {
    const FieldCase& c = GetParam();
    const engine::ComponentType* type = engine::TypeRegistry::find("SpriteRenderer");
    // A fatal assertion, because the pointer is dereferenced on the next line.
    ASSERT_NE(type, nullptr);
    const engine::FieldInfo* field = type->findField(c.field);
    ASSERT_NE(field, nullptr) << c.field;
    auto* r = object().AddComponent<engine::SpriteRenderer>();
    ReadContext ctx;
    std::string error;
    try {
        // A malformed literal in the table raises the JSON library's own exception, which is not a
        // std::runtime_error, so it escapes the catch and fails the test instead of passing for a
        // field error.
        field->read(*r, nlohmann::json::parse(c.value), ctx);
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(c.check(*r));
}

// The unknown sorting layer row also checks that the name is still Default after the failed read.
// In the colour row the last two hex digits are alpha: 0x80 is 128, hence 128 / 255, about 0.502.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderSpriteRendererFields,
    ::testing::Values(
        FieldCase{"Sprite", "sprite", R"("Hero/run/1")", "", [](auto& r) { return r.sprite.name() == "Hero/run/1"; }},
        FieldCase{"NoSprite", "sprite", "null", "", [](auto& r) { return !r.sprite; }},
        FieldCase{"UnknownSequence", "sprite", R"("Hero/fly")",
                  "sprite \"Hero\" has no sequence \"fly\" (it has idle, run)", untouched},
        FieldCase{"SpriteNotAString", "sprite", "3", "expected a sprite name such as \"Hero/run\"", untouched},
        FieldCase{"Material", "material", R"("WhiteFlash")", "",
                  [](auto& r) { return r.material == engine::SpriteMaterial::WhiteFlash; }},
        FieldCase{"UnknownMaterial", "material", R"("Glow")",
                  "unknown name \"Glow\" (expected one of: Default, WhiteFlash)", untouched},
        FieldCase{"SortingLayer", "sortingLayer", R"("Effects")", "",
                  [](auto& r) { return r.sortingLayer.name == "Effects"; }},
        FieldCase{"UnknownSortingLayer", "sortingLayer", R"("Ceiling")",
                  "unknown sorting layer \"Ceiling\" (project.json lists Background, Default, Ground, Items, Enemies, "
                  "Player, Effects, Foreground, Top)",
                  [](auto& r) { return r.sortingLayer.name == "Default"; }},
        FieldCase{"OrderInLayer", "orderInLayer", "-3", "", [](auto& r) { return r.orderInLayer == -3; }},
        FieldCase{"Colour", "color", R"("#ff000080")", "",
                  [](auto& r) { return r.color.r == 1 && r.color.g == 0 && std::fabs(r.color.a - 128 / 255.0f) < 1e-6f; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderComponents, AreRegisteredForContent) {
    for (const char* type : {"Camera", "SpriteRenderer", "LineRenderer", "ParticleEmitter", "TileLayerRenderer",
                             "RepeatingBackground"})
        EXPECT_NE(engine::TypeRegistry::find(type), nullptr) << type;
}

}  // namespace
