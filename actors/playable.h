// What the two playable characters, the hero and the Lady, share: their
// base, with the animation step at the game's speed, the animation change
// that keeps the pose's time, the health the game's gauge follows with its
// maximum kept in the profile, and their draw flags; and the box of a
// carried object, and placing one at a level point.
#pragma once

#include <cstdint>

#include "actors/actor.h"

class CActorPlayable : public CActor {
 public:
  explicit CActorPlayable(CObjectWorld* world = nullptr) : CActor(world) {}

  // Slot 4: the base step with the time step scaled by the game speed (when
  // it is not 100 %), else by the character's own speed; 0 while the
  // animation is frozen.
  int AdvanceAnimation(int32_t step, int32_t rootMotion) override;
  // Slots 29-32: health as every character keeps it, and the game's health
  // gauge follows it; the maximum is the profile's (the character's own
  // without a profile), and health above a new maximum drops to it.
  void SetHealth(int32_t value) override;
  void AddHealth(int32_t delta) override;
  int32_t GetMaxHealth() const override;
  void SetMaxHealth(int32_t value) override;
  // The new animation (through SetAnimation) keeps the old time when that
  // lies before its last key frame.
  virtual void SetAnimationKeepTime(int32_t animation, int32_t flags);
  // The character's own speed of animation and movement (256 normal).
  int32_t AnimSpeed() const { return animSpeed; }

 protected:
  uint32_t CharacterDrawFlags() const override { return kDrawPlayable; }

  // The character's own speed of animation and movement (256 normal).
  int32_t animSpeed = 256;

  // The tests reach its data through this one friend
  // (tests/support/character_test_access.h).
  friend struct CharacterTestAccess;
};

// {min x, max x, min y, max y, min z, max z} (16.16) of the held object of
// kind 1 or 128 at the point, turned by the actor's heading; all at the
// point without one.
void GetHeldObjectBox(const CActor& actor, int32_t* box, int32_t px, int32_t py, int32_t pz);
// The actor holds an object whose box counts in its position test.
bool HoldsBoxedObject(const CActor& actor);
// Puts the actor at a level point, with its physics position (16.16) there too.
void PlacePlayable(CActor& actor, int32_t* physPos, int32_t px, int32_t py, int32_t pz);
