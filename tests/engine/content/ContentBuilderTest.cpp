/*
 * Tests how JSON templates become prototype objects: typed fields, references between objects,
 * nested instances with overrides, and the errors for bad input. A test writes files into a
 * temporary asset root and loads them by template name through Resources, which hands out the same
 * prototype when asked again. ContentProbe supplies fields of many types, so that what the JSON
 * says can be compared with real members. The error tests search the exception text for the file,
 * the JSON path and the reason.
 */
#include "engine/content/ContentBuilder.hpp"

#include <gtest/gtest.h>

#include "engine/content/ContentError.hpp"
#include "engine/content/ProjectSettings.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "support/EngineTest.hpp"
#include "support/TempAssetRoot.hpp"

namespace {

enum class ProbeMode { Walk, Fly };

}  // namespace

// These are the names JSON may use, and the message for an unknown mode lists them in this order:
// "Walk, Fly".
DUSK_ENUM_NAMES(ProbeMode, {"Walk", ProbeMode::Walk}, {"Fly", ProbeMode::Fly});

namespace {

using namespace engine;

// A key missing from the JSON leaves the default in place. The Enemy template uses other values
// than the defaults for speed, count, flag and mode, so a field that was skipped fails its check.
class ContentProbe : public Component {
public:
    float speed = 1;
    int count = 0;
    bool flag = false;
    std::string label;
    Vec2 offset;
    Color tint;
    ProbeMode mode = ProbeMode::Walk;
    // A reference to an object of the same template has to be redirected when the template is
    // copied; otherwise a copy would point back into the prototype.
    Ref<SceneObject> target;
    Ref<ContentProbe> other;
    std::vector<Ref<SceneObject>> list;
    LayerMask mask;
    // The quoted names are the keys that JSON files and "set" overrides use. A key without an
    // entry here is reported as an unknown field of ContentProbe.
    static void Describe(TypeBuilder& b) {
        b.field("speed", &ContentProbe::speed)
            .field("count", &ContentProbe::count)
            .field("flag", &ContentProbe::flag)
            .field("label", &ContentProbe::label)
            .field("offset", &ContentProbe::offset)
            .field("tint", &ContentProbe::tint)
            .field("mode", &ContentProbe::mode)
            .field("target", &ContentProbe::target)
            .field("other", &ContentProbe::other)
            .field("list", &ContentProbe::list)
            .field("mask", &ContentProbe::mask);
    }
};
// Makes the type known by its name, so that "type": "ContentProbe" in a file finds it.
DUSK_COMPONENT(ContentProbe);

class ContentTest : public testsupport::EngineTest {
protected:
    Resources& resources() { return Resources::of(engine); }
    testsupport::TempAssetRoot assets;
};

TEST_F(ContentTest, TemplateFieldsReferencesAndInstanceOverrides) {
    // The references name Eye, which stands further down in the file, so they cannot be resolved
    // until the children exist. The target reference asks for the object and the other reference
    // for a component on it.
    assets.write("Templates/Enemy.json", R"({
        // a comment is allowed
        "name": "Enemy", "tag": "Enemy", "layer": "Enemies", "position": [1, 2], "rotation": 90, "scale": [-1, 1],
        "components": [{"type": "ContentProbe", "speed": 2.5, "count": 3, "flag": true, "label": "a=b 'c'",
                        "offset": [1, -1], "tint": "#ff000080", "mode": "Fly", "mask": ["Ground", "Platform"],
                        "target": {"ref": "Eye"}, "other": {"ref": "Eye", "component": "ContentProbe"},
                        "list": [{"ref": "."}, {"ref": "Eye"}]}],
        "children": [{"name": "Eye", "active": false, "components": [{"type": "ContentProbe"}]}]
    })");
    // Overrides are keyed by component: "ContentProbe" means the one on the instance's root, and
    // "Eye:ContentProbe" the one on its child Eye. The name and position given here replace those
    // of the Enemy template.
    assets.write("Templates/Pack.json", R"({"name": "Pack", "children": [
        {"template": "Enemy", "name": "Boss", "position": [5, 0],
         "set": {"ContentProbe": {"speed": 9}, "Eye:ContentProbe": {"label": "eye"}}}]})");

    SceneObject& enemy = resources().loadOrThrow("Enemy");
    EXPECT_TRUE(enemy.isTemplate());
    EXPECT_EQ(enemy.tag, "Enemy");
    EXPECT_EQ(enemy.layer, ProjectSettings::active().layer("Enemies"));
    // A single rotation number turns the object about z, in degrees.
    EXPECT_NEAR(enemy.transform().localEulerAngles().z, 90, 1e-3);
    // Two scale numbers set x and y and leave z at 1.
    EXPECT_EQ(enemy.transform().localScale(), (Vec3{-1, 1, 1}));
    auto* probe = enemy.GetComponent<ContentProbe>();
    ASSERT_NE(probe, nullptr);
    SceneObject* eye = enemy.findChild("Eye");
    ASSERT_NE(eye, nullptr);
    // An inactive child must still be found by name and be a valid target for references.
    EXPECT_FALSE(eye->activeSelf());
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->count, 3);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->label, "a=b 'c'");
    EXPECT_EQ(probe->offset, (Vec2{1, -1}));
    // The last two hex digits are the alpha: 0x80 is 128, out of 255.
    EXPECT_NEAR(probe->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(probe->mode, ProbeMode::Fly);
    EXPECT_EQ(probe->mask, ProjectSettings::active().mask({"Ground", "Platform"}));
    EXPECT_EQ(probe->target.get(), eye);
    EXPECT_EQ(probe->other.get(), eye->GetComponent<ContentProbe>());
    ASSERT_EQ(probe->list.size(), 2u);
    // The reference "." means the object that holds the component.
    EXPECT_EQ(probe->list[0].get(), &enemy);
    EXPECT_EQ(probe->list[1].get(), eye);

    // One prototype per path.
    EXPECT_EQ(&resources().loadOrThrow("Enemy"), &enemy);

    SceneObject& pack = resources().loadOrThrow("Pack");
    SceneObject* boss = pack.findChild("Boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->transform().localPosition(), (Vec3{5, 0, 0}));
    auto* bossProbe = boss->GetComponent<ContentProbe>();
    EXPECT_FLOAT_EQ(bossProbe->speed, 9);
    EXPECT_EQ(bossProbe->count, 3);  // not overridden
    EXPECT_EQ(boss->findChild("Eye")->GetComponent<ContentProbe>()->label, "eye");
    // References inside the instance follow it; the original template is untouched.
    EXPECT_EQ(bossProbe->target.get(), boss->findChild("Eye"));
    // Changing the speed to 9 in the instance must not reach the shared prototype. Plain equality
    // works because 2.5 is exact in a float.
    EXPECT_EQ(probe->speed, 2.5f);

    // A live clone of the prototype wakes in the active scene with its references remapped.
    SceneObject& live = engine.Instantiate(enemy);
    EXPECT_FALSE(live.isTemplate());
    EXPECT_TRUE(live.activeInHierarchy());
    EXPECT_EQ(live.GetComponent<ContentProbe>()->target.get(), live.findChild("Eye"));
}

// A "template" reference in a field points at a prototype, while a child with "template" builds a
// copy inside its parent. A copy that led back to itself would never end, but a pointer can: here
// the result is the very object being loaded.
TEST_F(ContentTest, TemplateReferenceFieldToItselfIsNotACycle) {
    assets.write("Templates/Bullet.json",
                 R"({"name": "Bullet", "components": [{"type": "ContentProbe", "target": {"template": "Bullet"}}]})");
    SceneObject& bullet = resources().loadOrThrow("Bullet");
    EXPECT_EQ(bullet.GetComponent<ContentProbe>()->target.get(), &bullet);
}

TEST_F(ContentTest, IdentityIsAStableHashOfThePath) {
    // FNV-1a of the path, masked to a non-negative int: the same on every run and build.
    EXPECT_EQ(Resources::identity("Enemies/Slime"), Resources::identity("Enemies/Slime"));
    EXPECT_NE(Resources::identity("Enemies/Slime"), Resources::identity("Enemies/Slime2"));
    // An empty path runs no hash round, so just the start value remains: 2166136261 without its
    // top bit is 18652613.
    EXPECT_EQ(Resources::identity(""), static_cast<int32_t>(2166136261u & 0x7fffffffu));
    // One round: first the exclusive or with the byte, then the multiplication, wrapping at 32
    // bits. Swapping the two steps would give different identities.
    EXPECT_EQ(Resources::identity("a"), static_cast<int32_t>(((2166136261u ^ 'a') * 16777619u) & 0x7fffffffu));
    assets.write("Templates/Hero.json", R"({"name": "Hero"})");
    // The path that is hashed has neither the Templates folder nor the .json ending.
    EXPECT_EQ(resources().identityOf(resources().loadOrThrow("Hero")), Resources::identity("Hero"));
}

struct BadContent {
    // Also becomes the test's name, so labels must stay distinct once characters other than
    // letters and digits are replaced.
    const char* label;
    const char* text;  // the file Templates/T.json
    // A part of the exception text, which reads as file, JSON path and reason separated by colons.
    const char* expected;
};

class ContentErrors : public ContentTest, public ::testing::WithParamInterface<BadContent> {};

TEST_P(ContentErrors, NameFileAndPathWithoutCrashing) {
    const BadContent& c = GetParam();
    assets.write("Templates/T.json", c.text);
    // Written for all cases, but used by the cycle case: T holds Loop, which holds T again.
    assets.write("Templates/Loop.json", R"({"name": "Loop", "children": [{"template": "T"}]})");
    try {
        resources().loadOrThrow("T");
        FAIL() << "no error for " << c.label;
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.label << ": " << e.what();
        EXPECT_NE(std::string(e.what()).find("T.json"), std::string::npos) << e.what();
    }
    // The failure is remembered and logged once through the non-throwing path.
    LogCapture log;
    EXPECT_FALSE(resources().load("T"));
    EXPECT_FALSE(resources().load("T"));
    // None is fine too, as the first load may already have logged the failure. Two would mean that
    // the failure is logged on each call.
    EXPECT_LE(log.count(LogLevel::Error), 1);
}

// A type name carrying a terminal escape and far more text than a message should: shown escaped and
// cut after 200 characters.
const std::string kHostileFile =
    R"({"name": "T", "components": [{"type": "Nope\u001b[2J)" + std::string(300, 'x') + R"("}]})";
// The limit counts characters before escaping: Nope, the escape character and [2J make 8, which
// leaves 192 of the 300 x's. Both strings are globals because the table keeps their c_str()
// pointers, which are read while the tests run.
const std::string kHostileMessage = "unknown component type \"Nope\\x1b[2J" + std::string(192, 'x') + "…\"";

// The value 4294967296 is 2^32 and would turn into 0 if it were cut to 32 bits. As a mode that
// would pass for Walk, so the range has to be checked before the conversion. Indexes in the paths
// count from 0: /mask/1 is the second layer, "Lava".
INSTANTIATE_TEST_SUITE_P(
    Table, ContentErrors,
    ::testing::Values(
        BadContent{"bad json", R"({"name": "T",})", "Templates/T.json: /: bad JSON"},
        BadContent{"not an object", R"([1, 2])", ": /: expected an object"},
        BadContent{"unknown type", R"({"name": "T", "components": [{"type": "Nope"}]})",
                   "/components/0/type: unknown component type \"Nope\""},
        BadContent{"missing type", R"({"name": "T", "components": [{"speed": 1}]})", "/components/0: missing \"type\""},
        BadContent{"unknown field", R"({"name": "T", "components": [{"type": "ContentProbe", "sped": 1}]})",
                   "/components/0/sped: unknown field of ContentProbe"},
        BadContent{"wrong value type", R"({"name": "T", "components": [{"type": "ContentProbe", "speed": "fast"}]})",
                   "/components/0/speed: expected a number, got string"},
        BadContent{"fraction for int", R"({"name": "T", "components": [{"type": "ContentProbe", "count": 1.5}]})",
                   "/components/0/count: expected an integer"},
        BadContent{"bad enum", R"({"name": "T", "components": [{"type": "ContentProbe", "mode": "Swim"}]})",
                   "/components/0/mode: unknown name \"Swim\" (expected one of: Walk, Fly)"},
        BadContent{"bad colour", R"({"name": "T", "components": [{"type": "ContentProbe", "tint": "red"}]})",
                   "/components/0/tint: expected a colour"},
        BadContent{"short vector", R"({"name": "T", "components": [{"type": "ContentProbe", "offset": [1]}]})",
                   "/components/0/offset: expected an array of 2 numbers"},
        BadContent{"bad mask layer", R"({"name": "T", "components": [{"type": "ContentProbe", "mask": ["Ground", "Lava"]}]})",
                   "/components/0/mask/1: unknown layer \"Lava\""},
        BadContent{"dangling reference", R"({"name": "T", "components": [{"type": "ContentProbe", "target": {"ref": "Ghost"}}]})",
                   "/components/0/target: reference \"Ghost\" names no object in this file"},
        BadContent{"reference without the component",
                   R"({"name": "T", "components": [{"type": "ContentProbe", "other": {"ref": "C"}}], "children": [{"name": "C"}]})",
                   "/components/0/other: \"C\" has no component of the expected type"},
        BadContent{"missing template", R"({"name": "T", "children": [{"template": "Missing"}]})",
                   "/children/0/template: template \"Missing\" failed to load"},
        BadContent{"cycle of instances", R"({"name": "T", "children": [{"template": "Loop"}]})", "template cycle"},
        BadContent{"unknown layer", R"({"name": "T", "layer": "Lava"})", "/layer: unknown layer \"Lava\""},
        BadContent{"unknown tag", R"({"name": "T", "tag": "Lava"})", "/tag: unknown tag \"Lava\""},
        BadContent{"unknown object key", R"({"name": "T", "positon": [0, 0]})", "/positon: unknown key"},
        BadContent{"child without a name", R"({"name": "T", "children": [{"position": [0, 0]}]})",
                   "/children/0: missing \"name\""},
        BadContent{"set on a plain object", R"({"name": "T", "set": {}})", "/set: \"set\" only applies to template instances"},
        BadContent{"number overflow", R"({"name": "T", "position": [1e999, 0]})", "Templates/T.json: /: bad JSON: number overflow"},
        BadContent{"hostile type name", kHostileFile.c_str(), kHostileMessage.c_str()},
        BadContent{"duplicate key", R"({"name": "T", "children": [{"name": "A"}, {"name": "B", "tag": "x", "tag": "y"}]})",
                   "Templates/T.json: /children/1: the key \"tag\" is given twice"},
        BadContent{"enum beyond int", R"({"name": "T", "components": [{"type": "ContentProbe", "mode": 4294967296}]})",
                   "/components/0/mode: no such value: 4294967296"},
        BadContent{"int beyond int", R"({"name": "T", "components": [{"type": "ContentProbe", "count": 4294967296}]})",
                   "/components/0/count: integer out of range"}),
    [](const ::testing::TestParamInfo<BadContent>& info) {
        // GoogleTest accepts letters, digits and underscores in these names, so "bad json" becomes
        // bad_json. The cast to unsigned char is needed because isalnum is undefined for negative
        // values.
        std::string name = info.param.label;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(ContentTest, NestingDeeperThanTheLimitIsAnErrorNotAStackOverflow) {
    // The first loop opens 2,000 objects inside each other and the second closes them; the last
    // brace closes the root. The text is valid JSON, so the depth is the one thing left to
    // complain about.
    std::string deep = R"({"name": "T")";
    for (int i = 0; i < 2000; ++i) deep += R"(, "children": [{"name": "c")";
    for (int i = 0; i < 2000; ++i) deep += "}]";
    assets.write("Templates/T.json", deep + "}");
    EXPECT_THROW(
        {
            try {
                resources().loadOrThrow("T");
            } catch (const ContentError& e) {
                EXPECT_NE(std::string(e.what()).find("objects nested deeper than 64 levels"), std::string::npos) << e.what();
                // Thrown on, because EXPECT_THROW would otherwise see no exception and fail.
                throw;
            }
        },
        ContentError);
    // Templates inside templates: a chain of 2,000 files.
    for (int i = 0; i < 2000; ++i)
        assets.write("Templates/Chain" + std::to_string(i) + ".json",
                     R"({"name": "C", "children": [{"template": "Chain)" + std::to_string(i + 1) + R"("}]})");
    // The chain has an end and no file occurs twice, so the cycle check cannot be what stops it. A
    // file adds just one child, so the depth has to be counted across files.
    assets.write("Templates/Chain2000.json", R"({"name": "End"})");
    try {
        resources().loadOrThrow("Chain0");
        FAIL() << "a chain of 2,000 templates loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("templates nested deeper than 64 levels"), std::string::npos);
    }
}

TEST_F(ContentTest, SetOnAComponentTheInstanceLacksIsAnError) {
    assets.write("Templates/Plain.json", R"({"name": "Plain"})");
    // The override is empty, yet naming a component the instance lacks is already an error.
    assets.write("Templates/T.json", R"({"name": "T", "children": [{"template": "Plain", "set": {"ContentProbe": {}}}]})");
    try {
        resources().loadOrThrow("T");
        FAIL();
    } catch (const ContentError& e) {
        // The path leads to the override in T.json, where the mistake is, while the message names
        // the template that has no such component.
        EXPECT_NE(std::string(e.what()).find("/children/0/set/ContentProbe: \"Plain\" has no component ContentProbe"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
