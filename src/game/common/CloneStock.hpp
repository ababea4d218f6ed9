#pragma once
// Clones made per event (drops, effects, enemy shots) are made ahead, with the level, and handed
// out from there, so play makes no objects. A component that clones per event asks for its
// templates as it joins the level (`want`, from its Reserve); the start of the next frame makes
// them, parked inactive. `take` hands out a parked clone, placed and activated as a fresh clone
// would be. A clone that ends by deactivating is parked again and handed out later; one that ends
// by destroying itself is gone. A stock that runs dry makes one more and remembers it: the next
// start of a level makes as many as the most that any level needed.
#include <vector>

#include "engine/core/EngineSystem.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

class CloneStock : public engine::EngineSystem {
public:
    using Template = engine::Ref<engine::SceneObject>;
    // Done once to each clone as it is made (a drop's body, say), so taking it adds nothing.
    using Prepare = void (*)(engine::SceneObject& clone);

    explicit CloneStock(engine::Engine& engine) : engine_(engine) {}
    // The engine's stock, added on first use.
    static CloneStock& of(engine::Engine& engine);

    // `count` more clones of `source` (nothing when unset) ready in the level being built.
    void want(const Template& source, int count, Prepare prepare = nullptr);
    // A clone of `source` at `position` with `rotation`, active; null for an unset template.
    engine::SceneObject* take(const Template& source, engine::Vec3 position, engine::Quat rotation);

    void beginFrame(engine::Engine& engine) override;

private:
    struct Shelf {
        Template source;
        std::vector<Template> clones;  // of the current level: parked, in use, or gone
        size_t wanted = 0;             // asked for by the current level
        size_t made = 0;               // made for the current level
        size_t most = 0;               // the most made for any level
        Prepare prepare = nullptr;
    };

    Shelf& shelfOf(const engine::SceneObject& source);
    engine::SceneObject* make(Shelf& shelf);

    engine::Engine& engine_;
    std::vector<Shelf> shelves_;
    // Inactive parent the clones are made under, so a clone wakes only when it is taken; it goes
    // with its level, and a new level starts its stock afresh.
    engine::Ref<engine::SceneObject> holder_;
    bool levelStarted_ = false;  // wants of a new level have come since its holder went
    bool pending_ = false;
    bool making_ = false;        // clones that ask for clones of their own are not counted
};

}  // namespace game
