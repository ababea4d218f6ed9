// Pickups taken by a real character walking into them, and the magnet, scrolls and power-ups.
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider.hpp"
#include "game/core/DefaultValue.hpp"
#include "game/enemies/EnemyWorld.hpp"
#include "game/pickups/GodItemProp.hpp"
#include "game/pickups/ItemType.hpp"
#include "game/pickups/Magnet.hpp"
#include "game/pickups/ScrollItem.hpp"
#include "game/pickups/Star.hpp"
#include "game/player/RangeAttack.hpp"

namespace enemytest {
namespace {

using game::ItemType;

// The items are put into a level that is already running. Their fields are set on the reference
// pickup() returns, before the next frames() call lets the character touch them.
class PickupsTest : public EnemyWorld {
public:
    PickupsTest() : EnemyWorld({0, 0}) {}
    template <class T>
    T& pickup(Vec2 at, const char* tag = "Untagged") {
        // The item is a small trigger, so the character overlaps it instead of being blocked by
        // it.
        SceneObject& o = placed("Pickup", at, "Pickup", tag);
        auto* box = o.AddComponent<engine::BoxCollider>();
        box->setSize({0.4f, 0.4f});
        box->isTrigger = true;
        return *o.AddComponent<T>();
    }
    // Half a unit above the character's position, so an item made here is touched without any
    // walking.
    Vec2 atPlayer() const { return player->transform().position().xy() + Vec2{0, 0.5f}; }
};

TEST_F(PickupsTest, EachKindPaysOutOnceWhenTouched) {
    // The triple dart pays into this component, so it has to be on the character before begin().
    player->sceneObject().AddComponent<game::RangeAttack>();
    game::GlobalValue::SavedCoins(10);
    game::GlobalValue::Bullets(0);
    begin();
    // Lowered after begin() so that the heart has something to restore.
    player->Health = 1;
    struct Case {
        ItemType::Type kind;
        int amount;
    };
    for (const Case& c : std::vector<Case>{{ItemType::Type::coin, 5}, {ItemType::Type::dart, 3},
                                           {ItemType::Type::hearth, 5}, {ItemType::Type::tripleDart, 1}}) {
        auto& item = pickup<ItemType>(atPlayer());
        item.itemType = c.kind;
        item.amount = c.amount;
        Ref<SceneObject> ref = &item.sceneObject();
        frames(3);
        EXPECT_FALSE(ref) << "collected and removed";
    }
    EXPECT_EQ(game::GlobalValue::SavedCoins(), 15);
    EXPECT_EQ(game::GlobalValue::Bullets(), 3);
    EXPECT_EQ(player->Health, player->maxHealth) << "a heart never overfills";
    // One triple-dart item is worth three spread shots, unlike the dart, whose amount of 3 is
    // added as it stands.
    EXPECT_EQ(player->rangeAttack->normalSpeadBullet, 3);

    // One below the largest int, so a plain addition of 100 would overflow. The item keeps its
    // default kind, which pays coins.
    game::GlobalValue::SavedCoins(std::numeric_limits<int>::max() - 1);
    auto& big = pickup<ItemType>(atPlayer());
    big.amount = 100;
    frames(3);
    EXPECT_EQ(game::GlobalValue::SavedCoins(), std::numeric_limits<int>::max()) << "credits saturate";
}

TEST_F(PickupsTest, AThrownCoinIsCollectableFromTheTopOfItsArcForSixSeconds) {
    begin();
    auto& coin = pickup<ItemType>({10, 0.5f});
    coin.Init(true, {0.001f, 5});
    Ref<SceneObject> ref = &coin.sceneObject();
    frames(2);
    EXPECT_FALSE(coin.allowCollect) << "not while it rises";
    EXPECT_FALSE(coin.GetComponent<engine::BoxCollider>()->isTrigger) << "a thrown item is solid";
    // By now the coin has passed the top of its arc, which is what makes it collectable.
    frames(40);
    EXPECT_TRUE(coin.allowCollect);
    // Brings the total to 2 + 40 + 320 = 362 frames, a little over 6 s after the throw. The coin
    // must still be there because its six seconds count from the top of the arc; 60 frames more
    // take it past them.
    frames(6 * 60 - 40);
    EXPECT_TRUE(ref);
    frames(60);
    EXPECT_FALSE(ref) << "gone 6 s after the top of its arc";

    // Init() is not called here, and that alone separates a placed item from a thrown one.
    auto& placedCoin = pickup<ItemType>({-10, 0.5f});
    Ref<SceneObject> stays = &placedCoin.sceneObject();
    frames(10 * 60);
    EXPECT_TRUE(stays) << "an item placed in the level never expires";
}

TEST_F(PickupsTest, ScrollsAreStoredPerLevelOnlyWithTheRunWideDefaults) {
    game::GlobalValue::levelPlaying = 3;
    begin();
    for (bool defaults : {false, true}) {
        SCOPED_TRACE(defaults ? "with DefaultValue" : "without");
        // A new store for each pass keeps the coins and scrolls of the first from counting in the
        // second.
        engine::installSettings(engine::SettingsStore::openMemory());
        game::DefaultValue* d = defaults ? engine.createObject("Defaults").AddComponent<game::DefaultValue>() : nullptr;
        game::GlobalValue::SavedCoins(0);
        game::GlobalValue::SaveLives(0);
        auto& scroll = pickup<game::ScrollItem>(atPlayer());
        scroll.ID = 2;
        scroll.giveCoin = 7;
        scroll.giveLive = 1;
        frames(3);
        EXPECT_EQ(game::GlobalValue::SavedCoins(), 7);
        EXPECT_EQ(game::GlobalValue::SaveLives(), 1);
        // Coins and lives are paid in both passes; the record of the scroll depends on a
        // DefaultValue being present.
        EXPECT_EQ(game::GlobalValue::IsScrollLevelAte(2), defaults);
        EXPECT_EQ(game::GlobalValue::Scroll(), defaults ? 1 : 0);
        // Same ID, but far from the character, so a removal cannot come from touching it.
        auto& again = pickup<game::ScrollItem>({30, 0.5f});
        again.ID = 2;
        Ref<SceneObject> ref = &again.sceneObject();
        // Called by hand because play had already started when this scroll was made.
        again.IPlay();
        EXPECT_EQ(!ref, defaults) << "a scroll taken before is removed when play starts";
        // Whatever this pass left behind goes now, with one frame to complete it, so the next pass
        // builds its own objects.
        if (d) engine.Destroy(&d->sceneObject());
        if (ref) engine.Destroy(ref.get());
        frames(1);
    }
}

TEST_F(PickupsTest, ASecondMagnetRenewsTheFullTimeAndCoinsInReachArePulled) {
    // The magnet is a child of the character, so its circle travels along. It has its own layer
    // and a kinematic body, so gravity does not pull it off.
    SceneObject& reach = engine.createObject("Magnet", &player->sceneObject());
    reach.layer = engine::ProjectSettings::active().layer("PickupReach");
    auto* circle = reach.AddComponent<engine::CircleCollider>();
    circle->setRadius(3);
    circle->isTrigger = true;
    reach.AddComponent<engine::Body>()->bodyType = engine::BodyType::Kinematic;
    auto* magnet = reach.AddComponent<game::Magnet>();
    begin();
    magnet->ActiveMagnet(10);
    frames(9 * 60);
    magnet->ActiveMagnet(10);
    // The first magnet alone would have ended at 10 s. Renewed at 9 s, it now runs until 19 s, one
    // second beyond this point.
    frames(9 * 60);
    EXPECT_TRUE(magnet->isWorking) << "18 s in: the second magnet runs its full 10 s";
    // Two units away lies inside the circle's radius of 3 but clear of the character, so the pull
    // can be seen before the coin is collected.
    auto& coin = pickup<ItemType>(atPlayer() + Vec2{2, 0}, "Coin");
    frames(2);
    EXPECT_FALSE(coin.isCollected) << "in reach, not collected";
    EXPECT_EQ(coin.sceneObject().GetComponents<game::Star>().size(), 1u) << "pulled in, once however long it stays in reach";
    Ref<SceneObject> ref = &coin.sceneObject();
    frames(120);
    EXPECT_FALSE(ref) << "collected once it touches the character";
    // With the 122 frames spent on the coin this comes to about 23 s, well past the end at 19 s.
    frames(3 * 60);
    EXPECT_FALSE(magnet->isWorking);
}

TEST_F(PickupsTest, AGodPickupKeptForLaterAddsToTheStore) {
    game::GlobalValue::storeGod(1);
    begin();
    auto& god = pickup<game::GodItemProp>(atPlayer());
    god.useImmediately = false;
    frames(3);
    // The store held 1 and the item adds its default of 3.
    EXPECT_EQ(game::GlobalValue::storeGod(), 4);
    EXPECT_FALSE(player->GodMode) << "kept, not used";
}

}  // namespace
}  // namespace enemytest
