#pragma once
// Position, rotation and scale of a scene object within its parent. Owned by its SceneObject; the
// parent and child links are the hierarchy (children are owned by the scene, not by the parent).
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.euler(); }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::fromEuler(degrees)); }
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    // A parent's negative scale mirrors the turns below it (as a half turn would), so children of a
    // flipped object stay where they are drawn.
    Quat rotation() const;
    Vec3 eulerAngles() const { return rotation().euler(); }
    // Product of the scales up the hierarchy (exact without rotated, non-uniformly scaled parents).
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::fromEuler(degrees)); }
    void translate(Vec3 delta) { setPosition(position() + delta); }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation().rotate(local); }
    Vec3 right() const { return transformDirection({1, 0, 0}); }
    Vec3 up() const { return transformDirection({0, 1, 0}); }

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // Reparents (null: to the scene root). With worldPositionStays the world pose is kept.
    void setParent(SceneObject* newParent, bool worldPositionStays = true);
    bool isChildOf(const SceneObject& ancestor) const;
    int siblingIndex() const;

private:
    friend class SceneObject;
    friend class Engine;
    void markDirty();
    void refresh() const;

    SceneObject* owner_;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};

    mutable bool dirty_ = true;
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable Vec3 worldScale_{1, 1, 1};
};

}  // namespace engine
