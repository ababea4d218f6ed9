/*
 * Keeps one shelf of clones per template. Calls to want add up demand, the next beginFrame builds
 * the clones, and take activates a parked one or makes another on the spot. The life of holder_
 * marks the level: once it is gone, the first want clears the clones and counts, while each
 * shelf's record in most survives.
 */
#include "game/common/CloneStock.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"

namespace game {

namespace {
const engine::Vec3 kParkedPosition{0, 100, 0};
}  // namespace

CloneStock& CloneStock::of(engine::Engine& engine) {
    if (CloneStock* stock = engine.system<CloneStock>()) return *stock;
    return engine.addSystem<CloneStock>(engine);
}

CloneStock::Shelf& CloneStock::shelfOf(const engine::SceneObject& source) {
    for (Shelf& shelf : shelves_)
        if (shelf.source.get() == &source) return shelf;
    // A shelf whose template is gone is taken over.
    for (Shelf& shelf : shelves_)
        if (!shelf.source) {
            shelf = Shelf{};
            shelf.source = const_cast<engine::SceneObject*>(&source);
            return shelf;
        }
    // Growing the vector can move the shelves, so a Shelf reference obtained earlier must not be
    // used after this.
    Shelf& shelf = shelves_.emplace_back();
    shelf.source = const_cast<engine::SceneObject*>(&source);
    return shelf;
}

void CloneStock::want(const Template& source, int count, Prepare prepare) {
    const engine::SceneObject* from = source.get();
    // Refusing wants while a clone is being instantiated also keeps shelves_ from growing under
    // the loop in beginFrame.
    if (!from || count <= 0 || making_) return;
    // levelStarted_ stops later wants from clearing the earlier ones before make has created the
    // new holder.
    if (!holder_ && !levelStarted_) {
        // The first want since the last level went: what that level asked for is over.
        levelStarted_ = true;
        for (Shelf& shelf : shelves_) {
            shelf.clones.clear();
            shelf.wanted = shelf.made = 0;
        }
    }
    Shelf& shelf = shelfOf(*from);
    shelf.wanted += static_cast<size_t>(count);
    if (prepare) shelf.prepare = prepare;
    pending_ = true;
}

engine::SceneObject* CloneStock::make(Shelf& shelf) {
    engine::SceneObject* holder = holder_.get();
    if (!holder) {
        holder = &engine_.createObject("CloneStock clones");
        holder->SetActive(false);
        holder_ = holder;
        levelStarted_ = false;
    }
    const engine::SceneObject& source = *shelf.source.get();
    making_ = true;
    engine::SceneObject& clone = engine_.Instantiate(source, kParkedPosition, source.transform().rotation(), holder);
    making_ = false;
    // The clone is deactivated while still under the inactive holder, so detaching it does not
    // wake it.
    clone.SetActive(false);
    clone.transform().setParent(nullptr, true);
    if (shelf.prepare) shelf.prepare(clone);
    shelf.clones.emplace_back(&clone);
    shelf.most = std::max(shelf.most, ++shelf.made);
    return &clone;
}

void CloneStock::beginFrame(engine::Engine&) {
    if (!pending_) return;
    pending_ = false;
    for (Shelf& shelf : shelves_) {
        if (!shelf.source) continue;
        // With wanted 4, most 6 and made 1, five more are made.
        const size_t target = std::max(shelf.wanted, shelf.most);
        while (shelf.made < target) make(shelf);
    }
}

engine::SceneObject* CloneStock::take(const Template& source, engine::Vec3 position, engine::Quat rotation) {
    const engine::SceneObject* from = source.get();
    if (!from) return nullptr;
    Shelf& shelf = shelfOf(*from);
    engine::SceneObject* clone = nullptr;
    // Active clones are in use and null references are destroyed ones; both are passed over.
    for (const Template& parked : shelf.clones)
        if (engine::SceneObject* c = parked.get(); c && !c->activeSelf()) {
            clone = c;
            break;
        }
    if (!clone) clone = make(shelf);
    // Placement comes before activation, so code run on enable sees the final position.
    clone->transform().setPosition(position);
    clone->transform().setRotation(rotation);
    clone->SetActive(true);
    return clone;
}

}  // namespace game
