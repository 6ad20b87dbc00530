// What the characters ask of the world beyond the shared services: the
// game's profile, gauge and clock, the shared nodes, the prop pools and the
// seams to the classes still to come.
#include "core/build_settings.h"
#include "core/profile.h"
#include "render/model_node.h"
#include "world/game_context.h"
#include "world/world.h"
#include "world/world_game.h"

// Stand-in: the weapon choice comes with the in-game menu; the first weapon.
int32_t CWorld::CurrentWeapon() {
  return 0;
}

void CWorld::UpdateHealthGauge() {
  if (game != nullptr) game->UpdateHealthGauge();
}

// Stand-in: the HUD's refresh flag comes with the world's HUD pass.
void CWorld::RefreshHud() {}

CSceneNode* CWorld::ShadowNode() {
  return shadowNode;
}

// Stand-in: the characters' health bars come with the world render.
void CWorld::DrawCharacterHealthBar(int32_t, int32_t, int32_t, int32_t) {}

// Stand-in: the projectile props' flight comes with the props.
void CWorld::StartProjectile(CGameObject*, const int32_t*, int32_t, int32_t, int32_t, CGameObject*) {}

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

// Stand-in: the props' local boxes come with the props.
int CWorld::GetHeldObjectLocalBox(const CGameObject*, int32_t*) {
  return 0;
}

int32_t CWorld::FrameWidth() {
  return build::Current().frameWidth;
}

int32_t CWorld::FrameHeight() {
  return build::Current().frameHeight;
}
