// The duellist of record type 0: a plain swordsman among the bosses. It
// idles, chases the hero, winds up, holds and strikes; when his guard has
// met its cut it stands spent for a while: only then do the hero's blows and
// his grab take (a blow may be slipped, once in its life; a grab ends it). A blow or a grab at any other
// moment it parries and cuts back at him. Its machine switches on the
// animation it plays.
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
  RECOVER = 10,  // spent after its strike: open to his blows and his grab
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
  COUNTER = 22,  // it parries his blow or his grab and cuts back
  STILL_E = 23,  // lying where it fell, until the level ends
  DYING = 24,    // the last animation of its machine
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
  // A parried blow or grab whose cut back is still to land on the hero.
  int32_t counterPending = 0;
  // Its cut met his guard: it stands spent after it (otherwise it is at
  // him again at once).
  int32_t cutMet = 0;
  // The hero's swing it last saw begin: his animation (-1 when he was not
  // swinging).
  int32_t heroSwing = -1;
  // Its fall has played: it lies where it fell, out of the fight, counted.
  int32_t fallen = 0;

 private:
  void Play(DuelistMove move);
  // One of the idles, or of the idles and the taunt (last).
  void PlayRandom(DuelistMove last);
  void StepMove();
  void StrikeHero();
  // Spent after its strike: the moment its guard is open.
  bool Open() const { return Move() == DuelistMove::RECOVER; }
  // Out of its strike, its reel or its cut back: at him again.
  void Engage();
  // His blow or grab met: it cuts back at him as its next update comes.
  void Parry();
  // A swing of his that begins within his reach of it, turned to it, while
  // its guard is shut, it meets at once (his blow need not land).
  void WatchHerosSwing();
  void CutBack();
  // The hero's blow pushes him away from it.
  void PushHeroAway(CActorPlayer* hero);
  // Its fall played (after dying, or after the hero's grab): counted, it
  // lies where it fell, drawn, until the level ends.
  void Fall();
  void EndGrab(bool turn, bool sound);
};
