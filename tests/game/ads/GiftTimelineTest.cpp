// Gift links end to end, as the executable runs them: tests/data/gift_share.txt taps the gift of 50
// in the main menu, and the link it shares opens the game on a fresh save (--open-link), where
// tests/data/gift_collect.txt presses Return on the award panel. The same link again pays nothing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/GameHooks.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "game/core/GameRun.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

class SaveDir {
public:
    SaveDir() {
        std::string name = (fs::temp_directory_path() / "dusk-gift-XXXXXX").string();
        if (mkdtemp(name.data())) path = name;
    }
    ~SaveDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

std::string data(const char* file) { return (fs::path(DUSKRUNNER_SOURCE_DIR) / "tests/data" / file).string(); }

int coinsIn(const fs::path& dir) { return engine::SettingsStore::openFile(dir)->getInt("Coins", -1); }

// The coins of the run's last frame, from its trace.
int tracedCoins(const fs::path& saveDir) {
    std::ifstream trace(saveDir / "trace.jsonl");
    std::string line, last;
    while (std::getline(trace, line)) last = line;
    return last.empty() ? -1 : nlohmann::json::parse(last).value("coins", -1);
}

int run(const fs::path& saveDir, int frames, const char* input, std::optional<std::string> link = {}) {
    engine::RunOptions options;
    options.trace = (saveDir / "trace.jsonl").string();
    options.headless = true;
    options.frames = frames;
    options.saveDir = saveDir.string();
    options.input = data(input);
    options.openLink = std::move(link);
    const int code = engine::runGame(options, makeGameHooks());
    engine::installSettings(nullptr);  // let go of the file before the test reads it
    return code;
}

TEST(GiftTimelineTest, ASharedGiftPaysOnceOnAnotherSave) {
    SaveDir sender, receiver;
    ASSERT_FALSE(sender.path.empty() || receiver.path.empty());
    ASSERT_EQ(run(sender.path, 460, "gift_share.txt"), 0);
    std::ifstream sharedFile(sender.path / "shared.txt");
    std::string link;
    ASSERT_TRUE(std::getline(sharedFile, link)) << "the tap shared a link";
    EXPECT_TRUE(link.starts_with("duskrunner://gift/&amount=50&id=")) << link;

    const int fresh = tracedCoins(sender.path);  // what a fresh save holds
    ASSERT_EQ(run(receiver.path, 320, "gift_collect.txt", link), 0);
    EXPECT_EQ(coinsIn(receiver.path), fresh + 50);
    ASSERT_EQ(run(receiver.path, 320, "gift_collect.txt", link), 0);
    EXPECT_EQ(coinsIn(receiver.path), fresh + 50) << "the same link again pays nothing";
}

}  // namespace
}  // namespace game
