#pragma once
// Small, short-lived particles in world space: bursts and continuous emission from the object's
// position, with speed, direction spread, gravity, and size and colour from start to end over each
// particle's life. Randomness comes from the engine's seeded source, so runs replay exactly.
// Particles are squares, or the sprite when one is set. Time is game time (they freeze at time
// scale 0).
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/RuntimeState.hpp"
#include "engine/render/SpriteRef.hpp"

namespace engine {

class ParticleEmitter : public Drawable {
public:
    bool emitting = true;     // the emission switch: continuous emission runs while it is on
    bool playOnEnable = true; // on every enable: emitting, and the burst at the first update
    int burstCount = 0;       // emitted at once by each Play()
    float rate = 0;           // particles per second while emitting
    float lifetime = 1;       // seconds
    float speedMin = 1, speedMax = 2;
    float angle = 90;         // direction of travel, degrees anticlockwise from +x
    float spread = 360;       // full width of the cone of directions, degrees
    float radius = 0;         // particles start anywhere inside this circle
    float gravity = 0;        // multiple of the world's gravity (9.81 down)
    float startSize = 0.1f, endSize = 0.1f;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    int maxParticles = 500;
    SpriteRef sprite;

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
    };

    // Switches emission on and emits burstCount particles.
    void Play();
    // Switches emission off; particles in flight live out their lifetime.
    void Stop();
    // Removes every particle in flight.
    void Clear();
    void Emit(int count);

    const std::vector<Particle>& particles() const { return state_.value.particles; }
    int particleCount() const { return static_cast<int>(state_.value.particles.size()); }

    void Reserve() override;
    void OnEnable() override;
    void Update() override;
    void draw(DrawContext& context) const override;
    static void Describe(TypeBuilder& b);

private:
    struct Live {
        std::vector<Particle> particles;
        float pending = 0;  // fraction of a particle owed by continuous emission
        // The enable burst waits for the first update: whoever enabled the object (a pool) may
        // still be moving it into place in the same frame.
        bool burstOwed = false;
    };
    RuntimeState<Live> state_;
};

}  // namespace engine
