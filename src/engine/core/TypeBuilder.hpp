/*
 * Turns member pointers into type-erased entries of a ComponentType: each listed field gets
 * closures that read it from JSON and, where they apply, remap its references or list the objects
 * it names, and each listed method becomes a callable operation. The closures cast the Component
 * they receive down to the listing class without a check, so they may only run on an instance of
 * that class or one derived from it. For Ref fields they end up in the codec's read and remap at
 * the end of the file.
 */
#pragma once
// What a component's Describe() uses to list its tunable fields and named operations:
//     void Player::Describe(TypeBuilder& b) {
//         b.field("moveSpeed", &Player::moveSpeed).op("Kill", &Player::Kill);
//     }
// A derived class calls its base's Describe first. Include this header only from sources.
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine {

class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <class C, class F>
    TypeBuilder& field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<Component, C>);
        FieldInfo info;
        info.name = name;
        info.read = [member](Component& c, const nlohmann::json& v, FieldReadContext& ctx) {
            FieldCodec<F>::read(v, static_cast<C&>(c).*member, ctx);
        };
        // The test runs at compile time: a codec without a remap leaves info.remap empty, and
        // calling an empty std::function throws, so callers must test it first.
        if constexpr (requires(F& f, const RemapTable& t) { FieldCodec<F>::remap(f, t); })
            info.remap = [member](Component& c, const RemapTable& t) { FieldCodec<F>::remap(static_cast<C&>(c).*member, t); };
        if constexpr (std::is_same_v<F, Ref<SceneObject>>)
            info.objects = [member](const Component& c, std::vector<const SceneObject*>& out) {
                if (const SceneObject* o = (static_cast<const C&>(c).*member).get()) out.push_back(o);
            };
        if constexpr (std::is_same_v<F, std::vector<Ref<SceneObject>>>)
            info.objects = [member](const Component& c, std::vector<const SceneObject*>& out) {
                for (const Ref<SceneObject>& r : static_cast<const C&>(c).*member)
                    if (const SceneObject* o = r.get()) out.push_back(o);
            };
        // Has to come before the move below, which may leave info.name empty.
        last_ = info.name;
        replace(type_.fields, std::move(info));
        return *this;
    }

    // Marks the field just listed as naming templates that the object pool hands out, so the
    // content check can ask the level scene's pool to preload them.
    TypeBuilder& pooled() {
        // Searching by name works whether replace() appended the field or overwrote an earlier
        // entry.
        for (FieldInfo& f : type_.fields)
            if (f.name == last_) f.pooled = true;
        return *this;
    }

    template <class C>
    TypeBuilder& op(const char* name, void (C::*fn)()) {
        static_assert(std::is_base_of_v<Component, C>);
        replace(type_.operations, OperationInfo{name, [fn](Component& c, const OpArg&) { (static_cast<C&>(c).*fn)(); }});
        return *this;
    }

    template <class C, class A>
    TypeBuilder& op(const char* name, void (C::*fn)(A)) {
        static_assert(std::is_base_of_v<Component, C>);
        // decay_t strips const and the reference, so a method taking const std::string& asks
        // opArgAs for a std::string.
        replace(type_.operations,
                OperationInfo{name, [fn](Component& c, const OpArg& a) { (static_cast<C&>(c).*fn)(opArgAs<std::decay_t<A>>(a)); }});
        return *this;
    }

private:
    // A derived class may re-describe a name its base listed; the later entry wins.
    template <class Info>
    static void replace(std::vector<Info>& list, Info info) {
        for (auto& existing : list)
            if (existing.name == info.name) {
                // Overwriting keeps the entry's place but replaces all of it, so a pooled mark set
                // by the base is lost unless the derived class calls pooled() again.
                existing = std::move(info);
                return;
            }
        list.push_back(std::move(info));
    }
    ComponentType& type_;
    std::string last_;  // the field pooled() marks
};

template <class T>
void FieldCodec<Ref<T>>::read(const nlohmann::json& v, Ref<T>& out, FieldReadContext& ctx) {
    // Cleared first, so a JSON null empties the reference instead of keeping the field's default.
    out = nullptr;
    if (v.is_null()) return;
    if (!v.is_object() || !(v.contains("ref") || v.contains("template")))
        ctx.fail("expected a reference {\"ref\": \"Path\"} or {\"template\": \"Path\"}");
    std::string wanted = v.contains("component") && v["component"].is_string() ? v["component"].get<std::string>() : "";
    Ref<T>* target = &out;
    if constexpr (std::is_same_v<T, SceneObject>) {
        ctx.resolveObject(v, [target](SceneObject& object) { *target = &object; });
    } else {
        // The callback holds the field's address and a reference to ctx, so both must stay valid
        // until it has run.
        ctx.resolveObject(v, [target, wanted, &ctx](SceneObject& object) {
            for (const auto& c : object.components()) {
                // The name must equal the component's own type name; naming a base class does not
                // match a derived component, though the cast below would accept it.
                if (!wanted.empty() && c->type().name != wanted) continue;
                if (T* t = dynamic_cast<T*>(c.get())) {
                    *target = t;
                    return;
                }
            }
            ctx.fail("\"" + object.name + "\" has no component " + (wanted.empty() ? "of the expected type" : wanted));
        });
    }
}

template <class T>
void FieldCodec<Ref<T>>::remap(Ref<T>& ref, const RemapTable& table) {
    T* current = ref.get();
    if (!current) return;
    const Object* key;
    // The table is keyed by Object address, so a T that does not derive from Object needs a
    // cross-cast to find its key.
    if constexpr (std::is_base_of_v<Object, T>) key = current;
    else key = dynamic_cast<const Object*>(current);
    auto it = table.find(key);
    // A target that was not copied along has no entry, and the reference keeps pointing at the
    // original.
    if (it == table.end()) return;
    // The static cast relies on the table pairing each object with a copy of the same class.
    if constexpr (std::is_base_of_v<Object, T>) ref = static_cast<T*>(it->second);
    else ref = dynamic_cast<T*>(it->second);
}

}  // namespace engine
