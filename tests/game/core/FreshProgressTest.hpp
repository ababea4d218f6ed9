#pragma once
// A running engine over a fresh install: an empty in-memory store and the run statics as a new run
// starts them.
#include "engine/storage/ActiveSettings.hpp"
#include "game/core/GlobalValue.hpp"
#include "support/EngineTest.hpp"

namespace testsupport {

class FreshProgressTest : public EngineTest {
protected:
    FreshProgressTest() {
        engine::installSettings(engine::SettingsStore::openMemory());
        game::GlobalValue::isFirstOpenMainMenu = true;
        game::GlobalValue::levelPlaying = -1;
        game::GlobalValue::normalBulletLimited = 6;
        game::GlobalValue::isSound = true;
        game::GlobalValue::isMusic = true;
    }
    engine::SettingsStore& store() { return engine::settings(); }
};

}  // namespace testsupport
