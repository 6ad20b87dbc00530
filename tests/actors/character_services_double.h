// The world's answers to the characters, for tests: a collision world, a
// profile, the nearest-object walk over the world's lists, and a record of
// what the characters asked (cues, stimuli, prompts, the death time).
// Over the answers of a world without a level; doubles of the whole object
// world derive from it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/profile.h"
#include "render/matrix.h"
#include "tests/actors/no_level_world_double.h"
#include "world/collision/collision_world.h"
#include "world/objects/game_object.h"

// Answers the character services from plain public fields that a test sets beforehand, and records
// the characters' calls for later checks. Queries return those fields. Notifications either bump a
// counter, keep the last argument, or append to the cue and stimulus vectors in call order.
// Several calls return a fixed null or zero. The nearest-object walk reads the base world's lists
// through ObjectCount, ObjectAt and EnemyAt, and the floor height goes through the collision world
// only when one is set.
class CCharacterServicesDouble : public CNoLevelWorldDouble {
 public:
  CCollisionWorld* Collision() override { return collision; }
  // The world's walk from the last slot (see CWorld::FindNearestInList).
  CGameObject* FindNearestInList(const CGameObject* self, int32_t list, int32_t kindMask, int32_t range,
                                 int64_t largest, int64_t* outSquared) const override {
    // Walks from the highest index down. A candidate must be strictly closer than the best so far,
    // so on a tie the one visited first, the higher index, is kept.
    CGameObject* best = nullptr;
    int64_t bestSquared = largest;
    int64_t reach = range;
    for (int32_t i = ObjectCount(list) - 1; i >= 0; --i) {
      CGameObject* o = ObjectAt(list, i);
      // Null slots, the asking object itself and objects without kObjectActive are skipped.
      if (o == nullptr || o == self || (o->Flags() & kObjectActive) == 0) continue;
      if (list == LIST_ACTORS) {
        CEnemyTarget* enemy = EnemyAt(i);
        // In the actor list a dead enemy is passed over, unless its kind is one of the two values
        // tested here.
        if (enemy != nullptr && enemy->IsDead() && o->Kind() != 4096 && o->Kind() != 16384) continue;
      }
      // A mask of -1 accepts every kind; any other mask needs at least one shared bit.
      if (kindMask != -1 && (o->Kind() & static_cast<uint32_t>(kindMask)) == 0) continue;
      // The coordinates are widened to 64 bits first, so the difference and its square cannot
      // overflow 32 bits.
      const int64_t dx = std::llabs(int64_t{o->X()} - self->X()),
                    dy = std::llabs(int64_t{o->Y()} - self->Y());
      // The reach shrinks to dx+dy of the best found. For example, with range 100, a hit at
      // (30,40) gives squared 2500 and reach 70. A later object at (60,10) then passes the axis
      // test but fails on 3700 >= 2500.
      if (dx >= reach || dy >= reach || dx * dx + dy * dy >= bestSquared) continue;
      best = o;
      bestSquared = dx * dx + dy * dy;
      reach = dx + dy;
    }
    // When nothing qualifies, the caller gets back the largest value it passed in, and the result
    // is null.
    if (outSquared != nullptr) *outSquared = bestSquared;
    return best;
  }
  CProfile* Profile() override { return profile; }
  int32_t CurrentWeapon() override { return weapon; }
  void UpdateHealthGauge() override { ++gaugeUpdates; }
  void RefreshHud() override { ++hudRefreshes; }
  int32_t FrameCounter() override { return frame; }
  uint32_t GameClock() override { return clock; }
  void SetDeathTime(uint32_t time) override { deathTime = time; }
  uint8_t* WeaponCaptureFlag() override { return &captureFlag; }
  Mat34* WeaponCaptureMatrix() override { return &captureMatrix; }
  CSceneNode* ShadowNode() override { return nullptr; }
  // Only the one configured kind gets the node; every other kind gets null.
  CSceneNode* GetStatusIcon(int32_t kind) override { return kind == iconKind ? iconNode : nullptr; }
  int32_t* CharacterTint() override { return tint; }
  // Only the last value drawn is kept; the position arguments are dropped.
  void DrawCharacterHealthBar(int32_t, int32_t, int32_t, int32_t value) override { barValue = value; }
  void StartProjectile(CGameObject* prop, const int32_t* velocity, int32_t state, int32_t broken,
                       int32_t straight, CGameObject* launcher) override {
    launched = prop;
    // Assumes velocity points to at least three components; state, broken and launcher are not
    // recorded.
    for (int i = 0; i < 3; ++i) launchVelocity[i] = velocity[i];
    launchStraight = straight;
  }
  // Indices outside 0..15 give -1 instead of reading past the array.
  int32_t PropPoolIndex(int32_t entry) override { return entry >= 0 && entry < 16 ? propPools[entry] : -1; }
  // Always answers the smaller bound, so tests see a fixed result instead of chance.
  int32_t RandomRange(int32_t a, int32_t b) override { return a < b ? a : b; }
  int32_t GetFloorHeight(int32_t x, int32_t y, int32_t z) override {
    // The same fallback height is returned when there is no collision world and when the probe
    // reports no hit.
    if (collision == nullptr) return -655360;
    CollisionHit hit = {};
    collision->ProbeFloor(&hit, x, y, z, INT32_MIN);
    return hit.kind != kHitNone ? hit.z : -655360;
  }
  CGameObject* FindObjectOnSegment(const int32_t*, const int32_t*, int32_t, int32_t*, int32_t) override {
    return nullptr;
  }
  CTrailMesh* AcquireTrail(int32_t, const int32_t*, int32_t) override { return nullptr; }
  void PostCue(int32_t id) override { cues.push_back(id); }
  // Only the stimulus kind is recorded, in call order.
  void PostStimulus(int32_t kind, int32_t, int32_t, int32_t) override { stimuli.push_back(kind); }
  void SetTimeScale(int32_t percent, int32_t) override { timeScale = percent; }
  int32_t GameSpeed() override { return gameSpeed; }
  int32_t NoTargeting() override { return noTargeting; }
  void SetInputDelay(int32_t frames) override { inputDelay = frames; }
  int32_t CurrentChapter() override { return chapter; }
  int32_t IsRestartingLevel() override { return restarting; }
  void ClearLevelStartBytes() override { ++levelStartClears; }
  int32_t CameraHeading() override { return cameraHeading; }
  int CreateHeroEffects() override { return 0; }
  int GetHeldObjectLocalBox(const CGameObject*, int32_t*) override { return 0; }
  int32_t IsInZone(const LevelRecord*, int32_t, int32_t, int32_t) override { return 0; }
  void ShowMessage(int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void ShowPrompt(int32_t, int32_t, int32_t, int32_t) override {}
  void ClearPrompt() override { ++promptClears; }
  int32_t FrameWidth() override { return 540; }
  int32_t FrameHeight() override { return 320; }

  CCollisionWorld* collision = nullptr;
  CProfile* profile = nullptr;
  int32_t weapon = 0;
  int32_t gaugeUpdates = 0;
  int32_t hudRefreshes = 0;
  int32_t frame = 0;
  uint32_t clock = 0;
  uint32_t deathTime = 0;
  uint8_t captureFlag = 0;
  Mat34 captureMatrix;
  int32_t iconKind = -1;
  CSceneNode* iconNode = nullptr;
  // Each channel starts at 255 until a character writes through CharacterTint.
  int32_t tint[3] = {255, 255, 255};
  int32_t barValue = -1;
  CGameObject* launched = nullptr;
  int32_t launchVelocity[3] = {};
  int32_t launchStraight = -1;
  int32_t propPools[16] = {};
  std::vector<int32_t> cues;
  std::vector<int32_t> stimuli;
  // Holds the last percent passed to SetTimeScale; the second argument is ignored.
  int32_t timeScale = 100;
  int32_t gameSpeed = 930;
  int32_t noTargeting = 0;
  int32_t inputDelay = 0;
  int32_t chapter = 1;
  int32_t restarting = 0;
  int32_t levelStartClears = 0;
  int32_t cameraHeading = 0;
  int32_t promptClears = 0;
  // --- climbing ---
  bool WallJumpsAllowed() override { return wallJumps; }
  bool wallJumps = true;
};
