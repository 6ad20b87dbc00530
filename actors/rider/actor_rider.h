// The riding character: the hero on his flying mount in the riding levels.
// He steers sideways and up and down within a band around his start while
// the track scrolls under him, throws homing orbs at the enemies ahead on
// his own, slashes the rider target on a key press, is hurt by obstacles
// and blows, blinks while hurt and falls when his health is gone. He reads
// the input in his own update; his HandleInput is the base's empty one.
#pragma once

#include <cstdint>

#include "actors/actor.h"
#include "core/input.h"

class CProfile;
class CRasterizer;
class CTrailMesh;

// The rider's animation index names the whole group: the hero part plays
// the hero animation base + index, the mount part the mount base + index.
enum RiderAnimation : int32_t {
  RIDER_RIDING = 0,
  RIDER_STEER_LEFT = 1,
  RIDER_STEER_RIGHT = 2,
  RIDER_THROW = 3,
  RIDER_SLASH_RIGHT = 4,
  RIDER_SLASH_LEFT = 5,
  RIDER_HURT = 6,
  RIDER_FALL = 7,
};
constexpr int32_t kRiderAnimationCount = 8;
constexpr int32_t kRiderHeroAnimationBase = 191;
constexpr int32_t kRiderMountAnimationBase = 50;

// The models: the rider's own, and those of his three parts.
constexpr int32_t kRiderModel = 8;
constexpr int32_t kRiderHeroModel = 0;
constexpr int32_t kRiderMountModel = 7;
constexpr int32_t kRiderWeaponModel = 17;
constexpr int32_t kRiderAppearance = 4;

// Steps a frame (centimetres) and the band around home.
constexpr int32_t kRiderStep = 60;
constexpr int32_t kRiderBandX = 400;
constexpr int32_t kRiderBandZ = 200;
// The pace at which the track comes toward him (centimetres a frame), and
// how far the scenery's fade test raises the track's node boxes.
constexpr int32_t kRiderScrollSpeed = 100;
constexpr int32_t kRiderFadeOffset = 100;
// The camera's roll: the steering impulse and its limit.
constexpr int32_t kRiderSway = 22;
constexpr int32_t kRiderRollLimit = 113;

// Raw key bits: a slash (the riding button is KEY_0).
constexpr uint32_t kRiderSlashKeys = KEY_0 | KEY_1 | KEY_2;
constexpr uint32_t kRiderThrowSlashKey = KEY_0;

// Sounds.
constexpr int32_t kRiderOrbSound = 15;

class CActorRider : public CActor {
 public:
  explicit CActorRider(CObjectWorld* world = nullptr);
  // Slot 0: the three parts and the trail go with him.
  ~CActorRider() override;

  // Slot 3: his own animation, then the parts' of the group (indices 0-7).
  void SetAnimation(int32_t animation, int32_t flags) override;
  // Slot 5: nothing once hidden; blinks while hurt.
  void Render(CRasterizer* renderer) override;
  // Slot 8: the frame, input included.
  int Update() override;

  // The hero, mount and weapon parts, the trail and the effect objects of
  // the slash: 1, or 0 when a part or the trail could not be made (the
  // ones made stay until he is deleted).
  int CreateParts();
  // The nearest targetable actor of the actor list within 200 of him whose
  // hit cylinder (margin 40) holds the point; null while targeting is off.
  CGameObject* FindEnemyAt(const int32_t* point);
  // The hurt animation and a share of his health by the difficulty; nothing
  // while already hurt or falling.
  void TakeHit();
  // The fall animation plays.
  bool IsDead() const;
  // The animation index, or -1 without an animated instance.
  int32_t Animation() const;

  // --- what the running level does to him (rider_level_calls.cpp) ---
  // Made for the level: his appearance, his home (the start's level point,
  // when there is one) and his model with its parts; without either he is
  // not drawn.
  void Prepare(int32_t appearanceRow, const int32_t* start, int32_t model);
  // Not drawn: the level has no start for him.
  void LeaveUndrawn();
  // Full size, with the profile's maximum health (when there is a profile)
  // and all of it.
  void GetReady(const CProfile* profile);

  // --- what the bosses and the level ask of him ---
  // The track's pace: the world moves toward him by it every frame. Only the
  // bosses set it, to stop him and to send him on.
  int32_t ScrollSpeed() const { return scrollSpeed; }
  void SetScrollSpeed(int32_t speed) { scrollSpeed = speed; }
  // His home: the start's level point, whose x is the middle of his lane.
  const int32_t* Home() const { return home; }
  // His hit box this frame (16.16): min x, max x, min y, max y, min z, max z.
  const int32_t* HitBox() const { return hitBox; }
  // How far the scenery's fade test raises the track's node boxes (never
  // changed).
  int32_t FadeOffset() const { return fadeOffset; }

 private:
  void RollCamera();
  // The held action's keys this frame.
  bool Held(int action) const;
  void AttackStep();
  void Slash();
  void FireOrb();
  CGameObject* ChooseOrbTarget();
  void HitObstacles();
  void FollowParts();
  void StepTrail(int32_t animation);
  // A bone of a part's current pose turned by the heading (level units);
  // false when the part has no such bone.
  bool PartBone(const CGameObject* part, int32_t bone, int32_t* out) const;
  void RenderPart(CRasterizer* renderer, CGameObject* part, bool withWeapon);

  int32_t lateralSpeed = 0;
  // His own y step, kept 0: he holds his band while the track comes to him.
  int32_t forwardSpeed = 0;
  int32_t climbSpeed = 0;
  CGameObject* heroPart = nullptr;
  CGameObject* mountPart = nullptr;
  CGameObject* weaponPart = nullptr;
  CTrailMesh* trail = nullptr;
  int32_t home[3] = {};
  int32_t fireCounter = 0;
  int32_t slashSide = 0;  // 0 right, 1 left
  // min x, max x, min y, max y, min z, max z around the position.
  int32_t boxOffsets[6] = {-30, 30, 0, 200, -20, 170};
  int32_t hitBox[6] = {};  // 16.16
  int32_t hitFlash = 0;
  int32_t hidden = 0;
  int32_t slashDone = 0;
  int32_t sway = 0;
  int32_t scrollSpeed = kRiderScrollSpeed;
  // Never changed.
  int32_t fadeOffset = kRiderFadeOffset;

  uint32_t heldKeys = 0;
  uint32_t pressedKeys = 0;

  // The tests reach its data through this one friend
  // (tests/support/character_test_access.h).
  friend struct CharacterTestAccess;
};
