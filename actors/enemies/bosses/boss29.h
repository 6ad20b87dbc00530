// The armed boss of record type 29: a duellist that walks or runs up to the
// hero, strikes him at close range and throws a returning weapon from
// farther off. While it carries its second weapon it parries the hero's
// blows from the front and pushes him back. A blow that would kill it is
// refused and turned into a grab of the hero, unless he swings his finishing
// blow (animation 177); the hero can grab it himself, which costs it health
// and strips its second weapon.
#pragma once

#include <cstdint>

#include "actors/enemies/bosses/boss.h"
#include "actors/enemy_anims.h"
#include "actors/enemy_states.h"

class CRasterizer;

class CActorBossT29 : public CActorBoss {
 public:
  explicit CActorBossT29(CObjectWorld* owner = nullptr);

  // 0, or -1 when the trail cannot be made.
  int Init() override;
  // Slot 8: always 0.
  int Update() override;
  // Slot 35: 1 when the blow took health, else 0.
  int ReduceHealth(int32_t amount) override;
  // Slot 5.
  void Render(CRasterizer* renderer) override;
  // Slot 36: the hero grabbed it in front of him.
  void OnGrabbedByHero() override;
  // Slot 37: the hero holds it at his grab point.
  void OnHeldByHero() override;
  // Killed by anything but the hero's blow: it collapses and dies.
  void StartDying() override;

  void UpdateThrownWeapon();
  void RenderThrownWeapon(CRasterizer* renderer);

  Boss29State State29() const { return static_cast<Boss29State>(bossState); }
  int32_t bossTimer = 0;
  // The level record's parameter 2: nonzero for a boss that starts armed.
  int32_t armedParam = 0;
  int32_t staggerTimer = 0;
  int32_t guardableThrow = 0;
  int32_t weaponReturning = 0;
  int32_t weaponHitDone = 0;
  int32_t armed = 0;
  // The thrown weapon: its object, target, start (its way back) and speed.
  BossThrownWeapon weapon;
  // The hero's animation at the start of the frame.
  int32_t heroAnimation = -1;

 private:
  void Enter(Boss29State state, int32_t animation);
  bool In(Boss29State state) const { return bossState == static_cast<int32_t>(state); }
  void StepState();
  // A step of the walk or the run; the run stops only close to the hero.
  void Advance(int32_t step, bool stopOnlyClose);
  void Decide();
  void StartThrow();
  void StrikeHero();
  // Health gone: dying, else back on its feet.
  void FallOrRecover();
  // The blow is given back and the boss parries it; with heroState the hero
  // reels back.
  void Parry(int32_t amount, bool heroState);
  // The hero's velocity pushed back along heading u by factor (times his
  // speed factor); with accelerate his acceleration takes half of it.
  void PushHero(int32_t u, int32_t factor, bool accelerate);
  void Sound(int32_t id);
};
