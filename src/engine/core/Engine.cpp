#include "engine/core/Engine.hpp"

#include <algorithm>
#include <atomic>
#include <functional>
#include <unordered_set>

#include "engine/core/Log.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine {
namespace {
Engine* g_current = nullptr;

using Lifecycle = Component::Lifecycle;

bool createdBefore(const Component* a, const Component* b) { return a->sequence() < b->sequence(); }

}  // namespace

size_t Engine::listSubtree(SceneObject& root) {
    const size_t start = walk_.size();
    pending_.push_back(&root);
    while (!pending_.empty()) {
        SceneObject* o = pending_.back();
        pending_.pop_back();
        walk_.push_back(o);
        const auto& children = o->transform().children();
        pending_.insert(pending_.end(), children.rbegin(), children.rend());
    }
    return start;
}

template <class F>
void Engine::forSubtree(SceneObject& root, F&& f) {
    // Listed before any hook runs: a hook may reparent or destroy children while we walk, and
    // walks nested in hooks stack their lists above this one.
    const size_t start = listSubtree(root), end = walk_.size();
    for (size_t i = start; i < end; ++i) f(*walk_[i]);
    walk_.resize(start);
}

Engine::Engine()
    : routines_(time),
      invokes_(time),
      templates_(std::make_unique<Scene>("Templates", -1, SceneKind::Templates)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1, SceneKind::Persistent)),
      active_(std::make_unique<Scene>("Untitled", -1, SceneKind::Regular)),
      previous_(g_current) {
    g_current = this;
}

Engine::~Engine() {
    // Objects go first, with their OnDisable/OnDestroy, while systems and schedulers still exist.
    sceneChanging_ = true;
    forEachSystem(&EngineSystem::engineClosing);
    do {
        unloadScene(*active_);
        unloadScene(*persistent_);
    } while (!active_->roots().empty());
    releaseDestroyed();
    routines_.collect();
    templates_.reset();
    persistent_.reset();
    active_.reset();
    g_current = previous_;
}

size_t Engine::nextSystemSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

Engine& Engine::current() { return *g_current; }
Engine* Engine::currentOrNull() { return g_current; }

void Engine::reportEscape(Component& c, const char* hook, const char* what) {
    Log::error(std::string(hook) + " of " + c.type().name + " on \"" + c.sceneObject().name +
               "\" threw: " + what + "; the component is disabled");
    // Through setEnabled, so OnDisable runs and a later enable wakes it again.
    setEnabled(c, false);
}

// ---- frame loop ----------------------------------------------------------------------------

void Engine::forEachSystem(void (EngineSystem::*hook)(Engine&)) {
    // By index: a hook may add a system (the first use of one), which grows the list.
    for (size_t i = 0; i < systems_.size(); ++i) (systems_[i].get()->*hook)(*this);
}

void Engine::setExecutionOrder(std::map<std::string, int, std::less<>> order) {
    executionOrders_ = std::move(order);
    orderByType_.clear();
}

int Engine::executionOrder(const ComponentType& type) {
    constexpr int kUnknown = std::numeric_limits<int>::min();
    if (type.index >= orderByType_.size()) orderByType_.resize(type.index + 1, kUnknown);
    int& order = orderByType_[type.index];
    if (order == kUnknown) {
        auto it = executionOrders_.find(type.name);
        order = it == executionOrders_.end() ? 0 : it->second;
    }
    return order;
}

bool Engine::executionBefore(const Component* a, const Component* b) {
    int oa = executionOrder(a->type()), ob = executionOrder(b->type());
    return oa != ob ? oa < ob : a->sequence() < b->sequence();
}

void Engine::setSuspended(bool suspended) {
    if (suspended_ == suspended) return;
    suspended_ = suspended;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->suspendChanged(*this, suspended);
}

void Engine::suspendedFrame(float seconds) {
    float dt = std::clamp(seconds, 0.0f, time.maximumDeltaTime);
    time.unscaledDeltaTime = dt;
    time.deltaTime = 0;
    time.unscaledTime += dt;
    for (auto hook : {&EngineSystem::beginFrame, &EngineSystem::afterLateUpdate, &EngineSystem::render,
                      &EngineSystem::endFrame})
        for (size_t i = 0; i < systems_.size(); ++i)
            if (systems_[i]->runsWhileSuspended()) (systems_[i].get()->*hook)(*this);
    ++time.frameCount;
}

void Engine::frame(float seconds) {
    time.inFrame = true;
    if (suspended_) {
        suspendedFrame(seconds);
        time.inFrame = false;
        return;
    }
    float dt = std::clamp(seconds, 0.0f, time.maximumDeltaTime);
    time.unscaledDeltaTime = dt;
    time.deltaTime = dt * time.timeScale;
    time.unscaledTime += dt;
    time.time += time.deltaTime;
    time.timeSinceLevelLoad += time.deltaTime;

    forEachSystem(&EngineSystem::beginFrame);

    // Starts run before each fixed step too: nothing gets a FixedUpdate or a contact callback
    // before its Start, also when it was made in the step before.
    fixedAccumulator_ += time.deltaTime;
    int steps = 0;
    const float frameDelta = time.deltaTime;
    while (fixedAccumulator_ + 1e-6f >= time.fixedDeltaTime && steps < time.maxFixedStepsPerFrame) {
        runStarts();
        fixedAccumulator_ -= time.fixedDeltaTime;
        time.fixedTime += time.fixedDeltaTime;
        time.inFixedStep = true;
        time.deltaTime = time.fixedDeltaTime;
        dispatch<&Component::FixedUpdate>("FixedUpdate");
        forEachSystem(&EngineSystem::fixedStep);
        time.inFixedStep = false;
        time.deltaTime = frameDelta;
        ++steps;
    }
    if (steps == time.maxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, time.fixedDeltaTime);

    runStarts();
    dispatch<&Component::Update>("Update");
    invokes_.runDue();
    runDelayedDestroys();
    routines_.resumeDue();
    dispatch<&Component::LateUpdate>("LateUpdate");
    forEachSystem(&EngineSystem::afterLateUpdate);
    forEachSystem(&EngineSystem::render);
    routines_.resumeEndOfFrame();
    forEachSystem(&EngineSystem::endFrame);
    releaseDestroyed();
    if (pendingSwitch_) performSceneSwitch();
    ++time.frameCount;
    time.inFrame = false;
}

template <void (Component::*Hook)()>
void Engine::dispatch(const char* name) {
    // Components woken during this pass join at the next Start pass, so the lists hold still.
    for (auto& [order, list] : dispatch_) {
        for (Component* c : list) {
            if (c->lifecycle_ != Lifecycle::Running) continue;
            guarded(*c, name, [c] { (c->*Hook)(); });
        }
    }
}

void Engine::runStarts() {
    // Creation order within a bucket, also for components woken long after they were made. Those
    // that do not go at the end are merged in with one pass over their bucket: inserted one by
    // one, a level that wakes its objects out of creation order (a tilemap making its pieces in
    // Awake) would move the bucket's tail for each.
    wokenOutOfOrder_.clear();
    for (Component* c : newlyWoken_) {
        if (c->destroyed()) continue;
        auto& list = dispatch_[executionOrder(c->type())];
        if (list.empty() || createdBefore(list.back(), c)) list.push_back(c);
        else wokenOutOfOrder_.emplace_back(&list, c);
    }
    newlyWoken_.clear();
    std::sort(wokenOutOfOrder_.begin(), wokenOutOfOrder_.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? std::less<>{}(a.first, b.first) : createdBefore(a.second, b.second);
    });
    for (size_t i = 0; i < wokenOutOfOrder_.size();) {
        std::vector<Component*>& list = *wokenOutOfOrder_[i].first;
        mergedBucket_.clear();
        auto from = list.begin();
        for (; i < wokenOutOfOrder_.size() && wokenOutOfOrder_[i].first == &list; ++i) {
            Component* c = wokenOutOfOrder_[i].second;
            const auto at = std::upper_bound(from, list.end(), c, createdBefore);
            mergedBucket_.insert(mergedBucket_.end(), from, at);
            mergedBucket_.push_back(c);
            from = at;
        }
        mergedBucket_.insert(mergedBucket_.end(), from, list.end());
        list.swap(mergedBucket_);
    }

    // Only the frame loop runs this pass, so its list is never in use twice.
    starting_.clear();
    for (const Ref<Component>& ref : pendingStarts_)
        if (Component* c = ref.get()) starting_.push_back(c);
    pendingStarts_.clear();
    // executionBefore is a total order (creation breaks ties), so no stable sort is needed.
    std::sort(starting_.begin(), starting_.end(), [this](auto* a, auto* b) { return executionBefore(a, b); });
    // Pointers stay valid through this pass: memory is only released at the end of the frame.
    for (Component* c : starting_) {
        // Destroyed, started or disabled since it was queued (then queued again on its next enable).
        if (c->lifecycle_ != Lifecycle::Starting) continue;
        c->lifecycle_ = Lifecycle::Running;
        guarded(*c, "Start", [c] { c->Start(); });
    }
}

// ---- activation --------------------------------------------------------------------------

void Engine::wake(Component& c) {
    if (c.destroyed() || !c.owner_->activeInHierarchy_) return;
    if (batchDepth_ > 0) {
        batch_.push_back(&c);
        return;
    }
    if (c.lifecycle_ == Lifecycle::Created) {
        c.lifecycle_ = Lifecycle::Awoken;
        newlyWoken_.push_back(&c);
        guarded(c, "Awake", [&c] { c.Awake(); });
    }
    if (c.destroyed() || !c.owner_->activeInHierarchy_) return;
    if (c.enabled_ && !c.enableDelivered()) {
        const bool started = c.lifecycle_ == Lifecycle::Sleeping;
        c.lifecycle_ = started ? Lifecycle::Running : Lifecycle::Starting;
        guarded(c, "OnEnable", [&c] { c.OnEnable(); });
        if (c.lifecycle_ == Lifecycle::Starting) pendingStarts_.push_back(&c);
    }
}

void Engine::disableDelivered(Component& c) {
    c.lifecycle_ = c.lifecycle_ == Lifecycle::Running ? Lifecycle::Sleeping : Lifecycle::Awoken;
    guarded(c, "OnDisable", [&c] { c.OnDisable(); });
}

void Engine::endBatch() {
    if (batchDepth_ <= 0 || --batchDepth_ > 0) return;
    // A hook woken here may open and close a batch of its own: it lists above this one and
    // takes its part off again before we go on.
    const size_t start = batchStart_, end = batch_.size();
    std::sort(batch_.begin() + static_cast<std::ptrdiff_t>(start), batch_.end(),
              [this](auto* a, auto* b) { return executionBefore(a, b); });
    for (size_t i = start; i < end; ++i) wake(*batch_[i]);
    batch_.resize(start);
}

void Engine::setActive(SceneObject& object, bool active) {
    if (object.activeSelf_ == active || object.destroyed_) return;
    object.activeSelf_ = active;
    refreshActivation(object);
}

void Engine::deliverDisable(SceneObject& root) {
    const size_t start = stopping_.size();
    forSubtree(root, [&](SceneObject& o) {
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component* c = o.components_[i].get();
            stopping_.push_back(c);
            if (c->enableDelivered()) disableDelivered(*c);
        }
    });
    const auto first = stopping_.begin() + static_cast<std::ptrdiff_t>(start);
    std::sort(first, stopping_.end());
    routines_.stopWhere([&](const Component* c) { return std::binary_search(first, stopping_.end(), c); });
    stopping_.resize(start);
}

void Engine::refreshActivation(SceneObject& object) {
    if (object.isTemplate()) return;
    const SceneObject* parent = object.transform().parent();
    bool now = object.activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (now == object.activeInHierarchy_) return;
    // No hook runs while the states change, so the walk's list is used as it is.
    const size_t start = listSubtree(object), end = walk_.size();
    size_t changed = start;
    for (size_t i = start; i < end; ++i) {
        SceneObject& o = *walk_[i];
        const SceneObject* p = o.transform().parent();
        bool state = o.activeSelf_ && (&o == &object ? now : p && p->activeInHierarchy_);
        if (state != o.activeInHierarchy_) {
            o.activeInHierarchy_ = state;
            walk_[changed++] = &o;
        }
    }
    if (!now) {
        walk_.resize(start);
        deliverDisable(object);
        return;
    }
    // Within a batch, wake only lists the components; their hooks run at endBatch.
    beginBatch();
    for (size_t i = start; i < changed; ++i)
        for (auto& c : walk_[i]->components_) wake(*c);
    walk_.resize(start);
    endBatch();
}

void Engine::setEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    if (c.destroyed() || c.lifecycle_ == Lifecycle::Created || !c.owner_->activeInHierarchy_) return;
    if (enabled) wake(c);
    else if (c.enableDelivered()) disableDelivered(c);
}

// ---- creation -----------------------------------------------------------------------------

SceneObject* Engine::livingParent(SceneObject* parent, const std::string& name) {
    if (!parent || !parent->destroyed_) return parent;
    Log::error("\"" + name + "\" was to be made under \"" + parent->name + "\", which is being destroyed; it is made at the root");
    return nullptr;
}

SceneObject& Engine::createObject(std::string name, SceneObject* parent, Scene* scene) {
    parent = livingParent(parent, name);
    Scene& target = parent ? parent->scene() : (scene ? *scene : *active_);
    auto owned = std::make_unique<SceneObject>(*this, target, std::move(name));
    SceneObject& object = *owned;
    object.sequence_ = nextSequence_++;
    target.objects_.push_back(std::move(owned));
    if (parent) object.transform().setParent(parent, false);
    object.activeInHierarchy_ =
        !object.isTemplate() && (!parent || parent->activeInHierarchy_);
    return object;
}

Component* Engine::attach(SceneObject& object, std::unique_ptr<Component> component, const ComponentType& type) {
    Component* c = component.get();
    c->owner_ = &object;
    c->type_ = &type;
    c->sequence_ = nextSequence_++;
    object.components_.push_back(std::move(component));
    if (c->watchesTransform()) ++object.transformWatchers_;
    if (object.isTemplate()) return c;
    allComponents_.push_back(c);
    guarded(*c, "Reserve", [c] { c->Reserve(); });
    wake(*c);
    return c;
}

SceneObject& Engine::Instantiate(const SceneObject& source, std::optional<Vec3> position, std::optional<Quat> rotation,
                                 SceneObject* parent, Scene* scene) {
    // The source tree is listed before anything is made, so a clone placed inside it is not copied
    // again. Depth first, as content builds trees, so creation order matches a loaded copy.
    struct Node {
        const SceneObject* from;
        int parent;
    };
    std::vector<Node> nodes;
    std::vector<Node> pending{{&source, -1}};
    while (!pending.empty()) {
        Node node = pending.back();
        pending.pop_back();
        const int index = static_cast<int>(nodes.size());
        nodes.push_back(node);
        const auto& children = node.from->transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (!(*it)->destroyed_) pending.push_back({*it, index});
    }

    parent = livingParent(parent, source.name);
    RemapTable remap;
    std::vector<SceneObject*> made(nodes.size());
    std::vector<Component*> copies;
    beginBatch();
    for (size_t i = 0; i < nodes.size(); ++i) {
        const SceneObject& from = *nodes[i].from;
        SceneObject* into = nodes[i].parent < 0 ? parent : made[nodes[i].parent];
        SceneObject& to = createObject(from.name, into, into ? nullptr : scene);
        made[i] = &to;
        remap[&from] = &to;
        to.tag = from.tag;
        to.layer = from.layer;
        to.activeSelf_ = from.activeSelf_;
        to.activeInHierarchy_ = !to.isTemplate() && to.activeSelf_ && (!into || into->activeInHierarchy_);
        const Transform& pose = from.transform();
        // A root copy of a child keeps the world pose, as detaching it would.
        const bool detached = !into && pose.parent();
        to.transform().localPosition_ = detached ? pose.position() : pose.localPosition();
        to.transform().localRotation_ = detached ? pose.rotation() : pose.localRotation();
        to.transform().localScale_ = detached ? pose.lossyScale() : pose.localScale();
        to.transform().markDirty();
        for (const auto& c : from.components_) {
            if (c->destroyed()) continue;
            const ComponentType& type = c->type();
            if (!type.clone) {
                Log::error("Instantiate: " + type.name + " on \"" + from.name + "\" cannot be copied; left out");
                continue;
            }
            Component* copy = attach(to, type.clone(*c), type);
            remap[c.get()] = copy;
            copies.push_back(copy);
        }
    }
    SceneObject& root = *made.front();
    for (Component* c : copies)
        for (const FieldInfo& f : c->type().fields)
            if (f.remap) f.remap(*c, remap);
    if (position) root.transform().setPosition(*position);
    if (rotation) root.transform().setRotation(*rotation);
    endBatch();
    return root;
}

// ---- destruction ----------------------------------------------------------------------------

void Engine::Destroy(Object* target, float delay) {
    if (!target || !target->alive()) return;
    if (delay > 0) {
        delayedDestroys_.push_back({target->objectId(), time.time + static_cast<double>(delay)});
        return;
    }
    if (auto* object = dynamic_cast<SceneObject*>(target)) destroyObject(*object, true);
    else if (auto* component = dynamic_cast<Component*>(target)) destroyComponent(*component);
}

void Engine::destroyObject(SceneObject& root, bool detach) {
    if (root.destroyed_) return;
    // The subtree stays listed on walk_ while hooks run: walks nested in them stack above it.
    const size_t start = listSubtree(root);
    size_t end = start;
    for (size_t i = start; i < walk_.size(); ++i) {
        SceneObject* o = walk_[i];
        if (o->destroyed_) continue;
        o->destroyed_ = true;
        walk_[end++] = o;
    }
    walk_.resize(end);
    for (size_t i = start; i < end; ++i) {
        walk_[i]->retireIdentity();
        for (auto& c : walk_[i]->components_) c->retireIdentity();
    }
    anyDestroyed_ = true;
    if (root.activeInHierarchy_) deliverDisable(root);
    for (size_t i = start; i < end; ++i) {
        SceneObject* o = walk_[i];
        o->activeInHierarchy_ = false;
        for (auto& c : o->components_) {
            if (c->destroyed()) continue;
            const bool awoken = c->lifecycle_ != Lifecycle::Created;
            c->lifecycle_ = Lifecycle::Destroyed;
            if (awoken) guarded(*c, "OnDestroy", [&c] { c->OnDestroy(); });
        }
    }
    walk_.resize(start);
    routines_.stopWhere([&](const Component* c) { return c->destroyed(); });
    if (detach && root.transform().parent()) {
        auto& siblings = root.transform().parent()->transform().children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &root), siblings.end());
        root.transform().parent_ = nullptr;
    }
}

void Engine::destroyComponent(Component& c) {
    if (c.destroyed()) return;
    c.retireIdentity();
    anyDestroyed_ = true;
    c.owner_->hasDestroyedComponents_ = true;
    if (c.enableDelivered()) disableDelivered(c);
    if (c.destroyed()) return;  // its OnDisable destroyed it
    const bool awoken = c.lifecycle_ != Lifecycle::Created;
    c.lifecycle_ = Lifecycle::Destroyed;
    routines_.stopWhere([&](const Component* owner) { return owner == &c; });
    if (awoken) guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
    if (c.watchesTransform()) --c.owner_->transformWatchers_;
}

void Engine::runDelayedDestroys() {
    if (delayedDestroys_.empty() || time.timeScale <= 0) return;
    // The due ones move to a kept list in their order (a stable partition would take a buffer
    // every frame); a destroy they cause may schedule more.
    std::vector<DelayedDestroy>& due = dueDestroys_;
    due.clear();
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
        if (d.due > time.time) return false;
        due.push_back(d);
        return true;
    });
    for (const auto& d : due) Destroy(Object::find(d.target));
}

void Engine::releaseDestroyed() {
    routines_.collect();
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    auto gone = [](const Component* c) { return c->destroyed(); };
    std::erase_if(allComponents_, gone);
    std::erase_if(newlyWoken_, gone);
    for (auto& [order, list] : dispatch_) std::erase_if(list, gone);
    for (Scene* scene : {templates_.get(), persistent_.get(), active_.get()}) {
        auto& objects = scene->objects_;
        for (auto& o : objects) {
            if (o->destroyed_) {
                graveyard_.push_back(std::move(o));
            } else if (o->hasDestroyedComponents_) {
                o->hasDestroyedComponents_ = false;
                auto& list = o->components_;
                for (auto& c : list)
                    if (c->destroyed()) componentGraveyard_.push_back(std::move(c));
                std::erase(list, nullptr);
            }
        }
        std::erase(objects, nullptr);
    }
    componentGraveyard_.clear();
    graveyard_.clear();
}

// ---- scenes -------------------------------------------------------------------------------

void Engine::unloadScene(Scene& scene) {
    // OnDisable/OnDestroy may create objects in the closing scene; they close with it, or the scene's
    // release would free them under every list that still holds them.
    for (auto roots = scene.roots(); !roots.empty(); roots = scene.roots())
        for (SceneObject* root : roots) destroyObject(*root, false);
}

void Engine::switchScene(std::string name, int buildIndex, std::function<void(Scene&)> build) {
    pendingSwitch_ = std::make_unique<PendingSwitch>(PendingSwitch{std::move(name), buildIndex, std::move(build)});
    // Never inside another switch (that would free the scene its build is filling) nor under a hook
    // or routine (that would free its caller under it): those wait for the end of the next frame.
    if (!time.inFrame && !sceneChanging_ && hookDepth_ == 0 && !routines_.resuming()) performSceneSwitch();
}

void Engine::performSceneSwitch() {
    std::unique_ptr<PendingSwitch> request = std::move(pendingSwitch_);
    sceneChanging_ = true;
    unloadScene(*active_);
    releaseDestroyed();
    active_ = std::make_unique<Scene>(request->name, request->buildIndex, SceneKind::Regular);
    time.timeSinceLevelLoad = 0;
    // The scene's fixed steps fall on the same frames however long the last scene ran.
    fixedAccumulator_ = 0;
    beginBatch();
    // Content errors are reported by the builder; anything else it lets out must not stop the game
    // halfway through a switch.
    try {
        if (request->build) request->build(*active_);
    } catch (const std::exception& e) {
        Log::error("building scene \"" + request->name + "\" failed: " + e.what());
    } catch (...) {
        Log::error("building scene \"" + request->name + "\" failed");
    }
    endBatch();
    sceneChanging_ = false;
}

void Engine::DontDestroyOnLoad(SceneObject& root) {
    if (root.destroyed_ || root.isTemplate() || &root.scene() == persistent_.get()) return;
    if (root.transform().parent()) {
        Log::warning("DontDestroyOnLoad only works for root objects: \"" + root.name + "\"");
        return;
    }
    moveSubtree(root, *persistent_);
}

void Engine::moveSubtree(SceneObject& root, Scene& to) {
    std::unordered_set<const SceneObject*> subtree;
    forSubtree(root, [&](SceneObject& o) { subtree.insert(&o); });
    for (Scene* from : {active_.get(), persistent_.get()}) {
        if (from == &to) continue;
        for (auto& owned : from->objects_) {
            if (owned && subtree.count(owned.get())) {
                owned->scene_ = &to;
                to.objects_.push_back(std::move(owned));
            }
        }
        std::erase(from->objects_, nullptr);
    }
}

void Engine::reparented(SceneObject& object) {
    // A child lives in its parent's scene, so the two are unloaded and released together.
    const SceneObject* parent = object.transform().parent();
    if (parent && &parent->scene() != &object.scene() && !object.isTemplate() && !parent->isTemplate())
        moveSubtree(object, parent->scene());
    refreshActivation(object);
}

// ---- lookups and messages --------------------------------------------------------------------

SceneObject* Engine::Find(std::string_view name) const {
    for (const Scene* scene : {active_.get(), persistent_.get()})
        for (const auto& o : scene->objects())
            if (!o->destroyed_ && o->activeInHierarchy_ && o->name == name) return o.get();
    return nullptr;
}

void Engine::SendMessage(SceneObject& target, std::string_view operation, const OpArg& arg) {
    if (target.destroyed_) return;
    // Index loop: a receiver may add components to the object.
    for (size_t i = 0; i < target.components_.size(); ++i) {
        Component* c = target.components_[i].get();
        if (c->destroyed()) continue;
        if (const OperationInfo* op = c->type().findOperation(operation))
            guarded(*c, "SendMessage", [&] { op->call(*c, arg); });
    }
}

}  // namespace engine
