/*
 * Turns a binding from JSON into a target, an operation and an argument, and calls it on the
 * target's components. Reading checks names against the type registry, since the components on the
 * target can differ by the time of the call. Invoking and testing reachability share one walk over
 * the components, so both apply the same rule for what counts as a receiver.
 */
#include "engine/ui/OperationBinding.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
namespace {

// The components of `object` that would receive the binding.
template <class F>
int forEachReceiver(const OperationBinding& b, SceneObject& object, F&& f) {
    int count = 0;
    // Index loop: a receiver may add components to the object.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        // The component name must equal the type's name exactly; an empty name lets each type
        // through.
        if (c->destroyed() || (!b.component.empty() && c->type().name != b.component)) continue;
        if (const OperationInfo* op = c->type().findOperation(b.operation)) {
            // Counted before the call, so the result says how many receivers were found, not how
            // their calls went.
            ++count;
            f(*c, *op);
        }
    }
    return count;
}

}  // namespace

bool OperationBinding::invoke(const OpArg& fallback) const {
    SceneObject* object = target.get();
    if (!object) return false;
    // Only an argument that was never set gives way to the fallback; a bound 0, false or empty
    // string is still passed.
    const OpArg& arg = std::holds_alternative<std::monostate>(argument) ? fallback : argument;
    Engine& engine = object->engine();
    return forEachReceiver(*this, *object, [&](Component& c, const OperationInfo& op) {
               engine.guarded(c, "binding", [&] { op.call(c, arg); });
           }) > 0;
}

bool OperationBinding::reachable() const {
    SceneObject* object = target.get();
    // The empty callback makes this a dry run of invoke, with nothing called.
    return object && forEachReceiver(*this, *object, [](Component&, const OperationInfo&) {}) > 0;
}

std::string OperationBinding::describe() const {
    SceneObject* object = target.get();
    std::string name = object ? object->name : "(missing object)";
    if (!component.empty()) name += ":" + component;
    return name + "." + operation;
}

void FieldCodec<OperationBinding>::read(const nlohmann::json& v, OperationBinding& out, FieldReadContext& ctx) {
    // The shape and the required keys are checked first, because operator[] on a const json object
    // must not be used with a missing key.
    if (!v.is_object()) ctx.fail(std::string("expected a binding {\"target\": ..., \"operation\": ...}, got ") + v.type_name());
    for (const auto& [key, value] : v.items()) {
        if (key != "target" && key != "component" && key != "operation" && key != "argument") {
            ctx.pushPath(key);
            ctx.fail("unknown key of a binding (expected target, component, operation or argument)");
        }
    }
    if (!v.contains("target")) ctx.fail("a binding needs a \"target\"");
    if (!v.contains("operation")) ctx.fail("a binding needs an \"operation\"");

    // Taken before a key is pushed, so the origin names the binding itself and not one of its
    // members.
    out.origin = ctx.location();
    ctx.pushPath("target");
    if (v["target"].is_null()) ctx.fail("a binding needs a target object");
    FieldCodec<Ref<SceneObject>>::read(v["target"], out.target, ctx);
    ctx.popPath();

    ctx.pushPath("component");
    // Cleared because `out` may hold an earlier value and the key is optional.
    out.component.clear();
    if (v.contains("component")) FieldCodec<std::string>::read(v["component"], out.component, ctx);
    const ComponentType* type = nullptr;
    if (!out.component.empty() && !(type = TypeRegistry::find(out.component)))
        ctx.fail("unknown component type \"" + out.component + "\"");
    ctx.popPath();

    ctx.pushPath("operation");
    FieldCodec<std::string>::read(v["operation"], out.operation, ctx);
    bool known = false;
    if (type) known = type->findOperation(out.operation) != nullptr;
    else
        for (const ComponentType* t : TypeRegistry::all()) known = known || t->findOperation(out.operation);
    if (!known)
        ctx.fail(type ? out.component + " has no operation \"" + out.operation + "\""
                      : "no component type has an operation \"" + out.operation + "\"");
    ctx.popPath();

    // Back to the unset state, which makes invoke use its fallback. An explicit null ends up the
    // same way.
    out.argument = {};
    if (!v.contains("argument")) return;
    const nlohmann::json& a = v["argument"];
    ctx.pushPath("argument");
    if (a.is_boolean()) out.argument = a.get<bool>();
    else if (a.is_number_integer()) {
        int i = 0;
        FieldCodec<int>::read(a, i, ctx);
        out.argument = i;
    } else if (a.is_number()) {
        float f = 0;
        FieldCodec<float>::read(a, f, ctx);
        out.argument = f;
    } else if (a.is_string()) out.argument = a.get<std::string>();
    else if (a.is_object()) {
        // The variant has to hold a Ref before std::get asks for one, or it would throw.
        out.argument = Ref<SceneObject>();
        FieldCodec<Ref<SceneObject>>::read(a, std::get<Ref<SceneObject>>(out.argument), ctx);
    } else if (!a.is_null()) {
        ctx.fail("expected a number, true or false, a string or an object reference");
    }
    ctx.popPath();
}

void FieldCodec<OperationBinding>::remap(OperationBinding& binding, const RemapTable& table) {
    FieldCodec<Ref<SceneObject>>::remap(binding.target, table);
    // An object passed as the argument is a reference like the target, so it has to follow the
    // same table.
    if (auto* object = std::get_if<Ref<SceneObject>>(&binding.argument)) FieldCodec<Ref<SceneObject>>::remap(*object, table);
}

}  // namespace engine
