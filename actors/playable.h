// What the two playable characters, the hero and the Lady, share of their
// object: the animation step at the game's speed, the animation change that
// keeps the pose's time, the maximum health kept in the profile, and the box
// of a carried object, and placing one at a level point.
#pragma once

#include <cstdint>

class CActor;

// The base step with the time step scaled by the game speed (when it is not
// 100 %), else by the character's own speed; 0 while the animation is frozen.
int AdvancePlayableAnimation(CActor& actor, int32_t animSpeed, int32_t step, int32_t flags);
// The new animation (through the actor's SetAnimation) keeps the old time
// when that lies before its last key frame.
void KeepAnimationTime(CActor& actor, int32_t oldTime, int32_t animation);
// The profile's maximum health (the actor's own without a profile).
int32_t PlayableMaxHealth(const CActor& actor);
void SetPlayableMaxHealth(CActor& actor, int32_t value);
// {min x, max x, min y, max y, min z, max z} (16.16) of the held object of
// kind 1 or 128 at the point, turned by the actor's heading; all at the
// point without one.
void GetHeldObjectBox(const CActor& actor, int32_t* box, int32_t px, int32_t py, int32_t pz);
// The actor holds an object whose box counts in its position test.
bool HoldsBoxedObject(const CActor& actor);
// Puts the actor at a level point, with its physics position (16.16) there too.
void PlacePlayable(CActor& actor, int32_t* physPos, int32_t px, int32_t py, int32_t pz);
