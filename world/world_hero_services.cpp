// What the hero's frame asks of the running level: stopping a sound, the
// run log's line for his state, and the character-switch banner.
#include "host/file.h"
#include "sound/sound_manager.h"
#include "world/world.h"
#include "world/world_game.h"

void CWorld::StopSound(int32_t id) {
  if (game != nullptr && game->SoundManager() != nullptr && id >= 0) game->SoundManager()->Stop(id);
}

void CWorld::LogHeroState(int32_t state, int32_t x, int32_t y, int32_t z) {
  host::RunLog("hero %d %d %d %d", state, x, y, z);
}

void CWorld::LogHeroHealth(int32_t health) {
  host::RunLog("health %d", health);
}

bool CWorld::IsSwitchBannerShowing() {
  return game != nullptr && game->IsSwitchBannerActive();
}
