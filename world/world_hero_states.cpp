// What the hero's special and rope states ask of the running level: the
// music held back after a finishing blow, the camera brought back to him
// after the leaping finisher, and the Lady thrown from a prop's ledge.
#include "actors/lady/actor_lady.h"
#include "world/game_camera.h"
#include "world/world.h"

void CWorld::SetMusicCountdown(int32_t frames) {
  musicCountdown = static_cast<uint16_t>(frames < 0 ? 0 : frames > 0xFFFF ? 0xFFFF : frames);
}

void CWorld::RefocusCamera(const int32_t* point, int32_t updates) {
  if (gameCamera == nullptr || point == nullptr) return;
  gameCamera->PlaceAt(point);
  for (int32_t i = 0; i < updates; ++i) gameCamera->Update(1);
}

// The hero throws or launches the companion: her state, heading, animation,
// motion and the prop she acts from, and where she starts.
void CWorld::LaunchLady(int32_t ladyState, int32_t animation, int32_t heading, const int32_t* velocity,
                        const int32_t* acceleration, CGameObject* prop, const int32_t* position) {
  if (companion == nullptr) return;
  companion->LaunchedByHero(ladyState, animation, heading, velocity, acceleration, prop, position);
}

void CWorld::EnemyKnockBack(int32_t index, int32_t heading) {
  CEnemy* enemy = EnemyAt(index);
  if (enemy != nullptr) enemy->KnockBack(heading);
}

void CWorld::EnemyHeldByHero(int32_t index) {
  CEnemy* enemy = EnemyAt(index);
  if (enemy != nullptr) enemy->OnHeldByHero();
}
