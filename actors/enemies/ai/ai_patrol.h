// The patrol: the controller an enemy has when nothing special goes on. It
// walks its one actor from waypoint to waypoint, steps through the actor's
// script, sends soldiers who notice the hero to the hunt and townsfolk who
// see him during an alarm running, and keeps the bowmen's watch: the bow goes
// up when the hero comes into the watched ground, shoots at intervals and
// comes down when he has left. It is the one controller saved with its actor.
#pragma once

#include <cstdint>

#include "actors/enemies/ai/ai_brain.h"

// The patrol's part of its actor's saved record: s32 timer, then the mode's
// low byte and the two armed flags.
constexpr int32_t kPatrolRecordBytes = 7;

// What the patrol is doing.
enum PatrolMode : int32_t {
  PATROL_ROUND = 0,         // standing at, or setting off from, its waypoint
  PATROL_SCRIPT = 1,        // stepping through the actor's script
  PATROL_TO_WAYPOINT = 2,   // walking to a waypoint
  PATROL_BOW = 4,           // the bow is up
  PATROL_AWAIT_TARGET = 5,  // waiting for the world's throw target
};

class CAIBrain1 : public CPooledAIBrain {
 public:
  int32_t GetKind() const override;
  // The script steps on when the animation its step waited for has ended.
  int OnMemberActionDone() override;
  // A ledge well above where the actor is going is climbed, or hung from.
  void OnMemberFacingLedge(int32_t i, const CollisionHit* ledge, int32_t heading) override;
  void OnMemberAtLedgeEdge(int32_t i, const CollisionHit* ledge, int32_t heading) override;
  void OnMemberClimbDone(int32_t i) override;
  // Falls off a ledge in a fight, jumps down or steps down toward its goal.
  void OnMemberAtDrop(int32_t i, int32_t drop) override;
  // Actor-script commands 14 and 13: step down, or jump, at the next drop.
  void ScriptCommandB() override;
  void ScriptCommandA() override;
  bool CanMemberBeHit(int32_t i) const override;
  void Init() override;
  void Think() override;
  int SaveState(CMemStream* stream) override;
  void LoadState(CMemStream* stream) override;

  // The actor was just given an actor script: it starts at its first step.
  void StartScript();
  // Runs the actor's script from its current step until a step waits for an
  // animation (0) or the script has ended or is missing (1).
  int RunMemberScript();
  // Off to the actor's waypoint (its next node, or its goal), walking or
  // running as its script wants.
  void WalkToNode();

  uint8_t heroInZone = 0;
  int32_t timer = 0;
  int32_t mode = PATROL_ROUND;
  uint8_t dropArmed = 0;
  uint8_t jumpArmed = 0;

 private:
  // The bowman's watch over the ground of its own record; false when the
  // actor has left for the hunt.
  bool KeepWatch(CActorHuman* actor);
  void StepBow(CActorHuman* actor, bool wasInZone);
  void StepToWaypoint(CActorHuman* actor);
  // The actor is no longer this patrol's (it left for another controller
  // or was taken out of the level).
  bool HasLeft(const CActorHuman* actor) const;
};
