// The level's two hunts. Enemies that have noticed the hero leave their own
// controllers and join one shared hunt: CAIBrain2 surrounds the hero on a
// loose ring, closes in, draws and attacks one at a time; CAIBrain10
// surrounds and follows him without fighting. Each keeps a record per member,
// spreads the members round the hero so that they do not bunch, raises the
// alarm while they are near him, and sends members back to where they joined
// (and to the patrol) when they lose him, get stuck or are called off.
#pragma once

#include <cstdint>

#include "actors/enemies/ai/ai_brain.h"

// A member's place in the hunt, kept at the member's position.
struct HuntMember {
  int32_t bearing = 0;         // heading from the hero of its ring point
  int32_t ringRadius = 0;      // distance of its ring point from the hero
  int32_t counter = 0;         // frames it waits; above 20 it moves on
  int32_t unseenFrames = 0;    // frames since it last saw (or was near) the hero
  int32_t stuckCountdown = 0;  // frames left before a stuck member leaves, 0 none
  uint8_t engaged = 0;         // the close phase: facing and attacking the hero
  uint8_t giveUp = 0;          // the hunt was called off for it
  int32_t joinX = 0, joinY = 0, joinZ = 0;
};

// A member that has not seen the hero for more frames than this leaves.
constexpr int32_t kHuntUnseenLimit = 120;
// A stuck member walks home for this many frames, then leaves where it is.
constexpr int32_t kHuntStuckFrames = 50;

// What both hunts share: the member records, the ring and its spreading,
// the ledges, drops and blocks, and the way home.
class CHuntAIBrain : public CAIBrain {
 public:
  // Only lets the members go: the hunt stays for the level.
  void Release() override;
  void Init() override;
  // A fighting member is only let go; the others step aside.
  void SendMemberNear(int32_t i, int32_t x, int32_t y) override;
  void OnMemberBlockedByActor(int32_t i, CGameObject* actor) override;
  void OnMemberFacingLedge(int32_t i, const CollisionHit* ledge, int32_t heading) override;
  void OnMemberAtLedgeEdge(int32_t i, const CollisionHit* ledge, int32_t heading) override;
  void OnMemberClimbDone(int32_t i) override;
  void OnMemberAtDrop(int32_t i, int32_t drop) override;
  void OnMemberStuck(int32_t i) override;
  // The new member's ring point lies on its side of the hero, a third of a
  // turn either way; it remembers where it joined.
  int AddMember(CActorHuman* actor) override;
  // The last member's record fills the gap; the leaving member sheathes.
  void RemoveMember(int32_t i) override;

  // After a member picked a new ring point, with three members or more:
  // neighbours on the ring closer than 256 are pushed apart.
  void SpreadBearings();
  // The hero's position with the height of the floor below him; (0, 0, 0)
  // without a world or a hero.
  void HeroGroundPoint(int32_t* out) const;
  // The hero's position; false without one.
  bool HeroPosition(int32_t* out) const;

  HuntMember records[kBrainMembers] = {};

 protected:
  // The hero's ground point is more than 40 above member i.
  bool HeroAboveMember(int32_t i) const;
  // The leaving test's way home: walks back when free; true once within 30
  // of the join point.
  bool WalkHome(int32_t i);
  // Member i is home or gave up where it stood: back to the patrol.
  void Leave(int32_t i);
  // The ring phase's first steps: a new ring point once it has waited, or,
  // far off, straight for the hero (running, or walking for the escort).
  void MoveOnRing(int32_t i, const int32_t* ground, bool escort);
};

// The level's one hunt: surround, close in and attack.
class CAIBrain2 : public CHuntAIBrain {
 public:
  int32_t GetKind() const override { return AI_BRAIN_HUNT; }
  // As the escort, and a member that steps aside goes straight for a hero
  // close by instead when nothing stands between them.
  void SendMemberNear(int32_t i, int32_t x, int32_t y) override;
  int AddMember(CActorHuman* actor) override;
  void Think() override;
  // Every member gives up the hunt.
  virtual void RecallAll();

 private:
  void ThinkRing(int32_t i, const int32_t* hero);
  void ThinkClose(int32_t i, const int32_t* hero);
};

// The level's one escort: surround and follow, never attack.
class CAIBrain10 : public CHuntAIBrain {
 public:
  int32_t GetKind() const override { return AI_BRAIN_SHADOW; }
  void Think() override;
};
