// What the bosses and the duelling brains ask of the running level: the
// gameplay camera's shake, the screen point of the mash gauge's prompt, the
// count of a defeated boss, and the press of a game action.
#include "core/input.h"
#include "core/profile.h"
#include "host/file.h"
#include "render/rasterizer.h"
#include "world/game_camera.h"
#include "world/world.h"
#include "world/world_game.h"

void CWorld::ShakeCamera(int32_t amplitude, int32_t sustain) {
  if (gameCamera != nullptr) gameCamera->Shake(amplitude, sustain);
}

bool CWorld::ScreenPoint(const int32_t* position, int32_t* sx, int32_t* sy) {
  if (renderer == nullptr || position == nullptr) return false;
  renderer->ProjectPoint(position[0], position[1], position[2], sx, sy);
  return true;
}

void CWorld::CountBossKill() {
  CProfile* profile = game != nullptr ? game->Profile() : nullptr;
  if (profile == nullptr) return;
  ++profile->levelKills;
  // The run log follows the level's boss kills.
  host::RunLog("kills %u", profile->levelKills);
  const int32_t chapter = game->Chapter(), level = game->Level();
  if (profile->difficulty > 2 || chapter < 0 || chapter >= 7 || level < 0 || level > 1) return;
  uint32_t& record = profile->bossKillRecords[(profile->difficulty * 7 + chapter) * 2 + level];
  if (record < profile->levelKills) record = profile->levelKills;
}

bool CWorld::ActionPressed(int32_t action) {
  return game != nullptr && (game->Pressed() & GetActionKeys(action, 0)) != 0;
}
