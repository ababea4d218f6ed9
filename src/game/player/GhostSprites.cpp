/*
 * Draws a trail by showing copies of a sprite and restyling them as they age. Update decides when
 * a ghost is due, drops the oldest from a full trail, lets Populate show one, then recolours the
 * whole list. Ghosts move between ghostList (shown) and parked_ (hidden) through takeGhost and
 * park, so the same objects are reused. The order of ghostList carries meaning: opacity, material
 * and depth are all worked out from a ghost's index.
 */
#include "game/player/GhostSprites.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Body.hpp"

namespace game {

DUSK_COMPONENT(GhostSprites);

void GhostSprites::Describe(engine::TypeBuilder& b) {
    b.field("spriteRenderer", &GhostSprites::spriteRenderer)
        .field("trailSize", &GhostSprites::trailSize)
        .field("spacing", &GhostSprites::spacing)
        .field("color", &GhostSprites::color)
        .field("ghostMaterial", &GhostSprites::ghostMaterial)
        .field("ghostSpriteSortingOrder", &GhostSprites::ghostSpriteSortingOrder)
        .field("renderOnMotion", &GhostSprites::renderOnMotion)
        .field("colorAlphaOverride", &GhostSprites::colorAlphaOverride)
        .field("alphaFluctuationOverride", &GhostSprites::alphaFluctuationOverride)
        .field("alphaFluctuationDivisor", &GhostSprites::alphaFluctuationDivisor);
}

// A refused size leaves the old one in place. A larger one creates nothing here; takeGhost makes
// the extra ghosts when they are needed.
void GhostSprites::TrailSize(int size) {
    if (size >= 2) trailSize = size;
}

void GhostSprites::Spacing(int frames) {
    if (frames >= 0 && frames <= 20) spacing = frames;
}

// Looked up again on each call, so a spriteRenderer assigned later is picked up. The result can be
// null, and callers must test it.
engine::SpriteRenderer* GhostSprites::resolveCharacter() {
    character = spriteRenderer ? spriteRenderer : engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    return character.get();
}

void GhostSprites::Start() {
    // A request for ghosts made before Start is dropped here; switch the trail on afterwards.
    allowGhost_ = false;
    trailSize = std::max(trailSize, 1);
    spriteSorting = trailSize;
    const engine::SpriteRenderer* source = resolveCharacter();
    if (ghostMaterial.empty()) ghostMaterial.push_back(source ? source->material : engine::SpriteMaterial::Default);
    // Kept apart because Update overwrites color.a while fading and needs the starting opacity
    // again on the next pass.
    alpha = color.a;
    spacing = std::max(spacing, 0);
    hasRigidBody2D = GetComponent<engine::Body>() != nullptr;
    // The first material listed ends up on the newest ghosts.
    std::reverse(ghostMaterial.begin(), ghostMaterial.end());
    ghostList.reserve(static_cast<size_t>(trailSize));
    parked_.reserve(static_cast<size_t>(trailSize));
    for (int i = 0; i < trailSize; ++i) park(&makeGhost());
}

void GhostSprites::Update() {
    if (!allowGhost_) {
        clear();
        return;
    }
    if (killSwitch) return;
    // With spacing 2 the counter goes 0, 1, 2 over two skipped frames, and the third frame makes a
    // ghost and resets it.
    if (spacingCounter < spacing) {
        ++spacingCounter;
        return;
    }

    const engine::SpriteRenderer* followed = spriteRenderer.get();
    engine::Vec3 p = (followed ? followed->transform() : transform()).position();
    // Room is made before the new ghost is taken, so a full trail shows the ghost it has just
    // parked instead of creating another.
    if (static_cast<int>(ghostList.size()) >= trailSize) removeOldest();
    Populate(p, false);

    int n = static_cast<int>(ghostList.size());
    if (n > 0 && !ghostMaterial.empty()) {
        int m = static_cast<int>(ghostMaterial.size());
        float a = colorAlphaOverride ? alphaFluctuationOverride : alpha;
        // Without the override, the opacity falls evenly to zero: alpha 100 and 20 ghosts give a
        // step of 5, so the newest gets 95 and the oldest 0. With the override and a divisor, the
        // step no longer depends on the number of ghosts.
        float step = colorAlphaOverride && alphaFluctuationDivisor != 0
                         ? alphaFluctuationOverride / static_cast<float>(alphaFluctuationDivisor)
                         : alpha / static_cast<float>(n);
        // Splits the trail into runs of q + 1 ghosts per material. For 20 ghosts and 3 materials q
        // is 6, so indices 0 to 6 take material 0, 7 to 13 take 1 and 14 to 19 take 2.
        int q = (n - 1) / m;
        float z = transform().position().z;
        for (int i = n - 1; i >= 0; --i) {
            a -= step;
            engine::SceneObject* ghost = ghostList[i].get();
            if (!ghost) continue;
            color.a = a;
            if (auto* sprite = ghost->GetComponent<engine::SpriteRenderer>()) {
                sprite->color = color;
                sprite->material = ghostMaterial[std::min(i / (q + 1), m - 1)];
            }
            engine::Vec3 at = ghost->transform().position();
            // A tiny depth offset per index keeps the ghosts from sharing one z: index 19 sits
            // 0.0019 from the trail object's own.
            ghost->transform().setPosition({at.x, at.y, z + static_cast<float>(i) * 0.0001f});
        }
    }
    spacingCounter = 0;
}

void GhostSprites::Populate(engine::Vec3 position, bool allowPositionOverride) {
    if (renderOnMotion && hasRigidBody2D && !allowPositionOverride) {
        const engine::Body* body = GetComponent<engine::Body>();
        engine::Vec2 v = body ? body->velocity() : engine::Vec2{};
        // Compares the squared speed, so the limit is a speed of 0.00001. A body that has gone
        // missing counts as at rest.
        if (v.x * v.x + v.y * v.y < 1e-10f) {
            removeOldest();  // a trail at rest shrinks
            return;
        }
    }

    engine::SceneObject& ghost = takeGhost();
    const engine::SpriteRenderer* source = resolveCharacter();
    // A sprite on a child scales with the trail object; one on the trail object itself only once
    // (so a mirrored character leaves mirrored ghosts).
    bool child = source && &source->sceneObject() != &sceneObject();
    engine::Vec3 own = child ? source->transform().localScale() : engine::Vec3{1, 1, 1};
    engine::Vec3 trail = transform().localScale();
    ghost.transform().setPosition(position);
    ghost.transform().setLocalScale({own.x * trail.x, own.y * trail.y, own.z});
    ghost.transform().setRotation(transform().rotation());
    if (auto* sprite = ghost.GetComponent<engine::SpriteRenderer>()) {
        // A ghost shown again starts as a new one would, until the next Update fades it.
        sprite->color = engine::Color::white();
        sprite->material = engine::SpriteMaterial::Default;
        if (source) {
            sprite->sprite = source->sprite;
            sprite->flipX = source->flipX;
            sprite->sortingLayer = source->sortingLayer;
        }
        // The order climbs with each ghost: with a trail of 20 the first is drawn at the base
        // order minus 20, the next at minus 19, up to minus 1, and then the count wraps.
        sprite->orderInLayer = ghostSpriteSortingOrder - spriteSorting;
    }
    if (--spriteSorting < 1) spriteSorting = trailSize;
    // Shown last, once its place, sprite and colour are set, so a reused ghost never appears in
    // its former pose.
    ghost.SetActive(true);
    ghostList.emplace_back(&ghost);
}

engine::SceneObject& GhostSprites::makeGhost() {
    engine::SceneObject& ghost = engine().createObject(sceneObject().name + " - GhostSprite");
    ghost.SetActive(false);
    ghost.AddComponent<engine::SpriteRenderer>();
    return ghost;
}

// A parked ghost, or a new one when the trail was made longer since Start.
engine::SceneObject& GhostSprites::takeGhost() {
    // A parked ghost may have been destroyed elsewhere; its empty reference is dropped and the
    // next one tried.
    while (!parked_.empty()) {
        engine::SceneObject* ghost = parked_.back().get();
        parked_.pop_back();
        if (ghost) return *ghost;
    }
    return makeGhost();
}

void GhostSprites::park(engine::SceneObject* ghost) {
    if (!ghost) return;
    ghost->SetActive(false);
    parked_.emplace_back(ghost);
}

void GhostSprites::removeOldest() {
    if (ghostList.empty()) return;
    park(ghostList.front().get());
    ghostList.erase(ghostList.begin());
}

void GhostSprites::clear() {
    // park appends to parked_, not to the list being walked, so ghostList can be emptied in one go
    // afterwards.
    for (const auto& ghost : ghostList) park(ghost.get());
    ghostList.clear();
}

// Ghosts are separate scene objects, so both lists have to be destroyed here. killSwitch stops
// Update from making more.
void GhostSprites::OnDestroy() {
    killSwitch = true;
    for (auto* list : {&ghostList, &parked_}) {
        for (const auto& ghost : *list)
            if (engine::SceneObject* g = ghost.get()) engine().Destroy(g);
        list->clear();
    }
}

}  // namespace game
