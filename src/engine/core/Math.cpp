/*
 * Turns Euler angles and axes into quaternions and back, parses hex colours, and supplies the
 * movement, angle and saturating integer helpers. The rotation functions share one convention:
 * fromEuler() builds its product from angleAxis(), and euler() undoes exactly that order, so a
 * change to one needs the other changed too. The numeric helpers keep no state of their own;
 * smoothDamp() leaves its velocity with the caller.
 */
#include "engine/core/Math.hpp"

#include <cstdio>
#include <cstring>

namespace engine {

// The axis need not be unit length, since the sine is divided by its length: 90 degrees about (0,
// 0, 2) gives z = w = 0.7071. A near-zero axis gives no rotation.
Quat Quat::angleAxis(float degrees, Vec3 axis) {
    float len = axis.length();
    if (len < 1e-9f) return identity();
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::fromEuler(Vec3 d) {
    // Applied Z first, then X, then Y: q = qy * qx * qz.
    return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

// The product applies o first and this rotation second.
Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

// Holds for unit quaternions only; any other length would distort the result.
Vec3 Quat::rotate(Vec3 v) const {
    // v' = v + 2w(u×v) + 2u×(u×v)
    Vec3 u{x, y, z};
    auto cross = [](Vec3 a, Vec3 b) { return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; };
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

Vec3 Quat::euler() const {
    // Inverse of fromEuler's Y·X·Z order.
    auto wrap = [](float deg) {
        float r = std::fmod(deg, 360.0f);
        // fmod keeps the sign of its input, so -90 becomes 270 here.
        if (r < 0) r += 360.0f;
        // Rounding noise around zero would otherwise read as almost a full turn: -0.0001 wraps to
        // about 359.9999 and is snapped to 0.
        if (r >= 359.9995f) r = 0.0f;
        return r;
    };
    float sinX = 2.0f * (w * x - y * z);
    float ex, ey, ez;
    // This branch also keeps asin() from an argument that rounding pushed past 1, which would give
    // NaN.
    if (std::fabs(sinX) >= 0.99999f) {
        // Looking straight up or down only the sum or difference of y and z is defined; all of it
        // goes to y, whose sign follows the pitch.
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(std::copysign(1.0f, sinX) * 2.0f * (x * y - w * z), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRad2Deg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
    }
    return {wrap(ex), wrap(ey), wrap(ez)};
}

bool Color::parse(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // Alpha starts at 255, so the six-digit form is opaque: "#ff8000" gives 255, 128, 0, 255.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char c = text[1 + i * 2 + k];
            int digit = (c >= '0' && c <= '9') ? c - '0'
                      : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                      : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (digit < 0) return false;
            byte = byte * 16 + static_cast<unsigned>(digit);
        }
        v[i] = byte;
    }
    // Written only once every digit has parsed, so a failed parse leaves out untouched.
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

namespace math {

float smoothDamp(float c, float t, float& r, float s, float dt) {
    // The floor keeps the division below finite when the smoothing time is zero or negative.
    s = std::max(0.0001f, s);
    float omega = 2.0f / s;
    float x = omega * dt;
    float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = c - t;
    float tmp = (r + omega * change) * dt;
    r = (r - omega * tmp) * k;
    float out = t + (change + tmp) * k;
    // True when the step reached or passed the target from the side it started on; landing there
    // with zero velocity prevents an overshoot.
    if ((t - c > 0.0f) == (out > t)) {
        out = t;
        r = 0.0f;
    }
    return out;
}

float moveTowards(float current, float target, float maxDelta) {
    // The last step lands exactly on the target: from 9 to 10 by 3 gives 10, while from 0 to 10 by
    // 3 gives 3.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float dist = d.length();
    // The zero test matters for a negative maxDelta, where equal points would otherwise divide by
    // zero.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

float angle(Vec2 from, Vec2 to) {
    double denom = std::sqrt(static_cast<double>(from.sqrLength()) * static_cast<double>(to.sqrLength()));
    if (denom < 1e-15) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos() returns NaN.
    double d = std::clamp(static_cast<double>(Vec2::dot(from, to)) / denom, -1.0, 1.0);
    return static_cast<float>(std::acos(d) * 180.0 / 3.14159265358979323846);
}

// Limits are tested before the cast because converting an out-of-range double to int is undefined.
int saturatingInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int saturatingAdd(int a, int b) { return saturatingInt(static_cast<double>(a) + static_cast<double>(b)); }
// A product too large for a double to hold exactly is already far outside the int range, so it
// saturates correctly.
int saturatingMul(int a, int b) { return saturatingInt(static_cast<double>(a) * static_cast<double>(b)); }

}  // namespace math
}  // namespace engine
