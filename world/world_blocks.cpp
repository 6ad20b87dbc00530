// What the moving blocks and the pendulum blades ask of the world: the
// level's scene nodes a block carries, and the enemies a blade knocks over.
#include "actors/enemies/enemy.h"
#include "render/model_node.h"
#include "world/world.h"

CSceneNode* CWorld::LevelNode(int32_t index) {
  return levelNodes != nullptr && index >= 0 && index < levelNodeCount ? levelNodes[index] : nullptr;
}

void CWorld::EnemyFall(int32_t index) {
  CEnemy* enemy = EnemyAt(index);
  if (enemy != nullptr) enemy->CmdFall();
}
