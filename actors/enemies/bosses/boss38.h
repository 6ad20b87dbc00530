// The boss of record type 38. Its record's third parameter sets what it
// does: it fights (1), walks along its segment to the end and stands (2, 3)
// or stands inert (0). In the fight it throws an object at a far hero and
// strikes a near one; after a strike it stands stunned, and the hero may
// seize its grab point and wrestle it. Caught in a boss trap while it
// wrestles, it hands control to the Lady and fights her until it recovers,
// dies or its thrown object hits her. Its machine follows its animation.
#pragma once

#include <cstdint>

#include "actors/enemies/bosses/boss.h"
#include "actors/enemy_anims.h"

class CActorLady;
class CRasterizer;

// What its record's third parameter makes of it (bossParam).
enum class Boss38Mode : int32_t {
  INERT = 0,
  FIGHT = 1,
  WALK = 2,
  WALK_ON = 3,
};

constexpr int32_t operator+(Boss38Mode m) {
  return static_cast<int32_t>(m);
}

// It starts idle.
static_assert(+Boss38Anim::IDLE == kBossFirstState);

class CActorBoss4 : public CActorBoss {
 public:
  explicit CActorBoss4(CObjectWorld* owner = nullptr);

  // Slot 38: always 0.
  int Init() override;
  // Slot 8: always 0.
  int Update() override;
  // Slot 35: 1 when the health dropped, else 0.
  int ReduceHealth(int32_t amount) override;
  // Slot 5.
  void Render(CRasterizer* renderer) override;
  void SetSegmentPoint(int32_t index, const int32_t* point) override;
  // Its fight's blows take health only while it is open (stunned, wrestled,
  // trapped, recovering or falling); at any other time it turns them aside
  // and the hero takes its counter.
  bool Open() const;
  // Killed by anything but the hero's blow in reach: it falls as after a
  // killing blow.
  void StartDying() override;
  // The run log names its animation: its machine follows its animations.
  int32_t LogState() const override { return CurrentAnimation(); }

  void UpdateThrownObject();
  void RenderThrownObject(CRasterizer* renderer);

  // The hero is thrown off its grab point into a jump.
  void ThrowHeroOff();
  // A blow it turned aside: the hero is hurt and thrown back, out of reach.
  void Counter();

  // The work values of its fight.
  int32_t stunLength = 0;  // frames the stun lasts (48, or 96 after two front hits)
  int32_t segmentLow = 0, segmentHigh = 0;
  int32_t frontHits = 0;  // blows from the front during stuns
  int32_t bossTimer = 0;  // frames of the current animation
  // Its hesitation before a throw or a strike: frames it has stood with the
  // hero in reach, and this frame's draw (0 begins, once it has stood long
  // enough).
  int32_t waited = 0;
  int32_t roll = 0;
  // A blow it turned aside, to be answered on its next frame.
  uint8_t counterPending = 0;

  int32_t segmentPoints[2][3] = {};
  uint8_t ladyMode = 0;  // it fights the Lady
  int32_t axisCoord = 0;
  uint8_t axisPositive = 0;
  int32_t faceDirX = 0, faceDirY = 0;
  int32_t firstUpdate = 1;
  // Attachment slot 3's object while thrown: where to and how fast.
  BossThrownWeapon thrown;

 private:
  void Start(Boss38Anim animation);
  bool Mode(Boss38Mode mode) const { return bossParam == +mode; }
  CActorLady* Lady() const;
  void LadyTakesOff();
  // Control goes back to the hero.
  void HandBackToHero();
  void SetUpSegment();
  // The throw or the strike, for a target in range.
  void Attack();
  void Strike();
  void StepAnimation(int32_t animation, int32_t frame);
  void ShowStunPrompt(int32_t iconFrame);
  void HoldBar(bool on);
};
