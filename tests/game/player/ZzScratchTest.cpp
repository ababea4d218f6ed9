/*
 * Walks a character along a generated course of ground blocks, 30 degree ramps, one-way platforms
 * and walls, printing its position and contact flags for a person to read. It runs without
 * assertions.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include "game/player/MoverWorld.hpp"
namespace playertest {
TEST_F(MoverWorld, ZzScratch) {
    for (int i = 0; i < 34; ++i) {
        float x = i * 6.0f;
        solid("G", {x, -2}, {6, 2});
        if (i % 5 == 2) {
            // Rise of a 30 degree slope over a run of 2, about 1.155; the two triangles share this
            // peak.
            float h = 2 * std::tan(30 * engine::kDeg2Rad);
            placed("S", {x, 0}, "Ground").AddComponent<engine::PolygonCollider>()->setPoints({{1, 0}, {3, 0}, {3, h}});
            placed("S", {x, 0}, "Ground").AddComponent<engine::PolygonCollider>()->setPoints({{3, 0}, {5, 0}, {3, h}});
        }
        if (i % 2 == 0) oneWay("P", x + 1, x + 4, 3.3f, 0.3f);
        if (i % 2 == 1) solid("W", {x + 2, 5}, {1, 4});
    }
    auto& c = mover({8, 0}, {0.6f, 1});
    for (int k = 0; k < 600; ++k) {
        c.Move({0.05f, -0.01f, 0}, false);
        if (k % 20 == 0) printf("%d x=%.3f y=%.3f below=%d climb=%d desc=%d l=%d r=%d\n", k, foot(c).x, foot(c).y, c.collisions.below, c.collisions.climbingSlope, c.collisions.descendingSlope, c.collisions.left, c.collisions.right);
    }
}
}
