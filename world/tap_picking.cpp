#include "world/tap_picking.h"

#include <cstdlib>

#include "actors/actor.h"
#include "actors/enemies/enemy.h"
#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "actors/rider/actor_rider.h"
#include "core/input.h"
#include "render/rasterizer.h"
#include "world/world.h"

namespace {

constexpr uint32_t kKeyOne = 0x1;
constexpr uint32_t kKeyFour = 0x4;

// Picking only looks at the left part of the frame.
constexpr int32_t kPickMaxX = 239;
constexpr int32_t kPickMaxY = 319;
constexpr int32_t kRiderRaise = 150;
constexpr int32_t kEnemyRaise = 180;
constexpr int32_t kCharacterRaise = 0x1CCCC;  // 1.8 metres, 16.16

// The screen point of a world point, through the render context's current
// matrix and projection.
void Project(CRasterizer* renderer, int32_t x, int32_t y, int32_t z, int32_t* sx, int32_t* sy) {
  renderer->ProjectPoint(x, y, z, sx, sy);
}

// Character hit box around its projected head: 12 either side, from 5 above
// to 50 below.
bool OnCharacter(int32_t tx, int32_t ty, int32_t sx, int32_t sy) {
  int32_t down = ty - sy;
  return std::abs(tx - sx) <= 12 && -5 < down && down <= 50;
}

uint32_t PickWhileRiding(const CWorld* world, CRasterizer* renderer, int32_t tx, int32_t ty, bool gameplay) {
  CActorRider* rider = world->rider;
  if (rider == nullptr || tx > kPickMaxX || ty > kPickMaxY) return 0;
  int32_t sx = 0, sy = 0;
  Project(renderer, rider->x, rider->y, rider->z + kRiderRaise, &sx, &sy);
  int32_t down = ty - sy;
  if (std::abs(tx - sx) <= 15 && -5 < down && down <= 50 && !gameplay) {
    return kKeyOne;
  }
  if (181 <= tx && tx < 239 && 270 <= ty && ty < 319) {
    return gameplay ? 0 : kKeyOne;
  }
  // Steer from the rider; dy is positive above it.
  int32_t dx = tx - sx;
  int32_t dy = sy - ty;
  uint32_t key;
  if (dx == 0) {
    key = dy >= 0 ? KEY_UP : KEY_DOWN;
  } else if (dx > 0) {
    key = dy >= dx ? KEY_UP : dy < -dx ? KEY_DOWN : KEY_RIGHT;
  } else {
    key = dy >= -dx ? KEY_UP : dy < dx ? KEY_DOWN : KEY_LEFT;
  }
  return key;
}

uint32_t PickWhileWalking(const CWorld* world, CRasterizer* renderer, int32_t tx, int32_t ty) {
  if (world->hero == nullptr) return 0;
  bool heroControlled = world->heroControlled != 0;
  if (!heroControlled && world->companion == nullptr) return 0;
  const int32_t* reference = heroControlled ? world->hero->physPos : world->companion->physPos;
  int32_t sx = 0, sy = 0;
  Project(renderer, reference[0] * 100 >> 16, reference[1] * 100 >> 16,
          (reference[2] + kCharacterRaise) * 100 >> 16, &sx, &sy);
  if (tx > kPickMaxX || ty > kPickMaxY || sx > kPickMaxX) return 0;

  for (int32_t i = 0; i < world->propCount; ++i) {
    CGameObject* prop = world->props[i];
    if (prop == nullptr) continue;
    if (prop->kind != kPropLever && prop->kind != kPropChest && prop->kind != kPropItemSocket) continue;
    int32_t px = 0, py = 0;
    Project(renderer, prop->x, prop->y, prop->z, &px, &py);
    if (std::abs(px - tx) <= 10 && std::abs(ty - py) <= 20) {
      return KEY_5;
    }
  }
  const int32_t actorCount = world->ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < actorCount; ++i) {
    const CEnemy* actor = world->EnemyAt(i);
    if (actor == nullptr) continue;
    if ((actor->flags & kObjectActive) == 0 || (actor->flags & kObjectNotPickable) != 0) continue;
    if (actor->IsDead() || actor->inRange == 0 || actor->onScreen == 0) continue;
    int32_t px = 0, py = 0;
    Project(renderer, actor->x, actor->y, actor->z + kEnemyRaise, &px, &py);
    if (std::abs(px - tx) <= 20 && std::abs(ty - py) <= 40) {
      return KEY_5;
    }
  }
  if (!heroControlled) {
    if (world->companion != nullptr && OnCharacter(tx, ty, sx, sy)) {
      return kKeyOne;
    }
    // The companion's switch and lift areas beside the buttons.
    if (200 <= tx && tx < 239 && 269 <= ty && ty < 290) {
      return kKeyOne;
    }
    if (175 <= tx && tx < 230 && 280 <= ty && ty < 319) {
      return kKeyFour;
    }
  }
  return OnCharacter(tx, ty, sx, sy) ? kKeyOne : 0;
}

}  // namespace

uint32_t PickTapKey(const CWorld& world, CRasterizer* gameRenderer, int32_t tx, int32_t ty,
                    bool gameplayOnTop) {
  // Nothing can be picked without a render context to project with.
  CRasterizer* renderer = world.renderer != nullptr ? world.renderer : gameRenderer;
  if (renderer == nullptr) return 0;
  return world.riding ? PickWhileRiding(&world, renderer, tx, ty, gameplayOnTop)
                      : PickWhileWalking(&world, renderer, tx, ty);
}
