#pragma once
// What makes a collider shape buildable. Box2D asserts on degenerate shapes, so content codecs
// and run-time setters check these first; each returns what is wrong, or an empty string.
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine::shapes {

// The smallest side, edge or gap Box2D keeps apart (its linear slop).
float minimumSize();
bool finite(Vec2 v);

std::string boxSizeProblem(const Vec2& size);
std::string radiusProblem(const float& radius);
// At least 3 and at most 8 points, strictly convex in the given order (either winding).
std::string convexProblem(std::span<const Vec2> points);
std::string polygonProblem(const std::vector<Vec2>& points);
// At least 2 points, consecutive points apart.
std::string pathProblem(const std::vector<Vec2>& points);
std::string rectProblem(const Rect& rect);
std::string offsetProblem(const Vec2& offset);

}  // namespace engine::shapes
