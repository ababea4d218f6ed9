/*
 * Checks that key names and Key values convert both ways, and that content binds keys by those
 * names. A small probe component with one key and a key list is described through TypeBuilder, and
 * templates written to a temporary asset root are loaded into it, so each binding passes through
 * the ordinary content loader.
 */
#include "engine/input/Key.hpp"

#include <gtest/gtest.h>

#include "engine/content/ContentError.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "support/EngineTest.hpp"
#include "support/TempAssetRoot.hpp"

namespace {

using namespace engine;

TEST(KeyNames, EveryNameReadsBackToItsKey) {
    for (int i = 0; i < kKeyCount; ++i) {
        Key key = static_cast<Key>(i);
        auto back = keyFromName(keyName(key));
        ASSERT_TRUE(back) << keyName(key);
        EXPECT_EQ(*back, key);
    }
    EXPECT_EQ(keyName(Key::Digit0), "Digit0");
    EXPECT_EQ(keyName(Key::LeftControl), "LeftControl");
    EXPECT_EQ(keyName(Key::F12), "F12");
    // Lookup is case-sensitive, so "space" finds no key. The message offers "Space" because just
    // the case differs, while the misspelt "Spce" gets no suggestion.
    EXPECT_EQ(keyFromName("space"), std::nullopt);
    EXPECT_EQ(unknownKeyMessage("space"), "unknown key \"space\" (did you mean \"Space\"?)");
    EXPECT_EQ(unknownKeyMessage("Spce"), "unknown key \"Spce\"");
}

class KeyBindingProbe : public Component {
public:
    Key jump = Key::Space;
    std::vector<Key> extra;
    static void Describe(TypeBuilder& b) { b.field("jump", &KeyBindingProbe::jump).field("extra", &KeyBindingProbe::extra); }
};
DUSK_COMPONENT(KeyBindingProbe);

class KeyContent : public testsupport::EngineTest {
protected:
    testsupport::TempAssetRoot assets;
};

TEST_F(KeyContent, BindingsAreNamesAndNoneBindsNothing) {
    assets.write("Templates/Keys.json",
                 R"({"name": "Keys", "components": [{"type": "KeyBindingProbe", "jump": "W", "extra": ["None", "F5"]}]})");
    auto* probe = Resources::of(engine).loadOrThrow("Keys").GetComponent<KeyBindingProbe>();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->jump, Key::W);
    // None inside a list is kept as an element, so positions in the list match the file.
    EXPECT_EQ(probe->extra, (std::vector<Key>{Key::None, Key::F5}));
}

TEST_F(KeyContent, UnknownNamesAreContentErrors) {
    struct Case {
        const char* value;
        const char* expected;
    };
    for (const Case& c : {Case{R"("Spce")", "Bad.json: /components/0/jump: unknown key \"Spce\""},
                          Case{R"("enter")", "/components/0/jump: unknown key \"enter\""},
                          Case{"32", "/components/0/jump: expected a key name, got number"}}) {
        // The value is spliced in raw, so each case brings its own JSON quotes and the bare 32
        // arrives as a number.
        assets.write("Templates/Bad.json",
                     std::string(R"({"name": "Bad", "components": [{"type": "KeyBindingProbe", "jump": )") + c.value + "}]}");
        // A new Resources for each case, since they all rewrite the same Bad template.
        Resources resources(engine);
        try {
            resources.loadOrThrow("Bad");
            ADD_FAILURE() << "no error for " << c.value;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
