// The props of the level: chests, levers, platforms, traps, breakable
// objects, carried and thrown objects, projectiles, potions and orbs. A prop
// adds to the placed object a collision box in the collision world, the
// environment tests through which the hero finds ledges, poles, bars and
// stand boxes, a small state machine (breaking, fading, falling, flying,
// pickups flying to the hero) and its record in the saved game. Its kind
// selects which of these apply; the prop kinds of their own add the rest.
#pragma once

#include <cstdint>

#include "world/objects/game_object.h"

class CMemStream;
class CRasterizer;
class CTrailMesh;
struct CollisionBox;

// Prop kinds (record parameters 3 and 4: kind = p3 | p4 << 16).
enum PropKind : uint32_t {
  PROP_CHEST = 1,
  PROP_LEDGE = 2,
  PROP_TIMED_TRAP = 4,
  PROP_MOVING_PLATFORM = 6,
  PROP_HANG_BAR = 7,
  PROP_TRIGGERED = 8,
  PROP_PULL_SWITCH = 9,
  PROP_CRUSHER = 10,
  PROP_BOBBING_BOX = 11,
  PROP_FOLLOWER = 12,
  PROP_ROTATING_BEAM = 13,
  PROP_ITEM_SOCKET = 14,
  PROP_STAND_AREA = 15,
  PROP_DEVICE = 16,
  PROP_SINKING_PLATFORM = 17,
  PROP_PLACEABLE = 18,
  PROP_RISING_TRAP = 19,
  PROP_RISING_TRAP_2 = 20,
  PROP_TOP_PLATFORM = 21,
  PROP_SLIDER = 22,
  PROP_BOSS_TRAP = 23,
  PROP_HAZARD_SEGMENT = 24,
  PROP_PISTON_TRAP = 25,
  PROP_LIMIT_ZONE = 26,
  PROP_RISING_TRAP_3 = 27,
  PROP_COUNTDOWN = 28,
  PROP_HANDLE = 32,
  PROP_HAZARD_POLE = 64,
  PROP_HEAVY = 128,
  PROP_ORB = 256,
  PROP_LEVER = 512,
  PROP_BLOCK = 1024,
  PROP_ARROW = 2048,
  PROP_HEAVY_PROJECTILE = 4096,
  PROP_TIMED_FLOOR = 8192,
  PROP_BARRIER = 16384,
  PROP_FALLING_PIECE = 0x20000,
  PROP_HELD = 0x40000,
  PROP_HELD_2 = 0x100000,
  PROP_TRIGGER_PLATE = 0x200000,
  PROP_BREAKABLE = 0x400000,       // broken by the hero walking into it
  PROP_BREAKABLE_WALL = 0x800000,  // broken by thrown objects
  PROP_POTION = 0x1000000,
  PROP_THROWABLE_BIT = 0x2000000,  // a bit: flies as a thrown breakable
  PROP_BOMB = 0x4000000,
  PROP_BLAST_BREAKABLE = 0x8000000,
  PROP_TRIGGER_MARKER = 0x10000000,
  PROP_STONE = 0x20000000,
  PROP_BLAST_BREAKABLE_2 = 0x40000000,
  PROP_ONE_SHOT = 0x80000000,
};

// Prop states of the base machine; chests use 16 and 17.
enum PropState : int32_t {
  PROP_IDLE = 0,
  PROP_BREAKING = 1,
  PROP_ANIMATING_OUT = 2,
  PROP_FADING = 3,
  PROP_FLYING = 4,
  PROP_FLYING_2 = 5,
  PROP_PUT_DOWN = 6,
  PROP_RELEASED = 7,
  PROP_TO_COLLECTOR = 12,
  PROP_WAITING = 13,
  PROP_SPILLING = 14,
  PROP_PATH_MOVING = 15,
  PROP_CHEST_OPENING = 16,
  PROP_CHEST_OPENED = 17,
};

// Surface codes of prop boxes.
constexpr int32_t kSurfacePlain = 1;
constexpr int32_t kSurfaceLedge = 6;
constexpr int32_t kSurfaceBlock = 10;
constexpr int32_t kSurfacePlatform = 12;

// Object flag bits that props and projectiles set on enemies.
constexpr uint32_t kObjectShotByHero = 0x00040000;  // bit 18

// Sounds of the props.
constexpr int32_t kSoundPickupNear = 19;
constexpr int32_t kSoundPullSwitch = 31;

// Hero states the props read and set.
constexpr int32_t kHeroStand = 0;
constexpr int32_t kHeroRun = 3;
constexpr int32_t kHeroSprint = 4;
constexpr int32_t kHeroFall = 9;
constexpr int32_t kHeroGuardStance = 56;
constexpr int32_t kHeroPoleHold = 139;
constexpr int32_t kHeroPoleClimb = 140;
constexpr int32_t kHeroCeilingMove = 160;
constexpr int32_t kHeroHangPropHit = 161;
constexpr int32_t kHeroHangPropDrop = 162;

// Damage types the props deal.
constexpr int32_t kDamageHeavyProjectile = 2;
constexpr int32_t kDamageLethalProjectile = 3;
constexpr int32_t kDamageThrownObject = 11;

class CProp : public CGameObject {
 public:
  explicit CProp(CObjectWorld* world = nullptr);
  // Slot 0: frees the box, then the base.
  ~CProp() override;

  void Render(CRasterizer* renderer) override;
  void DebugRender(CRasterizer* renderer) override;
  int Update() override;
  // point: x, y, z in 16.16.
  int IsPositionFree(const int32_t* point) override;

  // Slots 17-23: each takes a point in 16.16 and answers 1 or 0.
  virtual int TestLedge(const int32_t* p);
  virtual int TestPole(const int32_t* p);
  virtual int TestStandBox(const int32_t* p);
  virtual int TestHangBar(const int32_t* p);
  virtual int TestHandle(const int32_t* p);
  virtual int TestTop(const int32_t* p);
  virtual void Activate();

  // Always 0; a model that cannot be set leaves the prop without parts.
  int Init(int32_t px, int32_t py, int32_t pz, int32_t modelId, int32_t p1, int32_t p2, int32_t kindLow,
           int32_t kindHigh, int32_t script, int32_t parameter);
  void SetHeadingDegrees(int32_t degrees);
  void SetPosition(int32_t px, int32_t py, int32_t pz);
  // Sent flying from where its launcher placed it: the velocity (16.16, none
  // for null), no gravity when straight, the flight state, the broken word
  // and the launcher.
  void Launch(const int32_t* newVelocity, int32_t flightState, int32_t brokenWord, int32_t straight,
              CGameObject* launcher);
  // The level sets its state.
  void EnterState(int32_t newState) { state = newState; }
  void UpdateCollisionBox();
  // The collision box (there must be one) follows the prop along y.
  void CarryBoxAlongY();
  void AddCollisionBox();
  void RemoveCollisionBox();
  void Hide();
  void Show();
  // Back in play as new: idle, its first animation looping, shown.
  void ReturnAsNew();
  // Back in play idle and no longer broken.
  void ReturnUnbroken();
  // The point (16.16) a level script gives the triggered prop: where the
  // hero it launches is sent.
  void TakeScriptPoint(int32_t px, int32_t py, int32_t pz) {
    scriptPoint[0] = px;
    scriptPoint[1] = py;
    scriptPoint[2] = pz;
  }
  void Break();
  void SetInUse() { counter = 1; }
  int IsGrabbable() const;
  int IsFreePole() const;
  void StartDrift() { drifting = 1; }
  void StopDrift() { drifting = 0; }
  // The chest's number among the level's chests, and its look once opened.
  void NumberChest(int32_t index) { chestIndex = index; }
  void ShowOpened() { state = PROP_CHEST_OPENED; }
  // A path mover carries it by step (world units, three) each frame, or no
  // longer.
  void DriftBy(const int32_t* step) {
    for (int i = 0; i < 3; ++i) drift[i] = step[i];
  }
  void ClearDriftStep() { drift[0] = drift[1] = drift[2] = 0; }
  // One frame of drift, unless a message holds the world.
  void StepDrift();
  void SetPathMoving(int on) { state = on ? PROP_PATH_MOVING : PROP_IDLE; }
  // The first armed, unsprung floor trap whose zone holds the prop, or null.
  CFloorTrapTarget* FindArmedTrapBelow();

  // The prop's record of the saved game. Load: 1, or 0 when the record is cut
  // short or holds a value out of range (the prop then keeps what it had
  // before the record).
  void Save(CMemStream* stream);
  int Load(CMemStream* stream);

  // --- flight (one step each, states 4 and 5) ---
  void UpdateHeavyFall();
  void UpdateThrown();
  void UpdateProjectile();

  // The prop leaves play.
  void Deactivate();
  // pos16 from x, y, z.
  void SyncPos16();
  // x, y, z from pos16.
  void SyncFromPos16();

  int32_t topZ = 0;
  int32_t bottomZ = 0;
  uint8_t boxRegistered = 0;
  uint8_t dirty = 0;
  int32_t state = 0;
  int32_t variant = 0;
  int32_t param2 = 0;
  int32_t localBox[6] = {0x7FFFFFFF, static_cast<int32_t>(0x80000000u),
                         0x7FFFFFFF, static_cast<int32_t>(0x80000000u),
                         0x7FFFFFFF, static_cast<int32_t>(0x80000000u)};
  CollisionBox* box = nullptr;
  int32_t pos16[3] = {};
  int32_t velocity[3] = {};
  int32_t gravity[3] = {0, 0, -5242};
  int32_t drift[3] = {};
  int32_t broken = 0;
  CGameObject* owner = nullptr;
  CTrailMesh* trail = nullptr;
  int32_t counter = 0;
  int32_t propScale = 255;
  uint8_t hidden = 0;
  int32_t param = 0;
  int32_t countdown = 0;
  uint8_t drifting = 0;
  int32_t scriptPoint[3] = {};
  int32_t chestIndex = 0;
  // The run log has named this flight's start.
  uint8_t flightNoted = 0;

 private:
  void UpdateIdle();
  void UpdateToCollector();
  void Collect();
  // The offset of the carry point turned with a heading.
  void CarryOffset(int32_t heading, int32_t* out);
  // Projectile helpers. The run log names a flight as it starts (kind and
  // launcher) and as it ends (how, and where the prop is then).
  void NoteFlight();
  // The end of a flight that leaves the prop in play (a heavy piece that
  // lands), and of one that takes it out of play.
  void NoteFlightEnd(const char* how);
  void EndFlight(const char* how);
  void MoveTo(const int32_t* position, const int32_t* newVelocity);
};

// Heading of degrees: degrees * 4096 / 360, toward zero.
int32_t DegreesToHeading(int32_t degrees);
// A level value in 16.16 (v * 65536 / 100, toward zero), and back
// (w * 100 >> 16).
int32_t LevelToFixed(int32_t v);
int32_t FixedToLevel(int32_t w);
// A 3x4 matrix: translation to the object's position, turned about z by its
// heading.
struct Mat34;
void BuildObjectMatrix(const CGameObject* object, Mat34* matrix);
