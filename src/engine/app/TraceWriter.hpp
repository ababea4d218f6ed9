#pragma once
// Writes one JSON object per frame after the frame's late updates (--trace): frame, time, scene,
// the marked objects, the desktop advert on screen (`ad`: kind, seconds left), and the game's own
// fields.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/GameHooks.hpp"
#include "engine/core/EngineSystem.hpp"

namespace engine {

class TraceWriter : public EngineSystem {
public:
    TraceWriter(const std::string& file, const GameHooks& hooks);
    bool ok() const { return static_cast<bool>(out_); }
    void afterLateUpdate(Engine& engine) override;
    bool runsWhileSuspended() const override { return true; }
    // The fields every line and the run summary share.
    static nlohmann::json snapshot(Engine& engine, const GameHooks& hooks);

private:
    std::ofstream out_;
    const GameHooks& hooks_;
};

}  // namespace engine
