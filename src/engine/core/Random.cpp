#include "engine/core/Random.hpp"

namespace engine {

// Distributions are written out rather than taken from <random>, whose results differ between
// standard libraries; a seed must give the same run everywhere.
float Random::range(float a, float b) {
    if (a > b) std::swap(a, b);
    double unit = static_cast<double>(gen_() >> 11) * (1.0 / 9007199254740991.0);  // [0, 1]
    return static_cast<float>(a + (b - a) * unit);
}

int Random::below(int n) {
    if (n <= 0) return 0;
    return static_cast<int>(gen_() % static_cast<uint64_t>(n));
}

int Random::range(int lo, int hi) { return hi > lo ? lo + below(hi - lo) : lo; }

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrLength() <= 1.0f) return p;
    }
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

}  // namespace engine
