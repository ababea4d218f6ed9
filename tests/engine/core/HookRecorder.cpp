/*
 * Each hook becomes one "label.Hook" line, with the object's name standing in for an empty label,
 * in a static list shared by all recorders; take() swaps that list out and so leaves it empty.
 */
#include "HookRecorder.hpp"

#include "engine/core/TypeBuilder.hpp"

namespace engine {

DUSK_COMPONENT(HookRecorder);

void HookRecorder::Describe(TypeBuilder& b) { b.field("label", &HookRecorder::label).op("Ping", &HookRecorder::Ping); }

std::vector<std::string>& HookRecorder::journal() {
    static std::vector<std::string> lines;
    return lines;
}

void HookRecorder::note(std::string_view hook) {
    journal().push_back((label.empty() ? sceneObject().name : label) + "." + std::string(hook));
}

std::vector<std::string> HookRecorder::take() {
    std::vector<std::string> out;
    out.swap(journal());
    return out;
}

}  // namespace engine
