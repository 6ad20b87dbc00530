// What moving blocks and pendulum blades ask of the running level.
#pragma once

#include <cstdint>

class CSceneNode;

class CBlockWorld {
 public:
  virtual ~CBlockWorld() = default;
  // The level's scene node of this index, or null.
  virtual CSceneNode* LevelNode(int32_t index) = 0;
  // The enemy at this index of the actor list falls.
  virtual void EnemyFall(int32_t index) = 0;
};
