/*
 * Keeps the process-wide table of passes, which owns them and hands out plain pointers.
 */
#include "engine/render/RenderPass.hpp"

#include <map>

namespace engine {
namespace {
// Built on first use, so passes can be added from static initialisers in any order.
std::map<std::string, std::unique_ptr<RenderPass>, std::less<>>& registry() {
    static std::map<std::string, std::unique_ptr<RenderPass>, std::less<>> passes;
    return passes;
}
}  // namespace

const RenderPass* RenderPass::find(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second.get();
}

bool RenderPass::add(std::string name, std::unique_ptr<RenderPass> pass) {
    return registry().try_emplace(std::move(name), std::move(pass)).second;
}

}  // namespace engine
