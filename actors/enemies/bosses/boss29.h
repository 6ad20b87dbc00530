// The armed boss of record type 29: a duellist that walks or runs up to the
// hero, strikes him at close range and throws a returning weapon from
// farther off. While it carries its second weapon it parries the hero's
// blows from the front and pushes him back. The hero can take hold of it,
// which costs it health and strips its second weapon.
//
// It must be read: it lets itself be taken hold of only as it rears back to
// strike, in the second half of its wind-up, and it winds up only once the
// hero has stood close before it for a while. A grab at any other moment is
// turned against him: it throws him off, hurt. His blows stagger it or are
// parried, but take none of its health, so the holds alone bring it down
// (two, with the demo's health: the first strips its second weapon), and a
// hold from above counts as one too. (Its hold on the hero, which his
// struggle drives, stays as the hero's side asks it to.)
#pragma once

#include <cstdint>

#include "actors/enemies/bosses/boss.h"
#include "actors/enemy_anims.h"
#include "actors/enemy_states.h"

class CRasterizer;

// The hold's opening: from this key frame of its wind-up (animation 28) to
// the wind-up's end. The wind-up's first key frames, as it begins to rear
// back, are the warning.
constexpr int32_t kBoss29HoldOpenFrame = 12;
// How long (frames) the hero must have stood close before it, while it
// stands ready, before it winds up: a grab tried on a beat falls in that
// wait and is turned against him.
constexpr int32_t kBoss29WaitCloseFrames = 22;
// What a hold turned against the hero costs him, and the key frame of its
// throw (animation 19) that throws him.
constexpr int32_t kBoss29ThrowOffDamage = 30;
constexpr int32_t kBoss29ThrowOffFrame = 2;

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
  // The hero's hold (in front, or from above) takes: it rears back in its
  // wind-up, at or past the opening's key frame.
  bool OpenToHold() const;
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
  // Frames the hero has stood close before it while it stood ready (on
  // guard or deciding); it winds up once they reach kBoss29WaitCloseFrames.
  int32_t closeFrames = 0;
  // It has turned a hold against the hero and throws him at the throw's key
  // frame.
  int32_t throwOffPending = 0;

 private:
  void Enter(Boss29State state, int32_t animation);
  bool In(Boss29State state) const { return bossState == static_cast<int32_t>(state); }
  void StepState();
  // A step of the walk or the run; the run stops only close to the hero.
  void Advance(int32_t step, bool stopOnlyClose);
  void Decide();
  void StartThrow();
  void StrikeHero();
  // Health gone: down onto its back, counted as it falls, and out of play
  // once its fall has ended; else back on its feet.
  void FallOrRecover();
  // The boss parries the blow; with heroState the hero reels back.
  void Parry(bool heroState);
  // The hero's velocity pushed back along heading u by factor (times his
  // speed factor); with accelerate his acceleration takes half of it.
  void PushHero(int32_t u, int32_t factor, bool accelerate);
  void Sound(int32_t id);
  // A hold at a wrong moment: it throws the hero off.
  void TurnHoldAgainstHero();
  void ThrowHeroOff();
  // A standing hero pushed away from it, stopped before any drop.
  void PushHeroAway();
  // The hero's hold: taken in the opening, turned against him while it
  // stands or fights, let be while it is down or holds him.
  void TakeHold();
};
