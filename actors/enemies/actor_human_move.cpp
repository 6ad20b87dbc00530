// The humanoid enemy's steps against the collision world.
#include "actors/enemies/actor_human.h"
#include "render/fixed_math.h"

// Stand-in until the enemy movement against the collision world comes: the
// step is taken as given and the feet stay on the floor.
void CActorHuman::MoveWithCollision(int32_t moveHeading, int32_t dx, int32_t dy, int32_t dz, int32_t shift) {
  const int32_t s = 12 + shift;
  const int32_t sine = Sin(moveHeading), cosine = Cos(moveHeading);
  x += (cosine * dx >> s) - (sine * dy >> s);
  y += (sine * dx >> s) + (cosine * dy >> s);
  const int32_t floor = world != nullptr ? world->GetFloorHeightAt(x, y, z + 180) : z;
  z = z + dz < floor ? floor : z + dz;
}
