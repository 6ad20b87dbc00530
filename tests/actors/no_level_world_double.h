// The object world as a test without a running level sees it: the answers
// of what only a level has (its scripts, camera, screens, effects, sounds,
// run log and the props and foes of its own kinds) are none, no and
// nothing. The doubles of the whole object world start here; a double that
// plays a part of the level answers that part itself.
#pragma once

#include <cstdint>

#include "world/objects/object_world.h"

class CNoLevelWorldDouble : public CObjectWorld {
 public:
  // The enemies' door: no script database, stimuli, alarm, AI pools or floor
  // contact; no sequence, camera, screens, targets, boss bar, keys, Lady or
  // screen point; nothing counted.
  ScriptHeader* GetScript(int32_t, int32_t, int32_t) override { return nullptr; }
  int32_t IndexOfScript(const ScriptHeader*) const override { return -1; }
  void ResetRecordCounter(int32_t, int32_t) override {}
  int32_t StimulusCount() const override { return 0; }
  void GetStimulus(int32_t, int32_t*, int32_t*, int32_t*, int32_t*) const override {}
  CAIPools* AIPools() override { return nullptr; }
  const CollisionHit* FloorContact() const override { return nullptr; }
  bool IsSequenceRunning() const override { return false; }
  void PushCombatEventScreen(CEnemy*) override {}
  void ShakeCamera(int32_t, int32_t) override {}
  void SetThreatNearby() override {}
  int32_t GetAlarmPercent() override { return 0; }
  void SetMarkedActor(CGameObject*) override {}
  void RequestThrowTarget() override {}
  CGameObject* ThrowTarget() override { return nullptr; }
  void SetThrowTarget(CGameObject*) override {}
  void ClearThrowTargetRequest() override {}
  CGameObject* BossBarHolder() override { return nullptr; }
  void SetBossBarHolder(CGameObject*) override {}
  bool ActorCollisionOff() override { return false; }
  CGameObject* AimTarget() override { return nullptr; }
  void SetAimTarget(CGameObject*) override {}
  void ClearAimTarget() override {}
  CTrailMesh* HeroWeaponTrail() override { return nullptr; }
  bool ActionPressed(int32_t) override { return false; }
  bool BossInReach() override { return false; }
  void ClearBossInReach() override {}
  CActorLady* Companion() override { return nullptr; }
  void CountBossKill() override {}
  void SetRiderTarget(CGameObject*) override {}
  void SetPromptMashValue(int32_t) override {}
  bool ScreenPoint(const int32_t*, int32_t*, int32_t*) override { return false; }
  CGameObject* CameraSubject() override { return nullptr; }
  void SetCameraSubject(CGameObject*) override {}

  // The effects' door: no effects manager, so nothing is shown.
  void CreateFxObject(int32_t) override {}
  void ShowFxObject(int32_t, int32_t) override {}
  void PlaceFxObject(int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void SetFxObjectParam(int32_t, int32_t) override {}
  void StartGlow(int32_t, CGameObject*) override {}
  void StopGlow() override {}
  void UpdateTrailA(int32_t, int32_t, int32_t, int32_t) override {}
  void UpdateTrailB(int32_t, int32_t, int32_t, int32_t) override {}
  void StartScreenFlash(int32_t, int32_t, int32_t, int32_t) override {}
  bool IsScreenFlashRunning() override { return false; }
  void SetFootprintStyle(int32_t, int32_t, int32_t) override {}

  // The blocks' door: no level nodes, and no enemy falls.
  CSceneNode* LevelNode(int32_t) override { return nullptr; }
  void EnemyFall(int32_t) override {}

  // The hero's door: no sounds, run log, banner, prompt, pad, music, camera or
  // screens; what he does to the Lady and the enemies goes nowhere.
  void StopSound(int32_t) override {}
  void LogHeroState(int32_t, int32_t, int32_t, int32_t) override {}
  void LogHeroHealth(int32_t) override {}
  bool IsSwitchBannerShowing() override { return false; }
  int32_t InputLockCountdown() override { return 0; }
  int32_t PromptSway() override { return 0; }
  int32_t PromptTimer() override { return 0; }
  bool PadDiagonalHeld() override { return false; }
  int32_t PromptMashValue() override { return 0; }
  void CalmAfterDuel() override {}
  void SetMusicCountdown(int32_t) override {}
  void RefocusCamera(const int32_t*, int32_t) override {}
  void PushInteractionScreen() override {}
  void LaunchLady(int32_t, int32_t, int32_t, const int32_t*, const int32_t*, CGameObject*,
                  const int32_t*) override {}
  void EnemyKnockBack(int32_t, int32_t) override {}
  void EnemyHeldByHero(int32_t) override {}

  // The rider's door: no camera to roll, no keys pressed, no target; every
  // foe may be an orb's, and no orb flies.
  int32_t CameraRoll() override { return 0; }
  void SetCameraRoll(int32_t) override {}
  void FrameKeys(uint32_t* held, uint32_t* pressed) override { *held = *pressed = 0; }
  CGameObject* RiderTarget() override { return nullptr; }
  void ClearRiderTarget() override {}
  void RequestBossState(CGameObject*, int32_t) override {}
  bool OrbMayChoose(int32_t) override { return true; }
  void MarkOrbChosen(int32_t) override {}
  void LaunchHomingOrb(CGameObject*, CGameObject*) override {}
  void LogRider(int32_t, int32_t, int32_t, int32_t) override {}

  // The Lady's door: no placeable prop rests (so none is lifted), no lever
  // moves, no slider flies, no run log.
  bool IsPlaceablePropResting(CGameObject*) override { return false; }
  void PlacePlaceableProp(CGameObject*, int32_t, int32_t, int32_t) override {}
  void LaunchPlaceableProp(CGameObject*) override {}
  int32_t PullLever(CGameObject*) override { return -1; }
  void CastSlider(CGameObject*, const int32_t*, const int32_t*) override {}
  void LogLadyState(int32_t, int32_t, int32_t, int32_t) override {}

  // The prop kinds' door: no hero link, delivery, boss, camera, chest screen,
  // gate or script; a trap's hurt leaves a boss 1 health.
  CPropHeroLink* HeroLink() override { return nullptr; }
  CGameObject* DeliveredObject() override { return nullptr; }
  void ClearDeliveredObject() override {}
  void SetBossInReach() override {}
  int32_t HurtBossByTrap(int32_t) override { return 1; }
  void ClearCameraSubject() override {}
  void CountTrapKill() override {}
  bool CameraRise(CameraRiseLink*) override { return false; }
  void ShowChestOpened(int32_t) override {}
  void MarkChestBit(int32_t) override {}
  int PlaceGateEnemy(int32_t, int32_t) override { return -1; }
  int32_t ScriptFirstArgs(int32_t, int32_t*, int32_t) override { return 0; }
  void CloseMessageBox() override {}

  // The characters' door: no effect object to show.
  void ShowEffectObject(int32_t, const int32_t*, int32_t) override {}
};
