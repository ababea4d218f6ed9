// The attack entry points: the keys and the on-screen buttons come in here, the weapons do the rest.
#include "engine/anim/Animator.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/player/MeleeAttack.hpp"
#include "game/player/Player.hpp"
#include "game/player/RangeAttack.hpp"

namespace game {

// Each attack passes the character's own state first, then goes to the weapon component, and after
// that come the animation, the voice and, on the ground, a short forced stand. Fire() refuses
// without ammunition or during its cooldown, so held fire can call in every frame without
// repeating the animation or voice.
void Player::RangeAttack(bool power) {
    if (!isPlaying || !allowRangeAttack) return;
    game::RangeAttack* weapon = rangeAttack.get();
    if (!weapon || !weapon->Fire(power)) return;
    if (auto* animator = anim.get()) animator->SetTrigger("range_attack");
    SoundManager::PlaySfx(rangeVocalSound, rangeVocalSoundVolume);
    if (weapon->standToFire && isGrounded()) ForceStanding(weapon->standTime);
}

void Player::MeleeAttack() {
    if (!isPlaying || wallSliding || !allowMeleeAttack) return;
    game::MeleeAttack* weapon = meleeAttack.get();
    if (!weapon) return;
    weapon->Attack();
    // Read after Attack(), so a combo step changed by that call reaches the animator.
    if (auto* animator = anim.get()) animator->SetInteger("combo_", weapon->currentCombo);
    SoundManager::PlaySfx(meleeVocalSound, meleeVocalSoundVolume);
    if (isGrounded()) ForceStanding(0.2f);
}

void Player::HoldingNormalBullet(bool holdNormal) { isHoldNormalBullet = holdNormal; }

void Player::SetTripleDarts() {
    if (auto* weapon = rangeAttack.get()) weapon->normalSpeadBullet = 3;
}

}  // namespace game
