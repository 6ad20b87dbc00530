// The boss of record type 35. It keeps near its spawn point and takes turns
// between calling its crusher down on the hero and walking up to strike him.
// After a strike that lands, and after it is hurt, it throws its weapon to
// one end of a short line through its spawn point, vanishes and comes back
// where the weapon lands. A blow while it recovers from a strike that missed
// is not taken: it grabs the hero, who must struggle free. A blow as it
// stands ready, calls its crusher or winds up is turned aside and answered
// at once with its strike; blows land while it gets its breath after the
// call (one, and one more while it is dazed by it, before it throws).
#pragma once

#include <cstdint>

#include "actors/enemies/bosses/boss.h"
#include "actors/enemy_anims.h"
#include "actors/enemy_states.h"

class CPropCrusher;
class CRasterizer;

// It starts idle.
static_assert(+Boss35State::IDLE == kBossFirstState);

class CActorBoss1 : public CActorBoss {
 public:
  explicit CActorBoss1(CObjectWorld* owner = nullptr);
  // Deletes the crusher.
  ~CActorBoss1() override;

  // 0; -1 when the crusher cannot be made, or its set-up's negative status.
  int Init() override;
  // Slot 8: always 0.
  int Update() override;
  // Slot 35: 1 when the blow took health, else 0.
  int ReduceHealth(int32_t amount) override;
  // Slot 5.
  void Render(CRasterizer* renderer) override;
  // The hero's struggle sets the countdown of the hit it ends in.
  void SetStateCountdown(int32_t frames) override { bossTimer = frames; }
  // Killed by anything but the hero's blow: it reels, falls and dies as
  // after a killing blow.
  void StartDying() override;

  // The next attack: 0 walk up and strike, 1 the crusher (they take turns,
  // the crusher first).
  int32_t ChooseAttack();
  // Where on the line the weapon lands (the coordinate on the line's axis),
  // for the hero at heroAt and the boss at bossAt on that axis.
  int32_t ChooseThrowTarget(int32_t heroAt, int32_t bossAt);
  // The weapon of attachment slot 3 flies to the point (level units; it
  // lands 90 above it) at speed units a frame.
  void ThrowWeapon(const int32_t* target, int32_t speed);
  void UpdateThrownWeapon();
  void RenderThrownWeapon(CRasterizer* renderer);

  Boss35State State35() const { return static_cast<Boss35State>(bossState); }

  // The fight's counters and the line it moves along.
  int32_t lastChoice = 0;
  int32_t lineMin = 0, lineMax = 0;  // the line's ends on its axis (level units)
  int32_t throwTarget = 0;
  int32_t bossTimer = 0;  // frames of the current state

  // The line's axis: one of the two is 1 or -1, the other 0.
  int32_t lineDirX = 0, lineDirY = 0;
  // Attachment slot 3's object while it flies, where to and how fast.
  BossThrownWeapon weapon;
  CPropCrusher* crusher = nullptr;
  int32_t firstUpdate = 1;
  // The hero's animation at the start of the frame.
  int32_t heroAnimation = -1;

 private:
  void Enter(Boss35State state, int32_t animation);
  bool In(Boss35State state) const { return bossState == static_cast<int32_t>(state); }
  // The coordinate on the line's axis of a point.
  int32_t OnAxis(int32_t px, int32_t py) const { return lineDirX != 0 ? px : py; }
  void SetUpLine();
  void StartCrusher();
  void StrikeHero();
  // A blow he saw coming: turned aside, and his own strike at once.
  void Counter();
  void StartThrow();
  // The weapon is where it flew: the boss comes back there.
  void Arrive();
  void StepState();
  // The HUD's boss bar shows this boss, or none.
  void HoldBar(bool on);
};
