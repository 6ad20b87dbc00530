// The level's mechanisms made of one prop: floors and walls that collapse a
// while after the hero steps on them, a crusher, a sinking platform, objects
// the Lady slides or drops into place, a socket and a trap that take a
// delivered object, a pole whose hazard rises, arena gates, a rising flood,
// and a winch that moves a bobbing box. Each adds its own update (and a few
// their own drawing or activation) to the prop.
#pragma once

#include <cstdint>

#include "render/anim_instance.h"
#include "world/objects/prop.h"

class CPropHeroLink;
class CPropWorld;

// The unit steps (dx, dy) of the eight octants of a heading.
extern const int32_t kOctantStepTable[8][2];

// Microseconds of the game clock (the clock stands still while paused).
uint64_t PropNowMicros(CPropWorld* world);
// Microseconds of the game clock since start.
inline uint64_t Since(CPropWorld* world, uint64_t start) {
  return PropNowMicros(world) - start;
}
// a and b lie less than tolerance apart.
inline bool Within(int64_t a, int64_t b, int64_t tolerance) {
  const int64_t d = a - b;
  return d < tolerance && -d < tolerance;
}
// The hero's physics position lies within 2.0 on x and y and 0.5 on z of the
// prop.
bool HeroIsOnProp(const CProp& prop);
// v / d on each of the three axes, toward zero.
void DivideVector(int32_t* v, int32_t d);
// The controlled character is within range (x-y) and height of the prop; it
// is offered the prop, or the offer is taken back.
void OfferUseWhenNear(CProp& prop, int32_t range, int32_t height);
// The controlled character (the hero when he is controlled, else the Lady)
// is within 600 (x-y) and 300 (z) of the prop.
bool ControlledNear(const CProp& prop);
// The localBox's corners (min x, min y) and (max x, max y) turned by the
// prop's heading, divided by divisor (toward zero) and put back in order.
void TurnLocalBox(CProp& prop, int32_t divisor);
// The integer square root of a non-negative value (0 for negatives).
int64_t PropIntSqrt(int64_t v);
// The hero's link, or null.
CPropHeroLink* HeroLinkOf(const CProp& prop);

// The prop kinds of their own: each starts its first animation (the model's
// first unless the class says otherwise, looping) as soon as its model is set.
class CPropKindBase : public CProp {
 public:
  explicit CPropKindBase(CObjectWorld* world = nullptr, int32_t firstAnimation = kFirstAnimation)
      : CProp(world), firstAnimation(firstAnimation) {}
  int SetModel(int32_t modelId) override;

  int32_t firstAnimation = kFirstAnimation;
};

// Timed floor (8192) and barrier (16384) states, and the animation each
// starts.
enum CollapseState : int32_t { COLLAPSE_WAIT = 0, COLLAPSE_COUNTING = 1, COLLAPSE_FALLING = 2 };
enum CollapseAnimation : int32_t {
  COLLAPSE_ANIM_REST = 0,
  COLLAPSE_ANIM_COUNTING = 1,
  COLLAPSE_ANIM_FALLING = 2
};
constexpr uint64_t kCollapseDelay = 8000000;

class CPropTimedFloor : public CPropKindBase {
 public:
  using CPropKindBase::CPropKindBase;
  int Update() override;

  int32_t floorState = COLLAPSE_WAIT;
  uint64_t startTime = 0;
  uint8_t started = 0;

 protected:
  // The three collapse states; false once it has left play.
  void StepCollapse();
};

// The way a barrier stops the hero (record parameter 6) once he comes near
// it, within 2 m across and up to 2.5 m above its floor: a bound 1.4 m past
// it that he may not cross going along the axis it names. Any other value
// bounds nothing.
enum BarrierSide : int32_t {
  BARRIER_NO_SIDE = 0,
  BARRIER_STOPS_PLUS_X = 1,   // at most x + 1.4 m
  BARRIER_STOPS_MINUS_Y = 2,  // at least y - 1.4 m
  BARRIER_STOPS_MINUS_X = 3,  // at least x - 1.4 m
  BARRIER_STOPS_PLUS_Y = 4,   // at most y + 1.4 m
};

class CPropBarrier : public CPropTimedFloor {
 public:
  using CPropTimedFloor::CPropTimedFloor;
  int Update() override;

  int32_t side = BARRIER_NO_SIDE;  // a BarrierSide, as its record gives it
  uint8_t blocking = 0;

  // The side its record names.
  void TakeSide(int32_t recordSide) { side = recordSide; }
};

// The crusher's stroke.
enum CrusherState : int32_t {
  CRUSHER_WAITING = 0,     // waits for the hero to come under it
  CRUSHER_DELAY = 1,       // he came: it waits out its delay
  CRUSHER_DROPPING = 2,    // drops, crushing what is under it
  CRUSHER_STROKE_END = 3,  // at the bottom: it rises again, or stays
  CRUSHER_STILL = 4,       // the hero has passed: it never moves again
};
// Its animations: at rest, the delay, the drop and the end of the stroke.
enum CrusherAnimation : int32_t {
  CRUSHER_ANIM_REST = 0,
  CRUSHER_ANIM_DELAY = 1,
  CRUSHER_ANIM_DROP = 2,
  CRUSHER_ANIM_STROKE_END = 3,
};

class CPropCrusher : public CPropKindBase {
 public:
  using CPropKindBase::CPropKindBase;
  int Update() override;

  int32_t levelMode = 1;  // 1 placed, 0 the boss's
  int32_t crushState = CRUSHER_WAITING;
  uint64_t startTime = 0;
  int32_t restBottomZ = 0;
  int32_t rememberedFacing = 0;
  uint8_t boxPrepared = 0;
  // The drop under way has harmed the hero: one stroke harms once.
  uint8_t strokeHarmed = 0;
};

class CPropSinkingPlatform : public CPropKindBase {
 public:
  using CPropKindBase::CPropKindBase;
  int Update() override;

  int32_t loaded = 0;
  int32_t restZ = 0;
  int32_t prepared = 0;
};

// The slider's ten steps to its target, and its arrival.
enum SliderState : int32_t { SLIDER_MOVING = 0, SLIDER_ARRIVED = 1 };

class CPropSlider : public CPropKindBase {
 public:
  using CPropKindBase::CPropKindBase;
  int Update() override;
  // from, to: 16.16 world units.
  void Start(const int32_t* from, const int32_t* to);

  int32_t slideState = SLIDER_MOVING;
  int32_t started = 0;
  int32_t moving = 0;
  int32_t from[3] = {};
  int32_t target[3] = {};
  int32_t step[3] = {};
  int32_t stepsDone = 0;
};

// The item socket: empty, then it takes the delivered object and plays its
// two animations after it; each state plays the animation of its number.
enum SocketState : int32_t {
  SOCKET_EMPTY = 0,
  SOCKET_TAKING = 1,
  SOCKET_SETTLING = 2,
  SOCKET_FILLED = 3,
};
enum SocketAnimation : int32_t {
  SOCKET_ANIM_EMPTY = 0,
  SOCKET_ANIM_TAKING = 1,
  SOCKET_ANIM_SETTLING = 2,
  SOCKET_ANIM_FILLED = 3,
};

class CPropItemSocket : public CPropKindBase {
 public:
  using CPropKindBase::CPropKindBase;
  int Update() override;
  void Render(CRasterizer* renderer) override;

  int32_t socketState = SOCKET_EMPTY;
  int32_t axis = 1;  // 1: y
  int32_t prepared = 0;
};

// The placeable: at rest where it was made, on its flight once launched, and
// landed either on a free place target or elsewhere.
enum PlaceState : int32_t {
  PLACE_UNLAUNCHED = 0,
  PLACE_FLYING = 2,
  PLACE_RESTING = 3,    // landed where no place target was
  PLACE_ON_TARGET = 4,  // landed on a place target: broken, its script run
};

class CPropPlaceable : public CPropKindBase {
 public:
  using CPropKindBase::CPropKindBase;
  int Update() override;
  void Launch();
  int IsResting() const { return placeState == PLACE_RESTING ? 1 : 0; }

  int32_t placeState = PLACE_UNLAUNCHED;
  int32_t started = 0;
  int32_t onTarget = 0;
  int32_t target[3] = {};
  int32_t step[3] = {};
};

class CPropRisingHazard : public CPropKindBase {
 public:
  using CPropKindBase::CPropKindBase;
  int Update() override;
  void Render(CRasterizer* renderer) override;
  void Activate() override;

  int32_t active = 0;
  int32_t prepared = 0;
  int32_t height = 0;
  CProp* segment = nullptr;
};

// The boss trap waits for the delivered object, then springs on the boss
// beside it.
enum BossTrapState : int32_t { BOSS_TRAP_WAITING = 0, BOSS_TRAP_SPRINGING = 1 };
enum BossTrapAnimation : int32_t { BOSS_TRAP_ANIM_REST = 0, BOSS_TRAP_ANIM_SPRING = 1 };

class CPropBossTrap : public CPropKindBase {
 public:
  using CPropKindBase::CPropKindBase;
  int Update() override;

  int32_t trapState = BOSS_TRAP_WAITING;
};

// The arena gate comes in, holds while its enemies come one by one, and goes;
// each state plays the animation of its number.
enum GateState : int32_t { GATE_ARRIVING = 0, GATE_HOLDING = 1, GATE_LEAVING = 2 };
enum GateAnimation : int32_t { GATE_ANIM_ARRIVING = 0, GATE_ANIM_HOLDING = 1, GATE_ANIM_LEAVING = 2 };

class CPropLimitZone : public CPropKindBase {
 public:
  using CPropKindBase::CPropKindBase;
  int Update() override;

  int32_t gateState = GATE_ARRIVING;
  uint64_t startTime = 0;
  int32_t spawnCount = 0;
  int32_t prepared = 0;
  int32_t currentEnemy = -1;  // actor-list slot

 private:
  int32_t GateCoordinate() const;
  void CountGate();
  void SpawnNext();
};

class CPropCountdown : public CPropKindBase {
 public:
  explicit CPropCountdown(CObjectWorld* world = nullptr);
  int Update() override;

  uint8_t rising = 0;
  int32_t riseStep = 0;
};

// The bobbing box: still, or playing an animation to its end (nothing
// starts one today).
enum BobbingBoxState : int32_t { BOX_STILL = 0, BOX_PLAYING = 1 };

class CPropBobbingBox : public CPropKindBase {
 public:
  using CPropKindBase::CPropKindBase;
  int Update() override;
  void MoveStep(int32_t low, int32_t high);

  int32_t boxState = BOX_STILL;
  int32_t rising = 0;
};

// The winch: idle (offered for use), or turning while the hero works it and
// moving its box.
enum WinchState : int32_t { WINCH_IDLE = 0, WINCH_TURNING = 1 };
enum WinchAnimation : int32_t { WINCH_ANIM_TURNING = 0, WINCH_ANIM_IDLE = 1 };

class CPropFollower : public CPropKindBase {
 public:
  explicit CPropFollower(CObjectWorld* world = nullptr);
  int Update() override;
  // The hero works the winch.
  void Restart();

  int32_t winchState = WINCH_IDLE;
  CPropBobbingBox* target = nullptr;
  uint8_t targetLooked = 0;
};

// The model of the boss's own crusher.
constexpr int32_t kBossCrusherModel = 257;
