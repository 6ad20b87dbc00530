// What the hero's special and rope states ask of the running level: the
// music held back after a finishing blow, the camera brought back to him
// after the leaping finisher, and the Lady thrown from a prop's ledge.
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

// Stand-in: the companion keeps only her state, heading, animation and
// physics position; her velocity, acceleration and the prop she acts from
// come with her own object.
void CWorld::LaunchLady(int32_t ladyState, int32_t animation, int32_t heading, const int32_t*, const int32_t*,
                        CGameObject*, const int32_t* position) {
  if (companion == nullptr) return;
  companion->state = ladyState;
  companion->heading = heading & 4095;
  companion->SetAnimation(animation, 17);
  if (position != nullptr) {
    for (int i = 0; i < 3; ++i) companion->physPos[i] = position[i];
  }
}

void CWorld::EnemyKnockBack(int32_t index, int32_t heading) {
  CEnemy* enemy = EnemyAt(index);
  if (enemy != nullptr) enemy->KnockBack(heading);
}

void CWorld::EnemyHeldByHero(int32_t index) {
  CEnemy* enemy = EnemyAt(index);
  if (enemy != nullptr) enemy->OnHeldByHero();
}
