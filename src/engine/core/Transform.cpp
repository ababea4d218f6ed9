/*
 * Local position, rotation and scale are the stored state; the world values are a cache worked out
 * from them through the parent. Setters write a local value and mark the whole subtree dirty, and
 * the world getters refresh on demand, pulling in dirty ancestors first. World setters convert
 * into the parent's space and go through the local setters.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"

namespace engine {

namespace {
// A scale near 0 has no usable inverse; 0 keeps infinities out of the local values, so a point
// under a flattened axis gets local 0 there.
float safeInverse(float v) { return std::fabs(v) > 1e-12f ? 1.0f / v : 0.0f; }

// A child's turn as seen through a parent whose scale is negative on some axes: the mirror reverses
// it, so a negative x scale flips what hangs below exactly as a half turn about y would. The
// mirror is its own inverse.
Quat mirrored(Quat q, Vec3 parentScale) {
    const float sx = parentScale.x < 0 ? -1.0f : 1.0f;
    const float sy = parentScale.y < 0 ? -1.0f : 1.0f;
    const float sz = parentScale.z < 0 ? -1.0f : 1.0f;
    // With parent scale (-1, 1, 1) det is -1 and (x, y, z, w) becomes (x, -y, -z, w): a 30 degree
    // turn about z becomes -30, one about x is unchanged.
    const float det = sx * sy * sz;
    return {det * sx * q.x, det * sy * q.y, det * sz * q.z, q.w};
}
}  // namespace

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(Quat q) {
    localRotation_ = q;
    markDirty();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    markDirty();
}

// The flag is set before the notice so that a watcher reading this object's world pose gets the
// new one. Marking every descendant lets refresh() trust its own flag without checking ancestors.
void Transform::markDirty() {
    dirty_ = true;
    owner_->notifyTransformChanged();
    for (SceneObject* child : children_) child->transform().markDirty();
}

void Transform::refresh() const {
    if (!dirty_) return;
    if (parent_) {
        const Transform& p = parent_->transform();
        // A parent at (10, 0, 0) with scale 2 and no rotation puts a child at local (3, 0, 0) at
        // world (16, 0, 0).
        worldPosition_ = p.transformPoint(localPosition_);
        worldRotation_ = p.rotation() * mirrored(localRotation_, p.lossyScale());
        worldScale_ = Vec3::scale(p.lossyScale(), localScale_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

Vec3 Transform::position() const {
    refresh();
    return worldPosition_;
}
Quat Transform::rotation() const {
    refresh();
    return worldRotation_;
}
Vec3 Transform::lossyScale() const {
    refresh();
    return worldScale_;
}

void Transform::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->transform().inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat q) {
    if (!parent_) return setLocalRotation(q);
    const Transform& p = parent_->transform();
    // Undoes refresh() in reverse: take off the parent's rotation, then mirror again to cancel the
    // mirroring.
    setLocalRotation(mirrored(p.rotation().inverse() * q, p.lossyScale()));
}

Vec3 Transform::transformPoint(Vec3 local) const {
    refresh();
    return worldPosition_ + worldRotation_.rotate(Vec3::scale(worldScale_, local));
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    refresh();
    Vec3 r = worldRotation_.inverse().rotate(world - worldPosition_);
    return {r.x * safeInverse(worldScale_.x), r.y * safeInverse(worldScale_.y), r.z * safeInverse(worldScale_.z)};
}

bool Transform::isChildOf(const SceneObject& ancestor) const {
    // Starts at the object itself, so it counts as its own child; setParent relies on this to
    // refuse an object as its own parent.
    for (const SceneObject* p = owner_; p; p = p->transform().parent_)
        if (p == &ancestor) return true;
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& list = parent_->transform().children_;
    return static_cast<int>(std::find(list.begin(), list.end(), owner_) - list.begin());
}

void Transform::setParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || owner_->destroyed() || (newParent && newParent->destroyed())) return;
    if (newParent && newParent->transform().isChildOf(*owner_)) return;  // would make a cycle
    if (newParent && newParent->isTemplate() != owner_->isTemplate()) {
        // Prototypes and live objects are owned and released apart; a tree may not mix them.
        Log::error("cannot put \"" + owner_->name + "\" under \"" + newParent->name +
                   "\": one is a template prototype and the other a live object");
        return;
    }
    // Read before the links change, because the getters work through the current parent.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->transform().children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), owner_), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->transform().children_.push_back(owner_);
    if (worldPositionStays) {
        Vec3 parentScale = parent_ ? parent_->transform().lossyScale() : Vec3{1, 1, 1};
        // World scale 3 under a parent of scale 2 is stored as 1.5.
        localScale_ = {scale.x * safeInverse(parentScale.x), scale.y * safeInverse(parentScale.y),
                       scale.z * safeInverse(parentScale.z)};
        localRotation_ = parent_ ? mirrored(parent_->transform().rotation().inverse() * rot, parentScale) : rot;
        localPosition_ = parent_ ? parent_->transform().inverseTransformPoint(pos) : pos;
    }
    // The fields above were written directly, so one pass here marks the subtree; the cache still
    // holds values from the old parent.
    markDirty();
    owner_->hierarchyChanged();
}

}  // namespace engine
