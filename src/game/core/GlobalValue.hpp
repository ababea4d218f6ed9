#pragma once
// The front of everything the game remembers between runs. Each property reads the settings store on
// every get and writes it on every set; nothing is cached. The plain statics below live for one run.
// Stored ints that callers grow (coins, lives, darts) should be computed with
// engine::math::saturatingAdd, so a large reward stops at the int limit instead of wrapping.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
}

namespace game {

class GlobalValue {
public:
    GlobalValue() = delete;

    // For the run only: the sound and music switches start on in every run.
    static inline bool isFirstOpenMainMenu = true;
    static inline int levelPlaying = -1;
    static inline int normalBulletLimited = 6;
    static inline bool isSound = true;
    static inline bool isMusic = true;

    // Key strings of the values other classes read and write directly.
    static constexpr std::string_view WorldReached = "WorldReached";
    static constexpr std::string_view Coins = "Coins";
    static constexpr std::string_view Character = "Character";
    static constexpr std::string_view ChoosenCharacterID = "choosenCharacterID";
    static constexpr std::string_view ChoosenCharacterInstanceID = "ChoosenCharacterInstanceID";

    // "Coins": absent, it reads as DefaultValue's defaultCoin (99999 without a DefaultValue).
    static int SavedCoins();
    static void SavedCoins(int value);
    // A stored value below 1 reads 1. Raising it also opens the world that level belongs to (ten
    // levels a world): "WorldReached" becomes at least (value - 1) / 10 + 1 and is never lowered.
    static int LevelHighest();
    static void LevelHighest(int value);
    // "WorldReached"; a stored value below 1 reads 1.
    static int ReachedWorld();
    // Stored as max(value, 0).
    static int SaveLives();
    static void SaveLives(int value);
    // Reads clamp to 0 ... getDartLimited(); writes store the value unchanged, so an unlimited stock
    // survives a lowered limit.
    static int Bullets();
    static void Bullets(int value);
    static int powerBullet();
    static void powerBullet(int value);
    static int storeGod();
    static void storeGod(int value);
    static int Scroll();
    static void Scroll(int value);
    static int Attempt();
    static void Attempt(int value);
    static bool isSetDefaultValue();
    static void isSetDefaultValue(bool value);
    static bool isOpenRateButton();
    static void isOpenRateButton(bool value);

    // Base dart limit plus the dart-holder upgrade's power, truncated toward zero.
    static int getDartLimited();

    // Scroll flags of `levelPlaying`, or of an explicit level.
    static void SetScrollLevelAte(int scrollID);
    static bool IsScrollLevelAte(int scrollID);
    static bool IsScrollLevelAte(int level, int scrollID);

    // Upgrade level bought (key: the upgrade name; a stored level below 0 reads 0) and the power of the last level bought
    // (key: name + "UpgradeItemPower").
    static int UpgradedItem(std::string_view name);
    static void UpgradedItem(std::string_view name, int value);
    static float UpgradeItemPower(std::string_view name);
    static void UpgradeItemPower(std::string_view name, float value);

    // First-run stock, written once (the home screen calls this before anything else). Without a
    // DefaultValue only the flag is set.
    static void WriteFirstRunDefaults();

    // The chosen character is saved as its template's identity number, a hash of the template path,
    // so the pick still resolves after a restart. Saving a character that is not a loaded template
    // logs an error and keeps the previous pick.
    static void SaveChoosenCharacter(const engine::SceneObject& characterTemplate);
    // The first of `characters` whose identity matches the saved pick, or an empty handle.
    static engine::Ref<engine::SceneObject> FindChoosenCharacter(
        const std::vector<engine::Ref<engine::SceneObject>>& characters);

    // Key construction, in plain decimal with no separator ("AteScroll" 1 12 and 11 2 give the same
    // key, as they always have).
    static std::string ScrollKey(int level, int scrollID);
    static std::string CharacterKey(int characterNumber);
    static std::string UpgradePowerKey(std::string_view name);
};

}  // namespace game
