// How a humanoid enemy (and a boss, which inherits it) loses health: the one
// damage entry of the world, the props, the traps, the explosions, the brains
// and the enemy's own landing, with its immunities, the low-health event of
// the level scripts and the reaction or the way of dying by the source of the
// hit. The hero's strikes take health through ReduceHealth, which the bosses
// replace.
#include <cstdint>

#include "actors/enemies/actor_human.h"
#include "sound/sound_ids.h"
#include "world/objects/damage_type.h"

namespace {

void PlaySound(CPropWorld* world, int32_t id) {
  if (world != nullptr) world->PlaySound(id);
}

// Kinds that projectiles do not hurt: guards, brutes, elites, the marked
// actor and the duelist.
constexpr uint32_t kProjectileProofKinds =
    ENEMY_KIND_GUARD | ENEMY_KIND_BRUTE | ENEMY_KIND_ELITE | ENEMY_KIND_MARKED | ENEMY_KIND_DUELIST;

// The low-health threshold that no health percent is below.
constexpr uint8_t kLowHealthDisarmed = 255;

// The hit reaction of a heavy projectile, and how often it staggers rather
// than recoils (per mille), unless the enemy fights at level 2 or 3.
constexpr int32_t kStaggerChance = 600;

// Voices and sounds.
constexpr int32_t kDamageVoiceFirst = -121, kDamageVoiceLast = -123;
constexpr int32_t kDuelHurtSound = 6;
constexpr int32_t kDuelHurtChance = 70;
constexpr int32_t kCrushedSound = 26;

}  // namespace

void CActorHuman::TakeDamage(Harm harm, int32_t damageType) {
  int32_t amount = harm.Points();
  if ((flags & kObjectHitImmune) != 0 || (flags & kObjectActive) == 0) return;
  if (HasKind(kProjectileProofKinds) &&
      (damageType == DAMAGE_HEAVY_PROJECTILE || damageType == DAMAGE_LETHAL_PROJECTILE)) {
    return;
  }
  // A thrown or dropped object takes everything.
  if (damageType == DAMAGE_THROWN_OBJECT) amount = health;
  if (health <= 0 || amount == 0) return;

  // Townsmen react but lose nothing.
  if (kind != ENEMY_KIND_TOWNSMAN) AddHealth(-amount);

  if (FireLowHealthEvent()) return;

  if (health > 0) {
    ReactToDamage(damageType);
  } else {
    DieOfDamage(damageType);
  }
}

bool CActorHuman::FireLowHealthEvent() {
  // Armed by the level scripts with a percent of 1 to 127; while armed the
  // damage only lowers the health, until the event's script takes over.
  const auto threshold = static_cast<int8_t>(lowHealthPercent);
  if (threshold <= 0 || scriptIndex == -1) return false;
  const int32_t top = GetMaxHealth();
  // A body without a maximum counts as spent.
  const int64_t percent = top > 0 ? int64_t{health} * 100 / top : 0;
  if (threshold <= percent) return true;
  // The threshold fires once; the event stays the enemy's linked event, which
  // its death runs again (its script may name another one).
  lowHealthPercent = kLowHealthDisarmed;
  if (world != nullptr) world->RunScript(scriptIndex, 0, 0);
  return true;
}

void CActorHuman::ReactToDamage(int32_t damageType) {
  switch (damageType) {
    case DAMAGE_HEAVY_PROJECTILE: {
      StartSequence(+EnemyAnim::HIT, -1, -1, -1);
      // The recoil and the stagger are run by the fight states.
      bool recoil = level == 2 || level == 3;
      if (!recoil) recoil = world == nullptr || world->RandomRange(0, 1000) >= kStaggerChance;
      SetAIState(recoil ? AIState::RECOIL : AIState::STAGGER);
      RequestVoice(kDamageVoiceFirst, kDamageVoiceLast);
      return;
    }
    case DAMAGE_LANDING:
    case DAMAGE_FALL:
      return;
    case DAMAGE_DUEL:
      if (world != nullptr && world->RandomRange(0, 100) < kDuelHurtChance) world->PlaySound(kDuelHurtSound);
      return;
    default:
      RequestVoice(kDamageVoiceFirst, kDamageVoiceLast);
      return;
  }
}

void CActorHuman::DieOfDamage(int32_t damageType) {
  // Where no death state starts here, the update (or a fight state) starts
  // it on a later frame.
  if (HasSpecialVoice()) {
    PlaySound(world, SFX_DEATH);
    return;
  }
  switch (damageType) {
    case DAMAGE_SCRIPTED:
    case DAMAGE_DUEL:
      PlaySound(world, SFX_DEATH);
      return;
    case DAMAGE_FALL:
      // Straight to the body, without a death animation.
      PlaySound(world, SFX_DEATH);
      SetDead(0, 0);
      return;
    case DAMAGE_FINISHER:
      PlaySound(world, SFX_DEATH);
      Die(+EnemyAnim::DEATH_BLOW);
      return;
    case DAMAGE_THROWN_OBJECT:
      if (kind == ENEMY_KIND_SOLDIER) PlaySound(world, kCrushedSound);
      return;
    default:
      PlaySound(world, SFX_DEATH);
      Die(+EnemyAnim::DEATH);
      return;
  }
}

int CActorHuman::ReduceHealth(int32_t amount) {
  // Unbounded: the hero's blows may take an enemy below 0; the update sees
  // it dead.
  const int64_t left = int64_t{health} - amount;
  health = static_cast<int32_t>(left < INT32_MIN ? INT32_MIN : left > INT32_MAX ? INT32_MAX : left);
  return 1;
}
