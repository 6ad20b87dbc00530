#include "world/world.h"

#include "core/game.h"
#include "core/profile.h"
#include "render/fixed_math.h"
#include "sound/sound_manager.h"

#include <cstring>

CWorld::CWorld()
    : game(g_game), renderer(nullptr), collision(nullptr), cutScene(0), mode(0), levelEnd(0), messageState(0),
      messageFlag(0), phase(0), restartFlag(0), restartWord(0), riding(0), heroControlled(1), counters{} {}

void CWorld::Destroy() {
  Unload(0);
  objectLibrary.Destroy();
  textureLibrary.Destroy();
  GameFree(levelRecords);
  GameFree(levelBytesA);
  GameFree(levelBytesB);
  levelRecords = nullptr;
  levelBytesA = levelBytesB = nullptr;
}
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

void NormalizeVector(int32_t* v) {
  // The squares wrap as the game's 32-bit arithmetic does.
  const int32_t sum = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
  int32_t length = static_cast<int32_t>(IntSqrt(static_cast<uint32_t>(sum)));
  if (length == 0) length = 1;
  for (int i = 0; i < 3; ++i) v[i] = (v[i] << 12) / length;
}

char* CopyWithLineBreaks(const char* text) {
  const size_t n = std::strlen(text);
  char* copy = static_cast<char*>(GameAlloc(n + 1));
  if (copy == nullptr) return nullptr;
  for (size_t i = 0; i < n; ++i) copy[i] = text[i] == '^' && text[i + 1] != '{' ? '\n' : text[i];
  return copy;
}
