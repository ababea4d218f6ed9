/*
 * Checks the saved progress values: the defaults they read as when nothing is stored, what a write
 * puts in the store, and how a read limits or replaces what it finds there. Many cases compare the
 * raw stored number with the value returned, because the two may differ. The defaults come partly
 * from a DefaultValue component, so tests add one or leave it out to see both results. Key names
 * are checked as exact strings, since saved data is found by them.
 */
#include "game/core/GlobalValue.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "game/core/FreshProgressTest.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Log.hpp"
#include "game/core/DefaultValue.hpp"
#include "support/TempAssetRoot.hpp"

namespace game {
namespace {

class GlobalValueTest : public testsupport::FreshProgressTest {
protected:
    // Returns the component so a test can change its fields before anything reads them. Its start
    // step has not run yet at that point; that takes a frame.
    DefaultValue& addDefaults() { return *object("Defaults").AddComponent<DefaultValue>(); }
};

struct FreshRead {
    const char* key;
    // A plain function pointer, so the lambdas in the tables cannot capture and reach the values
    // through static accessors. The key serves just to label a failure.
    int (*read)();
    int beforeFirstRun;
    int afterFirstRun;
};

void expectReads(const std::vector<FreshRead>& table, bool firstRunDone) {
    for (const auto& row : table)
        EXPECT_EQ(row.read(), firstRunDone ? row.afterFirstRun : row.beforeFirstRun)
            << row.key << (firstRunDone ? " after" : " before") << " the first-run defaults";
}

TEST_F(GlobalValueTest, FreshInstallWithConstructedDefaultValue) {
    addDefaults();
    // Lives and bullets change because the first-run step stores the component's own defaults, 3
    // and 0, in place of the fallbacks 6 and 3 used while nothing is stored. Coins read 100 both
    // times because they are not written.
    const std::vector<FreshRead> table = {
        {"Coins", [] { return GlobalValue::SavedCoins(); }, 100, 100},
        {"SaveLives", [] { return GlobalValue::SaveLives(); }, 6, 3},
        {"Bullets", [] { return GlobalValue::Bullets(); }, 3, 0},
        {"LevelHighest", [] { return GlobalValue::LevelHighest(); }, 1, 1},
        {"powerBullet", [] { return GlobalValue::powerBullet(); }, 0, 0},
        {"storeGod", [] { return GlobalValue::storeGod(); }, 0, 0},
        {"Attempt", [] { return GlobalValue::Attempt(); }, 0, 0},
    };
    expectReads(table, false);
    GlobalValue::WriteFirstRunDefaults();
    expectReads(table, true);
    EXPECT_TRUE(GlobalValue::isSetDefaultValue());
    EXPECT_FALSE(store().has("Coins")) << "coins stay absent so they follow defaultCoin";
}

TEST_F(GlobalValueTest, FreshInstallWithoutDefaultValueOnlySetsTheFlag) {
    // With no component to supply defaults, the fallbacks stand before and after, and coins fall
    // back to 99999 instead of 100.
    const std::vector<FreshRead> table = {
        {"Coins", [] { return GlobalValue::SavedCoins(); }, 99999, 99999},
        {"SaveLives", [] { return GlobalValue::SaveLives(); }, 6, 6},
        {"Bullets", [] { return GlobalValue::Bullets(); }, 3, 3},
        {"LevelHighest", [] { return GlobalValue::LevelHighest(); }, 1, 1},
    };
    expectReads(table, false);
    GlobalValue::WriteFirstRunDefaults();
    expectReads(table, true);
    EXPECT_TRUE(GlobalValue::isSetDefaultValue());
    for (const char* key : {"SaveLives", "Bullets", "powerBullet", "storeGod", "Coins"}) EXPECT_FALSE(store().has(key)) << key;
}

TEST_F(GlobalValueTest, FirstRunDefaultsAreWrittenOnce) {
    DefaultValue& defaults = addDefaults();
    defaults.defaultLives = 4;
    defaults.defaultPowerBullet = 2;
    GlobalValue::WriteFirstRunDefaults();
    // Stands for progress made after the first run. The second call must not put the lives back to
    // 4, nor pick up the god item count of 9 set just below.
    GlobalValue::SaveLives(1);
    defaults.defaultGodItem = 9;
    GlobalValue::WriteFirstRunDefaults();
    EXPECT_EQ(GlobalValue::SaveLives(), 1);
    EXPECT_EQ(GlobalValue::powerBullet(), 2);
    EXPECT_EQ(GlobalValue::storeGod(), 0);
}

TEST_F(GlobalValueTest, UnlimitedDartsStoreIntMaxAndReadTheLimit) {
    addDefaults().defaultBulletMax = true;
    GlobalValue::WriteFirstRunDefaults();
    // The store holds the largest int as it is. The read is capped by the dart limit, which is the
    // fixture's 6 with no holder power stored.
    EXPECT_EQ(store().getInt("Bullets"), INT_MAX);
    EXPECT_EQ(GlobalValue::Bullets(), 6);
}

TEST_F(GlobalValueTest, CoinsDefaultIsDecidedAtReadTime) {
    EXPECT_EQ(GlobalValue::SavedCoins(), 99999);
    // Adding the component changes the next read although nothing was written, so the default is
    // not fixed at first use. Once 7 is stored, it wins over both defaults.
    DefaultValue& defaults = addDefaults();
    defaults.defaultCoin = 250;
    EXPECT_EQ(GlobalValue::SavedCoins(), 250);
    GlobalValue::SavedCoins(7);
    EXPECT_EQ(GlobalValue::SavedCoins(), 7);
}

TEST_F(GlobalValueTest, ANegativeStoredCoinOrLifeCountReadsAsItsDefaultWithOneWarning) {
    engine::LogCapture log;
    addDefaults().defaultCoin = 250;
    store().setInt("Coins", -17);
    store().setInt("SaveLives", -3);
    EXPECT_EQ(GlobalValue::SavedCoins(), 250);
    EXPECT_EQ(GlobalValue::SaveLives(), 6);
    // A repeated read, so that the warning count of 1 below shows the message is not given again
    // for the same key.
    EXPECT_EQ(GlobalValue::SaveLives(), 6);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "\"Coins\" holds -17"), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "\"SaveLives\" holds -3"), 1) << "once, not on every read";
    EXPECT_EQ(store().getInt("SaveLives", 0), -3) << "the stored value is left for the next write to mend";
    store().setInt("SaveLives", 0);
    EXPECT_EQ(GlobalValue::SaveLives(), 0) << "no lives is a count, not a fault";
}

// What a write stores and what the next read returns.
struct Access {
    const char* what;
    void (*write)();
    const char* key;
    int stored;
    int (*read)();
    int reads;
};

TEST_F(GlobalValueTest, AccessorTable) {
    // Limits sit on different sides of the store. Negative lives become 0 when written, while
    // bullets are stored as given and held between 0 and the limit of 6 when read. A flag is on
    // when it holds exactly 1, so 2 reads as off. Levels and worlds below 1 read as 1, and upgrade
    // levels below 0 read as 0.
    const Access table[] = {
        {"SaveLives -3", [] { GlobalValue::SaveLives(-3); }, "SaveLives", 0, [] { return GlobalValue::SaveLives(); }, 0},
        {"SaveLives 5", [] { GlobalValue::SaveLives(5); }, "SaveLives", 5, [] { return GlobalValue::SaveLives(); }, 5},
        {"Bullets above the limit", [] { GlobalValue::Bullets(40); }, "Bullets", 40, [] { return GlobalValue::Bullets(); }, 6},
        {"Bullets below 0", [] { GlobalValue::Bullets(-2); }, "Bullets", -2, [] { return GlobalValue::Bullets(); }, 0},
        {"Bullets in range", [] { GlobalValue::Bullets(4); }, "Bullets", 4, [] { return GlobalValue::Bullets(); }, 4},
        {"LevelHighest", [] { GlobalValue::LevelHighest(9); }, "LevelHighest", 9, [] { return GlobalValue::LevelHighest(); }, 9},
        {"powerBullet", [] { GlobalValue::powerBullet(2); }, "powerBullet", 2, [] { return GlobalValue::powerBullet(); }, 2},
        {"storeGod", [] { GlobalValue::storeGod(3); }, "storeGod", 3, [] { return GlobalValue::storeGod(); }, 3},
        {"Scroll", [] { GlobalValue::Scroll(11); }, "Scroll", 11, [] { return GlobalValue::Scroll(); }, 11},
        {"Attempt", [] { GlobalValue::Attempt(12); }, "Attempt", 12, [] { return GlobalValue::Attempt(); }, 12},
        {"isSetDefaultValue", [] { GlobalValue::isSetDefaultValue(true); }, "isSetDefaultValue", 1,
         [] { return int(GlobalValue::isSetDefaultValue()); }, 1},
        {"isOpenRateButton off", [] { GlobalValue::isOpenRateButton(false); }, "isOpenRateButton", 0,
         [] { return int(GlobalValue::isOpenRateButton()); }, 0},
        {"a flag stored as 2", [] { engine::settings().setInt("isOpenRateButton", 2); }, "isOpenRateButton", 2,
         [] { return int(GlobalValue::isOpenRateButton()); }, 0},
        {"a scroll flag stored as 2", [] { engine::settings().setInt("AteScroll45", 2); }, "AteScroll45", 2,
         [] { return int(GlobalValue::IsScrollLevelAte(4, 5)); }, 0},
        {"upgrade level", [] { GlobalValue::UpgradedItem("sword", 3); }, "sword", 3,
         [] { return GlobalValue::UpgradedItem("sword"); }, 3},
        {"a key stored as a string reads the default", [] { engine::settings().setString("LevelHighest", "7"); },
         "LevelHighest", 1, [] { return GlobalValue::LevelHighest(); }, 1},
        {"LevelHighest stored below 1", [] { engine::settings().setInt("LevelHighest", -4); }, "LevelHighest", -4,
         [] { return GlobalValue::LevelHighest(); }, 1},
        {"WorldReached stored below 1", [] { engine::settings().setInt("WorldReached", 0); }, "WorldReached", 0,
         [] { return GlobalValue::ReachedWorld(); }, 1},
        {"an upgrade level stored below 0", [] { engine::settings().setInt("dart", -2); }, "dart", -2,
         [] { return GlobalValue::UpgradedItem("dart"); }, 0},
        {"level 10 passed opens world 2", [] { GlobalValue::LevelHighest(11); }, "WorldReached", 2,
         [] { return GlobalValue::ReachedWorld(); }, 2},
        {"level 9 passed stays in world 1", [] { GlobalValue::LevelHighest(10); }, "WorldReached", 1,
         [] { return GlobalValue::ReachedWorld(); }, 1},
        {"a stored world 3 is never lowered",
         [] {
             // Level 5 belongs to world 1, so a plain recalculation would lower the stored 3. The
             // higher world has to be in place before the level is written.
             engine::settings().setInt("WorldReached", 3);
             GlobalValue::LevelHighest(5);
         },
         "WorldReached", 3, [] { return GlobalValue::ReachedWorld(); }, 3},
    };
    for (const auto& row : table) {
        // Several rows share a key, and writing a level can also touch the world, so the store is
        // emptied before each row.
        store().deleteAll();
        row.write();
        // The fallback here is 1, so a key that is absent or holds a string compares as 1. The row
        // that stores a level as a string relies on this.
        EXPECT_EQ(store().getInt(row.key, 1), row.stored) << row.what;
        EXPECT_EQ(row.read(), row.reads) << row.what;
    }
}

TEST_F(GlobalValueTest, DartLimitAddsTheTruncatedHolderPower) {
    struct Case {
        int base;
        float power;
        int limit;
    };
    const Case table[] = {
        {6, 0.0f, 6}, {6, 2.9f, 8}, {6, -0.9f, 6}, {6, -2.5f, 4}, {6, 1e30f, INT_MAX}, {INT_MAX, 5.0f, INT_MAX}, {-4, 1.0f, -3},
    };
    for (const auto& row : table) {
        GlobalValue::normalBulletLimited = row.base;
        GlobalValue::UpgradeItemPower("dartHoler", row.power);
        EXPECT_EQ(GlobalValue::getDartLimited(), row.limit) << row.base << " + " << row.power;
    }
    // The last row left a limit of -3. Capping 3 darts at that limit would give -3, so the floor
    // of 0 has to win.
    GlobalValue::Bullets(3);
    EXPECT_EQ(GlobalValue::Bullets(), 0) << "a negative limit still shows no negative stock";
}

TEST_F(GlobalValueTest, DefaultValueStartSetsTheBaseDartLimit) {
    addDefaults().normalBulletLimited = 9;
    // Adding the component is not enough. The base limit moves from 6 to 9 when its start step
    // runs in the next frame, and reads of the stock are capped by the new limit from then on.
    EXPECT_EQ(GlobalValue::normalBulletLimited, 6);
    frames(1);
    EXPECT_EQ(GlobalValue::normalBulletLimited, 9);
    GlobalValue::Bullets(20);
    EXPECT_EQ(GlobalValue::Bullets(), 9);
}

TEST_F(GlobalValueTest, KeyConstruction) {
    // Level and scroll number are joined with no separator, which is why different pairs can give
    // the same key, as shown below.
    EXPECT_EQ(GlobalValue::ScrollKey(3, 2), "AteScroll32");
    EXPECT_EQ(GlobalValue::CharacterKey(2), "Character2");
    EXPECT_EQ(GlobalValue::UpgradePowerKey("dartHoler"), "dartHolerUpgradeItemPower");

    // The overloads that take just a scroll number use this as the level: level 1 with scroll 12
    // gives "AteScroll112". Level 1 with scroll 2 gives "AteScroll12", a different key, so it
    // reads as not eaten.
    GlobalValue::levelPlaying = 1;
    GlobalValue::SetScrollLevelAte(12);
    EXPECT_TRUE(store().has("AteScroll112"));
    EXPECT_TRUE(GlobalValue::IsScrollLevelAte(11, 2)) << "level 11 scroll 2 shares the key of level 1 scroll 12";
    EXPECT_TRUE(GlobalValue::IsScrollLevelAte(12));
    EXPECT_FALSE(GlobalValue::IsScrollLevelAte(1, 2));

    GlobalValue::UpgradeItemPower("dartHoler", 1.5f);
    EXPECT_FLOAT_EQ(store().getFloat("dartHolerUpgradeItemPower"), 1.5f);
    EXPECT_FLOAT_EQ(GlobalValue::UpgradeItemPower("dartHoler"), 1.5f);
}

TEST_F(GlobalValueTest, KeyStringsOfDirectWriters) {
    // Values already saved are found by these exact strings. Changing a spelling or a capital
    // letter, even where two names look alike, would leave existing progress unread.
    EXPECT_EQ(GlobalValue::WorldReached, "WorldReached");
    EXPECT_EQ(GlobalValue::Coins, "Coins");
    EXPECT_EQ(GlobalValue::Character, "Character");
    EXPECT_EQ(GlobalValue::ChoosenCharacterID, "choosenCharacterID");
    EXPECT_EQ(GlobalValue::ChoosenCharacterInstanceID, "ChoosenCharacterInstanceID");
}

TEST_F(GlobalValueTest, ChosenCharacterResolvesByTemplateIdentity) {
    testsupport::TempAssetRoot assets;
    assets.write("Templates/Characters/Hero.json", R"({"name": "Hero"})");
    // The template has to be written to the asset folder and loaded before it can be saved as the
    // choice, because saving refuses an object that is not a loaded template.
    engine::Ref<engine::SceneObject> hero = engine::Resources::of(engine).load("Characters/Hero");
    ASSERT_TRUE(hero);
    const int identity = engine::Resources::identity("Characters/Hero");
    engine::SceneObject& live = object("Not a template");

    EXPECT_FALSE(GlobalValue::FindChoosenCharacter({hero})) << "nothing saved yet";
    GlobalValue::SaveChoosenCharacter(*hero);
    EXPECT_EQ(store().getInt(GlobalValue::ChoosenCharacterInstanceID), identity);
    // The match goes by the saved identity and not by position, so the live object ahead of the
    // template is passed over. With just a live object and an empty reference in the list, the
    // result is empty.
    EXPECT_EQ(GlobalValue::FindChoosenCharacter({&live, hero}), hero);
    EXPECT_FALSE(GlobalValue::FindChoosenCharacter({&live, {}}));

    engine::LogCapture log;
    GlobalValue::SaveChoosenCharacter(live);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "not a loaded template"), 1);
    EXPECT_EQ(store().getInt(GlobalValue::ChoosenCharacterInstanceID), identity) << "the previous pick stays";
}

}  // namespace
}  // namespace game
