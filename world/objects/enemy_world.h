// What the enemies ask of the running level beyond what every placed object
// asks: the level script database, the stimuli of the frame and the alarm,
// the running sequence, the combat-event screen, the AI controllers' pools,
// the kind-128 slot, the throw and aim targets, the boss's health bar, and
// what the bosses and the duelling brains ask (the press of a key, the trap,
// the Lady, a boss's kill, the rider's target, the mash gauge, the foe the
// camera frames with the hero). The world answers.
#pragma once

#include <cstdint>

#include "world/objects/script_header.h"

class CActorLady;
class CAIPools;
class CEnemy;
class CGameObject;
class CTrailMesh;
struct CollisionHit;

class CEnemyWorld {
 public:
  virtual ~CEnemyWorld() = default;

  // --- the level script database ---
  // index >= 0: that script (null when the level has no such script);
  // index < 0: a pick by weight among the scripts of the kind and sub-kind.
  virtual ScriptHeader* GetScript(int32_t kind, int32_t subKind, int32_t index) = 0;
  // The index of the script, or -1.
  virtual int32_t IndexOfScript(const ScriptHeader* script) const = 0;
  // Reloads the record's counters (one slot's, or all with slot -1); a record
  // the level does not have is left alone.
  virtual void ResetRecordCounter(int32_t record, int32_t slot) = 0;

  // --- stimuli of this frame and the alarm ---
  virtual int32_t StimulusCount() const = 0;
  // Entry i's kind and position (level units); outputs untouched past the end.
  virtual void GetStimulus(int32_t i, int32_t* kind, int32_t* x, int32_t* y, int32_t* z) const = 0;

  // The pools of the AI controllers that lead the enemies, or null (no
  // enemy then gets a controller).
  virtual CAIPools* AIPools() = 0;

  // What the last floor probe (GetFloorHeight) met: a triangle or a moving
  // box; null when the world keeps none.
  virtual const CollisionHit* FloorContact() const = 0;

  // A cut-scene sequence runs.
  virtual bool IsSequenceRunning() const = 0;
  // The combat-event screen of a dying enemy goes over the game.
  virtual void PushCombatEventScreen(CEnemy* enemy) = 0;
  // The gameplay camera shakes (amplitude, sustained or decaying); a world
  // without a camera does nothing.
  virtual void ShakeCamera(int32_t amplitude, int32_t sustain) = 0;

  // --- the threat, the alarm, the marked actor, the targets, the boss bar ---
  // A creature is near the hero in this frame.
  virtual void SetThreatNearby() = 0;
  // The alarm gauge of the stimulus list in percent.
  virtual int32_t GetAlarmPercent() = 0;
  // The level's single actor of kind 128.
  virtual void SetMarkedActor(CGameObject* actor) = 0;
  // An enemy waits for the world to name a throw target.
  virtual void RequestThrowTarget() = 0;
  // The throw target the world names for a waiting enemy (null: none), its
  // setting, and the wish for one answered.
  virtual CGameObject* ThrowTarget() = 0;
  virtual void SetThrowTarget(CGameObject* target) = 0;
  virtual void ClearThrowTargetRequest() = 0;
  // The boss whose health bar the HUD shows (null: none), and its setting.
  virtual CGameObject* BossBarHolder() = 0;
  virtual void SetBossBarHolder(CGameObject* boss) = 0;
  // The level scripts have switched the actors' collision off.
  virtual bool ActorCollisionOff() = 0;
  // The aim state of thrown props: the object a heavy throw was aimed at
  // (null: none), and clearing it.
  virtual CGameObject* AimTarget() = 0;
  virtual void SetAimTarget(CGameObject* target) = 0;
  virtual void ClearAimTarget() = 0;
  // The hero's weapon-trail ribbon, which the hero's doubles wear too; null
  // without one.
  virtual CTrailMesh* HeroWeaponTrail() = 0;

  // --- the bosses and the duelling brains ---
  // The game action was newly pressed this frame.
  virtual bool ActionPressed(int32_t action) = 0;
  // Whether a boss stood at a trap this frame (the trap sets it), and its
  // clearing.
  virtual bool BossInReach() = 0;
  virtual void ClearBossInReach() = 0;
  // The Lady, or null (levels without her).
  virtual CActorLady* Companion() = 0;
  // A defeated boss counts: the profile's boss kills rise by one, and the
  // kill record of the difficulty, chapter and level with them.
  virtual void CountBossKill() = 0;
  // A riding foe makes itself the rider's target.
  virtual void SetRiderTarget(CGameObject* actor) = 0;
  // The mash gauge takes a value (a boss's grab starts it at 5000).
  virtual void SetPromptMashValue(int32_t value) = 0;
  // The screen point (frame pixels) of a level position; false when the
  // world cannot project it.
  virtual bool ScreenPoint(const int32_t* position, int32_t* sx, int32_t* sy) = 0;
  // The object the path camera frames together with the character under
  // control (null: none), and its setting: a foe that fights the hero holds
  // it while the fight lasts.
  virtual CGameObject* CameraSubject() = 0;
  virtual void SetCameraSubject(CGameObject* subject) = 0;
};
