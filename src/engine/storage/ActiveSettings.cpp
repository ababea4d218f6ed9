/*
 * Keeps the store in a function-local static, so the first use creates the in-memory one, whatever
 * the order of static initialisation.
 */
#include "engine/storage/ActiveSettings.hpp"

namespace engine {
namespace {

std::unique_ptr<SettingsStore>& installed() {
    static std::unique_ptr<SettingsStore> store = SettingsStore::openMemory();
    return store;
}

}  // namespace

SettingsStore& settings() { return *installed(); }

void installSettings(std::unique_ptr<SettingsStore> store) {
    installed() = store ? std::move(store) : SettingsStore::openMemory();
}

}  // namespace engine
