// --check-content for fights: darts never sweep their own layer, the blade never strikes its own
// carrier, every attack module an enemy's attackType names sits on it, weapon fields name templates
// with the component they fire, scrolls are numbered 1 to 3 once each, and "HealthBar" holds a bar.
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/content/ContentRules.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Body.hpp"
#include "game/enemies/BirdDetectPlayerHelper.hpp"
#include "game/enemies/CheckTargetHelper.hpp"
#include "game/enemies/DetectMonsterFalling.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/enemies/EnemyBomberAttack.hpp"
#include "game/enemies/EnemyCallMinion.hpp"
#include "game/enemies/EnemyGrounded.hpp"
#include "game/enemies/EnemyHitAndHide.hpp"
#include "game/enemies/EnemyJumping.hpp"
#include "game/enemies/EnemyMeleeAttack.hpp"
#include "game/enemies/EnemyRangeAttack.hpp"
#include "game/enemies/EnemySpider.hpp"
#include "game/enemies/EnemyThrowAttack.hpp"
#include "game/enemies/FallingProjectileBullet.hpp"
#include "game/enemies/FallingProjectileBulletBullet.hpp"
#include "game/enemies/HealthBarEnemyNew.hpp"
#include "game/enemies/Miner.hpp"
#include "game/enemies/MonsterFishDetect.hpp"
#include "game/enemies/MonsterIV.hpp"
#include "game/enemies/PathedProjectile.hpp"
#include "game/enemies/PathedProjectileSpawner.hpp"
#include "game/enemies/SmartEnemyGrounded.hpp"
#include "game/enemies/SmartProjectileAttack.hpp"
#include "game/pickups/ScrollItem.hpp"
#include "game/player/ArrowProjectile.hpp"
#include "game/player/Grenade.hpp"
#include "game/player/MeleeAttack.hpp"
#include "game/player/Projectile.hpp"
#include "game/player/RangeAttack.hpp"

namespace game {
namespace {

using Errors = std::vector<std::string>;

// "file: /json/path: Type on "object": ", the path down to `field` when one is named.
std::string where(const engine::ContentUnit& unit, const engine::Component& c, const char* type, const char* field = "") {
    return unit.at(c, field) + type + " on \"" + c.sceneObject().name + "\": ";
}

// A template field that must carry component T.
template <class T>
void names(const engine::ContentUnit& unit, const engine::Component& c, const char* type, const char* field,
           const engine::Ref<engine::SceneObject>& value, const char* wanted, Errors& errors) {
    // An unset reference passes, so optional templates raise nothing here; where a field is
    // required, a separate check reports the gap. The search goes through the template's children
    // too, so the component need not sit on its root.
    const engine::SceneObject* t = value.get();
    if (t && !t->GetComponentInChildren<T>(true))
        errors.push_back(where(unit, c, type, field) + field + " \"" + t->name + "\" has no " + wanted);
}

template <class T>
std::vector<const T*> all(const engine::ContentUnit& unit) {
    // The pointers refer to components owned by the unit's objects, so they are good only as long
    // as the unit is; the rules use them within one call and keep none.
    std::vector<const T*> out;
    for (const engine::SceneObject* root : unit.roots)
        for (const T* c : root->GetComponentsInChildren<T>(true)) out.push_back(c);
    return out;
}

// Each loop takes one component type and appends a message for a broken rule without stopping, so
// one run lists the faults together.
void combat(const engine::ContentUnit& unit, Errors& errors) {
    // The mask is compared with the layer of the object that carries the component, not with the
    // layers of its parents or children.
    for (const Projectile* p : all<Projectile>(unit))
        if (p->LayerCollision.contains(p->sceneObject().layer))
            errors.push_back(where(unit, *p, "Projectile", "LayerCollision") + "LayerCollision holds the dart's own layer");
    for (const MeleeAttack* m : all<MeleeAttack>(unit))
        if (m->CollisionMask.contains(m->sceneObject().layer))
            errors.push_back(where(unit, *m, "MeleeAttack", "CollisionMask") + "CollisionMask holds the carrier's own layer");
    // Both templates may stay unset, since names passes a null reference; one that is set must
    // carry a Projectile.
    for (const RangeAttack* r : all<RangeAttack>(unit)) {
        names<Projectile>(unit, *r, "RangeAttack", "Projectile", r->Projectile, "Projectile", errors);
        names<Projectile>(unit, *r, "RangeAttack", "ProjectilePower", r->ProjectilePower, "Projectile", errors);
    }
    for (const ArrowProjectile* a : all<ArrowProjectile>(unit))
        names<Grenade>(unit, *a, "ArrowProjectile", "_grenade", a->_grenade, "Grenade", errors);
    for (const EnemyRangeAttack* r : all<EnemyRangeAttack>(unit))
        names<Projectile>(unit, *r, "EnemyRangeAttack", "bullet", r->bullet, "Projectile", errors);
    for (const EnemyThrowAttack* t : all<EnemyThrowAttack>(unit))
        names<Grenade>(unit, *t, "EnemyThrowAttack", "_Grenade", t->_Grenade, "Grenade", errors);
    for (const EnemyBomberAttack* b : all<EnemyBomberAttack>(unit))
        names<Miner>(unit, *b, "EnemyBomberAttack", "enemyBomb", b->enemyBomb, "Miner", errors);
    // Both weapon fields are checked whatever attackType says, so a template left in a field the
    // enemy doesn't use must still carry its component.
    for (const EnemyGrounded* g : all<EnemyGrounded>(unit)) {
        names<Projectile>(unit, *g, "EnemyGrounded", "rangeprojectile", g->rangeprojectile, "Projectile", errors);
        names<Grenade>(unit, *g, "EnemyGrounded", "_Grenade", g->_Grenade, "Grenade", errors);
    }
    for (const SmartEnemyGrounded* e : all<SmartEnemyGrounded>(unit)) {
        const engine::SceneObject& o = e->sceneObject();
        // Starts true so that NONE, which needs no module, passes. The other cases overwrite it
        // with whether the module was found on the enemy's own object; a module on a child does
        // not count.
        bool present = true;
        switch (e->attackType) {
        case ATTACKTYPE::RANGE: present = o.GetComponent<EnemyRangeAttack>(); break;
        case ATTACKTYPE::MELEE: present = o.GetComponent<EnemyMeleeAttack>(); break;
        case ATTACKTYPE::THROW: present = o.GetComponent<EnemyThrowAttack>(); break;
        case ATTACKTYPE::CALLMINION: present = o.GetComponent<EnemyCallMinion>(); break;
        case ATTACKTYPE::BOMBER: present = o.GetComponent<EnemyBomberAttack>(); break;
        case ATTACKTYPE::NONE: break;
        }
        if (!present) errors.push_back(where(unit, *e, "SmartEnemyGrounded", "attackType") + "its attackType's module is not on the object");
    }
    // The set lives for one call, so duplicates are found within one unit only. With IDs 1, 2, 2,
    // 4 the third is reported as used twice and the last as out of range; an ID out of range is
    // not put in the set.
    std::set<int> ids;
    for (const ScrollItem* s : all<ScrollItem>(unit)) {
        if (s->ID < 1 || s->ID > 3) errors.push_back(where(unit, *s, "ScrollItem", "ID") + "ID " + std::to_string(s->ID) + " is not 1 to 3");
        else if (!ids.insert(s->ID).second)
            errors.push_back(where(unit, *s, "ScrollItem", "ID") + "ID " + std::to_string(s->ID) + " is used twice");
    }
    // Enemy::Start switches an enemy off when it gets no bar, so a unit that holds enemies needs
    // this resource. The gap is reported once for the unit, however many enemies it holds.
    if ((!all<Enemy>(unit).empty() || !all<EnemyGrounded>(unit).empty()) && !engine::Resources::resolve("HealthBar"))
        errors.push_back(unit.file + ": enemies need the resource \"HealthBar\", which is missing");
    // Applies only to the unit that is the bar itself: the check above covers whether the resource
    // exists, this one what it contains.
    if (unit.path == "HealthBar" && all<HealthBarEnemyNew>(unit).empty())
        errors.push_back(unit.file + ": the resource \"HealthBar\" holds no HealthBarEnemyNew");
}

// Shooters and monsters: the references each needs, set and carrying the right component, and the
// numbers the aim search, rows and turrets divide or loop by.
void shooters(const engine::ContentUnit& unit, Errors& errors) {
    // Takes the outcome as a bool, so references of different types can share one helper.
    auto need = [&](const engine::Component& c, const char* type, const char* field, bool set) {
        if (!set) errors.push_back(where(unit, c, type, field) + field + " is not set");
    };
    // The negated comparison reports NaN along with zero and negative numbers, which a plain value
    // <= 0 would let through.
    auto positive = [&](const engine::Component& c, const char* type, const char* field, float value) {
        if (!(value > 0)) errors.push_back(where(unit, c, type, field) + field + " must be greater than 0");
    };
    // A missing body and a body of another type give the same message, and no field is passed
    // because none on the component is at fault.
    auto kinematic = [&](const engine::Component& c, const char* type) {
        const engine::Body* body = c.sceneObject().GetComponent<engine::Body>();
        if (!body || body->bodyType != engine::BodyType::Kinematic)
            errors.push_back(where(unit, c, type) + "needs a kinematic Body, or its trigger never meets static ground");
    };
    for (const SmartProjectileAttack* s : all<SmartProjectileAttack>(unit)) {
        const char* type = "SmartProjectileAttack";
        need(*s, type, "arrow", bool(s->arrow));
        names<ArrowProjectile>(unit, *s, type, "arrow", s->arrow, "ArrowProjectile", errors);
        // Looks for the grenade only when the arrow carries an ArrowProjectile; without one, names
        // has already reported the arrow. The combat rule checks only a grenade that is set, so an
        // unset one has to be caught here.
        if (const engine::SceneObject* a = s->arrow.get())
            if (const auto* flying = a->GetComponentInChildren<ArrowProjectile>(true); flying && !flying->_grenade)
                errors.push_back(where(unit, *s, type, "arrow") + "arrow \"" + a->name + "\" has no _grenade");
        need(*s, type, "firePoint", bool(s->firePoint));
        need(*s, type, "cannonBody", bool(s->cannonBody));
        // Only a grounded enemy that shoots at what it detects always passes a target.
        const EnemyGrounded* carrier = s->sceneObject().GetComponent<EnemyGrounded>();
        // fixedTarget may be left out only when all the conditions hold: the shooter aims at the
        // detected target, an EnemyGrounded sits on the same object, it attacks with
        // FireProjectileObj, and it doesn't attack on start. Switch attackOnStart on and
        // fixedTarget is demanded again.
        const bool alwaysGiven = s->shootingTarget == SmartProjectileAttack::ShootingTarget::DetectedTarget && carrier &&
                                 carrier->attackType == EnemyGrounded::WeaponsType::FireProjectileObj && !carrier->attackOnStart;
        if (!alwaysGiven) need(*s, type, "fixedTarget", bool(s->fixedTarget));
        positive(*s, type, "gravityScale", s->gravityScale);
        positive(*s, type, "stepCheck", s->stepCheck);
    }
    // The counterpart of the carrier test above: an enemy that chooses this weapon must have the
    // shooter on its own object.
    for (const EnemyGrounded* g : all<EnemyGrounded>(unit))
        if (g->attackType == EnemyGrounded::WeaponsType::FireProjectileObj && !g->sceneObject().GetComponent<SmartProjectileAttack>())
            errors.push_back(where(unit, *g, "EnemyGrounded", "attackType") + "FireProjectileObj needs a SmartProjectileAttack on the object");
    // An unset bullet gives one message, from need, because names lets null pass; a bullet that is
    // set but lacks the component gives one from names.
    for (const FallingProjectileBullet* r : all<FallingProjectileBullet>(unit)) {
        need(*r, "FallingProjectileBullet", "bullet", bool(r->bullet));
        names<FallingProjectileBulletBullet>(unit, *r, "FallingProjectileBullet", "bullet", r->bullet,
                                              "FallingProjectileBulletBullet", errors);
        positive(*r, "FallingProjectileBullet", "speed", r->speed);
        if (r->numberBullet < 1) errors.push_back(where(unit, *r, "FallingProjectileBullet", "numberBullet") + "numberBullet must be at least 1");
    }
    for (const FallingProjectileBulletBullet* b : all<FallingProjectileBulletBullet>(unit))
        kinematic(*b, "FallingProjectileBulletBullet");
    // Destination may be any object, so it is only tested for being set, while Projectile is
    // tested for its component as well.
    for (const PathedProjectileSpawner* p : all<PathedProjectileSpawner>(unit)) {
        const char* type = "PathedProjectileSpawner";
        need(*p, type, "Destination", bool(p->Destination));
        need(*p, type, "Projectile", bool(p->Projectile));
        names<PathedProjectile>(unit, *p, type, "Projectile", p->Projectile, "PathedProjectile", errors);
        positive(*p, type, "speed", p->speed);
        positive(*p, type, "fireRate", p->fireRate);
    }
    // Checked on the projectile itself, not through the spawner's reference, so the fault is
    // reported in the unit that holds the projectile.
    for (const PathedProjectile* p : all<PathedProjectile>(unit)) kinematic(*p, "PathedProjectile");
    for (const MonsterFishDetect* d : all<MonsterFishDetect>(unit)) need(*d, "MonsterFishDetect", "monster", bool(d->monster));
    for (const DetectMonsterFalling* d : all<DetectMonsterFalling>(unit))
        need(*d, "DetectMonsterFalling", "monsterIV", bool(d->monsterIV));
    for (const MonsterIV* m : all<MonsterIV>(unit)) need(*m, "MonsterIV", "linePoint", bool(m->linePoint));
}

// The rule functions have internal linkage and nothing here calls them, so this registration is
// the only way the checker reaches them. A new rule function needs a line of its own.
DUSK_CONTENT_RULE("combat", combat);
DUSK_CONTENT_RULE("shooters", shooters);

// Whether a clip of the object's animator calls `operation`.
bool animationCalls(const engine::SceneObject& o, std::string_view operation) {
    // A missing animator or an unset controller counts as no call, so callers report it just like
    // a clip without the event.
    const engine::Animator* animator = o.GetComponent<engine::Animator>();
    const engine::AnimatorController* controller = animator ? animator->controller.get() : nullptr;
    return controller && controller->callsOperation(operation);
}

// The animation event on which each attack lands; none for attacks that run on a timer.
const char* attackEvent(ATTACKTYPE type) {
    // With no default label, a compiler that warns about unhandled enumerators can point here when
    // an attack type is added. Null tells the caller there is no event to look for.
    switch (type) {
    case ATTACKTYPE::RANGE: return "AnimShoot";
    case ATTACKTYPE::MELEE: return "AnimMeleeAttackStart";
    case ATTACKTYPE::THROW: return "AnimThrow";
    case ATTACKTYPE::CALLMINION: return "AnimCallMinion";
    case ATTACKTYPE::BOMBER:
    case ATTACKTYPE::NONE: break;
    }
    return nullptr;
}

// FireProjectileObj reaches the default and yields null, so enemyKinds asks no event of it; the
// shooters rule checks its module instead.
const char* attackEvent(EnemyGrounded::WeaponsType type) {
    switch (type) {
    case EnemyGrounded::WeaponsType::Fire: return "AnimFire";
    case EnemyGrounded::WeaponsType::Spawn: return "AnimSpawn";
    default: return nullptr;
    }
}

// Accepts a probe named by the field or, failing that, one on the object itself, so an empty field
// alone is no fault.
bool hasProbe(const engine::SceneObject& o, const engine::Ref<CheckTargetHelper>& field) {
    return field || o.GetComponent<CheckTargetHelper>();
}

// Walkers, hoppers, pop-ups, spiders and bird detectors: what each needs to do its work.
void enemyKinds(const engine::ContentUnit& unit, Errors& errors) {
    // Walkers that don't shoot are passed over, so their projectile fields may hold anything. For
    // one that shoots, an unset projectile gives a single message because names passes null.
    for (const EnemyAI* w : all<EnemyAI>(unit)) {
        if (!w->isUseProjectile) continue;
        if (!w->projectile) errors.push_back(where(unit, *w, "EnemyAI", "projectile") + "isUseProjectile is set but projectile is not");
        names<Projectile>(unit, *w, "EnemyAI", "projectile", w->projectile, "Projectile", errors);
        if (!w->PointSpawn) errors.push_back(where(unit, *w, "EnemyAI", "PointSpawn") + "isUseProjectile is set but PointSpawn is not");
        if (w->shootableLayer.contains(w->sceneObject().layer))
            errors.push_back(where(unit, *w, "EnemyAI", "shootableLayer") +
                             "shootableLayer holds the walker's own layer (its ray would hit itself)");
    }
    for (const EnemyHitAndHide* h : all<EnemyHitAndHide>(unit)) {
        // No field is passed, since a missing animation event belongs to the component as a whole;
        // the other messages below name their own field.
        const std::string at = where(unit, *h, "EnemyHitAndHide");
        if (!h->projectile) errors.push_back(where(unit, *h, "EnemyHitAndHide", "projectile") + "projectile is not set");
        names<Projectile>(unit, *h, "EnemyHitAndHide", "projectile", h->projectile, "Projectile", errors);
        if (!hasProbe(h->sceneObject(), h->checkTargetHelper))
            errors.push_back(where(unit, *h, "EnemyHitAndHide", "checkTargetHelper") + "no CheckTargetHelper to notice the character");
        if (!animationCalls(h->sceneObject(), "AnimThrow")) errors.push_back(at + "no clip of its animator calls AnimThrow");
    }
    // Only the presence of the call among the animator's clips is tested, not whether that clip
    // ever gets to play.
    for (const EnemyJumping* j : all<EnemyJumping>(unit))
        if (!animationCalls(j->sceneObject(), "AnimJump"))
            errors.push_back(where(unit, *j, "EnemyJumping") + "no clip of its animator calls AnimJump");
    for (const EnemySpider* s : all<EnemySpider>(unit)) {
        // One message covers both speeds, and its path points to the first at fault: speedDown 0
        // with speedUp 2 names speedDown, speedDown 2 with speedUp 0 names speedUp, and two zeros
        // name speedDown.
        if (!(s->speedDown > 0) || !(s->speedUp > 0))
            errors.push_back(where(unit, *s, "EnemySpider", s->speedDown > 0 ? "speedUp" : "speedDown") +
                             "speedDown and speedUp must be above 0");
        // Spiders with another attack type may go without a probe, so the object is searched only
        // for DetectPlayer.
        if (s->attackType == EnemySpider::AttackType::DetectPlayer && !hasProbe(s->sceneObject(), s->checkTargetHelper))
            errors.push_back(where(unit, *s, "EnemySpider", "checkTargetHelper") + "DetectPlayer needs a CheckTargetHelper");
    }
    // With no bird linked, the detector's trigger handler returns at once and wakes nothing.
    for (const BirdDetectPlayerHelper* d : all<BirdDetectPlayerHelper>(unit))
        if (!d->bird) errors.push_back(where(unit, *d, "BirdDetectPlayerHelper", "bird") + "bird is not set");
    // attackEvent returns null for BOMBER and NONE, which skips the check. For MELEE, some clip
    // must call AnimMeleeAttackStart.
    for (const SmartEnemyGrounded* e : all<SmartEnemyGrounded>(unit))
        if (const char* op = attackEvent(e->attackType); op && !animationCalls(e->sceneObject(), op))
            errors.push_back(where(unit, *e, "SmartEnemyGrounded") + "no clip of its animator calls " + op +
                             ", so its attack never lands");
    // The WeaponsType overload decides here: Fire needs AnimFire, Spawn needs AnimSpawn, and other
    // weapons are skipped.
    for (const EnemyGrounded* g : all<EnemyGrounded>(unit))
        if (const char* op = attackEvent(g->attackType); op && !animationCalls(g->sceneObject(), op))
            errors.push_back(where(unit, *g, "EnemyGrounded") + "no clip of its animator calls " + op +
                             ", so its attack never lands");
}

DUSK_CONTENT_RULE("enemy kinds", enemyKinds);

}  // namespace
}  // namespace game
