#include "world/update_seams.h"

#include "world/game_camera.h"
#include "world/objects/pickup_manager.h"
#include "world/stimulus_list.h"
#include "world/world.h"

bool CWorldSeams::SequenceRunning(const CWorld& world) {
  return world.cutScene != 0;
}
bool CWorldSeams::CheckSequenceSkip(CWorld& world, uint32_t* held, uint32_t* pressed) {
  return world.sequencer.CheckSkip(held, pressed) != 0;
}
void CWorldSeams::UpdateSequencer(CWorld& world) {
  world.sequencer.Update();
}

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
