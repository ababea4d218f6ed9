#pragma once
// What an Animator drives on its object: the component that draws the current clip frame. The
// Animator looks for one on its own object whenever the shown frame changes.
#include "engine/render/SpriteRef.hpp"

namespace engine {

class SpriteFrameTarget {
public:
    virtual ~SpriteFrameTarget() = default;
    virtual void showSpriteFrame(const SpriteRef& sprite) = 0;
};

}  // namespace engine
