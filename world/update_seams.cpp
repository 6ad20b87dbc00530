/*
 * Forwards the world frame's calls to the level's sequencer, scripts, effects, explosions, Lady,
 * rider, camera, pickups, stimulus list, HUD and scripted mechanisms. It also hands out the front
 * end's screens through makers installed in a file-scope pointer. Each part the world may lack is
 * tested for null first, so a level without it gets a no-op, false or 0. The mechanism calls cast
 * the object to the class of its list without a check, so callers must pass objects from the
 * matching list. DefaultWorldSeams gives one shared instance to every caller.
 */
#include "world/update_seams.h"

#include "actors/lady/actor_lady.h"
#include "actors/rider/actor_rider.h"
#include "world/effects/effects_manager.h"
#include "world/effects/explosion.h"
#include "world/effects/footprints.h"
#include "world/game_camera.h"
#include "world/objects/moving_block.h"
#include "world/objects/pendulum_blade.h"
#include "world/objects/pickup_manager.h"
#include "world/objects/rope.h"
#include "world/objects/trigger_box.h"
#include "world/stimulus_list.h"
#include "world/world.h"

bool CWorldSeams::SequenceRunning(const CWorld& world) {
  return world.sequencer.running != 0;
}
int32_t CWorldSeams::StartSequence(CWorld& world, int32_t sequence, int32_t value) {
  return world.sequencer.Start(sequence, value);
}

bool CWorldSeams::TriggerZoneFires(CWorld& world, int32_t record) {
  return world.TestTriggerZone(record) != 0;
}
// The interpreter's result (0 ended, 1 suspended, negative on failure) is dropped here; a caller
// that needs it must call ExecuteScript on the world.
void CWorldSeams::RunScript(CWorld& world, int32_t script, int32_t caller, int32_t step) {
  (void)world.ExecuteScript(script, caller, step);
}
void CWorldSeams::UpdateTimeline(CWorld& world) {
  world.UpdateTimeline();
}

void CWorldSeams::UpdateEffects(CWorld& world) {
  if (world.effects != nullptr) world.effects->AnimateFxObjects();
}
void CWorldSeams::RenderEffects(CWorld& world) {
  // The hero's prints lie on the ground, under the effects.
  if (world.footprints != nullptr) world.footprints->Render(world.renderer);
  if (world.effects != nullptr) world.effects->Render(world.renderer);
}
// False when the level has no effects manager, so a missing manager never blacks out the screen.
bool CWorldSeams::Blackout(const CWorld& world) {
  return world.effects != nullptr && world.effects->Blackout();
}
void CWorldSeams::UpdateFootprints(CWorld& world) {
  if (world.footprints != nullptr) world.footprints->Update();
}
void CWorldSeams::UpdateExplosions(CWorld& world) {
  // Empty slots of the fixed explosion array are skipped; the update and the render walk the same
  // slots in the same order.
  for (CExplosion* explosion : world.explosions) {
    if (explosion != nullptr) explosion->Update();
  }
}
void CWorldSeams::RenderExplosions(CWorld& world) {
  for (CExplosion* explosion : world.explosions) {
    if (explosion != nullptr) explosion->Render(world.renderer);
  }
}

// False without a Lady, so a level with no companion never reports her death.
bool CWorldSeams::LadyDead(const CWorld& world) {
  return world.companion != nullptr && world.companion->state == +LadyState::DEAD;
}

bool CWorldSeams::CheckSequenceSkip(CWorld& world, uint32_t* held, uint32_t* pressed) {
  return world.sequencer.CheckSkip(held, pressed) != 0;
}
void CWorldSeams::UpdateSequencer(CWorld& world) {
  world.sequencer.Update();
}

// The Lady's script commands act on the level's Lady; without her, nothing.
// Her damage counts only while she is under control (her own rule).
void CWorldSeams::LadyTakeDamage(CWorld& world, int32_t amount, int32_t type) {
  if (world.companion != nullptr) world.companion->TakeDamage(amount, type);
}
// Her take-off is her levitation: its animation for the camera's side, then
// the state.
void CWorldSeams::LadyTakeOff(CWorld& world) {
  if (world.companion != nullptr) world.companion->StartLevitation();
}
// The delta is added as it is, with no wrap here, so the heading can grow past any angle range.
void CWorldSeams::TurnLadyPath(CWorld& world, int32_t delta) {
  if (world.companion != nullptr) world.companion->pathHeading += delta;
}

// False without a game camera; otherwise whether the finisher step answered non-zero.
bool CWorldSeams::CameraHeroStep(CWorld& world) {
  return world.gameCamera != nullptr && world.gameCamera->UpdateFinisher() != 0;
}
void CWorldSeams::CameraStep(CWorld& world, int32_t mode) {
  if (world.gameCamera != nullptr) world.gameCamera->Step(mode);
}

void CWorldSeams::UpdatePickups(CWorld& world) {
  if (world.pickups != nullptr) world.pickups->Update();
}
void CWorldSeams::RenderPickups(CWorld& world) {
  if (world.pickups != nullptr) world.pickups->Render(world.renderer);
}

// Reads as 0 percent when the level has no stimulus list.
int32_t CWorldSeams::AlarmPercent(const CWorld& world) {
  return world.stimuli != nullptr ? world.stimuli->GetAlarmPercent() : 0;
}
void CWorldSeams::StepStimuli(CWorld& world) {
  if (world.stimuli != nullptr) world.stimuli->BeginFrame();
}
void CWorldSeams::StepTimeScale(CWorld& world) {
  world.StepTimeScale();
}
void CWorldSeams::StepNodeRotations(CWorld& world) {
  world.StepNodeRotations();
}
void CWorldSeams::DrawHurtVignette(CWorld& world) {
  world.DrawHurtVignette();
}
// The prompt is drawn last, after the hint icons and the HUD, so it is painted over them.
void CWorldSeams::DrawHudLayer(CWorld& world) {
  world.DrawHintIcons();
  world.DrawHud();
  world.DrawPrompt();
}
bool CWorldSeams::MessageReady(const CWorld& world) {
  return world.messageReady != 0;
}

namespace {
// The installed makers are not owned. The pointer is null until SetWorldScreenMakers installs
// them, and null again after that function is given null. Each New* call reads it at call time, so
// a screen asked for before installation comes back null.
const CWorldScreenMakers* g_screenMakers = nullptr;
}  // namespace

void SetWorldScreenMakers(const CWorldScreenMakers* makers) {
  g_screenMakers = makers;
}
const CWorldScreenMakers* WorldScreenMakers() {
  return g_screenMakers;
}

CScreen* CWorldSeams::NewRetryDialog() {
  return g_screenMakers != nullptr ? g_screenMakers->retryDialog() : nullptr;
}
CScreen* CWorldSeams::NewResultsScreen() {
  return g_screenMakers != nullptr ? g_screenMakers->resultsScreen() : nullptr;
}
CScreen* CWorldSeams::NewGameCompleteScreen() {
  return g_screenMakers != nullptr ? g_screenMakers->gameCompleteScreen() : nullptr;
}
CScreen* CWorldSeams::NewVideoState(const char* text, int32_t value1, int32_t value2) {
  return g_screenMakers != nullptr ? g_screenMakers->videoState(text, value1, value2) : nullptr;
}

// One function-local static instance, made on the first call and shared by every caller after it.
CWorldSeams* DefaultWorldSeams() {
  static CWorldSeams seams;
  return &seams;
}

// The scripts' mechanisms. The lists hold only their own class.
int32_t CWorldSeams::BlockGroup(CWorld&, CGameObject* block) {
  // The cast is unchecked: the object must really be a CMovingBlock, which the list rule above
  // guarantees.
  return static_cast<CMovingBlock*>(block)->group;
}

void CWorldSeams::AttachBlockNode(CWorld&, CGameObject* block, int32_t node) {
  static_cast<CMovingBlock*>(block)->AttachNode(node);
}

void CWorldSeams::SetBlockHold(CWorld&, CGameObject* block, int32_t hold) {
  static_cast<CMovingBlock*>(block)->wait = hold;
}

void CWorldSeams::SetBlockPath(CWorld&, CGameObject* block, int32_t record) {
  static_cast<CMovingBlock*>(block)->SetPath(record);
}

void CWorldSeams::StartBladeChange(CWorld&, CGameObject* blade, int32_t degrees, int32_t second,
                                   int32_t frames) {
  static_cast<CPendulumBlade*>(blade)->StartRamp(degrees, second, frames);
}

int32_t CWorldSeams::TriggerBoxGroup(CWorld&, CGameObject* box) {
  return static_cast<CTriggerBox*>(box)->group;
}

// A negative strength or direction leaves that field as it was; for example (-1, 3) changes only
// the direction.
void CWorldSeams::SetTriggerBox(CWorld&, CGameObject* box, int32_t strength, int32_t direction) {
  auto* trigger = static_cast<CTriggerBox*>(box);
  if (strength >= 0) trigger->strength = strength;
  if (direction >= 0) trigger->direction = direction;
}

void CWorldSeams::SetRopePush(CWorld&, CGameObject* rope, int32_t push) {
  static_cast<CRope*>(rope)->pushImpulse = push;
}

// False without a rider.
bool CWorldSeams::RiderDead(const CWorld& world) {
  return world.rider != nullptr && world.rider->IsDead();
}
// 0 without a rider.
int32_t CWorldSeams::RiderSpeed(const CWorld& world) {
  return world.rider != nullptr ? world.rider->forwardSpeed : 0;
}
