#include "world/world.h"

#include "core/game.h"
#include "core/profile.h"
#include "sound/sound_manager.h"

CWorld::CWorld()
    : game(g_game), renderer(nullptr), collision(nullptr), cutScene(0), mode(0), levelEnd(0), messageState(0),
      messageFlag(0), phase(0), restartFlag(0), restartWord(0), riding(0), heroControlled(1), counters{} {}

void CWorld::Destroy() { Unload(0); }
int CWorld::Update() { return 0; }
void CWorld::Render() {}
void CWorld::DrawMessageBox() {}

void CWorld::UpdateMessageBox() {
  if (messageState < 0) messageState = 0;
}

bool CWorld::HasMessagePage() const { return false; }
void CWorld::SaveProgress() {}

void CWorld::Unload(int) {
  if (game != nullptr && game->soundManager != nullptr) game->soundManager->StopAll();
}

int GetChestHealthBonus() {
  static constexpr int kBonus[3] = {60, 40, 20};
  int difficulty = 0;
  if (g_game != nullptr && g_game->profile != nullptr) difficulty = g_game->profile->difficulty;
  return difficulty >= 0 && difficulty <= 2 ? kBonus[difficulty] : kBonus[0];
}
