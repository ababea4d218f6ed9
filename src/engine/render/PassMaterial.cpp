/*
 * Resolves the pass once, at construction, and keeps floats and vectors in separate maps. A pass
 * registered later is not picked up by an existing material. Setting a name again replaces its
 * value, and reading an unset name returns the fallback.
 */
#include "engine/render/PassMaterial.hpp"

#include "engine/render/RenderPass.hpp"

namespace engine {

PassMaterial::PassMaterial(std::string_view passName) : pass_(RenderPass::find(passName)) {}

void PassMaterial::setFloat(std::string_view name, float value) { floats_.insert_or_assign(std::string(name), value); }

void PassMaterial::setVector(std::string_view name, Vector value) { vectors_.insert_or_assign(std::string(name), value); }

float PassMaterial::getFloat(std::string_view name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

PassMaterial::Vector PassMaterial::getVector(std::string_view name, Vector fallback) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? fallback : it->second;
}

}  // namespace engine
