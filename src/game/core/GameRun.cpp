/*
 * Gives the engine the four functions it calls to start the game from the command line, to fill
 * trace lines and to end a run. A start first loads the project's first scene, so that its lasting
 * objects exist, and then the level scene or the named scene. The chosen level is handed over
 * through GlobalValue::levelPlaying and LevelManager::overrideLevelMap, which must be set before
 * the level scene loads. The trace functions only read the singletons and saved values, and leave
 * out the fields of objects that do not exist.
 */
#include "game/core/GameRun.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "engine/content/Assets.hpp"
#include "engine/content/ProjectSettings.hpp"
#include "engine/content/Resources.hpp"
#include "engine/content/SceneManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/FileTree.hpp"
#include "engine/core/Log.hpp"
#include "game/ads/AdsControl.hpp"
#include "game/ads/AwardGiven.hpp"
#include "game/core/DefaultValue.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/core/LevelManager.hpp"
#include "game/enemies/EnemyTrace.hpp"
#include "game/pickups/Magnet.hpp"
#include "game/player/Controller2D.hpp"
#include "game/player/MeleeAttack.hpp"
#include "game/player/Player.hpp"
#include "game/player/Projectile.hpp"
#include "game/player/RangeAttack.hpp"
#include "game/ui/MenuManager.hpp"
#include "game/ui/MenuTrace.hpp"

namespace game {
namespace {

// startLevel loads this scene last, once the statics LevelManager reads in Awake are set.
constexpr const char* kLevelScene = "Playing";

// Loads a scene at once (outside a frame the switch is immediate); false with `error` when it
// cannot be read or built.
template <class Load>
bool loadNow(engine::SceneManager& scenes, Load load, std::string& error) {
    bool failed = false;
    // The current handler is set aside for this one load and put back right after it, because the
    // temporary one refers to locals of this call.
    auto outer = std::move(scenes.onLoadError);
    scenes.onLoadError = [&](const std::string& e) {
        failed = true;
        error = e;
    };
    bool started = load();
    scenes.onLoadError = std::move(outer);
    // A load can be refused without the handler being called; the manager's last error then
    // supplies the text. A message already in `error` is kept.
    if (!started && error.empty()) error = scenes.lastError();
    // Both tests count: a load may report that it started and still have called the error handler
    // on the way.
    return started && !failed;
}

// The objects the first scene keeps across loads (DefaultValue, ...), as the main menu leaves them
// for its level buttons. A project without a first scene file starts the level without them.
bool loadFirstScene(engine::Engine& engine, std::string& error) {
    const auto& scenes = engine::ProjectSettings::active().scenes();
    // Entry 0 of the project's scene list is the first scene, looked up as Scenes/<name>.json
    // under the asset root. An empty list is tested first, so scenes[0] is never read from it.
    if (scenes.empty() || !engine::isRegularFile(engine::assetRoot() / "Scenes" / (scenes[0] + ".json"))) {
        engine::Log::warning("the first scene has no file; the level starts without the objects it keeps");
        return true;
    }
    engine::SceneManager& manager = engine::SceneManager::of(engine);
    if (!loadNow(manager, [&] { return manager.LoadScene(0); }, error)) return false;
    // Comes after the load because the amounts are taken from DefaultValue::Instance. Called
    // earlier it could set the first-run flag without writing any stock, and later calls would
    // then return at once.
    GlobalValue::WriteFirstRunDefaults();
    return true;
}

// A level file wins over a level number. With no file, `options.level` is dereferenced untested,
// so the caller must have set one of the two. On failure `error` holds the reason.
bool startLevel(engine::Engine& engine, const engine::RunOptions& options, std::string& error) {
    engine::Resources& resources = engine::Resources::of(engine);
    if (!loadFirstScene(engine, error)) return false;
    if (options.levelFile) {
        const std::filesystem::path file = *options.levelFile;
        engine::Ref<engine::SceneObject> map = resources.loadFile(file);
        if (!map) {
            // Maps loaded from a file are registered under a key made from the path, so the reason
            // for a failure has to be asked for with that same key.
            const std::string* why = resources.errorFor(engine::Resources::fileKey(file));
            error = "cannot load the level map " + file.string() + (why ? ": " + *why : "");
            return false;
        }
        LevelManager::overrideLevelMap = map;
        // A map from a file has no number. Scroll flags saved during such a run go under -1:
        // scroll 2 is stored as "AteScroll-12".
        GlobalValue::levelPlaying = -1;
    } else {
        const int level = *options.level;
        const std::string path = LevelManager::LevelMapPath(level);
        // Resolving comes before loading so that a number without a map gets its own message with
        // the list of levels, while a map that exists but is broken reports the loader's reason
        // below.
        if (!engine::Resources::resolve(path)) {
            std::string known;
            for (int n : existingLevels()) known += (known.empty() ? "" : ", ") + std::to_string(n);
            error = "level " + std::to_string(level) + " has no level map: no resource \"" + path +
                    "\" (assets/Resources/" + path + ".json); the levels are " + (known.empty() ? "none" : known);
            return false;
        }
        // Loading here brings a broken map back to the caller as an error. If it first failed in
        // LevelManager::Awake, the game would go to the main menu instead.
        engine::Ref<engine::SceneObject> map = resources.load(path);
        if (!map) {
            const std::string* why = resources.errorFor(path);
            error = why ? *why : "cannot load the level map \"" + path + "\"";
            return false;
        }
        // LevelManager::Awake builds its resource path from this number, so it has to be set
        // before LoadScene.
        GlobalValue::levelPlaying = level;
        // Without the first scene the level scene cannot tell it came through the menu; build N anyway.
        if (!DefaultValue::Instance) LevelManager::overrideLevelMap = map;
    }
    engine::SceneManager& scenes = engine::SceneManager::of(engine);
    return loadNow(scenes, [&] { return scenes.LoadScene(kLevelScene); }, error);
}

// --scene NAME: the first scene's lasting objects exist, then NAME loads (the first scene itself
// simply loads).
bool startScene(engine::Engine& engine, const std::string& scene, std::string& error) {
    engine::SceneManager& scenes = engine::SceneManager::of(engine);
    const auto& list = engine::ProjectSettings::active().scenes();
    // The first scene is loaded directly; going through loadFirstScene would load it twice in a
    // row.
    if (!list.empty() && list[0] == scene) return loadNow(scenes, [&] { return scenes.LoadScene(0); }, error);
    if (!loadFirstScene(engine, error)) return false;
    return loadNow(scenes, [&] { return scenes.LoadScene(scene); }, error);
}

// The combo, dart, magnet and collision keys are added only while their component exists, so a
// reader of the trace must accept lines without them.
nlohmann::json playerFields(const Player& player) {
    const engine::Vec3 position = player.transform().position();
    nlohmann::json out = {{"x", position.x},
                          {"y", position.y},
                          {"vx", player.velocity.x},
                          {"vy", player.velocity.y},
                          {"wall", player.wallSliding},
                          {"facingRight", player.isFacingRight},
                          {"health", player.Health},
                          {"dead", player.isDead},
                          {"isBlinking", player.isBlinking},
                          {"GodMode", player.GodMode},
                          {"doggePowerBar", player.doggePowerBar},
                          {"character", player.ID}};
    if (const MeleeAttack* melee = player.meleeAttack.get()) out["combo"] = melee->currentCombo;
    if (const RangeAttack* range = player.rangeAttack.get()) out["dartsPerThrow"] = range->normalSpeadBullet;
    if (const Magnet* magnet = Magnet::Instance.get()) out["magnet"] = magnet->isWorking;
    if (const Controller2D* controller = player.controller.get()) {
        const CollisionInfo& c = controller->collisions;
        out["below"] = c.below;
        out["above"] = c.above;
        out["left"] = c.left;
        out["right"] = c.right;
    }
    return out;
}

// What fights: points, power darts, scrolls, the darts and shots in flight and every enemy.
void combatFields(engine::Engine& engine, nlohmann::json& line) {
    if (const GameManager* game = GameManager::Instance.get()) line["points"] = game->Point();
    line["powerDarts"] = GlobalValue::powerBullet();
    line["scrolls"] = GlobalValue::Scroll();
    nlohmann::json shots = nlohmann::json::array();
    // The scene is searched again for each trace line, so no projectile pointer outlives the call.
    // With nothing in flight the line still gets an empty array.
    for (const Projectile* p : engine.FindObjectsOfType<Projectile>()) {
        const engine::Vec3 at = p->transform().position();
        shots.push_back({{"name", p->sceneObject().name}, {"x", at.x}, {"y", at.y}});
    }
    line["projectiles"] = std::move(shots);
    addEnemyTrace(engine, line);
}

// "state", "key" and "player" need a GameManager, so lines from a scene without one lack them. The
// saved counts are written either way, through the getters and thus with their clamping.
void traceFields(engine::Engine& engine, nlohmann::json& line) {
    line["level"] = GlobalValue::levelPlaying;
    addMenuTrace(engine, line);
    if (const GameManager* game = GameManager::Instance.get()) {
        line["state"] = std::string(toString(game->State()));
        line["key"] = game->isHasKey();
        if (const Player* player = game->Player()) line["player"] = playerFields(*player);
    }
    line["coins"] = GlobalValue::SavedCoins();
    line["lives"] = GlobalValue::SaveLives();
    line["darts"] = GlobalValue::Bullets();
    if (const MenuManager* menu = MenuManager::Instance.get())
        if (std::string panel = menu->openPanel(); !panel.empty()) line["panel"] = panel;
    // Each link may be missing: the ads object, its panel, the award component. The key appears
    // only when all exist and the amount is above 0.
    if (const AdsControl* ads = AdsControl::Instance.get())
        if (const engine::SceneObject* panel = ads->AwardPanel.get())
            if (const AwardGiven* award = panel->GetComponent<AwardGiven>(); award && award->shownAmount() > 0)
                line["award"] = award->shownAmount();
    combatFields(engine, line);
}

// Without a GameManager there is no level to judge, so the run goes on.
bool runFinished(engine::Engine&) {
    const GameManager* game = GameManager::Instance.get();
    if (!game) return false;
    // A death waiting on the continue offer goes on: the offer counts down and decides.
    return game->State() == GameState::Finish || game->State() == GameState::Dead;
}

}  // namespace

std::vector<int> existingLevels() {
    // The name pattern comes from LevelMapPath, so both change together. Level 0 gives the file
    // name "Level Map 0"; cutting one character is right because 0 prints as a single digit.
    const std::string prefix = std::filesystem::path(LevelManager::LevelMapPath(0)).filename().string();
    const std::string stem = prefix.substr(0, prefix.size() - 1);  // "Level Map "
    std::vector<int> out;
    std::error_code ec;
    // The error_code forms are used so that a missing or unreadable folder ends the loop and
    // yields an empty list instead of an exception.
    auto dir = std::filesystem::directory_iterator(
        engine::assetRoot() / "Resources" / std::filesystem::path(LevelManager::LevelMapPath(0)).parent_path(), ec);
    for (; !ec && dir != std::filesystem::directory_iterator(); dir.increment(ec)) {
        const std::string name = dir->path().filename().string();
        if (!name.starts_with(stem) || !name.ends_with(".json")) continue;
        // The 5 is the length of ".json". "Level Map 12.json" has 17 characters and the stem 10,
        // which leaves 17 - 10 - 5 = 2 for "12".
        const std::string number = name.substr(stem.size(), name.size() - stem.size() - 5);
        int n = 0;
        auto [end, err] = std::from_chars(number.data(), number.data() + number.size(), n);
        // The whole text must be a number that fits an int and is above 0, so "7b" and "0" are
        // dropped. The resource must also resolve, so a listed level is one startLevel can find.
        if (err == std::errc() && end == number.data() + number.size() && n > 0 &&
            engine::Resources::resolve(LevelManager::LevelMapPath(n)))
            out.push_back(n);
    }
    // Directory iteration has no defined order, and the header promises the numbers in order.
    std::sort(out.begin(), out.end());
    return out;
}

engine::GameHooks makeGameHooks() {
    engine::GameHooks hooks;
    hooks.startLevel = startLevel;
    hooks.startScene = startScene;
    hooks.traceFields = traceFields;
    hooks.runFinished = runFinished;
    return hooks;
}

}  // namespace game
