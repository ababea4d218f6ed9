// libFuzzer target: a level map or template given as bytes is parsed, built, copied into the
// scene and run for a frame. Content errors are the expected outcome of bad bytes; anything else
// (a crash, a sanitizer report, an exception that escapes) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/content/ContentBuilder.hpp"
#include "engine/content/ContentError.hpp"
#include "engine/content/JsonFile.hpp"
#include "engine/content/ProjectSettings.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "engine/storage/SettingsStore.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::installSettings(engine::SettingsStore::openMemory());
        return true;
    }();
    (void)ready;
    engine::LogCapture quiet;
    engine::Engine engine;
    engine::ProjectSettings::install(engine, engine::ProjectSettings::defaults());
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::SceneObject& prototype = engine.createObject("Fuzz", nullptr, &engine.templateScene());
    engine::ContentBuilder builder(engine, engine::Resources::of(engine), "Fuzz.json", engine.templateScene());
    try {
        builder.buildTemplate(engine::parseJsonText(text, "Fuzz.json"), prototype);
    } catch (const engine::ContentError&) {
        return 0;
    }
    engine.Instantiate(prototype);
    engine.frame(1.0f / 60);
    return 0;
}
