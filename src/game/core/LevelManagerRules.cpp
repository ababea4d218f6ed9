// What --check-content asks of every level map (templates under LevelMap/): exactly one Player,
// a LevelMapType and the LevelLimits on the root, ground, a way to finish, every template it takes
// from the pool preloaded by the level scene, and ground under every checkpoint. The map is also built
// once, as the level scene builds it, so the ground and checkpoint tests see the game's colliders.
#include <algorithm>
#include <filesystem>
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
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/core/GameFinishFlag.hpp"
#include "game/core/LevelLimits.hpp"
#include "game/core/LevelMapType.hpp"
#include "game/core/LevelRules.hpp"
#include "game/player/Player.hpp"

namespace game {
namespace {

// Compared with the start of a unit's path, so it picks out the templates these rules apply to.
constexpr const char* kLevelFolder = "LevelMap/";
constexpr const char* kLevelScene = "Scenes/Playing.json";
// How far below a checkpoint the ray looks for ground, in world units; the error text prints it as
// a whole number.
constexpr float kCheckpointRay = 100;

using Templates = std::vector<const engine::SceneObject*>;

// Templates the level scene's pool clones (count above 0), or nothing when it cannot be read (the
// checker reports that scene's own errors).
bool scenePreloads(engine::Engine& engine, Templates& out) {
    const auto file = engine::assetRoot() / kLevelScene;
    if (!engine::isRegularFile(file)) return false;
    // The scene is built only to read its pools' preload lists. What the builder made is destroyed
    // both after success and after a content error, so the check leaves no scene objects behind.
    engine::ContentBuilder builder(engine, engine::Resources::of(engine), kLevelScene, engine.templateScene());
    try {
        // The two lists are paired by index and the longer one's extra entries are ignored. Three
        // templates with the counts 2 and 0 yield just the first: the second has count 0 and the
        // third has no count.
        for (const engine::SceneObject* root : builder.buildScene(engine::readJsonFile(file, kLevelScene)))
            for (const SpawnSystemHelper* pool : root->GetComponentsInChildren<SpawnSystemHelper>(true))
                for (size_t i = 0; i < pool->objectsToPreload.size() && i < pool->objectsToPreloadTimes.size(); ++i)
                    if (pool->objectsToPreloadTimes[i] > 0) out.push_back(pool->objectsToPreload[i].get());
    } catch (const engine::ContentError&) {
        for (engine::SceneObject* built : builder.built()) engine.Destroy(built);
        return false;
    }
    for (engine::SceneObject* built : builder.built()) engine.Destroy(built);
    return true;
}

}  // namespace

// Walks the object tree from `root` with a stack and looks at each component's registered fields
// for objects they name. `visit` runs once per pooled target, with the first field found that asks
// for it. With `followNamed` the walk goes on into the named objects, so what a spawned object
// itself spawns is found too.
void ForEachPoolRequest(const engine::SceneObject& root, bool followNamed,
                        const std::function<void(const engine::SceneObject& pooled, const std::string& by)>& visit) {
    // Two sets are needed: `seen` stops endless loops when objects name each other, while
    // `requested` prevents repeated visits. An object already walked, such as a child of the root,
    // can still be reported when a pooled field names it.
    std::set<const engine::SceneObject*> seen{&root}, requested;
    std::vector<const engine::SceneObject*> pending{&root};
    std::vector<const engine::SceneObject*> named;
    while (!pending.empty()) {
        const engine::SceneObject* o = pending.back();
        pending.pop_back();
        for (const engine::SceneObject* child : o->transform().children())
            if (seen.insert(child).second) pending.push_back(child);
        for (const auto& c : o->components()) {
            for (const engine::FieldInfo& field : c->type().fields) {
                // Only fields that can name objects have this function; plain numbers and the like
                // are passed over.
                if (!field.objects) continue;
                named.clear();
                field.objects(*c, named);
                for (const engine::SceneObject* target : named) {
                    // The text names the asker: a field testLevelMap of a LevelManager on the
                    // object "Root" gives "Root: LevelManager.testLevelMap".
                    if (field.pooled && requested.insert(target).second)
                        visit(*target, o->name + ": " + c->type().name + "." + field.name);
                    if (followNamed && seen.insert(target).second) pending.push_back(target);
                }
            }
        }
    }
}

void CheckLevelPoolRequests(engine::Engine& engine, const engine::SceneObject& root, const std::string& file,
                            std::vector<std::string>& errors) {
    Templates preloaded;
    // When the level scene cannot be read, each request is reported as unverifiable below, rather
    // than passing or being called not preloaded.
    const bool known = scenePreloads(engine, preloaded);
    ForEachPoolRequest(root, true, [&](const engine::SceneObject& pooled, const std::string& by) {
        if (!known)
            errors.push_back(file + ": " + by + " \"" + pooled.name + "\" comes from the pool, but " + kLevelScene +
                             " cannot be read to see its preload list");
        else if (std::find(preloaded.begin(), preloaded.end(), &pooled) == preloaded.end())
            errors.push_back(file + ": " + by + " \"" + pooled.name + "\" comes from the pool, but the " +
                             "SpawnSystemHelper of " + kLevelScene + " does not preload it");
    });
}

namespace {

// Ground and checkpoints, on a copy built as the level scene builds it.
void checkBuiltLevel(engine::Engine& engine, const engine::SceneObject& map, const std::string& file,
                     std::vector<std::string>& errors) {
    const auto& project = engine::ProjectSettings::active();
    const int ground = project.layer("Ground");
    // Wider than the ground test: a map with only "Platform" colliders still fails for lack of
    // ground, yet a checkpoint above a platform passes.
    const engine::LayerMask standable = project.mask({"Ground", "Platform"});
    // The copy exists for this check alone and is destroyed at the end. There is no early return
    // in between; keep it so, or the copy stays in the engine and can affect the raycasts for the
    // next map.
    engine::SceneObject& level = engine.Instantiate(map, engine::Vec3{0, 0, 0}, engine::Quat::identity());

    bool hasGround = false;
    for (const engine::Collider* c : level.GetComponentsInChildren<engine::Collider>(true))
        hasGround = hasGround || (!c->isTrigger && c->layer() == ground);
    if (!hasGround) errors.push_back(file + ": no ground: no solid collider (or Tilemap) on the layer \"Ground\"");

    auto& physics = engine::PhysicsWorld::of(engine);
    engine::QueryOptions solidOnly;
    // A trigger volume under a checkpoint cannot hold the character up, so it must not count as
    // ground.
    solidOnly.includeTriggers = false;
    std::vector<const engine::SceneObject*> pending{&level};
    while (!pending.empty()) {
        const engine::SceneObject* o = pending.back();
        pending.pop_back();
        for (const engine::SceneObject* child : o->transform().children()) pending.push_back(child);
        if (!o->CompareTag("Checkpoint")) continue;
        engine::Vec2 at = o->transform().position().xy();
        // The ray goes straight down from the checkpoint's own position. For a checkpoint at y = 5
        // the ground has to be met by y = -95.
        if (!physics.raycast(at, {0, -1}, kCheckpointRay, standable, solidOnly))
            errors.push_back(file + ": checkpoint \"" + o->name + "\" at (" + std::to_string(at.x) + ", " +
                             std::to_string(at.y) + ") has no ground within " + std::to_string(int(kCheckpointRay)) +
                             " units below it");
    }
    engine.Destroy(&level);
}

void levelRules(const engine::ContentUnit& unit, std::vector<std::string>& errors) {
    // Units outside the level folder, and units that do not have exactly one root, are skipped
    // without an error from this rule.
    if (!unit.path.starts_with(kLevelFolder) || unit.roots.size() != 1) return;
    const engine::SceneObject& map = *unit.roots.front();
    const std::string& file = unit.file;

    // Each test adds its message and goes on, so one pass reports as many problems of the map as
    // it can find.
    const auto players = map.GetComponentsInChildren<Player>(true);
    if (players.size() != 1)
        errors.push_back(file + ": a level needs exactly one Player, found " + std::to_string(players.size()));
    if (!map.GetComponent<LevelMapType>()) errors.push_back(file + ": the root object has no LevelMapType");
    if (!map.GetComponent<LevelLimits>())
        errors.push_back(file + ": the root object has no LevelLimits (the camera and the fall out of the level need them)");
    if (map.GetComponentsInChildren<GameFinishFlag>(true).empty())
        errors.push_back(file + ": no way to finish the level: no GameFinishFlag");

    // The pool and ground checks load or instantiate objects and so need a running engine; without
    // one, only the tests above apply.
    engine::Engine* engine = engine::Engine::currentOrNull();
    if (!engine) return;
    CheckLevelPoolRequests(*engine, map, file, errors);
    checkBuiltLevel(*engine, map, file, errors);
}

// Nothing here calls levelRules directly; this registration is what hands it to the content
// checker.
DUSK_CONTENT_RULE("level maps", levelRules);

}  // namespace
}  // namespace game
