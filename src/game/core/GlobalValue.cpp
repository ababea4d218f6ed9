/*
 * Implements typed reads and writes over the active settings store and applies the rules for bad
 * stored values mostly when reading. The helpers count and flag carry two of these rules; other
 * getters clamp in place or return the stored number as it is. SavedCoins and
 * WriteFirstRunDefaults take their amounts from DefaultValue, so these apply only once that object
 * exists. The key functions at the end build the strings under which scroll flags and upgrade
 * powers are kept, so changing one loses touch with values already saved.
 */
#include "game/core/GlobalValue.hpp"

#include <algorithm>
#include <climits>

#include "engine/content/Resources.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/DefaultValue.hpp"

namespace game {
namespace {

using engine::settings;

// A count that cannot be negative (coins, lives): a stored negative one reads as the default, as a
// value of the wrong type does, and says so once.
int count(std::string_view key, int fallback) {
    // Only the result is replaced; the store keeps the negative number until the next set. A
    // stored -5 under "SaveLives" reads as 6.
    const int value = settings().getInt(key, fallback);
    if (value >= 0) return value;
    warnOnce("settings: \"" + std::string(key) + "\" holds " + std::to_string(value) + ", below 0; it reads as " +
             std::to_string(fallback));
    return fallback;
}

// A flag counts only when stored as exactly 1.
bool flag(std::string_view key) { return settings().getInt(key, 0) == 1; }
void flag(std::string_view key, bool value) { settings().setInt(key, value ? 1 : 0); }

}  // namespace

int GlobalValue::SavedCoins() {
    const DefaultValue* defaults = DefaultValue::Instance.get();
    return count(Coins, defaults ? defaults->defaultCoin : 99999);
}
void GlobalValue::SavedCoins(int value) { settings().setInt(Coins, value); }

int GlobalValue::LevelHighest() { return std::max(settings().getInt("LevelHighest", 1), 1); }
void GlobalValue::LevelHighest(int value) {
    // The level is stored as given, even when lower than before; only the world below is kept from
    // going back.
    settings().setInt("LevelHighest", value);
    constexpr int kLevelsPerWorld = 10;
    // Level 10 gives 9 / 10 + 1 = 1 and level 11 gives 10 / 10 + 1 = 2. The max keeps a value of 0
    // or less in world 1.
    const int world = std::max(value - 1, 0) / kLevelsPerWorld + 1;
    if (world > ReachedWorld()) settings().setInt(WorldReached, world);
}

int GlobalValue::ReachedWorld() { return std::max(settings().getInt(WorldReached, 1), 1); }

int GlobalValue::SaveLives() { return count("SaveLives", 6); }
void GlobalValue::SaveLives(int value) { settings().setInt("SaveLives", std::max(value, 0)); }

int GlobalValue::Bullets() {
    // A negative limit (a lowered base with no upgrade) still never shows a negative stock.
    return std::clamp(settings().getInt("Bullets", 3), 0, std::max(getDartLimited(), 0));
}
void GlobalValue::Bullets(int value) { settings().setInt("Bullets", value); }

int GlobalValue::powerBullet() { return settings().getInt("powerBullet", 0); }
void GlobalValue::powerBullet(int value) { settings().setInt("powerBullet", value); }

int GlobalValue::storeGod() { return settings().getInt("storeGod", 0); }
void GlobalValue::storeGod(int value) { settings().setInt("storeGod", value); }

int GlobalValue::Scroll() { return settings().getInt("Scroll", 0); }
void GlobalValue::Scroll(int value) { settings().setInt("Scroll", value); }

int GlobalValue::Attempt() { return settings().getInt("Attempt", 0); }
void GlobalValue::Attempt(int value) { settings().setInt("Attempt", value); }

bool GlobalValue::isSetDefaultValue() { return flag("isSetDefaultValue"); }
void GlobalValue::isSetDefaultValue(bool value) { flag("isSetDefaultValue", value); }

bool GlobalValue::isOpenRateButton() { return flag("isOpenRateButton"); }
void GlobalValue::isOpenRateButton(bool value) { flag("isOpenRateButton", value); }

int GlobalValue::getDartLimited() {
    // Read every frame by the head-up display: the key is built once.
    static const std::string key = UpgradePowerKey("dartHoler");
    // The stored power may be any float; converting it must not overflow.
    return engine::math::saturatingAdd(normalBulletLimited, engine::math::saturatingInt(settings().getFloat(key, 0)));
}

// Uses the current levelPlaying, which must already be the level in play or the flag lands on
// another level's key.
void GlobalValue::SetScrollLevelAte(int scrollID) { settings().setInt(ScrollKey(levelPlaying, scrollID), 1); }
bool GlobalValue::IsScrollLevelAte(int scrollID) { return IsScrollLevelAte(levelPlaying, scrollID); }
bool GlobalValue::IsScrollLevelAte(int level, int scrollID) { return flag(ScrollKey(level, scrollID)); }

int GlobalValue::UpgradedItem(std::string_view name) { return std::max(settings().getInt(name, 0), 0); }
void GlobalValue::UpgradedItem(std::string_view name, int value) { settings().setInt(name, value); }

float GlobalValue::UpgradeItemPower(std::string_view name) { return settings().getFloat(UpgradePowerKey(name), 0); }
void GlobalValue::UpgradeItemPower(std::string_view name, float value) {
    settings().setFloat(UpgradePowerKey(name), value);
}

void GlobalValue::WriteFirstRunDefaults() {
    if (isSetDefaultValue()) return;
    // Set before the DefaultValue test, so a first run without that object still counts as the
    // first one and later calls write nothing. Reads then fall back on each getter's own default.
    isSetDefaultValue(true);
    const DefaultValue* defaults = DefaultValue::Instance.get();
    if (!defaults) return;
    // INT_MAX stands for a full stock: Bullets() clamps on reading, so it shows whatever the limit
    // is at that time and grows with the upgrade.
    Bullets(defaults->defaultBulletMax ? INT_MAX : defaults->defaultBullet);
    powerBullet(defaults->defaultPowerBullet);
    storeGod(defaults->defaultGodItem);
    SaveLives(defaults->defaultLives);
}

void GlobalValue::SaveChoosenCharacter(const engine::SceneObject& characterTemplate) {
    auto identity = engine::Resources::of(characterTemplate.engine()).identityOf(characterTemplate);
    if (!identity) {
        engine::Log::error("GlobalValue: \"" + characterTemplate.name +
                           "\" is not a loaded template; the chosen character is not saved");
        return;
    }
    settings().setInt(ChoosenCharacterInstanceID, *identity);
}

engine::Ref<engine::SceneObject> GlobalValue::FindChoosenCharacter(
    const std::vector<engine::Ref<engine::SceneObject>>& characters) {
    // Asked first because the fallback of 0 below could otherwise match a character whose identity
    // happens to be 0.
    if (!settings().has(ChoosenCharacterInstanceID)) return {};
    const int saved = settings().getInt(ChoosenCharacterInstanceID, 0);
    for (const auto& character : characters) {
        const engine::SceneObject* candidate = character.get();
        // Empty handles in the list are skipped, as are characters for which Resources has no
        // identity; neither ends the search.
        if (!candidate) continue;
        auto identity = engine::Resources::of(candidate->engine()).identityOf(*candidate);
        if (identity && *identity == saved) return character;
    }
    return {};
}

std::string GlobalValue::ScrollKey(int level, int scrollID) {
    return "AteScroll" + std::to_string(level) + std::to_string(scrollID);
}
std::string GlobalValue::CharacterKey(int characterNumber) {
    return std::string(Character) + std::to_string(characterNumber);
}
std::string GlobalValue::UpgradePowerKey(std::string_view name) {
    return std::string(name) + "UpgradeItemPower";
}

}  // namespace game
