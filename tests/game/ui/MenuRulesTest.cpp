// What the content check says about faulty menus, shops, conversations and story scenes.
#include <gtest/gtest.h>

#include "engine/content/ContentRules.hpp"
#include "engine/content/Resources.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Widget.hpp"
#include "game/core/MainMenu_Level.hpp"
#include "game/core/MapControllerUI.hpp"
#include "game/ui/DialogUITrigger.hpp"
#include "game/ui/ShopItemUI.hpp"
#include "game/ui/StoryComic.hpp"
#include "game/ui/TextTyper.hpp"
#include "game/ui/UpgradeItemUI.hpp"
#include "support/EngineTest.hpp"
#include "support/TempAssetRoot.hpp"

namespace game {
namespace {

using engine::SceneObject;

// Builds faulty menu content and checks what the content rules say about it. One test assembles a
// scene in code with many faults at once and looks for each expected text among the errors. The
// other writes one small template for each row, loads it by name and compares the whole list. Both
// pass the root object and its file name to ContentRules::runAll, which fills a vector of strings.
// The first therefore tolerates further errors if they begin with the file's name, while the
// second fails on an extra, missing or reordered one.
class MenuRulesTest : public testsupport::EngineTest {};

TEST_F(MenuRulesTest, EachFaultIsOneLineNamingItsObject) {
    SceneObject& root = object("Menu");
    SceneObject& mapObject = object("Map", &root);
    auto* map = mapObject.AddComponent<MapControllerUI>();
    // Two blocks of two levels make 1 to 4 the expected set. The buttons below carry 1, 1 and 3,
    // so level 1 has two buttons, levels 2 and 4 have none, and level 3 is correct.
    map->howManyBlocks = 2;
    map->levelPerBlock = 2;
    map->step = 0;
    map->Dots.push_back(object("Dot", &mapObject).AddComponent<engine::Image>());
    for (int level : {1, 1, 3}) object("Level", &mapObject).AddComponent<MainMenu_Level>()->levelNumber = level;
    auto* button = object("Broken", &root).AddComponent<engine::Button>();
    // The target object exists, so the fault lies in the operation name alone.
    button->onClick.bindings.push_back({&mapObject, "", "Nope", {}, {}});
    auto* row = object("Row", &root).AddComponent<ShopItemUI>();
    row->price = 0;
    // Two rows of one type give the duplicate line. Only the first has a step, and it has no dots,
    // hence "0 dots for 1 steps"; the second has no steps at all.
    for (int i = 0; i < 2; ++i) {
        auto* upgrade = object("Sword", &root).AddComponent<UpgradeItemUI>();
        upgrade->upgradeType = UPGRADE_ITEM_TYPE::sword;
        if (i == 0) upgrade->itemUpgrade = {{100, 1}};
    }
    // Both flags are set without the object they depend on and no dialogs are added, so this one
    // component accounts for three expected lines.
    auto* talk = object("Guide", &root).AddComponent<DialogUITrigger>();
    talk->givePlayerAKey = true;
    talk->activeBoss = true;
    auto* comic = object("Comic", &root).AddComponent<StoryComic>();
    comic->nextSceneName = "nowhere";
    object("Caption", &root).AddComponent<TextTyper>()->letterPause = 0;

    std::vector<std::string> errors;
    engine::ContentRules::runAll({"Scenes/Menu.json", "", {&root}}, errors);
    const char* expected[] = {
        "Map: MapControllerUI.step must be above 0",
        "Map: MapControllerUI: 1 dots for 2 pages (one a page)",
        "level 1 has 2 buttons on the map",
        "level 2 has 0 buttons on the map",
        "level 4 has 0 buttons on the map",
        "Broken: Button: the binding",
        "Row: ShopItemUI.price must be above 0",
        "a second row for the upgrade \"sword\"",
        "Sword: UpgradeItemUI.itemUpgrade needs at least one step",
        "Sword: UpgradeItemUI: 0 dots for 1 steps",
        "givePlayerAKey needs a keyItem",
        "activeBoss and hideBossOnStart need a bossObject",
        "Guide: DialogUITrigger: dialogs is empty",
        "Comic: StoryComic: sceneDatas is empty",
        "StoryComic.nextSceneName: the scene \"nowhere\" is not in the build list",
        "Caption: TextTyper.letterPause must be above 0",
    };
    // Matched as substrings, because the expected texts leave out the file name and some stop
    // before the end of the message. A miss prints the whole list.
    for (const char* e : expected) {
        bool found = false;
        for (const auto& line : errors) found = found || line.find(e) != std::string::npos;
        EXPECT_TRUE(found) << e << "\n" << ::testing::PrintToString(errors);
    }
    // A search from the end that starts at position 0 can match only at the very beginning, so a
    // result of 0 means the line starts with the file name.
    for (const auto& line : errors) EXPECT_EQ(line.rfind("Scenes/Menu.json: ", 0), 0u) << line;
}

TEST_F(MenuRulesTest, APanelBindingOrSignThatNamesNothingIsAnErrorWithItsFileAndPlace) {
    // Holds the files the loop writes, and stays in scope until the last of them has been loaded.
    testsupport::TempAssetRoot assets;
    struct Row {
        const char* what;
        const char* content;
        std::vector<std::string> errors;
    };
    // The place in the first row counts from 0: first child, second component (the Widget is 0),
    // first binding of onClick.
    const Row rows[] = {
        {"a button bound to an operation its target lacks",
         R"({"name": "Panel", "children": [{"name": "Ok", "components": [{"type": "Widget"},
             {"type": "Button", "onClick": [{"target": {"ref": "."}, "operation": "Close", "component": "Tutorial"}]}]}]})",
         {"Templates/Bad1.json: /children/0/components/1/onClick/0: the binding Panel:Tutorial.Close names an operation its target does not have"}},
        {"a tutorial panel without its panel or picture", R"({"name": "Tut", "components": [{"type": "Tutorial"}]})",
         {"Templates/Bad2.json: Tut: Tutorial.Panel names no object", "Templates/Bad2.json: Tut: Tutorial.ImageTut names no object"}},
        {"the coins panel without its panel", R"({"name": "Coins", "components": [{"type": "NotEnoughCoins"}]})",
         {"Templates/Bad3.json: Coins: NotEnoughCoins.Panel names no object"}},
        {"a sign without a picture or an area", R"({"name": "Sign", "components": [{"type": "TutorialFlag"}]})",
         {"Templates/Bad4.json: Sign: TutorialFlag.tutorialSprite names no object",
          "Templates/Bad4.json: Sign: TutorialFlag: needs a trigger BoxCollider on its object, or the sign never opens"}},
        {"a continue offer without its buttons", R"({"name": "Offer", "components": [{"type": "Menu_AskSaveMe"}]})",
         {"Templates/Bad5.json: Offer: Menu_AskSaveMe.btnSaveByCoin names no object",
          "Templates/Bad5.json: Offer: Menu_AskSaveMe.btnWatchVideoAd names no object"}},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Files are named Bad1 to Bad5 in row order and the expected texts contain those names, so
        // a row inserted in the middle means renumbering the ones after it.
        const std::string name = "Bad" + std::to_string(++n);
        assets.write("Templates/" + name + ".json", r.content);
        // A template that cannot be loaded throws here, so the faults in the rows must be ones
        // that loading accepts and the rules then report.
        SceneObject& root = engine::Resources::of(engine).loadOrThrow(name);
        // New for each row, so that only this template's errors are compared.
        std::vector<std::string> errors;
        engine::ContentRules::runAll({"Templates/" + name + ".json", name, {&root}}, errors);
        EXPECT_EQ(errors, r.errors);
    }
}

}  // namespace
}  // namespace game
