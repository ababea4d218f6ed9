#pragma once
// A pickup the character collects by touching it: coins, darts, a heart or the triple-dart upgrade.
// Placed in a level it waits as a trigger area; thrown out by a drop it arcs under gravity as a
// solid body, becomes collectable at the top of its arc and disappears timeLiveAfterSpawned later.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class ItemType : public engine::Component {
public:
    enum class Type { coin = 0, dart = 1, hearth = 2, tripleDart = 3 };

    Type itemType = Type::coin;
    int amount = 1;
    float soundVol = 0.8f;
    engine::AudioClipRef sound;
    bool gravity = false;
    float timeLiveAfterSpawned = 6;
    engine::Vec2 forceSpawn{-5, 5};
    engine::Ref<engine::SceneObject> effect;
    bool isCollected = false;
    bool allowCollect = false;

    void Awake() override;
    void Start() override;
    // By whoever makes the item at run time, before its first frame.
    void Init(bool useGravity, engine::Vec2 pushForce);
    // A drop made ahead gets the body it is thrown with (set going when it appears), and a coin
    // its magnet pull.
    static void PrepareDrop(engine::SceneObject& item);
    void Collect();
    static void Describe(engine::TypeBuilder& b);

private:
    // A coin carries its magnet pull switched off, for the magnet to switch on.
    static void prepareStar(engine::SceneObject& item);
    engine::Routine Appear();
};

}  // namespace game

DUSK_ENUM_NAMES(game::ItemType::Type, {"coin", game::ItemType::Type::coin}, {"dart", game::ItemType::Type::dart},
                {"hearth", game::ItemType::Type::hearth}, {"tripleDart", game::ItemType::Type::tripleDart});
