/*
 * Turns one parsed JSON document into live objects, checking every key on the way. buildScene()
 * and buildTemplate() both go through buildObject(), which makes or takes an object, applies its
 * keys, then its "set", components and children, calling itself for each child. The current JSON
 * path is kept in path_ during this walk, so fail() can name the place from any depth. References
 * met in fields are queued and resolved only after the whole tree exists, so they may point
 * forward. The first problem throws and ends the build.
 */
#include "engine/content/ContentBuilder.hpp"

#include "engine/content/ContentError.hpp"
#include "engine/content/ContentOrigins.hpp"
#include "engine/content/ProjectSettings.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/InputText.hpp"

namespace engine {
namespace {
// RAII step into a JSON member or element for error paths.
class PathStep {
public:
    PathStep(FieldReadContext& ctx, const std::string& segment) : ctx_(ctx) { ctx_.pushPath(segment); }
    ~PathStep() { ctx_.popPath(); }
    // A copy would pop a second segment when destroyed and leave path_ one step short.
    PathStep(const PathStep&) = delete;
    PathStep& operator=(const PathStep&) = delete;

private:
    FieldReadContext& ctx_;
};

const char* const kObjectKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                   "components", "children", "template", "set"};
}  // namespace

// The records are looked up once here, so ContentOrigins must be added to the engine before a
// builder is made.
ContentBuilder::ContentBuilder(Engine& engine, Resources& resources, std::string file, Scene& target)
    : engine_(engine), resources_(resources), file_(std::move(file)), scene_(target),
      origins_(ContentOrigins::of(engine)) {}

const ProjectSettings& ContentBuilder::project() const { return ProjectSettings::active(); }

// The segments "objects", "0", "name" give "/objects/0/name"; with no segments the result is
// empty, which ContentError shows as "/".
std::string ContentBuilder::joinedPath() const {
    std::string out;
    for (const auto& p : path_) out += "/" + p;
    return out;
}

// The path is copied into the error before unwinding starts, so the PathStep destructors that then
// empty path_ do not affect the message.
void ContentBuilder::fail(const std::string& message) { throw ContentError(file_, joinedPath(), message); }
std::string ContentBuilder::location() const { return file_ + ": " + joinedPath(); }

std::vector<SceneObject*> ContentBuilder::buildScene(const nlohmann::json& document) {
    if (!document.is_object()) fail("expected a scene object {\"objects\": [...]}");
    for (const auto& [key, value] : document.items())
        if (key != "objects" && key != "name") {
            PathStep step(*this, key);
            fail("unknown key");
        }
    if (!document.contains("objects")) fail("missing \"objects\"");
    const auto& objects = document["objects"];
    PathStep step(*this, "objects");
    if (!objects.is_array()) fail("expected an array of objects");
    for (size_t i = 0; i < objects.size(); ++i) {
        PathStep item(*this, std::to_string(i));
        buildObject(objects[i], nullptr, nullptr);
    }
    // Runs while the "objects" step is still on path_, after every root has been built, so an
    // object may refer to a later one.
    resolveDeferred();
    return roots_;
}

void ContentBuilder::buildTemplate(const nlohmann::json& document, SceneObject& root) {
    // findRef() takes a set templateRoot_ as the sign that references start at the template's
    // root, and applyObjectKeys() lets this object go without a name.
    templateRoot_ = &root;
    // Listed before anything is read, so built() includes the root even when the build fails at
    // once. buildObject() does not list an object it was handed.
    roots_.push_back(&root);
    buildObject(document, nullptr, &root);
    resolveDeferred();
}

SceneObject& ContentBuilder::buildObject(const nlohmann::json& v, SceneObject* parent, SceneObject* into) {
    if (!v.is_object()) fail("expected an object");
    // All keys are checked before anything is created, so a misspelt key leaves no half-made
    // object behind.
    for (const auto& [key, value] : v.items()) {
        bool known = false;
        for (const char* k : kObjectKeys) known = known || key == k;
        if (!known) {
            PathStep step(*this, key);
            fail("unknown key (expected one of name, tag, layer, active, position, rotation, scale, components, "
                 "children, template, set)");
        }
    }
    SceneObject* object = into;
    bool instance = v.contains("template");
    if (instance) {
        PathStep step(*this, "template");
        if (!v["template"].is_string()) fail("expected a template path");
        SceneObject* source = nullptr;
        try {
            source = &resources_.loadOrThrow(v["template"].get<std::string>());
        } catch (const ContentError& e) {
            // Raised again through fail() so that the error names the place in this file, with the
            // template's own file and path kept inside the message.
            fail("template " + quotedInput(v["template"].get<std::string>()) + " failed to load: " + e.what());
        }
        // The root already exists and may be referred to, while Instantiate() below would make a
        // different object, so "template" is refused at the top of a template file.
        if (into) {
            // The template file itself is an instance of another: copy it into the given root.
            fail("a template file cannot itself be an instance; wrap it in an object with children");
        }
        // A child gets its parent and no scene; a root gets scene_ and no parent.
        object = &engine_.Instantiate(*source, std::nullopt, std::nullopt, parent, parent ? nullptr : &scene_);
        if (origins_) origins_->cloned(*source, *object);
    } else if (!object) {
        object = &engine_.createObject("Object", parent, parent ? nullptr : &scene_);
    }
    // Must follow cloned(), which copies the template's whole record for this object. In the other
    // order the template file's place would overwrite the place of the instance.
    if (origins_) origins_->object(*object, file_, joinedPath());
    // Listed before its keys, components and children are read, so a failure in any of them still
    // leaves this root in built().
    if (!parent && !into) roots_.push_back(object);
    applyObjectKeys(v, *object, instance);
    // Applied before "components" and "children" are added, so "set" reaches only what came from
    // the template and not what this entry adds itself.
    if (v.contains("set")) {
        PathStep step(*this, "set");
        if (!instance) fail("\"set\" only applies to template instances");
        applySet(v["set"], *object);
    }
    if (v.contains("components")) {
        PathStep step(*this, "components");
        addComponents(v["components"], *object);
    }
    if (v.contains("children")) {
        PathStep step(*this, "children");
        const auto& children = v["children"];
        if (!children.is_array()) fail("expected an array of objects");
        // depth_ is 0 for a root, so its children are built at 1. An object at 63 may have
        // children, and those at 64 may not; an empty array is accepted at any depth.
        if (!children.empty() && depth_ >= kMaxNesting)
            fail("objects nested deeper than " + std::to_string(kMaxNesting) + " levels");
        ++depth_;
        for (size_t i = 0; i < children.size(); ++i) {
            PathStep item(*this, std::to_string(i));
            buildObject(children[i], object, nullptr);
        }
        --depth_;
    }
    return *object;
}

void ContentBuilder::applyObjectKeys(const nlohmann::json& v, SceneObject& object, bool instance) {
    if (v.contains("name")) {
        PathStep step(*this, "name");
        FieldCodec<std::string>::read(v["name"], object.name, *this);
    } else if (!instance && templateRoot_ != &object) {
        // An instance keeps the name it was cloned with, and a template root keeps the one its
        // creator gave it. Any other object must state its own.
        fail("missing \"name\"");
    }
    if (v.contains("tag")) {
        PathStep step(*this, "tag");
        FieldCodec<std::string>::read(v["tag"], object.tag, *this);
        // The tag is already stored when it is checked; that does no harm because the failure ends
        // the whole build.
        if (!project().hasTag(object.tag)) fail("unknown tag " + quotedInput(object.tag));
    }
    if (v.contains("layer")) {
        PathStep step(*this, "layer");
        const auto& layer = v["layer"];
        // A layer may be given by its project name or by its number. Both ways end in the same
        // index, but only the number needs the range check here.
        if (layer.is_string()) {
            int index = project().layer(layer.get<std::string>());
            if (index < 0) fail("unknown layer " + quotedInput(layer.get<std::string>()));
            object.layer = index;
        } else {
            int index = 0;
            FieldCodec<int>::read(layer, index, *this);
            if (index < 0 || index > 31) fail("layer index out of range 0..31");
            object.layer = index;
        }
    }
    if (v.contains("active")) {
        PathStep step(*this, "active");
        bool active = true;
        FieldCodec<bool>::read(v["active"], active, *this);
        object.SetActive(active);
    }
    Transform& t = object.transform();
    if (v.contains("position")) {
        PathStep step(*this, "position");
        Vec3 p;
        FieldCodec<Vec3>::read(v["position"], p, *this);
        t.setLocalPosition(p);
    }
    if (v.contains("rotation")) {
        PathStep step(*this, "rotation");
        Vec3 e;
        // A plain number such as 90 goes into e.z alone, and x and y keep the defaults of Vec3.
        if (v["rotation"].is_number()) FieldCodec<float>::read(v["rotation"], e.z, *this);
        else FieldCodec<Vec3>::read(v["rotation"], e, *this);
        t.setLocalEulerAngles(e);
    }
    if (v.contains("scale")) {
        PathStep step(*this, "scale");
        const auto& s = v["scale"];
        Vec3 scale{1, 1, 1};
        if (s.is_number()) {
            FieldCodec<float>::read(s, scale.x, *this);
            // One number scales all axes alike: 2 gives (2, 2, 2).
            scale.y = scale.z = scale.x;
        } else {
            if (s.is_array() && s.size() == 2) scale.z = 1;
            FieldCodec<Vec3>::read(s, scale, *this);
            // Two numbers leave depth unscaled: [2, 3] ends as (2, 3, 1), whatever the read put in
            // z.
            if (s.is_array() && s.size() == 2) scale.z = 1;
        }
        t.setLocalScale(scale);
    }
}

void ContentBuilder::addComponents(const nlohmann::json& list, SceneObject& object) {
    if (!list.is_array()) fail("expected an array of components");
    for (size_t i = 0; i < list.size(); ++i) {
        PathStep item(*this, std::to_string(i));
        const auto& c = list[i];
        if (!c.is_object()) fail("expected a component object {\"type\": ...}");
        if (!c.contains("type") || !c["type"].is_string()) fail("missing \"type\"");
        const std::string typeName = c["type"].get<std::string>();
        ComponentType* type = TypeRegistry::find(typeName);
        if (!type) {
            PathStep step(*this, "type");
            fail("unknown component type " + quotedInput(typeName));
        }
        // A type can be registered without a create function; it is then known by name but cannot
        // be listed in content.
        if (!type->create) {
            PathStep step(*this, "type");
            fail("component type " + quotedInput(typeName) + " cannot be created on its own");
        }
        Component* component = object.addComponent(*type);
        if (!component) fail("component " + quotedInput(typeName) + " could not be added");
        // Must come before readFields(), because recording a component clears the field places
        // recorded for it.
        if (origins_) origins_->component(*component, file_, joinedPath());
        readFields(c, *component, true);
    }
}

// Shared by component entries and "set". An entry carries its own "type" key, which is not a field
// and is skipped; in "set" the type is already in the outer key, so "type" there is looked up like
// any field.
void ContentBuilder::readFields(const nlohmann::json& fields, Component& component, bool skipType) {
    if (!fields.is_object()) fail("expected an object of fields");
    const ComponentType& type = component.type();
    // nlohmann::json keeps object keys sorted, so fields are written in key order and not in the
    // order of the file. A field's read must not count on another one having been written first.
    for (const auto& [key, value] : fields.items()) {
        if (skipType && key == "type") continue;
        PathStep step(*this, key);
        const FieldInfo* field = type.findField(key);
        if (!field) fail("unknown field of " + type.name);
        field->read(component, value, *this);
        if (origins_) origins_->field(component, key, file_, joinedPath());
    }
}

void ContentBuilder::applySet(const nlohmann::json& set, SceneObject& instance) {
    if (!set.is_object()) fail("expected an object of {\"Type\": {fields}}");
    for (const auto& [key, fields] : set.items()) {
        PathStep step(*this, key);
        std::string childPath, typeName = key;
        // "Gun/Barrel:Light" splits into child path "Gun/Barrel" and type "Light". A key without a
        // colon is only a type and means the instance itself, as does an empty path. The last
        // colon counts, so earlier ones stay in the child path.
        if (auto colon = key.rfind(':'); colon != std::string::npos) {
            childPath = key.substr(0, colon);
            typeName = key.substr(colon + 1);
        }
        SceneObject* target = childPath.empty() ? &instance : instance.findChild(childPath);
        if (!target) fail("the template has no child " + quotedInput(childPath));
        Component* component = nullptr;
        // The first live component of the type is taken, so a second one of the same type on that
        // object cannot be reached by "set".
        for (const auto& c : target->components())
            if (!c->destroyed() && c->type().name == typeName) {
                component = c.get();
                break;
            }
        if (!component) fail(quotedInput(target->name) + " has no component " + shownInput(typeName));
        readFields(fields, *component, false);
    }
}

// Called while a field is being read. The path is stored by value because path_ will have moved on
// by the time the reference is resolved.
void ContentBuilder::resolveObject(const nlohmann::json& value, std::function<void(SceneObject&)> assign) {
    deferred_.push_back({value, path_, std::move(assign)});
}

// In a template, "" and "." mean the root and other paths start below it. In a scene,
// "Door/Handle" looks for a live root named "Door" and then for its child "Handle". The first root
// with the name decides: a later root of the same name is not tried when the child is absent.
SceneObject* ContentBuilder::findRef(const std::string& path) const {
    if (templateRoot_) return path.empty() || path == "." ? templateRoot_ : templateRoot_->findChild(path);
    auto slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (SceneObject* root : roots_) {
        if (root->destroyed() || root->name != rootName) continue;
        return slash == std::string::npos ? root : root->findChild(path.substr(slash + 1));
    }
    return nullptr;
}

void ContentBuilder::resolveDeferred() {
    // buildScene() still holds a PathStep at this point, so path_ has to be put back for its pop
    // to remove the right segment.
    std::vector<std::string> saved = path_;
    // Resolving may load templates that add more; index loop on purpose.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        // Taken as a copy, since an entry added during this pass may move the elements of
        // deferred_.
        Deferred d = deferred_[i];
        // Makes fail() name the place where the reference was written, not where the build ended.
        path_ = d.path;
        SceneObject* target = nullptr;
        if (d.value.contains("template")) {
            if (!d.value["template"].is_string()) fail("expected a template path");
            std::string name = d.value["template"].get<std::string>();
            try {
                target = &resources_.loadOrThrow(name, false);
            } catch (const ContentError& e) {
                fail("template " + quotedInput(name) + " failed to load: " + e.what());
            }
        } else {
            // This copy is not const, so a missing "ref" reads as null and fails here as well.
            if (!d.value["ref"].is_string()) fail("expected a reference path");
            std::string ref = d.value["ref"].get<std::string>();
            target = findRef(ref);
            if (!target) fail("reference " + quotedInput(ref) + " names no object in this file");
        }
        d.assign(*target);
    }
    deferred_.clear();
    path_ = std::move(saved);
}

}  // namespace engine
