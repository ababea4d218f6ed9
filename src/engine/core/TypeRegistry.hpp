#pragma once
// Per-class descriptions of components: tunable fields and named operations. Each component class
// declares `static void Describe(TypeBuilder&)` next to its fields and registers it once in its source
// with DUSK_COMPONENT(Class). The one description serves content loading, cloning (reference remap),
// messages, scheduled calls, button bindings and animation events.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Operation.hpp"

namespace engine {

class Component;
class Object;
class SceneObject;
class FieldReadContext;
class TypeBuilder;

// Old object -> its copy, for the references a clone must redirect into itself.
using RemapTable = std::unordered_map<const Object*, Object*>;

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, FieldReadContext&)> read;
    std::function<void(Component&, const RemapTable&)> remap;  // empty for fields without references
    // The scene objects an object field (one or a list) names now, for content checks; empty for
    // other fields. Appends; null entries are skipped.
    std::function<void(const Component&, std::vector<const SceneObject*>&)> objects;
    bool pooled = false;  // the templates it names are taken from the object pool, not cloned
};

struct OperationInfo {
    std::string name;
    std::function<void(Component&, const OpArg&)> call;
};

struct ComponentType {
    ComponentType(std::string name_, std::type_index type_) : name(std::move(name_)), type(type_) {}
    std::string name;
    std::type_index type;
    uint32_t index = 0;          // dense, for per-type caches
    std::function<std::unique_ptr<Component>()> create;                   // null when abstract
    std::function<std::unique_ptr<Component>(const Component&)> clone;  // copies every field
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* findField(std::string_view field) const;
    const OperationInfo* findOperation(std::string_view op) const;
};

class TypeRegistry {
public:
    // Records a class for lazy description; used by DUSK_COMPONENT at static initialisation.
    template <class T>
    static bool add(const char* name);
    // The type entry of T; classes never registered get an entry without fields.
    template <class T>
    static ComponentType& of();
    static ComponentType* find(std::string_view name);
    static std::vector<ComponentType*> all();
    static ComponentType* byIndex(uint32_t index);

private:
    template <class T>
    static std::function<std::unique_ptr<Component>()> factory() {
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) return [] { return std::make_unique<T>(); };
        else return {};
    }
    template <class T>
    static std::function<std::unique_ptr<Component>(const Component&)> cloner() {
        if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>)
            return [](const Component& c) { return std::make_unique<T>(static_cast<const T&>(c)); };
        else return {};
    }
    static ComponentType& entry(std::type_index type, const char* name,
                                std::function<std::unique_ptr<Component>()> create,
                                std::function<std::unique_ptr<Component>(const Component&)> clone,
                                void (*describe)(TypeBuilder&));
};

}  // namespace engine

#define DUSK_CONCAT_INNER(a, b) a##b
#define DUSK_CONCAT(a, b) DUSK_CONCAT_INNER(a, b)
// Registers a component class under its own name (place once, in the class's source file).
#define DUSK_COMPONENT(Class) \
    static const bool DUSK_CONCAT(dusk_registered_, __LINE__) = ::engine::TypeRegistry::add<Class>(#Class)

namespace engine {

template <class T>
bool TypeRegistry::add(const char* name) {
    void (*describe)(TypeBuilder&) = nullptr;
    if constexpr (requires(TypeBuilder& b) { T::Describe(b); }) describe = &T::Describe;
    entry(typeid(T), name, factory<T>(), cloner<T>(), describe);
    return true;
}

template <class T>
ComponentType& TypeRegistry::of() {
    static ComponentType* cached = nullptr;
    if (!cached) {
        cached = &entry(typeid(T), nullptr, factory<T>(), cloner<T>(), nullptr);
    }
    return *cached;
}

}  // namespace engine
