/*
 * Keeps one ComponentType per C++ class, created when the class is registered or first asked for,
 * whichever comes first. Both paths lead to entry(), which makes the record once and adds the name
 * and description when the caller supplies them, so a later registration completes a record made
 * by a plain lookup.
 */
#include "engine/core/TypeRegistry.hpp"

#include <map>

#include "engine/core/TypeBuilder.hpp"

namespace engine {
namespace {
struct Registry {
    std::map<std::type_index, std::unique_ptr<ComponentType>> byType;
    std::vector<ComponentType*> byIndex;
};
Registry& registry() {
    // Built on the first call, so registrations during static initialisation find it ready
    // whatever order the source files run in.
    static Registry r;
    return r;
}
}  // namespace

const FieldInfo* ComponentType::findField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const OperationInfo* ComponentType::findOperation(std::string_view op) const {
    for (const auto& o : operations)
        if (o.name == op) return &o;
    return nullptr;
}

ComponentType& TypeRegistry::entry(std::type_index type, const char* name,
                                   std::function<std::unique_ptr<Component>()> create,
                                   std::function<std::unique_ptr<Component>(const Component&)> clone,
                                   void (*describe)(TypeBuilder&)) {
    Registry& r = registry();
    auto it = r.byType.find(type);
    if (it == r.byType.end()) {
        auto t = std::make_unique<ComponentType>(type.name(), type);
        // Read before the push below, so the first type gets 0, the next 1, and byIndex[t->index]
        // is t.
        t->index = static_cast<uint32_t>(r.byIndex.size());
        t->create = std::move(create);
        t->clone = std::move(clone);
        // Taken before the move into byType; the pointer stays valid because the record itself
        // lives on the heap.
        r.byIndex.push_back(t.get());
        it = r.byType.emplace(type, std::move(t)).first;
    }
    ComponentType& t = *it->second;
    if (name) t.name = name;
    if (describe) {
        TypeBuilder builder(t);
        describe(builder);
    }
    return t;
}

ComponentType* TypeRegistry::find(std::string_view name) {
    for (ComponentType* t : registry().byIndex)
        if (t->name == name) return t;
    return nullptr;
}

std::vector<ComponentType*> TypeRegistry::all() { return registry().byIndex; }

ComponentType* TypeRegistry::byIndex(uint32_t index) {
    auto& list = registry().byIndex;
    return index < list.size() ? list[index] : nullptr;
}

}  // namespace engine
