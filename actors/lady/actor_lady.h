// The Lady: the second playable character. What she shares with the hero is
// their base, CActorPlayable (actors/playable.h). Her object, construction,
// reset, drawing, saved record and damage live in actor_lady.cpp; the frame
// of her state machine in lady_frame.cpp; standing, running, falls, landings
// and levitation with the collision move in lady_movement.cpp; ledges and
// walls in lady_ledges.cpp; props, the lever, aiming, joint moves with the
// hero and the path zones in lady_actions.cpp.
#pragma once

#include <cstdint>

#include "actors/actor.h"
#include "actors/playable.h"
#include "world/collision/collision_world.h"
#include "world/objects/harm.h"

class CMemStream;
class CRasterizer;
struct LevelRecord;

enum class LadyState : int32_t {
  STAND = 0,
  RUN = 4,
  JUMP = 7,
  WALL_GRAB = 8,
  FALL = 9,
  LAND = 10,
  WALL_CLIMB = 11,
  WALL_SLIDE = 12,
  CATCH_LEDGE = 14,
  HANG = 18,
  CLIMB_UP = 19,
  HANG_TURN = 20,
  SHIMMY = 21,
  WALL_HUG = 22,
  WALL_STEP = 23,
  WALL_LEAP = 24,
  DYING = 36,
  DEAD = 37,
  LEVITATE = 39,
  HOLD_PROP = 40,
  HANG_PICK_THROW = 42,
  THROWN = 43,
  THROW_START = 44,
  HANG_WAIT = 45,
  THROWN_END = 46,
  PULL_LEVER = 47,
  AIM = 48,
  CAST = 49,
};

constexpr int32_t operator+(LadyState s) {
  return static_cast<int32_t>(s);
}

// The Lady's animations, by what they show (ids of her model). Some serve
// more than one move; those carry a second name for it.
enum class LadyAnim : int32_t {
  IDLE = 0,
  RUN = 2,
  STOP = 3,
  // jumps, falls and landings: each jump runs on to its descent and its landing
  JUMP_TOP = 7,
  WALL_JUMP = 8,
  WALL_JUMP_FLIGHT = 9,
  WALL_JUMP_LAND = 10,
  JUMP = 12,
  JUMP_FROM_HANG = 15,
  JUMP_DESCENT = 16,
  LAND = 17,
  WALL_SLIDE = 19,
  FALL_START = 21,
  FALL = 22,
  LEAP_OFF = 129,
  RUN_JUMP = 176,
  RUN_JUMP_DESCENT = 177,
  RUN_JUMP_LAND = 178,
  LONG_JUMP = 179,
  LONG_JUMP_DESCENT = 180,
  LONG_JUMP_LAND = 181,
  FALL_HURT = 236,
  THROWN_UP = 303,
  GET_UP = 272,
  // ledges, walls, wall holds
  WALL_GRAB_FROM_JUMP = 23,
  HANG = 24,
  CLIMB_UP = 25,
  HANG_BAR = 26,
  SHIMMY_LEFT = 27,
  SHIMMY_RIGHT = 28,
  WALL_CLIMB = 30,
  WALL_GRAB = 31,
  WALL_HANG = 78,
  CATCH_LEDGE = 85,
  CLIMB_UP_SIDE = 92,
  WALL_STEP_DOWN_A = 154,
  WALL_STEP_DOWN_B = 155,
  WALL_STEP_UP_A = 156,
  WALL_STEP_UP_B = 157,
  WALL_STEP_RIGHT = 158,
  WALL_STEP_LEFT = 159,
  WALL_HUG = 237,
  WALL_LEAP_LEFT = 244,
  WALL_LEAP_RIGHT = 245,
  WALL_HANG_TIRED = 393,
  // levitation: facing the camera, or turned away from it
  LEVITATE_FACING = 58,
  LEVITATE_AWAY = WALL_GRAB,
  // carrying, the hero's throw, levers, aiming and casting
  HOLD_PROP = JUMP,
  HANG_PICK = 13,
  THROWN = 14,
  THROWN_END = 18,
  THROW_START = WALL_JUMP_FLIGHT,
  LEVER_PULL_BACK = 33,
  LEVER_PULL = 34,
  // the aim by its angle, from low (35) to high (39); the middle one is
  // also her idle while she carries a prop
  AIM_LOW = 35,
  AIM_LEVEL = 37,
  IDLE_CARRYING = AIM_LEVEL,
  CAST = 40,
  RUN_CARRYING = 46,
  DYING = 57,
};

constexpr int32_t operator+(LadyAnim a) {
  return static_cast<int32_t>(a);
}

// Her record in the saved game.
constexpr int32_t kLadyRecordBytes = 58;
// Not locked: -10000 m.
constexpr int32_t kLadyNoLock = -655360000;

// The frame's input values the state cases read.
struct LadyInput {
  uint32_t* held = nullptr;
  uint32_t* pressed = nullptr;
  bool jumpIntent = false;
  // The desired heading: the side direction plus the path heading, steered.
  int32_t desired = 0;
  // 0 DOWN, 1 RIGHT, 2 UP, 3 LEFT, -1 none.
  int32_t pressedQuadrant = -1;
  bool Held(int action) const;
  bool Pressed(int action) const;
};

// The level's Lady (the first of her list), or null in a level without her.
CActorLady* FindLady(CObjectWorld* world);

// The effect of the Lady's aura.
constexpr int32_t kAuraEffect = 6;

class CActorLady : public CActorPlayable {
 public:
  explicit CActorLady(CObjectWorld* world = nullptr);
  ~CActorLady() override;
  // Her own record's index, beside her helper that finds a record's.
  using CGameObject::RecordIndex;

  // --- object (actor_lady.cpp) ---
  // Once after construction: 0.
  int Reset();
  void SetAnimation(int32_t animation, int32_t flags) override;
  void Render(CRasterizer* renderer) override;
  void DebugRender(CRasterizer* renderer) override;
  int IsPositionFree(const int32_t* point) override;
  // Her record goes through Save and Load; the character slots write nothing.
  int SaveState(CMemStream*) override { return 1; }
  int LoadState(CMemStream*) override { return 1; }
  // {min x, max x, min y, max y, min z, max z} (16.16) were she at the point.
  virtual void GetCollisionBox(int32_t* box, int32_t px, int32_t py, int32_t pz);
  void DrawAimLine(CRasterizer* renderer);
  int IsCarrying() const { return carriedProp != nullptr ? 1 : 0; }
  // A negative amount hurts; only while she is the character under control.
  void TakeDamage(Harm harm, int32_t type);
  void StartDying();
  void Save(CMemStream* stream);
  void Load(CMemStream* stream);

  // --- frame (lady_frame.cpp) ---
  void SetState(int32_t newState);
  void SetState(LadyState s) { SetState(+s); }
  uint32_t HandleInput(uint32_t held, uint32_t pressed) override;
  int Update() override;
  // Whether she is the character under the player's control.
  bool IsControlled() const;

  // --- movement, falls, levitation (lady_movement.cpp) ---
  // The floor probe's answer where nothing lies below: no floor (-10 m).
  static constexpr int32_t kNoFloorBelow = -655360;
  int32_t ProbeFloorAt(int32_t px, int32_t py, int32_t pz);
  // She stands on the floor found below her (none found is no floor).
  bool OnFloor() const { return floorHeight != kNoFloorBelow && floorHeight == physPos[2]; }
  int MoveWithCollision(int32_t* p, int32_t* v);
  void StartRun();
  void SteerTo(int32_t h);
  void PlayLevitateAnimation();
  void Land();
  void ApplyLandingDamage(Harm harm);
  bool MovementInput(LadyInput& in);
  bool MovementUpdate();
  void LevitateInput(const LadyInput& in);
  void JumpUpdate();
  void StartLevitation();
  void StartFall();
  void PlayIdle();

  // --- ledges and walls (lady_ledges.cpp) ---
  int QueryLedgeAhead(const int32_t* p, int32_t dx, int32_t dy, BoxContact* contact);
  int QueryWallTop(const int32_t* p, int32_t dx, int32_t dy, BoxContact* contact);
  int CatchLedgeAhead();
  int CatchLedgeHigh();
  int CatchEdgeBehind();
  int CatchLedgeBelow(int32_t h, int32_t dx, int32_t dy, int32_t back);
  int ClimbUpFromHang();
  void DropFromHang();
  void StartShimmy(int32_t quadrant, int32_t right);
  int TestWallAt(int32_t h, int32_t px, int32_t py, int32_t pz, int32_t keep);
  int StartWallStep(int32_t animation);
  int ProbeWallAround(const int32_t* point);
  void StartWallGrab();
  int BackJump();
  void HangInput(LadyInput& in);
  void WallHugInput(LadyInput& in);
  bool LedgeInput(LadyInput& in);
  bool LedgeUpdate();

  // --- actions, joint moves, paths (lady_actions.cpp) ---
  int CatchPropGrip();
  void UpdateAim();
  void FollowPathZones(int32_t* desired);
  void SteerAlongArc(int32_t* desired);
  void SnapToArc();
  void LockPathAxis();
  void UnlockPathAxis();
  void Launch();
  bool ActionInput(LadyInput& in);
  bool ActionUpdate();
  // STAND's ATTACK and GUARD: true when the input ends there.
  bool StandActions(LadyInput& in);
  // The hero, boosted up by her, goes up with the prop whose grip she holds:
  // she hangs on and picks (HANG_PICK_THROW), then waits hanging. Her
  // previous state stays the one she had.
  void StartHangPickThrow();
  // Whether she is in the hero's throw: its start, the flight or its end.
  bool InHeroThrow() const {
    return state == +LadyState::THROWN || state == +LadyState::THROW_START || state == +LadyState::THROWN_END;
  }
  // Whether she hangs waiting for the hero's hand to start her throw.
  bool WaitsForHeroHand() const { return state == +LadyState::HANG_WAIT; }

  // --- what the running level does to her (lady_level_calls.cpp) ---
  // The hero throws or launches her: her state, heading, animation, motion
  // (each of velocity, acceleration and position only when given) and the
  // prop she acts from.
  void LaunchedByHero(int32_t ladyState, int32_t animation, int32_t h, const int32_t* v, const int32_t* a,
                      CGameObject* prop, const int32_t* position);
  // Stood at a level point; her physics position goes with it.
  void PlaceAt(int32_t px, int32_t py, int32_t pz);
  void MatchPhysicsToPosition() override;
  // The player's input taken (1) or lost (0).
  void EnableInput(uint8_t on);
  // The path heading the hero gives her, and a quarter turn of it by a script.
  void TakePathHeading(int32_t h);
  void TurnPath(int32_t delta);
  // The path-axis lock at the start: x as given, y held where she stands.
  void HoldStartLine(int32_t lockX);
  // Not drawn: the level has no start for her.
  void LeaveUndrawn();
  // Standing with her movement words cleared, when play starts.
  void StandStill();
  // Standing with her velocity, acceleration and movement words cleared,
  // when a switch to the hero resets her.
  void StopForSwitch();
  // Health from nothing by the amount (more than any maximum fills it).
  void RefillHealth(int32_t amount);

  // --- what the others read of her ---
  int32_t State() const { return state; }
  int32_t TargetHeading() const { return targetHeading; }
  int32_t PathHeading() const { return pathHeading; }
  // 16.16 metres.
  const int32_t* PhysicsPosition() const { return physPos; }
  // The prop she acts from (the one she was thrown or launched from).
  CGameObject* InteractionProp() const { return interactionProp; }

 private:
  // The wall hug lets go: she stands on the floor under her or falls.
  void LetGoOfWall();
  int32_t RecordIndex(const LevelRecord* record);
  void StepMotion();
  void StepFreePosition();
  void PlaceModel();

  // --- fields ---
  int32_t previousState = +LadyState::STAND;
  int32_t state = +LadyState::STAND;
  uint8_t animEnded = 0;
  int32_t physPos[3] = {};
  int32_t velocity[3] = {};
  int32_t acceleration[3] = {};
  int32_t targetHeading = 1024;
  // The heading her model is drawn with.
  int32_t renderHeading = 1024;
  int32_t lastFreePos[3] = {};
  int32_t lastFreeHeading = 0;
  CollisionHit floorProbe = {};
  int32_t floorHeight = 0;
  CollisionHit standingFloor = {};
  CollisionBox* ledgeElement = nullptr;
  CollisionBox* contactElement = nullptr;
  int32_t hangHeading = 0;
  int32_t climbTarget = 0;
  int32_t fallStartZ = 0;
  uint8_t onGround = 0;
  uint8_t reverse = 0;
  int32_t moveResult = 0;
  int32_t wallHeading = -1;
  int32_t wallFaceKind = -1;
  CollisionHit wallProbe = {};
  uint8_t moveInput = 0;
  CGameObject* interactionProp = nullptr;
  uint8_t jumpKeyLock = 0;
  int32_t grabPoint[3] = {};
  int32_t sideDirection = 0;
  int32_t arcRadius = 0;
  int32_t arcCentre[3] = {};
  // The current path zone and its first, second and third point.
  LevelRecord* pathRecords[4] = {};
  uint8_t onArc = 0;
  int32_t pathHeading = 0;
  uint8_t zoneLeft = 0;
  int32_t reserved[2] = {};
  int32_t aiming = 0;
  int32_t aimAngle = 0;
  int32_t aimStart[3] = {};
  int32_t aimEnd[3] = {};
  int32_t axisLockX = 0, axisLockY = 0;
  CGameObject* carriedProp = nullptr;
  int32_t tint[3] = {};
  // The edge hold of the run: frames she has been held at a deep edge.
  int32_t edgeCount = 0;
  // The state the run log last showed.
  int32_t loggedState = -1;

  // The tests reach its data through this one friend
  // (tests/support/character_test_access.h).
  friend struct CharacterTestAccess;
};
