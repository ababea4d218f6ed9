/*
 * Remembers, for each object and component, the file and JSON path it was built from, and for
 * components the place of each written field. Records go in during a build through object(),
 * component(), field() and cloned(), and come out through at() as a prefix for messages. All of
 * them share one map keyed by object id.
 */
#include "engine/content/ContentOrigins.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/InputText.hpp"
#include "engine/core/SceneObject.hpp"

namespace engine {
namespace {
// As a content error shows it: the path holds the file's own keys.
std::string shown(const std::string& file, const std::string& path) {
    return file + ": " + (path.empty() ? "/" : shownInput(path)) + ": ";
}
}  // namespace

ContentOrigins* ContentOrigins::of(Engine& engine) { return engine.system<ContentOrigins>(); }

const ContentOrigins::Entry* ContentOrigins::find(const Object& o) const {
    // The key holds both parts of the id: index 5 with generation 2 gives 0x0000000500000002. The
    // same index with another generation is therefore another entry.
    auto it = entries_.find(key(o.objectId()));
    return it == entries_.end() ? nullptr : &it->second;
}

void ContentOrigins::object(const SceneObject& o, const std::string& file, const std::string& path) {
    entries_[key(o.objectId())].place = {file, path};
}

void ContentOrigins::component(const Component& c, const std::string& file, const std::string& path) {
    Entry& entry = entries_[key(c.objectId())];
    entry.place = {file, path};
    // Starts the component afresh, so its fields must be recorded after this call.
    entry.fields.clear();
}

void ContentOrigins::field(const Component& c, std::string_view name, const std::string& file, const std::string& path) {
    Entry& entry = entries_[key(c.objectId())];
    // A field written again replaces its old place, which is how a "set" override takes over from
    // the template's record.
    for (auto& [written, place] : entry.fields)
        if (written == name) {
            place = {file, path};
            return;
        }
    entry.fields.push_back({std::string(name), {file, path}});
}

void ContentOrigins::cloned(const SceneObject& source, const SceneObject& clone) {
    // Inserting into an unordered_map does not move its elements, so e stays valid while the
    // clone's entry is added.
    if (const Entry* e = find(source)) entries_[key(clone.objectId())] = *e;
    const auto& from = source.components();
    const auto& to = clone.components();
    // A clone copies components and children in order; stop where the two no longer match.
    for (size_t i = 0; i < from.size() && i < to.size() && &from[i]->type() == &to[i]->type(); ++i)
        if (const Entry* e = find(*from[i])) entries_[key(to[i]->objectId())] = *e;
    const auto& sourceChildren = source.transform().children();
    const auto& cloneChildren = clone.transform().children();
    for (size_t i = 0; i < sourceChildren.size() && i < cloneChildren.size(); ++i)
        cloned(*sourceChildren[i], *cloneChildren[i]);
}

std::string ContentOrigins::at(const Component& c, std::string_view field) const {
    const Entry* entry = find(c);
    if (!entry) return {};
    if (field.empty()) return shown(entry->place.file, entry->place.path);
    // "itemUpgrade/2/price": the field is the first step, the rest goes inside its value.
    const std::string_view name = field.substr(0, field.find('/'));
    const std::string inside(field.substr(name.size()));
    for (const auto& [written, place] : entry->fields)
        if (written == name) return shown(place.file, place.path + inside);
    // The field was not written in content, so the path is put together from the component's own
    // place.
    return shown(entry->place.file, entry->place.path + "/" + std::string(field));
}

std::string ContentOrigins::at(const SceneObject& o) const {
    const Entry* entry = find(o);
    if (!entry) return {};
    return shown(entry->place.file, entry->place.path);
}

}  // namespace engine
