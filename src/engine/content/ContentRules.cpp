/*
 * Holds a process-wide list of content rules and runs them over one unit of built content, each
 * adding its problems to a shared list.
 */
#include "engine/content/ContentRules.hpp"

#include <utility>

#include "engine/content/ContentOrigins.hpp"
#include "engine/core/Component.hpp"

namespace engine {
namespace {
std::vector<std::pair<std::string, ContentRule>>& rules() {
    // Created on first use, so add() also works during static initialisation, whatever the order
    // of the source files.
    static std::vector<std::pair<std::string, ContentRule>> list;
    return list;
}
}  // namespace

bool ContentRules::add(const char* name, ContentRule rule) {
    rules().emplace_back(name, std::move(rule));
    return true;
}

std::string ContentUnit::at(const Component& c, std::string_view field) const {
    std::string place = origins ? origins->at(c, field) : std::string();
    // Without a record the message still names the unit's file.
    return place.empty() ? file + ": " : place;
}

std::string ContentUnit::at(const SceneObject& o) const {
    std::string place = origins ? origins->at(o) : std::string();
    return place.empty() ? file + ": " : place;
}

std::string ContentUnit::where(const Component& c) const { return at(c) + c.sceneObject().name + ": " + c.type().name; }

void ContentRules::runAll(const ContentUnit& unit, std::vector<std::string>& errors) {
    // Rules run in the order they were added.
    for (auto& [name, rule] : rules()) rule(unit, errors);
}

}  // namespace engine
