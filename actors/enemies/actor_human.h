// Humanoid enemies, and the base of the bosses.
// Stand-in: the enemy's operations answer the least until the humanoid
// enemy's own set-up, commands and queries are built.
#pragma once

#include <cstdint>

#include "actors/enemies/enemy.h"

class CActorHuman : public CEnemy {
 public:
  explicit CActorHuman(CObjectWorld* owner = nullptr) : CEnemy(owner) {}

  int Setup(int32_t, int32_t) override { return -1; }
  void FaceInitialTarget(int32_t) override {}
  void SetBrain(int32_t) override {}
  // Dying or dead: no health left, or the AI in states 13 to 18.
  bool IsDead() const override { return health < 1 || (aiState >= 13 && aiState <= 18); }
  bool CanBeAttacked() const override { return !IsDead(); }
  bool IsHunting() const override { return false; }
  bool IsUnaware() const override { return true; }
  bool IsIdleOrMoving() const override { return true; }
  void TakeDamage(int32_t amount, int32_t) override { ReduceHealth(amount); }
  int ReduceHealth(int32_t amount) override {
    health -= amount;
    return 1;
  }
  void Die(int32_t) override { aiState = 14; }
  // The AI goes to its first dead state.
  void SetDead(int32_t, int32_t) override { aiState = 13; }
  void Despawn(int32_t, int32_t) override { flags &= ~kObjectActive; }
  void KnockOver(int32_t) override {}
  void KnockDown(int32_t) override {}
  void KnockBack(int32_t) override {}
  void SetAIState(int32_t state) override { aiState = state; }
  void CmdIdle(int32_t) override {}
  void CmdFacePlayer() override {}
  void CmdFall() override {}
  void CmdPlayAnimation(int32_t, int32_t) override {}
  void CmdQueueAnimation(int32_t) override {}
  void ShowWeapon(int32_t) override {}
  void EmitStimulus(int32_t, int32_t, int32_t, int32_t) override {}
  void UpdateAwareness() override {}
  int32_t GetBlockChance(int32_t) const override { return 0; }
  const int16_t* GetCombatParams(int32_t) const override { return nullptr; }
  void RequestState(int32_t) override {}
  void OnGrabbedByHero() override {}
  void OnHeldByHero() override {}
  void Save(CMemStream*) override {}
  void Load(CMemStream*) override {}
};
