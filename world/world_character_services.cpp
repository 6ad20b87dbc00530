// What the characters ask of the world beyond the shared services: the
// game's profile, gauge and clock, the shared nodes, the prop pools, the
// gameplay camera and the props they throw and hold.
#include "actors/hero/actor_player.h"
#include "core/build_settings.h"
#include "core/profile.h"
#include "render/matrix.h"
#include "render/model_node.h"
#include "render/rasterizer.h"
#include "world/game_camera.h"
#include "world/game_context.h"
#include "world/objects/prop.h"
#include "world/world.h"
#include "world/world_game.h"

int32_t CWorld::CurrentWeapon() {
  return game != nullptr && game->Profile() != nullptr ? game->Profile()->currentWeapon & 3 : 0;
}

// The gauge follows the hero whoever's health changed: his health and
// maximum go down to the HUD as values.
void CWorld::UpdateHealthGauge() {
  if (game != nullptr && hero != nullptr) game->UpdateHealthGauge(hero->Health(), hero->GetMaxHealth());
}

// The HUD is drawn whole every frame, so a refresh has nothing to mark.
void CWorld::RefreshHud() {}

CSceneNode* CWorld::ShadowNode() {
  return shadowNode;
}

// The bar faces the eye: the point goes through the view, and the bar is
// drawn there unturned.
void CWorld::DrawCharacterHealthBar(int32_t x, int32_t y, int32_t z, int32_t value) {
  if (renderer == nullptr || renderer->matrices.top == nullptr) return;
  const Vec3 at = MatTransformPoint(*renderer->matrices.top, Vec3{x, y, z});
  Mat34 bar;
  MatIdentity(bar);
  bar.m[9] = at.x;  // sixteenths, as the view gives them
  bar.m[10] = at.y;
  bar.m[11] = at.z;
  RenderHealthBar(bar, value);
}

void CWorld::StartProjectile(CGameObject* object, const int32_t* velocity, int32_t state, int32_t broken,
                             int32_t straight, CGameObject* launcher) {
  auto* prop = dynamic_cast<CProp*>(object);
  if (prop == nullptr) return;
  prop->Launch(velocity, state, broken, straight, launcher);
}

int32_t CWorld::GameSpeed() {
  return game != nullptr && game->Context() != nullptr ? game->Context()->timeScale : 930;
}

int32_t CWorld::CurrentChapter() {
  return loadedChapter;
}

int32_t CWorld::IsRestartingLevel() {
  return game != nullptr ? game->RestartingFromCheckpoint() : 0;
}

// Nothing in the game reads the two level-start bytes, so there is nothing
// to clear.
void CWorld::ClearLevelStartBytes() {}

int32_t CWorld::CameraHeading() {
  return gameCamera != nullptr ? gameCamera->heading : 0;
}

// A prop whose model gave it no box has its bounds the wrong way round.
int CWorld::GetHeldObjectLocalBox(const CGameObject* object, int32_t* box) {
  const auto* prop = dynamic_cast<const CProp*>(object);
  if (prop == nullptr || box == nullptr || prop->localBox[0] > prop->localBox[1] ||
      prop->localBox[2] > prop->localBox[3])
    return 0;
  for (int i = 0; i < 4; ++i) box[i] = prop->localBox[i];
  return 1;
}

int32_t CWorld::FrameWidth() {
  return build::Current().frameWidth;
}

int32_t CWorld::FrameHeight() {
  return build::Current().frameHeight;
}
