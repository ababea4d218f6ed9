#pragma once
// The one seeded random source of a run (`--seed`), so runs replay exactly.
#include <cstdint>
#include <random>

#include "engine/core/Math.hpp"

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // Uniform in [a, b]; a > b is accepted and means [b, a].
    float range(float a, float b);
    // Uniform in [0, n); callers pass n > 0 (n <= 0 gives 0).
    int below(int n);
    // Uniform in [lo, hi), as the game's integer ranges are half-open.
    int range(int lo, int hi);
    Vec2 insideUnitCircle();
    Vec3 insideUnitSphere();
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
