// What the characters ask of the world beyond the shared services: the
// game's profile, gauge and clock, the shared nodes, the prop pools and the
// seams to the classes still to come.
#include "core/build_settings.h"
#include "core/game/game.h"
#include "core/game/game_context.h"
#include "core/profile.h"
#include "render/model_node.h"
#include "world/world.h"

CProfile* CWorld::Profile() {
  return game != nullptr ? game->profile : nullptr;
}

// Stand-in: the weapon choice comes with the in-game menu; the first weapon.
int32_t CWorld::CurrentWeapon() {
  return 0;
}

void CWorld::UpdateHealthGauge() {
  if (game != nullptr) game->UpdateHealthGauge();
}

// Stand-in: the HUD's refresh flag comes with the world's HUD pass.
void CWorld::RefreshHud() {}

uint32_t CWorld::GameClock() {
  return game != nullptr ? game->GameTime() : 0;
}

CSceneNode* CWorld::ShadowNode() {
  return shadowNode;
}

CSceneNode* CWorld::GetStatusIcon(int32_t kind) {
  if (kind <= 0 || kind >= kStatusIconSlots) return nullptr;
  return statusIcons[kind];
}

// Stand-in: the characters' health bars come with the world render.
void CWorld::DrawCharacterHealthBar(int32_t, int32_t, int32_t, int32_t) {}

// Stand-in: the projectile props' flight comes with the props.
void CWorld::StartProjectile(CGameObject*, const int32_t*, int32_t, int32_t, int32_t, CGameObject*) {}

int32_t CWorld::PropPoolIndex(int32_t entry) {
  if (entry < 0 || entry >= kPropPoolSlots) return -1;
  return propPools[entry];
}

int32_t CWorld::RandomRange(int32_t a, int32_t b) {
  return game != nullptr ? game->Random(a, b) : a;
}

int32_t CWorld::GetFloorHeight(int32_t x, int32_t y, int32_t z) {
  constexpr int32_t kNoFloor = -655360;  // -10.0
  if (collision == nullptr) return kNoFloor;
  collision->ProbeFloor(&floorProbe, x, y, z, INT32_MIN);
  return floorProbe.kind != kHitNone ? floorProbe.z : kNoFloor;
}

// Stand-in: the segment query of the world services; finds nothing yet.
CGameObject* CWorld::FindObjectOnSegment(const int32_t*, const int32_t*, int32_t, int32_t*, int32_t) {
  return nullptr;
}

// Stand-in: the trail pool comes with the world services.
CTrailMesh* CWorld::AcquireTrail(int32_t, const int32_t*, int32_t) {
  return nullptr;
}

void CWorld::PostCue(int32_t id) {
  cue[0] = id;
}

// Stand-in: the stimulus list comes with the world services.
void CWorld::PostStimulus(int32_t, int32_t, int32_t, int32_t) {}

// Stand-in: the time scale comes with the world services.
void CWorld::SetTimeScale(int32_t, int32_t) {}

int32_t CWorld::GameSpeed() {
  return game != nullptr && game->context != nullptr ? game->context->timeScale : 930;
}

int32_t CWorld::CurrentChapter() {
  return loadedChapter;
}

int32_t CWorld::IsRestartingLevel() {
  return game != nullptr ? game->checkpointRestart : 0;
}

// Stand-in: the two level-start bytes of the game come with the hero's
// state machine, which reads them.
void CWorld::ClearLevelStartBytes() {}

// Stand-in: the gameplay camera comes later; it looks along +y until then.
int32_t CWorld::CameraHeading() {
  return 0;
}

// Stand-in: the effects manager comes later; the hero needs nothing of it yet.
int CWorld::CreateHeroEffects() {
  return 0;
}

// Stand-in: the props' local boxes come with the props.
int CWorld::GetHeldObjectLocalBox(const CGameObject*, int32_t*) {
  return 0;
}

// Stand-in: the zone test comes with the trigger zones; no zone holds anything.
int32_t CWorld::IsInZone(const LevelRecord*, int32_t, int32_t, int32_t) {
  return 0;
}

// Stand-in: the message box's pages come with the world's HUD.
void CWorld::ShowMessage(int32_t, int32_t, int32_t, int32_t, int32_t) {}

void CWorld::ShowPrompt(int32_t kind, int32_t frame, int32_t x, int32_t y) {
  promptKind = kind;
  promptValues[0] = x;
  promptValues[1] = y;
  promptValues[7] = frame;
}

void CWorld::ClearPrompt() {
  promptKind = 0;
}

int32_t CWorld::FrameWidth() {
  return build::Current().frameWidth;
}

int32_t CWorld::FrameHeight() {
  return build::Current().frameHeight;
}
