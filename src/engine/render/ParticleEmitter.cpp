/*
 * Simulates particles in one vector and draws them as sprites or filled squares. Play, the enable
 * burst and continuous emission all add particles through Emit, which enforces the cap. Update
 * first moves and ages what is in flight, then removes the expired, then emits, so a particle born
 * there first moves at the next update.
 */
#include "engine/render/ParticleEmitter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/render/DrawContext.hpp"
#include "engine/render/SpriteFrame.hpp"

namespace engine {

DUSK_COMPONENT(ParticleEmitter);

namespace {
constexpr float kGravity = 9.81f;

Color lerpColor(Color a, Color b, float t) {
    return {math::lerp(a.r, b.r, t), math::lerp(a.g, b.g, t), math::lerp(a.b, b.b, t), math::lerp(a.a, b.a, t)};
}
}  // namespace

void ParticleEmitter::Describe(TypeBuilder& b) {
    Drawable::Describe(b);
    b.field("emitting", &ParticleEmitter::emitting)
        .field("playOnEnable", &ParticleEmitter::playOnEnable)
        .field("burstCount", &ParticleEmitter::burstCount)
        .field("rate", &ParticleEmitter::rate)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("speedMin", &ParticleEmitter::speedMin)
        .field("speedMax", &ParticleEmitter::speedMax)
        .field("angle", &ParticleEmitter::angle)
        .field("spread", &ParticleEmitter::spread)
        .field("radius", &ParticleEmitter::radius)
        .field("gravity", &ParticleEmitter::gravity)
        .field("startSize", &ParticleEmitter::startSize)
        .field("endSize", &ParticleEmitter::endSize)
        .field("startColor", &ParticleEmitter::startColor)
        .field("endColor", &ParticleEmitter::endColor)
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .field("sprite", &ParticleEmitter::sprite)
        .op("Play", &ParticleEmitter::Play)
        .op("Stop", &ParticleEmitter::Stop)
        .op("Clear", &ParticleEmitter::Clear)
        .op("Emit", &ParticleEmitter::Emit);
}

void ParticleEmitter::OnEnable() {
    if (!playOnEnable) return;
    emitting = true;
    state_.value.burstOwed = true;
}

void ParticleEmitter::Play() {
    emitting = true;
    Emit(burstCount);
}

void ParticleEmitter::Stop() { emitting = false; }

// The owed fraction goes as well, so continuous emission starts counting again from zero.
void ParticleEmitter::Clear() {
    state_.value.particles.clear();
    state_.value.pending = 0;
}

// Room for the cap before play, so no burst allocates.
void ParticleEmitter::Reserve() { state_.value.particles.reserve(static_cast<size_t>(std::max(maxParticles, 0))); }

// The count is cut to the room left: with a cap of 500 and 480 in flight, a request for 50 emits
// 20. Zero and negative counts do nothing, and neither does any call while lifetime is not above
// zero.
void ParticleEmitter::Emit(int count) {
    if (!(lifetime > 0)) return;
    auto& list = state_.value.particles;
    count = std::min(count, maxParticles - static_cast<int>(list.size()));
    if (count <= 0) return;
    Reserve();  // a cap raised since
    Random& random = engine().random;
    const Vec2 origin = transform().position().xy();
    for (int i = 0; i < count; ++i) {
        // The spread is centred on the angle: angle 90 with spread 60 gives directions from 60 to
        // 120 degrees. The order of the random calls (direction, speed, offset) is part of what
        // makes a run replay, so reordering them changes every later draw from the shared source.
        const float direction = (angle + random.range(-spread * 0.5f, spread * 0.5f)) * kDeg2Rad;
        const float speed = random.range(speedMin, speedMax);
        const Vec2 offset = radius > 0 ? random.insideUnitCircle() * radius : Vec2{};
        list.push_back({origin + offset, Vec2{std::cos(direction), std::sin(direction)} * speed, 0});
    }
}

void ParticleEmitter::Update() {
    const float dt = engine().time.deltaTime;
    auto& list = state_.value.particles;
    // With gravity 1 and a step of 0.02 s the vertical velocity changes by -0.1962. It is applied
    // before the position moves, so each step already uses the new velocity.
    const Vec2 fall{0, -kGravity * gravity * dt};
    for (Particle& p : list) {
        p.age += dt;
        p.velocity += fall;
        p.position += p.velocity * dt;
    }
    // Expired particles go before anything is emitted, which frees their room under the cap in the
    // same update.
    std::erase_if(list, [this](const Particle& p) { return p.age >= lifetime; });
    if (state_.value.burstOwed) {
        state_.value.burstOwed = false;
        Emit(burstCount);
    }
    if (emitting && rate > 0) {
        float& pending = state_.value.pending;
        // Fractions carry over between updates: at rate 50 and a step of 0.025 s, 1.25 particles
        // are added, so 0.5 already owed becomes 1.75, of which 1 is emitted and 0.75 kept.
        pending += rate * dt;
        // Whole particles owed, never more than the cap however large the rate.
        const double owed = std::isfinite(pending) ? std::floor(pending) : 0;
        // An infinite or NaN total is reset, as it would otherwise stay in pending for good.
        pending = std::isfinite(pending) ? pending - static_cast<float>(owed) : 0;
        // Limited while still a double, because converting a value too large for int is undefined.
        // Whole particles beyond the cap are dropped, not carried over.
        Emit(static_cast<int>(std::min(owed, static_cast<double>(maxParticles))));
    }
}

void ParticleEmitter::draw(DrawContext& context) const {
    const SpriteFrame* frame = sprite.frame();
    SDL_Renderer* sdl = context.sdl();
    if (!frame) SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    for (const Particle& p : state_.value.particles) {
        const float t = p.age / lifetime;
        const float size = math::lerp(startSize, endSize, t);
        const Color color = lerpColor(startColor, endColor, t);
        if (!(size > 0) || color.a <= 0) continue;
        if (frame) {
            DrawContext::Sprite s;
            s.frame = frame;
            s.color = color;
            s.position = p.position;
            // One factor for both axes keeps the sprite's proportions and makes its height equal
            // to size: a frame 2 units tall at size 0.5 is scaled by 0.25.
            const float scale = size / frame->worldSize().y;
            s.axisX = {scale, 0};
            s.axisY = {0, scale};
            context.drawSprite(s);
            continue;
        }
        // A square never vanishes below one pixel.
        const Vec2 centre = context.toScreen(p.position);
        const float half = std::max(size * context.pixelsPerUnit(), 1.0f) * 0.5f;
        // Both edges are rounded and the extent is their difference: a centre of 10.3 with half
        // 1.5 runs from 9 to 12, so 3 pixels.
        const int x0 = static_cast<int>(std::lround(centre.x - half)), y0 = static_cast<int>(std::lround(centre.y - half));
        const SDL_Rect r{x0, y0, std::max(1, static_cast<int>(std::lround(centre.x + half)) - x0),
                         std::max(1, static_cast<int>(std::lround(centre.y + half)) - y0)};
        if (!context.onScreen(r)) continue;
        const SDL_Color c = DrawContext::toSdl(color);
        SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(sdl, &r);
    }
}

}  // namespace engine
