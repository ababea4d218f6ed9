// What --check-content asks of the level objects in every template and scene: paths of at least two
// distinct points, movers with a box, easing and speeds that make sense, the references each object
// cannot work without, blocks on "Platform", and a key for every locked gate.
#include <string>
#include <vector>

#include "engine/content/ContentRules.hpp"
#include "engine/content/ProjectSettings.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/world/Block.hpp"
#include "game/world/BrokenTreasure.hpp"
#include "game/world/DestroyPlatform.hpp"
#include "game/world/FlameFire.hpp"
#include "game/world/GiveDamageToPlayer.hpp"
#include "game/world/GiveDamageToTarget.hpp"
#include "game/world/KeyItem.hpp"
#include "game/world/LaserObstacle.hpp"
#include "game/world/PlatformController.hpp"
#include "game/world/PlatformControllerNEW.hpp"
#include "game/world/PlatformControllerSwitcher.hpp"
#include "game/world/RotateObjController.hpp"
#include "game/world/ShowHidePlatformer.hpp"
#include "game/world/SimplePathedMoving.hpp"
#include "game/world/SmartRotationObject.hpp"
#include "game/world/SpearTrap.hpp"
#include "game/world/StandFallingSpikedObject.hpp"
#include "game/world/Teleport.hpp"
#include "game/world/TeleportPoint.hpp"
#include "game/world/TheGate.hpp"
#include "game/world/TruckleController.hpp"
#include "game/world/TruckleTrigger.hpp"

namespace game {
namespace {

using engine::SceneObject;

// Reports for one component: "<file>: <json path>: "Parent/Child" Type.field: problem".
class Reporter {
public:
    // Both arguments are kept by reference, so the unit and the error list must outlive the
    // reporter.
    Reporter(const engine::ContentUnit& unit, std::vector<std::string>& errors) : unit_(unit), errors_(errors) {}
    // A finished line ends like "Bridge/Left" PlatformController.speed: must be above 0, is
    // 0.000000. The method can be const because the list it appends to is only referenced.
    void operator()(const engine::Component& c, const char* field, const std::string& problem) const {
        errors_.push_back(unit_.at(c, field) + "\"" + objectPath(c.sceneObject()) + "\" " + c.type().name + "." + field +
                          ": " + problem);
    }
    // Written as a negated comparison so that NaN is reported along with 0 and negative values.
    void positive(const engine::Component& c, const char* field, float value) const {
        if (!(value > 0)) (*this)(c, field, "must be above 0, is " + std::to_string(value));
    }
    // Callers convert their reference to bool first, which lets one method serve references to
    // different types.
    void required(const engine::Component& c, const char* field, bool set) const {
        if (!set) (*this)(c, field, "is required and unset");
    }
    // Only neighbours in the list are compared, so a path A, B, A passes while A, A, B reports
    // waypoints 0 and 1. A list that is too short gets the count message alone.
    void path(const engine::Component& c, const char* field, const std::vector<engine::Vec3>& points) const {
        if (points.size() < 2) {
            (*this)(c, field, "a path needs at least 2 waypoints, has " + std::to_string(points.size()));
            return;
        }
        for (size_t i = 1; i < points.size(); ++i)
            if (points[i] == points[i - 1]) (*this)(c, field, "waypoints " + std::to_string(i - 1) + " and " +
                                                              std::to_string(i) + " are the same point");
    }
    // Waypoints::Ease uses easeAmount + 1 as its exponent. At -1 the exponent is 0 and every
    // progress value eases to 1 / (1 + 1) = 0.5, so nothing would travel along the leg. 0 is
    // allowed and means linear.
    void easing(const engine::Component& c, float easeAmount) const {
        if (easeAmount < 0) (*this)(c, "easeAmount", "must be 0 or more, is " + std::to_string(easeAmount));
    }
    // Either source is enough: a collider set in the field, or one on the component's own object.
    // Callers pass the same object twice, once as the component to name in the report and once as
    // the mover to inspect.
    void box(const engine::Component& c, const RaycastController& mover) const {
        if (!mover.boxcollider && !c.sceneObject().GetComponent<engine::BoxCollider>())
            (*this)(c, "boxcollider", "a mover needs a BoxCollider on its object to cast its rays from");
    }

private:
    // Recurses up to the root and joins the names on the way back, giving "Root/Arm/Wheel" for a
    // grandchild and the bare name for a root.
    static std::string objectPath(const SceneObject& o) {
        const SceneObject* parent = o.transform().parent();
        return parent ? objectPath(*parent) + "/" + o.name : o.name;
    }
    const engine::ContentUnit& unit_;
    std::vector<std::string>& errors_;
};

// Collects the components of one type under each root of the unit. The pointers are borrowed from
// the unit's objects, so the list must not be kept longer than the unit.
template <class T>
std::vector<const T*> all(const engine::ContentUnit& unit) {
    std::vector<const T*> out;
    for (const SceneObject* root : unit.roots)
        for (const T* c : root->GetComponentsInChildren<T>(true)) out.push_back(c);
    return out;
}

// A platform's own path: the active marker children of Paths when there are two or more, else its offsets.
bool pathFromMarkers(const PlatformControllerNEW& p) {
    // Without a Paths object the platform falls back on its offsets, which worldRules then checks.
    const SceneObject* paths = p.Paths.get();
    if (!paths) return false;
    int active = 0;
    // Each active child adds 1. Three markers with one switched off still count 2 and form the
    // path; with two switched off the count is 1 and localWaypoints is used.
    for (const SceneObject* child : paths->transform().children()) active += child->activeSelf();
    return active >= 2;
}

// Runs one pass per component type. A rule only appends to the errors and never stops the run, so
// a single check lists every problem these rules find in the unit. A new level object gets its own
// loop here.
void worldRules(const engine::ContentUnit& unit, std::vector<std::string>& errors) {
    const Reporter report(unit, errors);
    for (const auto* p : all<PlatformController>(unit)) {
        report.box(*p, *p);
        report.easing(*p, p->easeAmount);
        // A platform without a path is a pulley side: it only moves when the pulley moves it.
        if (!p->localWaypoints.empty()) {
            report.path(*p, "localWaypoints", p->localWaypoints);
            report.positive(*p, "speed", p->speed);
        }
    }
    // Speed is checked whatever drives this platform, unlike PlatformController above, where a
    // missing path excuses it.
    for (const auto* p : all<PlatformControllerNEW>(unit)) {
        report.box(*p, *p);
        report.easing(*p, p->easeAmount);
        report.positive(*p, "speed", p->speed);
        // Marker children or a follow target take the place of localWaypoints, so an empty list is
        // a fault only when neither is there.
        if (!pathFromMarkers(*p) && !p->followTarget) report.path(*p, "localWaypoints", p->localWaypoints);
    }
    for (const auto* m : all<SimplePathedMoving>(unit)) {
        report.easing(*m, m->easeAmount);
        report.positive(*m, "speed", m->speed);
        report.path(*m, "localWaypoints", m->localWaypoints);
    }
    for (const auto* s : all<StandFallingSpikedObject>(unit)) {
        report.box(*s, *s);
        report.easing(*s, s->easeAmount);
        report.positive(*s, "speed", s->speed);
        report.required(*s, "destroyFX", bool(s->destroyFX));
    }
    for (const auto* t : all<SpearTrap>(unit)) {
        report.required(*t, "spearObj", bool(t->spearObj));
        report.positive(*t, "speed", t->speed);
        report.path(*t, "localWaypoints", t->localWaypoints);
    }
    for (const auto* l : all<LaserObstacle>(unit)) {
        report.required(*l, "startPoint", bool(l->startPoint));
        // Only the Normal type is asked for an end point; lasers of other types may leave it
        // unset.
        if (l->type == LaserObstacle::Type::Normal) report.required(*l, "endPoint", bool(l->endPoint));
        if (l->numberReflect < 1) report(*l, "numberReflect", "must be at least 1, is " + std::to_string(l->numberReflect));
    }
    for (const auto* s : all<SmartRotationObject>(unit)) {
        report.easing(*s, s->easeAmount);
        report.positive(*s, "speed", s->speed);
        report.positive(*s, "angle", s->angle);
    }
    for (const auto* f : all<FlameFire>(unit)) report.positive(*f, "fireRate", f->fireRate);
    for (const auto* g : all<GiveDamageToPlayer>(unit)) report.positive(*g, "rateDamage", g->rateDamage);
    // damageRate matters only for repeated damage, so a 0 is accepted while repeatDamage is off.
    for (const auto* g : all<GiveDamageToTarget>(unit))
        if (g->repeatDamage) report.positive(*g, "damageRate", g->damageRate);
    for (const auto* s : all<ShowHidePlatformer>(unit)) report.positive(*s, "showTime", s->showTime);
    for (const auto* d : all<DestroyPlatform>(unit)) report.required(*d, "destroyFX", bool(d->destroyFX));
    for (const auto* s : all<PlatformControllerSwitcher>(unit)) report.required(*s, "targetControl", bool(s->targetControl));
    // Each reference is reported separately, so a controller with two unset gives two lines.
    for (const auto* t : all<TruckleController>(unit)) {
        report.required(*t, "firstPlatform", bool(t->firstPlatform));
        report.required(*t, "secondPlatform", bool(t->secondPlatform));
        report.required(*t, "limitLeftPoint", bool(t->limitLeftPoint));
        report.required(*t, "limitRightPoint", bool(t->limitRightPoint));
    }
    // TruckleTrigger::Update returns silently when it has no controller, so this report is what
    // reveals an unconnected sensor.
    for (const auto* t : all<TruckleTrigger>(unit)) report.required(*t, "truckleController", bool(t->truckleController));
    for (const auto* t : all<Teleport>(unit)) {
        report.required(*t, "position1", bool(t->position1));
        report.required(*t, "position2", bool(t->position2));
    }
    for (const auto* t : all<TeleportPoint>(unit)) report.required(*t, "Teleport", bool(t->Teleport));
    for (const auto* r : all<RotateObjController>(unit)) report.required(*r, "target", bool(r->target));

    // The layer's number is looked up by name once and shared by the block and treasure checks
    // below.
    const int platform = engine::ProjectSettings::active().layer("Platform");
    // Looks at the layer of the component's own object; the layers of its children are not
    // compared.
    auto onPlatform = [&](const engine::Component& c) {
        if (c.sceneObject().layer != platform)
            report(c, "layer", "must sit on the layer \"Platform\": the character's head rays look only there");
    };
    for (const auto* b : all<Block>(unit)) onPlatform(*b);
    for (const auto* b : all<BrokenTreasure>(unit)) onPlatform(*b);

    // One key anywhere in the unit satisfies all its locked gates; keys are not matched to gates
    // or counted against them.
    const bool hasKey = !all<KeyItem>(unit).empty();
    for (const auto* g : all<TheGate>(unit)) {
        report.required(*g, "gate", bool(g->gate));
        // Only a whole level can be asked for its key; a template of one gate cannot.
        if (g->isLocked && !hasKey && unit.path.starts_with("LevelMap/"))
            report(*g, "isLocked", "a locked gate needs a key in its level, and there is no KeyItem");
    }
}

// Registers worldRules with the content check under this name; nothing in this file calls it
// directly.
DUSK_CONTENT_RULE("level objects", worldRules);

}  // namespace
}  // namespace game
