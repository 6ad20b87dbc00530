// The trail: one actor follows the hero along the way he went. The points
// where the hero jumped, fell, caught a ledge or simply moved on are kept,
// newest first; the actor walks and runs to them oldest first, climbs where
// the way goes up and jumps where the hero jumped.
#pragma once

#include <cstdint>

#include "actors/enemies/ai/ai_brain.h"

// How the hero left a trail point.
enum TrailPointKind : int32_t {
  TRAIL_MOVED_ON = 0,
  TRAIL_LEDGE = 1,
  TRAIL_FELL = 2,
  TRAIL_JUMPED = 3,
};

// A point of the hero's way: where he was, his heading there and how he
// went on.
struct TrailPoint {
  int32_t x = 0, y = 0, z = 0;
  int32_t heading = 0;
  int32_t kind = TRAIL_MOVED_ON;
};

// At most four points are counted; the fifth entry only takes the oldest one
// as it is pushed out.
constexpr int32_t kTrailCounted = 4;
constexpr int32_t kTrailEntries = 5;
// The last jump point of a new trail lies where no distance test finds it.
constexpr int32_t kTrailNoJump = 9999999;

class CAIBrain3 : public CPooledAIBrain {
 public:
  int32_t GetKind() const override { return AI_BRAIN_TRAIL; }
  // A wall face is climbed, and a ledge hung from, when what it follows lies
  // more than 40 above it.
  void OnMemberFacingLedge(int32_t i, const CollisionHit* ledge, int32_t heading) override;
  void OnMemberAtLedgeEdge(int32_t i, const CollisionHit* ledge, int32_t heading) override;
  void OnMemberClimbDone(int32_t i) override;
  // Jumps where the hero jumped; otherwise steps down after a hero below.
  void OnMemberAtDrop(int32_t i, int32_t drop) override;
  void Init() override;
  void Think() override;

  // A new point of the hero's way, first in the trail.
  void PushPoint(const TrailPoint& point);
  // The oldest counted point becomes the one the actor heads for.
  void TakeOldest();
  // What the actor follows: its trail point while it has one, else the hero
  // (false without either).
  bool FollowTarget(int32_t* out) const;

  TrailPoint point;  // the trail point the actor heads for
  uint8_t hasPoint = 0;
  TrailPoint jump;  // the last jump point the actor reached
  TrailPoint trail[kTrailEntries];
  int32_t trailCount = 0;
  int32_t lastHeroState = -1;

 private:
  // Records the hero's way for this frame.
  void RecordTrail(const CGameObject& hero, int32_t heroState);
  // Moves on to the next point once reached, or past the points the hero
  // has turned back over.
  void ChoosePoint(const CActorHuman& a, const CGameObject& hero);
  // The target lies more than 40 above member i.
  bool TargetAbove(int32_t i) const;
};
