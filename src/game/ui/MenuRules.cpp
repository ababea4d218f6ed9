// What --check-content asks of the menus, the shop, conversations and story scenes: buttons that
// reach their operations, a level map with every level button once and a dot a page, prices and
// rewards above 0, each upgrade once with a dot a step, characters that match their templates, the
// picker in the first scene and the portraits in the level scene, scene names in the build list,
// the objects keys and bosses need, and the panels and signs the level opens.
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/content/Assets.hpp"
#include "engine/content/ContentBuilder.hpp"
#include "engine/content/ContentError.hpp"
#include "engine/content/ContentRules.hpp"
#include "engine/content/JsonFile.hpp"
#include "engine/content/ProjectSettings.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/FileTree.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/DefaultValue.hpp"
#include "game/core/FlashScene.hpp"
#include "game/core/LevelMapType.hpp"
#include "game/core/LevelRules.hpp"
#include "game/core/MainMenu_Level.hpp"
#include "game/core/MapControllerUI.hpp"
#include "game/core/OpenScene.hpp"
#include "game/player/Player.hpp"
#include "game/ui/CharacterHolder.hpp"
#include "game/ui/DialogPlayerImages.hpp"
#include "game/ui/DialogUITrigger.hpp"
#include "game/ui/MainMenuShopItems.hpp"
#include "game/ui/MainMenu_ChracterChoose.hpp"
#include "game/ui/MenuManager.hpp"
#include "game/ui/Menu_AskSaveMe.hpp"
#include "game/ui/NotEnoughCoins.hpp"
#include "game/ui/ShopItemUI.hpp"
#include "game/ui/StoryComic.hpp"
#include "game/ui/TextTyper.hpp"
#include "game/ui/Tutorial.hpp"
#include "game/ui/TutorialFlag.hpp"
#include "game/ui/UpgradeItemUI.hpp"

namespace game {
namespace {

using Errors = std::vector<std::string>;

// Gathers the T components under each root of the unit, root by root. The pointers are borrowed
// from the unit's objects, so the list must not outlive them; the checks below use it at once and
// drop it.
template <class T>
std::vector<const T*> all(const engine::ContentUnit& unit) {
    std::vector<const T*> out;
    for (const engine::SceneObject* root : unit.roots)
        for (const T* c : root->GetComponentsInChildren<T>(true)) out.push_back(c);
    return out;
}

// Builds the common start of a message: the unit's position for the component, the object's name,
// then the component's type. Callers append either ".field" or ": text", so a row named Potion
// reads "Potion: ShopItemUI.price must be above 0" after the position.
std::string where(const engine::ContentUnit& unit, const engine::Component& c) {
    return unit.at(c) + c.sceneObject().name + ": " + c.type().name;
}

// A scene name has to pass two tests: listed in the project's scenes, and present as a JSON file
// under Scenes/. At most one error is added for a name, and the build list is named first when
// both tests fail.
void checkSceneName(const engine::ContentUnit& unit, const engine::Component& c, const char* field, const std::string& name,
                    Errors& errors) {
    const bool listed = engine::ProjectSettings::active().sceneIndex(name) >= 0;
    // The file is looked up only for a listed name, so reaching the message with `listed` true
    // means that the file is what failed. A listed "Intro" without Scenes/Intro.json is reported
    // as not a file in Scenes/.
    if (!listed || !engine::isRegularFile(engine::assetRoot() / "Scenes" / (name + ".json")))
        errors.push_back(where(unit, c) + "." + field + ": the scene \"" + name + "\" is not " +
                         (listed ? "a file in Scenes/" : "in the build list of project.json"));
}

// Walks the bindings of the five events on each button and reports those whose target lacks the
// named operation. A binding that knows its own origin is reported there, and otherwise the
// button's position stands in. An event without bindings raises no error.
void checkButtons(const engine::ContentUnit& unit, Errors& errors) {
    for (const engine::Button* button : all<engine::Button>(unit))
        for (const engine::WidgetEvent* event : {&button->onClick, &button->onPress, &button->onRelease, &button->onEnter,
                                                 &button->onExit})
            for (const engine::OperationBinding& binding : event->bindings)
                if (!binding.reachable())
                    errors.push_back((binding.origin.empty() ? where(unit, *button) : binding.origin) + ": the binding " +
                                     binding.describe() + " names an operation its target does not have");
}

// Checks each map's own numbers first, then compares the level buttons of the unit with the range
// those numbers give.
void checkMap(const engine::ContentUnit& unit, Errors& errors) {
    const auto maps = all<MapControllerUI>(unit);
    for (const MapControllerUI* map : maps) {
        if (map->levelPerBlock < 1) errors.push_back(where(unit, *map) + ".levelPerBlock must be at least 1");
        if (map->howManyBlocks < 1) errors.push_back(where(unit, *map) + ".howManyBlocks must be at least 1");
        // Written as a negated comparison so that a NaN step is rejected along with zero and
        // negative ones.
        if (!(map->step > 0)) errors.push_back(where(unit, *map) + ".step must be above 0");
        // The size is cast to int to compare like with like, as howManyBlocks is signed and may
        // hold a bad negative value here.
        if (static_cast<int>(map->Dots.size()) != map->howManyBlocks)
            errors.push_back(where(unit, *map) + ": " + std::to_string(map->Dots.size()) + " dots for " +
                             std::to_string(map->howManyBlocks) + " pages (one a page)");
    }
    // The level range comes from a single map. Without a map there is no range to hold the buttons
    // to, and with several it would be unclear which map's range applies, so the button checks are
    // skipped, loadSceneManualName included.
    if (maps.size() != 1) return;
    // Pages times levels a page: 3 pages of 10 make levels 1 to 30. If either number is 0 the
    // total is 0, so each button counts as out of range and the loop over the levels does not run.
    const int levels = maps.front()->howManyBlocks * maps.front()->levelPerBlock;
    std::map<int, int> seen;
    for (const MainMenu_Level* button : all<MainMenu_Level>(unit)) {
        // Counted before the range test, but a number outside the range is reported only by that
        // test, since the last loop visits 1 to `levels` alone.
        ++seen[button->levelNumber];
        if (button->levelNumber < 1 || button->levelNumber > levels)
            errors.push_back(where(unit, *button) + ": level " + std::to_string(button->levelNumber) +
                             " is outside 1 ... " + std::to_string(levels));
        // The name matters only when the button is set to load a scene by hand; otherwise it may
        // hold anything.
        if (button->loadSceneManual) checkSceneName(unit, *button, "loadSceneManualName", button->loadSceneManualName, errors);
    }
    // Reading seen[level] creates a 0 for a level without a button, so the same test catches gaps
    // and duplicates. With buttons 1, 2, 2 and 4 of 4 levels, level 2 is reported with 2 buttons
    // and level 3 with 0.
    for (int level = 1; level <= levels; ++level)
        if (seen[level] != 1)
            errors.push_back(unit.file + ": level " + std::to_string(level) + " has " + std::to_string(seen[level]) +
                             " buttons on the map (one expected)");
}

// Covers the default prices, the shop rows, the character rows and the upgrade rows. Each kind is
// looked up in the unit separately, so a unit without one of them gets no error for it.
void checkPrices(const engine::ContentUnit& unit, Errors& errors) {
    // Takes a double so that the different price and reward fields share one test. The negated
    // comparison also turns away NaN, which `value <= 0` would let through.
    auto positive = [&](const engine::Component& c, const char* field, double value) {
        if (!(value > 0)) errors.push_back(where(unit, c) + "." + field + " must be above 0");
    };
    for (const DefaultValue* d : all<DefaultValue>(unit)) {
        positive(*d, "livePrice", d->livePrice);
        positive(*d, "bulletPrice", d->bulletPrice);
        positive(*d, "powerBulletPrice", d->powerBulletPrice);
        positive(*d, "godPrice", d->godPrice);
        positive(*d, "char2Price", d->char2Price);
        positive(*d, "char3Price", d->char3Price);
    }
    for (const ShopItemUI* row : all<ShopItemUI>(unit)) {
        positive(*row, "price", row->price);
        positive(*row, "rewarded", row->rewarded);
    }
    // A character unlocked by default needs no price. IDs 2 and 3 are left out because their
    // prices are char2Price and char3Price of DefaultValue, checked above; a locked row with ID 4
    // must carry its own.
    for (const MainMenu_ChracterChoose* row : all<MainMenu_ChracterChoose>(unit))
        if (!row->unlockDefault && row->characterID != 2 && row->characterID != 3) positive(*row, "price", row->price);
    // Remembers the upgrade types met so far in this unit. A failed insert marks a second row of
    // the same type, so the error lands on the later row and the first stays unreported.
    std::set<UPGRADE_ITEM_TYPE> types;
    for (const UpgradeItemUI* row : all<UpgradeItemUI>(unit)) {
        if (!types.insert(row->upgradeType).second)
            errors.push_back(where(unit, *row) + ": a second row for the upgrade \"" + std::string(toString(row->upgradeType)) + "\"");
        if (row->itemUpgrade.empty()) errors.push_back(where(unit, *row) + ".itemUpgrade needs at least one step");
        // Each bad step gets its own error with its index, counted from 0: the second step appears
        // as .itemUpgrade/1.price.
        for (size_t i = 0; i < row->itemUpgrade.size(); ++i)
            if (row->itemUpgrade[i].price <= 0)
                errors.push_back(where(unit, *row) + ".itemUpgrade/" + std::to_string(i) + ".price must be above 0");
        // Compared even when there are no steps, so a row with 3 dots and no step gets two errors:
        // the missing step and the dots that do not match.
        if (row->upgradeDots.size() != row->itemUpgrade.size())
            errors.push_back(where(unit, *row) + ": " + std::to_string(row->upgradeDots.size()) + " dots for " +
                             std::to_string(row->itemUpgrade.size()) + " steps (one a step)");
    }
}

// Builds a scene of the build list and hands its roots to `visit`; false when it cannot be read
// (the checker reports that scene's own errors).
bool withScene(engine::Engine& engine, const std::string& name, const std::function<void(const engine::SceneObject&)>& visit) {
    const std::string display = "Scenes/" + name + ".json";
    const auto file = engine::assetRoot() / display;
    // Returning before a builder exists leaves nothing to clean up for a missing file.
    if (!engine::isRegularFile(file)) return false;
    engine::ContentBuilder builder(engine, engine::Resources::of(engine), display, engine.templateScene());
    bool ok = true;
    try {
        for (const engine::SceneObject* root : builder.buildScene(engine::readJsonFile(file, display))) visit(*root);
    } catch (const engine::ContentError&) {
        // A file that cannot be read and a scene that cannot be built both end here, and the
        // exception goes no further. The caller then gets false, and what `visit` may have
        // gathered must not be relied on.
        ok = false;
    }
    // Runs after success and after a ContentError alike, so the objects the builder lists do not
    // stay in the running engine.
    for (engine::SceneObject* built : builder.built()) engine.Destroy(built);
    return ok;
}

// Compares each character row with its template and with two other scenes: the first scene of the
// build list, for the picker, and Playing, for the dialog portraits. Both are built once, before
// the loop over the rows, and their findings are kept in `held` and `portraits`.
void checkCharacters(const engine::ContentUnit& unit, Errors& errors) {
    const auto rows = all<MainMenu_ChracterChoose>(unit);
    engine::Engine* engine = engine::Engine::currentOrNull();
    const auto& scenes = engine::ProjectSettings::active().scenes();
    // Building two scenes is costly, so units without character rows leave here. A running engine
    // and at least one listed scene are needed for what follows, scenes[0] included.
    if (rows.empty() || !engine || scenes.size() < 1) return;
    // Holds addresses of the templates the holders refer to. They outlast the scene that named
    // them only as values to compare, and are not followed below.
    std::vector<const engine::SceneObject*> held;
    const bool firstRead = withScene(*engine, scenes[0], [&](const engine::SceneObject& root) {
        for (const CharacterHolder* holder : root.GetComponentsInChildren<CharacterHolder>(true))
            for (const auto& t : holder->Characters) held.push_back(t.get());
    });
    // IDs are copied as numbers because the images they come from are destroyed with the scene.
    std::set<int> portraits;
    const bool levelRead = withScene(*engine, "Playing", [&](const engine::SceneObject& root) {
        for (const DialogPlayerImages* images : root.GetComponentsInChildren<DialogPlayerImages>(true))
            for (const PlayerImage& image : images->listPlayerImage) portraits.insert(image.ID);
    });
    std::set<int> ids;
    for (const MainMenu_ChracterChoose* row : rows) {
        // The characterID is added to the position, so errors from rows on objects with the same
        // name can be told apart.
        const std::string at = where(unit, *row) + " " + std::to_string(row->characterID);
        if (!ids.insert(row->characterID).second) errors.push_back(at + ": a second row for this characterID");
        // The Player is looked up on the template itself, and a missing template and a template
        // without a Player give the same error.
        const engine::SceneObject* prefab = row->CharacterPrefab.get();
        const Player* player = prefab ? prefab->GetComponent<Player>() : nullptr;
        if (!player) {
            errors.push_back(at + ": CharacterPrefab must be a character template with a Player");
            // The remaining tests read the Player or the template, so the row ends here. Its ID is
            // already in `ids`, so a later row with the same ID is still reported as a duplicate.
            continue;
        }
        if (player->ID != row->characterID)
            errors.push_back(at + ": its template's Player.ID is " + std::to_string(player->ID));
        CheckLevelPoolRequests(*engine, *prefab, at, errors);
        // Tested only when the first scene could be read. After a failed build the list may be
        // empty or partial, and each row would be blamed for a fault of that scene.
        if (firstRead && std::find(held.begin(), held.end(), prefab) == held.end())
            errors.push_back(at + ": \"" + prefab->name + "\" is not in the CharacterHolder.Characters of " + scenes[0]);
        // Guarded in the same way by the success of reading Playing.
        if (levelRead && !portraits.count(row->characterID))
            errors.push_back(at + ": the DialogPlayerImages of Playing have no PlayerImage with this ID");
    }
}

// Checks flags against the fields they depend on: a flag that is off leaves its field free to be
// empty. Scene names go through checkSceneName, so they follow the same two tests as the map's.
void checkStory(const engine::ContentUnit& unit, Errors& errors) {
    for (const DialogUITrigger* t : all<DialogUITrigger>(unit)) {
        if (t->givePlayerAKey && !t->keyItem) errors.push_back(where(unit, *t) + ": givePlayerAKey needs a keyItem");
        // Either flag alone is enough to require the boss, and both together still give one error.
        if ((t->activeBoss || t->hideBossOnStart) && !t->bossObject)
            errors.push_back(where(unit, *t) + ": activeBoss and hideBossOnStart need a bossObject");
        if (t->dialogs.empty()) errors.push_back(where(unit, *t) + ": dialogs is empty (a conversation with no line)");
        if (t->canTalkAgain && t->talkAgainDialogs.empty())
            errors.push_back(where(unit, *t) + ": canTalkAgain needs talkAgainDialogs");
    }
    for (const TextTyper* typer : all<TextTyper>(unit))
        if (!(typer->letterPause > 0)) errors.push_back(where(unit, *typer) + ".letterPause must be above 0");
    for (const StoryComic* comic : all<StoryComic>(unit)) {
        if (comic->sceneDatas.empty()) errors.push_back(where(unit, *comic) + ": sceneDatas is empty (a comic with no panel)");
        checkSceneName(unit, *comic, "nextSceneName", comic->nextSceneName, errors);
    }
    for (const OpenScene* open : all<OpenScene>(unit)) checkSceneName(unit, *open, "sceneName", open->sceneName, errors);
    for (const FlashScene* flash : all<FlashScene>(unit)) checkSceneName(unit, *flash, "sceneLoad", flash->sceneLoad, errors);
    // A level's sceneName counts only with forceLoadScene, while the comic, OpenScene and
    // FlashScene names above are checked without a condition.
    for (const LevelMapType* level : all<LevelMapType>(unit))
        if (level->forceLoadScene) checkSceneName(unit, *level, "sceneName", level->sceneName, errors);
}

// The level's panels and signs: what they open must be there, or the moment that needs them finds
// nothing (the game logs it once and goes on without the panel).
void checkPanels(const engine::ContentUnit& unit, Errors& errors) {
    // Callers turn the reference into a bool first, so references to different types can share
    // this helper.
    auto need = [&](const engine::Component& c, const char* field, bool set) {
        if (!set) errors.push_back(where(unit, c) + "." + field + " names no object");
    };
    for (const MenuManager* menu : all<MenuManager>(unit)) {
        // Pairs each field's name, as it appears in the message, with a pointer to the field
        // itself. A panel added to MenuManager is checked only once it is listed here.
        const std::pair<const char*, const MenuManager::Panel*> panels[] = {
            {"Startmenu", &menu->Startmenu}, {"GUI", &menu->GUI},         {"Gameover", &menu->Gameover},
            {"GameFinish", &menu->GameFinish}, {"GamePause", &menu->GamePause}, {"SaveMe", &menu->SaveMe},
            {"Loading", &menu->Loading}};
        for (const auto& [field, panel] : panels) need(*menu, field, bool(*panel));
    }
    for (const Menu_AskSaveMe* offer : all<Menu_AskSaveMe>(unit)) {
        need(*offer, "btnSaveByCoin", bool(offer->btnSaveByCoin));
        need(*offer, "btnWatchVideoAd", bool(offer->btnWatchVideoAd));
    }
    for (const Tutorial* tutorial : all<Tutorial>(unit)) {
        need(*tutorial, "Panel", bool(tutorial->Panel));
        need(*tutorial, "ImageTut", bool(tutorial->ImageTut));
    }
    for (const NotEnoughCoins* coins : all<NotEnoughCoins>(unit)) need(*coins, "Panel", bool(coins->Panel));
    for (const TutorialFlag* sign : all<TutorialFlag>(unit)) {
        need(*sign, "tutorialSprite", bool(sign->tutorialSprite));
        // The collider must sit on the sign's own object, as that is where it is looked up. A
        // solid collider fails just like a missing one.
        const auto* area = sign->GetComponent<engine::BoxCollider>();
        if (!area || !area->isTrigger)
            errors.push_back(where(unit, *sign) + ": needs a trigger BoxCollider on its object, or the sign never opens");
    }
}

// Runs the checks on one unit. They share nothing but the error list, so their order decides only
// the order of the messages.
void menuRules(const engine::ContentUnit& unit, Errors& errors) {
    checkButtons(unit, errors);
    checkMap(unit, errors);
    checkPrices(unit, errors);
    checkCharacters(unit, errors);
    checkStory(unit, errors);
    checkPanels(unit, errors);
}

// menuRules has internal linkage, so this registration is what makes it reachable from outside the
// file.
DUSK_CONTENT_RULE("menus and story", menuRules);

}  // namespace
}  // namespace game
