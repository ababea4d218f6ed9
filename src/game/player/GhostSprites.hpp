#pragma once
// A trail of fading copies of a sprite (the dash, the speed boost, a boss's rush). While allowGhost
// is on it makes one ghost every spacing + 1 frames at the sprite's place, keeps at most trailSize,
// and fades them from the newest (nearly the starting opacity) to the oldest (clear). Ghosts are
// plain scene objects owned by the trail: trailSize of them made at Start and shown in turn, so a
// dash makes nothing while it plays; they go with the trail.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/SpriteMaterial.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class GhostSprites : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // copied and followed; the object's own when unset
    int trailSize = 20;
    int spacing = 0;  // frames skipped between two new ghosts
    // Tint of the ghosts; its alpha is the starting opacity. Passed to the renderer as written.
    engine::Color color{255, 255, 255, 100};
    std::vector<engine::SpriteMaterial> ghostMaterial;  // spread along the trail
    int ghostSpriteSortingOrder = 0;
    bool renderOnMotion = false;  // with a body: no new ghost while it stands still
    bool colorAlphaOverride = false;
    float alphaFluctuationOverride = 0;
    int alphaFluctuationDivisor = 0;
    int spacingCounter = 0;
    engine::Ref<engine::SpriteRenderer> character;
    std::vector<engine::Ref<engine::SceneObject>> ghostList;  // shown, oldest first
    bool hasRigidBody2D = false;
    float alpha = 0;
    bool killSwitch = false;
    int spriteSorting = 0;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(engine::TypeBuilder& b);

    bool allowGhost() const { return allowGhost_; }
    void allowGhost(bool on) { allowGhost_ = on; }
    int TrailSize() const { return trailSize; }
    void TrailSize(int size);  // below 2 is ignored
    int Spacing() const { return spacing; }
    void Spacing(int frames);  // only 0 ... 20 is taken

    // Adds a ghost at `position`; with renderOnMotion a trail at rest sheds its oldest instead,
    // unless `allowPositionOverride`.
    void Populate(engine::Vec3 position, bool allowPositionOverride);

private:
    engine::SpriteRenderer* resolveCharacter();
    engine::SceneObject& makeGhost();
    engine::SceneObject& takeGhost();
    void park(engine::SceneObject* ghost);
    void removeOldest();
    void clear();
    std::vector<engine::Ref<engine::SceneObject>> parked_;  // hidden, ready to show
    bool allowGhost_ = false;
};

}  // namespace game
