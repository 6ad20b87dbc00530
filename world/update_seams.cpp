#include "world/update_seams.h"

#include "world/effects/effects_manager.h"
#include "world/effects/explosion.h"
#include "world/effects/footprints.h"
#include "world/objects/pickup_manager.h"
#include "world/stimulus_list.h"
#include "world/world.h"

bool CWorldSeams::SequenceRunning(const CWorld& world) {
  return world.cutScene != 0;
}
// Waits for the sequencer: until it lands no sequence starts, so a script
// never waits for one that nothing would end.
int32_t CWorldSeams::StartSequence(CWorld&, int32_t, int32_t) {
  return 1;
}

bool CWorldSeams::TriggerZoneFires(CWorld& world, int32_t record) {
  return world.TestTriggerZone(record) != 0;
}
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
  if (world.effects != nullptr) world.effects->Render(world.renderer);
}
bool CWorldSeams::Blackout(const CWorld& world) {
  return world.effects != nullptr && world.effects->Blackout();
}
void CWorldSeams::UpdateFootprints(CWorld& world) {
  if (world.footprints != nullptr) world.footprints->Update();
}
void CWorldSeams::UpdateExplosions(CWorld& world) {
  for (CExplosion* explosion : world.explosions) {
    if (explosion != nullptr) explosion->Update();
  }
}
void CWorldSeams::RenderExplosions(CWorld& world) {
  for (CExplosion* explosion : world.explosions) {
    if (explosion != nullptr) explosion->Render(world.renderer);
  }
}

void CWorldSeams::UpdatePickups(CWorld& world) {
  if (world.pickups != nullptr) world.pickups->Update();
}
void CWorldSeams::RenderPickups(CWorld& world) {
  if (world.pickups != nullptr) world.pickups->Render(world.renderer);
}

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
void CWorldSeams::DrawHudLayer(CWorld& world) {
  world.DrawHintIcons();
  world.DrawHud();
  world.DrawPrompt();
}
bool CWorldSeams::MessageReady(const CWorld& world) {
  return world.messageReady != 0;
}

CScreen* CWorldSeams::NewRetryDialog() {
  return ::NewRetryDialog();
}
CScreen* CWorldSeams::NewResultsScreen() {
  return ::NewResultsScreen();
}
CScreen* CWorldSeams::NewGameCompleteScreen() {
  return ::NewGameCompleteScreen();
}
CScreen* CWorldSeams::NewVideoState(const char* text, int32_t value1, int32_t value2) {
  return ::NewVideoState(text, value1, value2);
}

CWorldSeams* DefaultWorldSeams() {
  static CWorldSeams seams;
  return &seams;
}
