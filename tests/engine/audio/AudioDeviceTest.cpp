// The device path, on SDL's file-writing "disk" driver (no sound card needed): a sound really
// reaches the mixed output, and a driver that cannot open falls back to silence without failing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "support/TempAssetRoot.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "support/EngineTest.hpp"

namespace engine {
namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

bool anyNonZero(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::any_of(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), [](char c) { return c != 0; });
}

class AudioDeviceTest : public testsupport::EngineTest {};

TEST_F(AudioDeviceTest, ASoundReachesTheMixedOutput) {
    testsupport::TempAssetRoot temp;  // only for its folder
    const auto output = temp.dir() / "mixed.raw";
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", output.string());

    auto& audio = engine.addSystem<AudioSystem>(engine, AudioSystem::Output::Device);
    ASSERT_FALSE(audio.headless());
    EXPECT_EQ(audio.driver(), "disk");
    auto* source = object("speaker").AddComponent<AudioSource>();
    // Its samples are made only when the device plays it, as for a clip first loaded headless.
    source->clip = AudioClipRef(std::make_shared<const AudioClip>("Buzz", AudioClip::kSampleRate, [] {
        return std::vector<int16_t>(AudioClip::kSampleRate * AudioClip::kChannels, 12000);
    }));
    source->loop = true;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(audio.plays().empty());  // recording is for headless runs

    // The driver writes in real time from its own thread: wait for the sound, with a generous limit.
    bool heard = false;
    for (int i = 0; i < 100 && !heard; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        heard = anyNonZero(output);
    }
    EXPECT_TRUE(heard);
}

TEST_F(AudioDeviceTest, ADriverThatFailsFallsBackToSilence) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    auto& audio = engine.addSystem<AudioSystem>(engine, AudioSystem::Output::Device);
    EXPECT_EQ(audio.driver(), "dummy");
    EXPECT_EQ(log.count(LogLevel::Warning, "\"dummy\" driver"), 1);
    auto* source = object("speaker").AddComponent<AudioSource>();
    source->clip = AudioClipRef(std::make_shared<const AudioClip>("Beep", std::vector<int16_t>(4410 * 2, 1000)));
    source->Play();
    frames(3);
    EXPECT_TRUE(source->isPlaying());
    frames(4);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace engine
