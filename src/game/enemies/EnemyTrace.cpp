#include "game/enemies/EnemyTrace.hpp"

#include <initializer_list>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "game/enemies/BirdAI.hpp"
#include "game/enemies/Enemy.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/enemies/EnemyGrounded.hpp"
#include "game/enemies/EnemyHitAndHide.hpp"
#include "game/enemies/EnemySpider.hpp"
#include "game/enemies/SimpleFlyingEnemy.hpp"

namespace game {
namespace {

using Flags = std::initializer_list<std::pair<const char*, bool>>;

nlohmann::json entry(const engine::SceneObject& o, int health, const char* state, bool dead, Flags flags) {
    bool hitbox = false;
    for (const engine::Collider* c : o.GetComponents<engine::Collider>()) hitbox = hitbox || c->enabled();
    nlohmann::json names = nlohmann::json::array();
    for (const auto& [name, on] : flags)
        if (on) names.push_back(name);
    const engine::Vec3 at = o.transform().position();
    return {{"name", o.name}, {"x", at.x},         {"y", at.y},           {"health", health},           {"state", state},
            {"dead", dead},   {"active", o.activeInHierarchy()}, {"hitbox", hitbox && o.activeInHierarchy()}, {"flags", std::move(names)}};
}

const char* playing(bool isPlaying) { return isPlaying ? "PLAYING" : "STOPPED"; }

void add(const engine::SceneObject& o, nlohmann::json& out) {
    using engine::math::saturatingInt;
    for (const auto& component : o.components()) {
        engine::Component* c = component.get();
        if (c->destroyed()) continue;
        if (const auto* e = engine::Engine::as<Enemy>(c)) {
            out.push_back(entry(o, e->currentHealth, toString(e->enemyState), e->isDead, {{"isPlaying", e->isPlaying}, {"isDead", e->isDead}, {"isPlayerDetected", e->isPlayerDetected}}));
        } else if (const auto* g = engine::Engine::as<EnemyGrounded>(c)) {
            out.push_back(entry(o, saturatingInt(g->currentHealth), playing(g->isPlaying), g->isDead,
                                {{"isPlaying", g->isPlaying}, {"isSocking", g->isSocking}, {"isDead", g->isDead}, {"isStop", g->isStop}}));
        } else if (const auto* w = engine::Engine::as<EnemyAI>(c)) {
            int health = w->healthType == EnemyAI::HealthType::HealthAmount ? saturatingInt(w->currentHealth) : w->currentHitLeft;
            const auto* bird = engine::Engine::as<BirdAI>(c);
            out.push_back(entry(o, health, playing(w->isPlaying), w->isDead,
                                {{"isPlaying", w->isPlaying}, {"isSocking", w->isSocking}, {"isDead", w->isDead},
                                 {"isChasing", bird && bird->isChasing}}));
        } else if (const auto* f = engine::Engine::as<SimpleFlyingEnemy>(c)) {
            out.push_back(entry(o, f->currentHealth, playing(f->isPlaying && !f->isStop), f->isDead,
                                {{"isPlaying", f->isPlaying}, {"isDead", f->isDead}, {"isStop", f->isStop},
                                 {"isMovingRight", f->isMovingRight}, {"isMovingTop", f->isMovingTop}}));
        } else if (const auto* h = engine::Engine::as<EnemyHitAndHide>(c)) {
            out.push_back(entry(o, saturatingInt(h->currentHealth), h->isAttacking ? "ATTACKING" : "HIDDEN", h->isDead,
                                {{"isAttacking", h->isAttacking}, {"isDetectPlayer", h->isDetectPlayer}, {"isDead", h->isDead}}));
        } else if (const auto* s = engine::Engine::as<EnemySpider>(c)) {
            out.push_back(entry(o, saturatingInt(s->currentHealth), s->isMoving ? "MOVING" : "WAITING", s->isDead,
                                {{"isMoving", s->isMoving}, {"isDead", s->isDead}}));
        }
    }
}

}  // namespace

void addEnemyTrace(engine::Engine& engine, nlohmann::json& line) {
    nlohmann::json enemies = nlohmann::json::array();
    for (const auto& o : engine.activeScene().objects())
        if (!o->destroyed()) add(*o, enemies);
    line["enemies"] = std::move(enemies);
}

}  // namespace game
