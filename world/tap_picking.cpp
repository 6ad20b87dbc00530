/*
 * Turns a touch point into key bits by projecting world points through a render context and
 * comparing screen distances. PickTap chooses the render context and branches on riding. Riding
 * steers the rider by the tap's direction from its projected point. Walking tests props, then
 * enemies, then the controlled character and the companion's buttons, and the first hit wins. When
 * nothing is hit, the character's projected point comes back so TapSectorKey can turn the tap's
 * offset into a direction key.
 */
#include "world/tap_picking.h"

#include <cstdlib>

#include "actors/actor.h"
#include "actors/enemies/enemy.h"
#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "actors/rider/actor_rider.h"
#include "core/build_settings.h"
#include "core/input.h"
#include "render/rasterizer.h"
#include "world/world.h"

namespace {

// These heights are added to the z in level units. kCharacterRaise is added to the 16.16 physics z
// before conversion, and 0x1CCCC comes to 180 level units.
constexpr int32_t kRiderRaise = 150;
constexpr int32_t kEnemyRaise = 180;
constexpr int32_t kCharacterRaise = 0x1CCCC;  // 1.8 metres, 16.16

// Within the part of the frame that tap picking looks at (the build's).
bool InPickArea(int32_t x, int32_t y) {
  // Only the upper-left part of the frame counts. Negative coordinates also pass the test.
  return x < build::Current().tapPickWidth && y < build::Current().tapPickHeight;
}

// The screen point of a world point, through the render context's current
// matrix and projection.
void Project(CRasterizer* renderer, int32_t x, int32_t y, int32_t z, int32_t* sx, int32_t* sy) {
  renderer->ProjectPoint(x, y, z, sx, sy);
}

// Character hit box around its projected head: 12 either side, from 5 above
// to 50 below.
bool OnCharacter(int32_t tx, int32_t ty, int32_t sx, int32_t sy) {
  // Example: a tap 12 to the side and 50 below the head hits; a tap 5 above it misses.
  int32_t down = ty - sy;
  return std::abs(tx - sx) <= 12 && -5 < down && down <= 50;
}

}  // namespace

// The picks that read the level's characters and props.
struct CWorld::TapPicking {
  static uint32_t PickWhileRiding(const CWorld* world, CRasterizer* renderer, int32_t tx, int32_t ty,
                                  bool gameplay);
  static TapPick PickWhileWalking(const CWorld* world, CRasterizer* renderer, int32_t tx, int32_t ty);
};

uint32_t CWorld::TapPicking::PickWhileRiding(const CWorld* world, CRasterizer* renderer, int32_t tx,
                                             int32_t ty, bool gameplay) {
  CActorRider* rider = world->rider;
  if (rider == nullptr || !InPickArea(tx, ty)) return 0;
  int32_t sx = 0, sy = 0;
  Project(renderer, rider->X(), rider->Y(), rider->Z() + kRiderRaise, &sx, &sy);
  int32_t down = ty - sy;
  // A tap on the rider presses KEY_0 only when the play screen is not on top.
  if (std::abs(tx - sx) <= 15 && -5 < down && down <= 50 && !gameplay) {
    return KEY_0;
  }
  // This fixed rectangle presses KEY_0 when the play screen is not on top. Otherwise it presses
  // nothing and does not steer.
  if (181 <= tx && tx < 239 && 270 <= ty && ty < 319) {
    return gameplay ? 0 : KEY_0;
  }
  // Steer from the rider; dy is positive above it.
  int32_t dx = tx - sx;
  int32_t dy = sy - ty;
  uint32_t key;
  if (dx == 0) {
    key = dy >= 0 ? KEY_UP : KEY_DOWN;
  } else if (dx > 0) {
    // The diagonals split the directions. Example: with dx 10, a dy of 15 is up, 5 is right, -10
    // is still right, and -11 is down.
    key = dy >= dx ? KEY_UP : dy < -dx ? KEY_DOWN : KEY_RIGHT;
  } else {
    key = dy >= -dx ? KEY_UP : dy < dx ? KEY_DOWN : KEY_LEFT;
  }
  return key;
}

TapPick CWorld::TapPicking::PickWhileWalking(const CWorld* world, CRasterizer* renderer, int32_t tx,
                                             int32_t ty) {
  TapPick pick{0, false, 0, 0};
  if (world->hero == nullptr) return pick;
  bool heroControlled = world->heroControlled != 0;
  if (!heroControlled && world->companion == nullptr) return pick;
  const int32_t* reference =
      heroControlled ? world->hero->PhysicsPosition() : world->companion->PhysicsPosition();
  int32_t sx = 0, sy = 0;
  // Physics positions are 16.16; times 100 and shifted right by 16 they become level units, so
  // 0x10000 becomes 100.
  Project(renderer, reference[0] * 100 >> 16, reference[1] * 100 >> 16,
          (reference[2] + kCharacterRaise) * 100 >> 16, &sx, &sy);
  // Nothing is picked outside the pick area or when the character projects past its width.
  if (!InPickArea(tx, ty) || sx >= build::Current().tapPickWidth) return pick;

  for (int32_t i = 0; i < world->propCount; ++i) {
    CGameObject* prop = world->props[i];
    if (prop == nullptr) continue;
    // Only levers, chests and item sockets are picked, within 10 across and 20 up or down.
    if (prop->Kind() != kPropLever && prop->Kind() != kPropChest && prop->Kind() != kPropItemSocket) continue;
    int32_t px = 0, py = 0;
    Project(renderer, prop->X(), prop->Y(), prop->Z(), &px, &py);
    if (std::abs(px - tx) <= 10 && std::abs(ty - py) <= 20) {
      pick.key = KEY_5;
      return pick;
    }
  }
  const int32_t actorCount = world->ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < actorCount; ++i) {
    const CEnemy* actor = world->EnemyAt(i);
    if (actor == nullptr) continue;
    // An enemy is picked only when it is active, pickable, alive and engaged, within 20 across and
    // 40 up or down of its point raised by 180.
    if ((actor->Flags() & kObjectActive) == 0 || (actor->Flags() & kObjectNotPickable) != 0) continue;
    if (actor->IsDead() || !actor->IsEngaged()) continue;
    int32_t px = 0, py = 0;
    Project(renderer, actor->X(), actor->Y(), actor->Z() + kEnemyRaise, &px, &py);
    if (std::abs(px - tx) <= 20 && std::abs(ty - py) <= 40) {
      pick.key = KEY_5;
      return pick;
    }
  }
  // A tap on the controlled character (the companion exists when she is
  // the one), then the companion's switch and lift areas beside the buttons.
  if (OnCharacter(tx, ty, sx, sy)) {
    pick.key = KEY_0;
  } else if (!heroControlled && 200 <= tx && tx < 239 && 269 <= ty && ty < 290) {
    pick.key = KEY_0;
  } else if (!heroControlled && 175 <= tx && tx < 230 && 280 <= ty && ty < 319) {
    pick.key = KEY_2;
  } else {
    pick.aroundCharacter = true;
    pick.sx = sx;
    pick.sy = sy;
  }
  return pick;
}

TapPick PickTap(const CWorld& world, CRasterizer* gameRenderer, TouchPoint at, bool gameplayOnTop) {
  // Nothing can be picked without a render context to project with.
  CRasterizer* renderer = world.Renderer() != nullptr ? world.Renderer() : gameRenderer;
  if (renderer == nullptr) return {0, false, 0, 0};
  if (world.IsRiding())
    return {CWorld::TapPicking::PickWhileRiding(&world, renderer, at.x, at.y, gameplayOnTop), false, 0, 0};
  return CWorld::TapPicking::PickWhileWalking(&world, renderer, at.x, at.y);
}

uint32_t TapSectorKey(int32_t dx, int32_t dy) {
  // With dx 0, any dy that is not positive, including 0, gives KEY_8.
  if (dx == 0) return dy > 0 ? KEY_2 : KEY_8;
  // Taking the size in double keeps negating the lowest int from overflowing.
  const double across = dx > 0 ? dx : -static_cast<double>(dx);
  const double up = dy;
  // The bounds compare the rise with the sideways distance. Example: with dx 10, a dy of 24 gives
  // KEY_2, 4 gives KEY_3, -17 gives KEY_6 and -18 gives KEY_8.
  if (up >= 2.4 * across) return KEY_2;
  if (up >= 0.4 * across) return dx > 0 ? KEY_3 : KEY_1;
  if (up >= -1.73 * across) return dx > 0 ? KEY_6 : KEY_4;
  return KEY_8;
}
