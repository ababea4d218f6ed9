#pragma once
// The one settings store the running game reads and writes. Until the app installs the save file, a
// store in memory stands in, so code that runs early (or in a unit test) never finds it missing.
#include <memory>

#include "engine/storage/SettingsStore.hpp"

namespace engine {

// The installed store. The reference stays valid until the next installSettings call.
SettingsStore& settings();

// Replaces the store (the app: the file store at start-up; tests: a fresh in-memory one). The store
// passed in is owned from now on; null installs a fresh in-memory store.
void installSettings(std::unique_ptr<SettingsStore> store);

}  // namespace engine
