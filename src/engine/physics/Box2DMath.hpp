#pragma once
// Conversions between the engine's vectors and Box2D's.
#include <box2d/b2_math.h>

#include "engine/core/Math.hpp"

namespace engine {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace engine
