#pragma once
// One of a level's hidden scrolls: taken once per save (stored per level and ID), it gives coins and
// lives; one taken in an earlier run is removed when play starts and its HUD slot shows lit.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/IListener.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class ScrollItem : public engine::Component, public IListener {
public:
    int ID = 1;
    engine::AudioClipRef sound;
    engine::Ref<engine::SceneObject> effect;
    int giveLive = 0;
    int giveCoin = 0;
    bool isCollected = false;

    void IPlay() override { CheckCollected(); }
    void CheckCollected();
    void Collect();
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
