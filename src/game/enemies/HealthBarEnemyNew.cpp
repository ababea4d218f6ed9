/*
 * Shows an enemy's health as a scaled bar that appears on a change and fades again. Create clones
 * the resource and binds it to the enemy, LateUpdate keeps it in place, and each UpdateValue
 * restarts the cycle of showing, waiting for HideBar and running Fade. Visibility is purely a
 * matter of alpha, so a hidden bar is still active and following.
 */
#include "game/enemies/HealthBarEnemyNew.hpp"

#include "engine/content/Resources.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(HealthBarEnemyNew);

void HealthBarEnemyNew::Describe(engine::TypeBuilder& b) {
    b.field("healthBar", &HealthBarEnemyNew::healthBar)
        .field("showTime", &HealthBarEnemyNew::showTime)
        .field("hideSpeed", &HealthBarEnemyNew::hideSpeed)
        .field("backgroundImage", &HealthBarEnemyNew::backgroundImage)
        .field("barImage", &HealthBarEnemyNew::barImage)
        .op("HideBar", &HealthBarEnemyNew::HideBar);
}

engine::Ref<HealthBarEnemyNew> HealthBarEnemyNew::Create(engine::SceneObject& enemy, engine::Vec2 offset) {
    engine::Engine& e = enemy.engine();
    engine::Ref<engine::SceneObject> source = engine::Resources::of(e).load("HealthBar");
    // Checked before cloning, so a faulty resource leaves no stray object in the scene.
    if (!source || !source->GetComponent<HealthBarEnemyNew>()) {
        engine::Log::error("\"" + enemy.name + "\" needs the resource \"HealthBar\" holding a HealthBarEnemyNew; it stops");
        return {};
    }
    engine::Vec3 at{offset.x, offset.y, 0};
    auto* bar = e.Instantiate(*source, at, engine::Quat::identity()).GetComponent<HealthBarEnemyNew>();
    bar->Init(&enemy, at);
    return bar;
}

void HealthBarEnemyNew::Awake() {
    if (auto* bar = healthBar.get()) {
        engine::Vec3 s = bar->transform().localScale();
        bar->transform().setLocalScale({1, s.y, s.z});
    }
    // The authored colours must be saved before setAlpha(0) below, which writes colours built from
    // the saved ones.
    if (auto* bg = backgroundImage.get()) oriBGImage = bg->color;
    if (auto* fill = barImage.get()) oriBarImage = fill->color;
    setAlpha(0);
}

void HealthBarEnemyNew::Init(engine::SceneObject* _target, engine::Vec3 _offset) {
    target = _target;
    offset = _offset;
    // Places the bar at once; until then it stands at the bare offset it was cloned with.
    LateUpdate();
}

void HealthBarEnemyNew::LateUpdate() {
    // With the enemy gone the bar simply stays where it was last put.
    if (const engine::SceneObject* followed = target.get()) transform().setPosition(followed->transform().position() + offset);
}

void HealthBarEnemyNew::UpdateValue(float fraction) {
    // A fade under way or a pending HideBar from an earlier hit would otherwise hide the bar too
    // early.
    StopAllRoutines();
    CancelInvoke();
    setAlpha(1);
    if (auto* bar = healthBar.get()) {
        engine::Vec3 s = bar->transform().localScale();
        bar->transform().setLocalScale({fraction > 0 ? fraction : 0, s.y, s.z});
    }
    // Written as a negation so that a NaN fraction also counts as empty, as it does for the scale
    // above.
    if (!(fraction > 0)) {
        engine().Destroy(&sceneObject());
        return;
    }
    Invoke("HideBar", showTime);
}

void HealthBarEnemyNew::HideBar() { StartRoutine(Fade()); }

engine::Routine HealthBarEnemyNew::Fade() {
    // With hideSpeed 0.5, t = 0.125 gives alpha 0.75. A hideSpeed of 0 skips the loop, so the
    // division never runs.
    for (float t = 0; t < hideSpeed; t += engine().time.deltaTime) {
        setAlpha(1 - t / hideSpeed);
        co_await engine::NextFrame{};
    }
    // The loop ends before alpha reaches exactly 0, so the last step is set here.
    setAlpha(0);
}

// Alpha as a share of the authored colours' own.
void HealthBarEnemyNew::setAlpha(float alpha) {
    if (auto* bg = backgroundImage.get()) bg->color = {oriBGImage.r, oriBGImage.g, oriBGImage.b, oriBGImage.a * alpha};
    if (auto* fill = barImage.get()) fill->color = {oriBarImage.r, oriBarImage.g, oriBarImage.b, oriBarImage.a * alpha};
}

}  // namespace game
