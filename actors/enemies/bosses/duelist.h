// The duellist of record type 0: a plain swordsman among the bosses. It
// idles, chases the hero, winds up, holds and strikes; it reels back from
// blows and may slip one of them, once in its life. The hero can also grab
// it, which ends it. Its machine switches on the animation it plays.
#pragma once

#include <cstdint>

#include "actors/enemies/bosses/boss.h"

class CRasterizer;

// Its animations, which are its states.
enum class DuelistMove : int32_t {
  IDLE_A = 0,
  IDLE_B = 1,
  IDLE_C = 2,
  IDLE_D = 3,  // the last of the idles
  TAUNT = 4,   // waits for the hero to come near
  TAUNT_END = 5,
  CHASE = 6,
  WIND_UP = 7,
  HOLD = 8,  // blows are not taken
  STRIKE = 9,
  RECOVER = 10,
  REEL = 11,
  COLLAPSE = 12,
  STILL_A = 13,
  STILL_B = 14,
  SPENT = 15,  // its health runs out
  STILL_C = 16,
  SPAWN = 17,
  DODGE = 18,
  GRABBED = 19,  // grabbed from the front by the hero
  HELD = 20,     // held at the hero's grab point
  HELD_END = 21,
  STILL_D = 22,
  STILL_E = 23,
  DYING = 24,  // the last animation of its machine
};
constexpr int32_t operator+(DuelistMove m) {
  return static_cast<int32_t>(m);
}

class CActorBossT0 : public CActorBoss {
 public:
  explicit CActorBossT0(CObjectWorld* owner = nullptr);

  // 0, or -1 when the trail cannot be made.
  int Init() override;
  // Slot 8: always 0.
  int Update() override;
  // Slot 35: 1 when the blow was taken or dodged, 0 when ignored.
  int ReduceHealth(int32_t amount) override;
  // Slot 5.
  void Render(CRasterizer* renderer) override;
  // Slots 36 and 37: the hero grabs it from the front, or holds it.
  void OnGrabbedByHero() override;
  void OnHeldByHero() override;
  // Killed by anything but the hero's blow: it falls through its own dying.
  void StartDying() override;

  DuelistMove Move() const { return static_cast<DuelistMove>(CurrentAnimation()); }
  // The run log names its move: its machine follows its moves.
  int32_t LogState() const override { return +Move(); }

  int32_t dodged = 0;     // its one dodge is spent
  int32_t bossTimer = 0;  // frames of the current animation

 private:
  void Play(DuelistMove move);
  // One of the idles, or of the idles and the taunt (last).
  void PlayRandom(DuelistMove last);
  void StepMove();
  void StrikeHero();
  // The hero's blow pushes him away from it.
  void PushHeroAway(CActorPlayer* hero);
  // Out of play after dying, or after the hero's grab.
  void Fall();
  void EndGrab(bool turn, bool sound);
};
