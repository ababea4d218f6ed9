#pragma once
// A shared handle to a loaded animator controller; in content, the controller's name:
//     {"type": "Animator", "controller": "Hero"}
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.hpp"
#include "engine/core/FieldCodec.hpp"

namespace engine {

class AnimatorControllerRef {
public:
    AnimatorControllerRef() = default;
    explicit AnimatorControllerRef(std::shared_ptr<const AnimatorController> controller)
        : controller_(std::move(controller)) {}
    // The named controller; empty after logging the content error.
    static AnimatorControllerRef load(std::string_view name);

    const AnimatorController* get() const { return controller_.get(); }
    const AnimatorController* operator->() const { return controller_.get(); }
    explicit operator bool() const { return controller_ != nullptr; }
    bool operator==(const AnimatorControllerRef& other) const { return controller_ == other.controller_; }

private:
    std::shared_ptr<const AnimatorController> controller_;
};

template <>
struct FieldCodec<AnimatorControllerRef> {
    // A name, or null for none; a controller that fails to load fails the field with its error.
    static void read(const nlohmann::json& v, AnimatorControllerRef& out, FieldReadContext& ctx);
};

}  // namespace engine
