// duskrunner-soak: plays every level with seeded random input (moves, jumps, attacks, taps, pause)
// and checks each frame: positions are finite, the character stays inside the level's limits while
// playing, and the level controller moves only along its transitions. Built with the sanitizers,
// a crash or a sanitizer report ends the run too. A level that ends is started again.
//
//     duskrunner-soak [--frames N per level] [--seed N] [--level N]...   (exit 1 on any finding)
//     duskrunner-soak --list    the levels it would play, one a line (scripts/soak runs them side by side)
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/app/CommandLine.hpp"
#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameRun.hpp"
#include "game/core/LevelLimits.hpp"
#include "game/player/Player.hpp"

namespace {

using game::GameState;

constexpr float kFrameTime = 1.0f / 60;
constexpr float kLimitSlack = 1.0f;  // the feet may pass a limit by a step before it stops them
constexpr int kMaxFindingsShown = 20;

// The level controller's transitions; staying in a state is no transition.
bool allowed(GameState from, GameState to) {
    switch (from) {
        case GameState::Menu: return to == GameState::Playing;
        case GameState::Playing: return to == GameState::Waiting || to == GameState::Dead || to == GameState::Finish;
        case GameState::Waiting: return to == GameState::Playing || to == GameState::Dead || to == GameState::Finish;
        case GameState::Dead:
        case GameState::Finish: return false;
    }
    return false;
}

// Keys a player reaches for, with the chance per frame of pressing one that is up and of letting
// go of one that is down. Right is held most, so runs make their way through the level. The
// developer shortcuts (LeftControl with a letter) are left out: they are not play.
struct Pad {
    engine::Key key;
    double press, release;
};
const std::array<Pad, 15> kPads{{{engine::Key::Right, 0.06, 0.01}, {engine::Key::Left, 0.01, 0.08},
                                 {engine::Key::Space, 0.06, 0.12}, {engine::Key::Up, 0.02, 0.1},
                                 {engine::Key::Down, 0.01, 0.1},   {engine::Key::D, 0.02, 0.05},
                                 {engine::Key::A, 0.005, 0.1},     {engine::Key::W, 0.02, 0.1},
                                 {engine::Key::S, 0.01, 0.1},      {engine::Key::LeftShift, 0.01, 0.1},
                                 {engine::Key::F, 0.02, 0.2},      {engine::Key::J, 0.02, 0.2},
                                 {engine::Key::K, 0.02, 0.2},      {engine::Key::Return, 0.003, 0.2},
                                 {engine::Key::Escape, 0.002, 0.3}}};

struct Soak {
    int level;
    int frames;
    uint64_t seed;
    std::vector<std::string> findings;
    int restarts = 0;

    void finding(int frame, const std::string& what) {
        findings.push_back("level " + std::to_string(level) + " frame " + std::to_string(frame) + ": " + what);
    }

    // One life of the level, from its start until it ends or the frames run out; returns the frames used.
    int play(int firstFrame, std::mt19937_64& rng) {
        engine::Engine engine;
        engine::ProjectSettings::install(engine, engine::ProjectSettings::defaults());
        engine.random.seed(seed + static_cast<uint64_t>(restarts));
        engine::GameHooks hooks = game::makeGameHooks();
        engine::RunOptions options;
        options.level = level;
        std::string error;
        if (!hooks.startLevel(engine, options, error)) {
            finding(firstFrame, "the level does not start: " + error);
            return frames;
        }
        engine::Input& input = engine::Input::of(engine);
        std::array<bool, kPads.size()> held{};
        std::uniform_real_distribution<double> chance(0, 1);
        std::uniform_real_distribution<float> x(0, 1280), y(0, 720);
        engine::ObjectId manager{};
        GameState last = GameState::Menu;
        int frame = firstFrame;
        for (; frame < frames; ++frame) {
            for (size_t i = 0; i < kPads.size(); ++i)
                if (chance(rng) < (held[i] ? kPads[i].release : kPads[i].press)) input.queueKey(kPads[i].key, held[i] = !held[i]);
            if (chance(rng) < 0.01) {
                const engine::Vec2 at{x(rng), y(rng)};
                input.queuePointer(engine::PointerPhase::Down, engine::PointerDevice::script(), at);
                input.queuePointer(engine::PointerPhase::Up, engine::PointerDevice::script(), at);
            }
            engine.frame(kFrameTime);
            if (!check(frame, manager, last)) return frame + 1;
            if (hooks.runFinished(engine)) return frame + 1;

        }
        return frame;
    }

    // False when this life is over: the player left the level (a menu button took them out).
    bool check(int frame, engine::ObjectId& manager, GameState& last) {
        const game::GameManager* now = game::GameManager::Instance.get();
        if (!now) return false;
        if (now->objectId() != manager) {  // a restarted level has a controller of its own
            manager = now->objectId();
            last = now->State();
        }
        const GameState state = now->State();
        if (state != last && !allowed(last, state))
            finding(frame, "state went from " + std::string(game::toString(last)) + " to " + std::string(game::toString(state)));
        last = state;
        const game::Player* player = now->Player();
        if (!player) return true;
        const engine::Vec3 p = player->transform().position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            finding(frame, "the character's position is not finite");
            return false;
        }
        const game::LevelLimits* limits = game::LevelLimits::Instance.get();
        if (state == GameState::Playing && limits &&
            (p.x < limits->_min.x - kLimitSlack || p.x > limits->_max.x + kLimitSlack ||
             p.y < limits->_min.y - kLimitSlack || p.y > limits->_max.y + kLimitSlack))
            finding(frame, "the character is outside the level's limits at (" + std::to_string(p.x) + ", " +
                               std::to_string(p.y) + ")");
        return true;
    }

    void run() {
        std::mt19937_64 rng(seed * 1000003u + static_cast<uint64_t>(level));
        for (int frame = 0; frame < frames; ++restarts) frame = play(frame, rng);
    }
};

bool number(const char* text, auto& out) {
    const std::string s = text;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 100000;
    uint64_t seed = 1;
    std::vector<int> levels;
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (int level : game::existingLevels()) std::printf("%d\n", level);
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        bool ok = i + 1 < argc;
        if (ok && a == "--frames") ok = number(argv[++i], frames) && frames > 0;
        else if (ok && a == "--seed") ok = number(argv[++i], seed);
        else if (ok && a == "--level") ok = number(argv[++i], levels.emplace_back()) && levels.back() > 0;
        else ok = false;
        if (!ok) {
            std::fprintf(stderr, "usage: duskrunner-soak [--frames N] [--seed N] [--level N]... | --list\n");
            return 2;
        }
    }
    if (levels.empty()) levels = game::existingLevels();
    if (levels.empty()) {
        std::fprintf(stderr, "duskrunner-soak: no levels found\n");
        return 1;
    }
    engine::installSettings(engine::SettingsStore::openMemory());
    int findings = 0;
    for (int level : levels) {
        engine::LogCapture quiet;  // the game's own logs are not findings
        Soak soak{level, frames, seed, {}};
        soak.run();
        findings += static_cast<int>(soak.findings.size());
        for (size_t i = 0; i < soak.findings.size() && i < kMaxFindingsShown; ++i)
            std::printf("%s\n", soak.findings[i].c_str());
        if (soak.findings.size() > kMaxFindingsShown)
            std::printf("... and %zu more on level %d\n", soak.findings.size() - kMaxFindingsShown, level);
        std::printf("soak: level %d, %d frames, %d starts, %zu findings\n", level, frames, soak.restarts,
                    soak.findings.size());
        std::fflush(stdout);
    }
    return findings == 0 ? 0 : 1;
}
