// An enemy for tests of the code that reaches enemies through their
// interface: health and AI state decide whether it is dead, as for a real
// enemy; damage lowers health; the rest does nothing.
#pragma once

#include "actors/enemies/enemy.h"
#include "actors/enemy_states.h"

class EnemyDouble : public CEnemy {
 public:
  // Starts active at full health, with maxHealth equal to hp so tests can compare what is left
  // against the start.
  EnemyDouble(uint32_t kindBits, int32_t atX, int32_t atY, int32_t hp = 100) {
    kind = kindBits;
    x = atX;
    y = atY;
    health = hp;
    maxHealth = hp;
    flags = kObjectActive;
  }

  int Setup(int32_t, int32_t) override { return 0; }
  void FaceInitialTarget(int32_t) override {}
  void SetBrain(int32_t) override {}
  // An enemy counts as dead once health drops to 0 or below, or while aiState is anywhere from 13
  // to 18 inclusive, even at full health.
  bool IsDead() const override { return health < 1 || (aiState >= 13 && aiState <= 18); }
  bool CanBeAttacked() const override { return !IsDead(); }
  bool IsHunting() const override { return false; }
  bool IsUnaware() const override { return true; }
  bool IsIdleOrMoving() const override { return true; }
  // Damage goes through ReduceHealth rather than straight to health, so a subclass overriding
  // ReduceHealth sees hits from both paths.
  void TakeDamage(Harm harm, int32_t damageType) override {
    lastDamageType = damageType;
    ReduceHealth(harm.Points());
  }
  // Health is not floored at zero and may go negative; the result is 1 for any amount.
  int ReduceHealth(int32_t amount) override {
    health -= amount;
    return 1;
  }
  void Die(int32_t) override { aiState = +AIState::DYING; }
  void SetDead(int32_t, int32_t) override { aiState = +AIState::DEATH_BLOW; }
  // Only the active flag is cleared; health and aiState stay as they were.
  void Despawn(int32_t) override { flags &= ~kObjectActive; }
  void KnockOver(int32_t) override {}
  void KnockDown(int32_t) override {}
  void KnockBack(int32_t) override {}
  void SetAIState(int32_t state) override { aiState = state; }
  void CmdIdle(int32_t) override {}
  void CmdFacePlayer() override {}
  void CmdFall() override {}
  void CmdPlayAnimation(int32_t, int32_t) override {}
  void CmdQueueAnimation(int32_t) override {}
  void ShowWeapon(int32_t on) override { weaponDrawn = on != 0 ? 1 : 0; }
  int IsWeaponDrawn() override { return weaponDrawn; }
  void EmitStimulus(int32_t, int32_t, int32_t, int32_t) override {}
  void UpdateAwareness() override {}
  int32_t GetBlockChance(int32_t) const override { return 0; }
  const int16_t* GetCombatParams(int32_t) const override { return combat; }
  void RequestState(int32_t) override {}
  void OnGrabbedByHero() override {}
  void OnHeldByHero() override {}
  int Save(CMemStream*) override { return 1; }
  int Load(CMemStream*) override { return 1; }

  // The same all-zero table is handed back whatever index GetCombatParams is asked for.
  int16_t combat[12] = {};
  uint8_t weaponDrawn = 0;
  // Stays -1 until the first TakeDamage call.
  int32_t lastDamageType = -1;
};
