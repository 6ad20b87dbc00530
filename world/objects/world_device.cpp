/*
 * Runs a device the hero operates, as a state machine that advances once per Update. It stays idle
 * until the hero comes near and prompts while he stays close. When he presses jump, it fixes the
 * operating spot, walks him through waypoints named by its record's script, and places him at the
 * spot. It then waits for his end state, answers with an animation and a sound, and throws its
 * orbs in one burst before going spent. The device node and the marker node both stand at the
 * record's position and update every frame; Render shows the marker and posts the prompt cue only
 * while idle or prompting.
 */
#include "world/objects/world_device.h"

#include "core/alloc.h"
#include "core/input.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "render/matrix.h"
#include "render/mesh.h"
#include "render/model_node.h"
#include "world/collision/collision_world.h"
#include "world/objects/pickup_manager.h"
#include "world/objects/prop.h"
#include "world/objects/prop_hero_link.h"
#include "world/objects/prop_kinds.h"

namespace {

constexpr uint32_t kNodeMarked = 16;
constexpr int32_t kAnswerSound = -115;
constexpr uint32_t kAnswerTime = 1200;
constexpr int32_t kReach = 50;         // a waypoint counts as reached this close
constexpr int32_t kRayLift = 50;       // the waypoint rays run this far above the feet
constexpr int32_t kMaxWaypoints = 64;  // first arguments of the device's script looked at
constexpr int32_t kCuePrompt = 23;

// Returns -1 when allocation fails, and returns loadFail after deleting a node whose model will
// not load, leaving *node null. An animated node starts looping its first animation and carries
// kNodeMarked, which Arrive clears.
int MakeDeviceNode(CModelNode** node, int32_t model, const LevelRecord& r, int loadFail) {
  *node = GameNew<CModelNode>(model, 0);
  if (*node == nullptr) return -1;
  if ((*node)->SetModel(model) != 0) {
    GameDelete(*node);
    *node = nullptr;
    return loadFail;
  }
  (*node)->SetPosition(r.x, r.y, r.z);
  if ((*node)->HasAnimInstance() != 0) {
    (*node)->SetAnimation(kFirstAnimation, kNodeLoopMode, -1, 0);
    (*node)->flags |= kNodeMarked;
  }
  return 0;
}

int64_t Planar(int64_t dx, int64_t dy) {
  // Gives the squared planar distance in 64 bits, which callers compare against squared radii so
  // no root is needed.
  return dx * dx + dy * dy;
}

}  // namespace

CWorldDevice::CWorldDevice(CObjectWorld* w) : CGameObject(w) {}

CWorldDevice::~CWorldDevice() {
  Free();
}

int CWorldDevice::Init(const LevelRecord& r) {
  record = r;
  x = r.x;
  y = r.y;
  z = r.z;
  spare0 = 0;
  spare31 = 31;
  int result = MakeDeviceNode(&device, kDeviceModel, r, -2);
  if (result != 0) return result;
  return MakeDeviceNode(&marker, kDeviceMarkerModel, r, -5);
}

void CWorldDevice::Free() {
  if (world != nullptr) world->CloseMessageBox();
  GameDelete(marker);
  GameDelete(device);
  marker = device = nullptr;
}

void CWorldDevice::ComputeSpot() {
  // Without a posed device node the spot is the device's own place, facing
  // the way the level's -y runs.
  spot[0] = x;
  spot[1] = y;
  spot[2] = z;
  for (int i = 0; i < 3; ++i) facing[i] = spot[i];
  // The default facing point lies 1000 / 16 = 62 units toward -y; the integer division drops the
  // half.
  facing[1] = spot[1] - 1000 / 16;
  CAnimInstance* pose = device != nullptr ? device->anim : nullptr;
  Mat34 m;
  if (pose == nullptr || pose->GetMarkerMatrix(&m, 0, 0, 0) != 0) return;
  const Mat34& t = device->transform;
  // The marker's translation (elements 9 to 11) gives the spot, and its first column, scaled by
  // 1000 / 256, gives the facing direction. Both pass through the device node's transform with >>
  // 12, and are divided by 16 before being added to the device's position.
  const int64_t local[3] = {m.m[9], m.m[10], m.m[11]};
  const int64_t dir[3] = {int64_t{m.m[0]} * 1000 / 256, int64_t{m.m[1]} * 1000 / 256,
                          int64_t{m.m[2]} * 1000 / 256};
  int64_t p[3], d[3];
  for (int r = 0; r < 3; ++r) {
    p[r] = (t.At(r, 0) * local[0] + t.At(r, 1) * local[1] + t.At(r, 2) * local[2]) >> 12;
    d[r] = (t.At(r, 0) * dir[0] + t.At(r, 1) * dir[1] + t.At(r, 2) * dir[2]) >> 12;
  }
  for (int i = 0; i < 3; ++i) spot[i] = static_cast<int32_t>((i == 0 ? x : i == 1 ? y : z) + p[i] / 16);
  facing[0] = static_cast<int32_t>(spot[0] + d[0] / 16);
  facing[1] = static_cast<int32_t>(spot[1] + d[1] / 16);
  facing[2] = spot[2];
}

// Candidates are the record indices named as first arguments in the device's script, at most 64.
// An index out of range is skipped, and so is any waypoint whose ray from the hero, 50 units above
// his feet, to the waypoint at that same height hits collision. The nearest survivor in the plane
// wins, and an equal distance keeps the earlier one.
void CWorldDevice::ChooseWaypoint(const int32_t* hero) {
  waypoint = nullptr;
  int32_t count = 0;
  const LevelRecord* records = world->Records(&count);
  int32_t named[kMaxWaypoints];
  const int32_t n = world->ScriptFirstArgs(record.script, named, kMaxWaypoints);
  CCollisionWorld* collision = world->Collision();
  int64_t best = -1;
  for (int32_t i = 0; i < n && i < kMaxWaypoints && records != nullptr; ++i) {
    if (named[i] < 0 || named[i] >= count) continue;
    const LevelRecord& w = records[named[i]];
    const FixedVec3 from{LevelToFixed(hero[0]), LevelToFixed(hero[1]), LevelToFixed(hero[2] + kRayLift)};
    const FixedVec3 to{LevelToFixed(w.x), LevelToFixed(w.y), LevelToFixed(hero[2] + kRayLift)};
    CollisionHit hit{};
    if (collision != nullptr && collision->RayCast(from, to, &hit) != 0) continue;
    const int64_t d = Planar(int64_t{w.x} - hero[0], int64_t{w.y} - hero[1]);
    if (best < 0 || d < best) {
      best = d;
      waypoint = &w;
    }
  }
}

void CWorldDevice::Arrive() {
  CHeroTarget* hero = world->HeroTarget();
  CPropHeroLink* link = world->HeroLink();
  if (hero != nullptr && link != nullptr) {
    int32_t p[3];
    hero->PhysicsPosition(p);
    // Only x and y move to the spot; the hero's physics z is kept.
    p[0] = LevelToFixed(spot[0]);
    p[1] = LevelToFixed(spot[1]);
    link->SetPhysicsPosition(p);
    const int32_t still[3] = {0, 0, 0};
    link->SetVelocity(still);
    // The +1024 offset and the 4095 mask match the heading Walk computes, so the hero ends facing
    // the facing point with a heading in 0..4095.
    link->SetHeading((Atan2(facing[0] - spot[0], facing[1] - spot[1]) + 1024) & 4095);
  }
  if (hero != nullptr) {
    hero->PlayAnimation(kHeroDeviceAnimation, kLoopFlags);
    hero->SetState(kHeroDeviceActive);
  }
  if (device != nullptr) device->flags &= ~kNodeMarked;
  if (marker != nullptr) marker->flags &= ~kNodeMarked;
  deviceState = DEVICE_OPERATING;
}

void CWorldDevice::Walk() {
  CGameObject* heroObject = world->ObjectAt(LIST_HERO, 0);
  if (heroObject == nullptr) return;
  const int32_t hero[3] = {heroObject->X(), heroObject->Y(), heroObject->Z()};
  if (waypoint == nullptr) {
    ChooseWaypoint(hero);
    // No waypoint in sight: he is put at the spot rather than left standing.
    if (waypoint == nullptr) {
      Arrive();
      return;
    }
  }
  // A waypoint counts as reached within 50 units (squared, 2500). He then heads for its first link
  // in the same frame. With no link, an invalid link or no records, he is placed at the spot
  // instead.
  if (Planar(int64_t{waypoint->x} - hero[0], int64_t{waypoint->y} - hero[1]) < int64_t{kReach} * kReach) {
    int32_t count = 0;
    const LevelRecord* records = world->Records(&count);
    const int32_t next = waypoint->linkCount > 0 && waypoint->links != nullptr ? waypoint->links[0] : -1;
    if (next < 0 || next >= count || records == nullptr) {
      Arrive();
      return;
    }
    waypoint = &records[next];
  }
  const int32_t h = (Atan2(waypoint->x - hero[0], waypoint->y - hero[1]) + 1024) & 4095;
  CPropHeroLink* link = world->HeroLink();
  if (link == nullptr) return;
  link->SetHeading(h);
  const int64_t v = link->SpeedValue();
  int32_t velocity[3];
  link->Velocity(velocity);
  // Only x and y are overwritten, so the link's current z velocity carries through unchanged.
  velocity[0] = static_cast<int32_t>((int64_t{Sin(h)} * 640 * v) >> 16);
  velocity[1] = static_cast<int32_t>((-int64_t{Sin(h + 1024)} * 640 * v) >> 16);
  link->SetVelocity(velocity);
}

int CWorldDevice::Update() {
  CGameObject* heroObject = world != nullptr ? world->ObjectAt(LIST_HERO, 0) : nullptr;
  CHeroTarget* hero = world != nullptr ? world->HeroTarget() : nullptr;
  int64_t dz = 0, d = 0;
  if (heroObject != nullptr) {
    dz = int64_t{heroObject->Z()} - z;
    d = PropIntSqrt(Planar(int64_t{heroObject->X()} - x, int64_t{heroObject->Y()} - y));
  }
  switch (deviceState) {
    case DEVICE_IDLE:
      // To start the prompt, the hero must be between 99 units below and 19 above the device, and
      // under 400 units away in the plane.
      if (heroObject != nullptr && dz >= -99 && dz <= 19 && d < 400) {
        promptStart = world->GameClock();
        counter = 0;
        world->CloseMessageBox();
        deviceState = DEVICE_PROMPTING;
      }
      break;
    case DEVICE_PROMPTING:
      ++counter;
      // The prompt holds in a wider band than the one that starts it (120 below to 30 above, up to
      // 500 away), so a little drift near the edge does not end it. Leaving the band posts cue -1
      // and returns to idle.
      if (heroObject != nullptr && dz >= -120 && dz <= 30 && d <= 500) {
        if (world->ActionPressed(GAME_ACTION_JUMP) && hero != nullptr) {
          hero->SetState(kHeroDeviceStart);
          hero->PlayAnimation(kHeroDeviceWalkAnimation, kLoopFlags);
          if (CPropHeroLink* link = world->HeroLink()) {
            const int32_t still[3] = {0, 0, 0};
            link->SetVelocity(still);
          }
          // Clearing the waypoint makes Walk choose afresh. ComputeSpot sets spot and facing
          // before any walking reads them.
          waypoint = nullptr;
          ComputeSpot();
          deviceState = DEVICE_WALKING;
        }
      } else {
        world->PostCue(-1);
        deviceState = DEVICE_IDLE;
      }
      break;
    case DEVICE_WALKING:
      Walk();
      break;
    case DEVICE_OPERATING:
      if (hero != nullptr && hero->State() == kHeroDeviceEnd) {
        if (device != nullptr) device->SetAnimation(DEVICE_ANIM_WORKED, kNodeLoopMode, -1, 0);
        deviceState = DEVICE_ANSWERING;
      }
      break;
    case DEVICE_ANSWERING: {
      // A device without its node answers at once.
      const bool ended = device == nullptr || device->anim == nullptr || device->anim->Advance(0) != 0;
      if (!ended) break;
      world->PlaySound(kAnswerSound);
      if (device != nullptr && device->anim != nullptr) {
        device->SetAnimation(DEVICE_ANIM_ANSWER, kNodeLoopMode, -1, 0);
        device->anim->Advance(0);
      }
      answerEnd = world->GameClock() + kAnswerTime;
      counter = kDeviceOrbs;
      if (hero != nullptr) {
        hero->PlayAnimation(kHeroDeviceDoneAnimation, kLoopFlags);
        hero->SetState(kHeroStand);
      }
      deviceState = DEVICE_THROWING;
      break;
    }
    case DEVICE_THROWING:
      if (counter > 0) {
        const int32_t n = counter;
        CPickupManager* pickups = world->Pickups();
        for (int32_t i = 0; i < n; ++i) {
          // The orbs fan out from angle 2048. With 5 orbs the step is 2048 / 4 = 512, giving 2048,
          // 2560, 3072, 3584 and 4096; a single orb goes at 2048. Each orb flies from the device
          // to a point 150 units out and 100 up.
          const int32_t a = 2048 + (n > 1 ? i * (2048 / (n - 1)) : 0);
          const int32_t tx = x + ((Cos(a) * 150) >> 12);
          const int32_t ty = y + ((Sin(a) * 150) >> 12);
          if (pickups != nullptr) pickups->SpawnFlyingOrb(x, y, z, tx, ty, z + 100);
        }
        // All orbs spawn in one frame; the next update sees counter 0 and goes spent.
        counter = 0;
      } else {
        deviceState = DEVICE_SPENT;
      }
      break;
    default:
      break;
  }
  if (device != nullptr) device->Update();
  if (marker != nullptr) marker->Update();
  return 0;
}

void CWorldDevice::Render(CRasterizer* renderer) {
  if (renderer != nullptr && device != nullptr) device->Render(renderer, kDrawCullBack, 0, 0);
  if (deviceState != DEVICE_IDLE && deviceState != DEVICE_PROMPTING) return;
  if (renderer != nullptr && marker != nullptr) marker->Render(renderer, kDrawCullBack, 0, 0);
  // The cue switches between kCuePrompt and the next id as bit 2 of counter flips: counts 0-3 give
  // kCuePrompt, and counts 4-7 give the next one.
  if (deviceState == DEVICE_PROMPTING && world != nullptr)
    world->PostCue((counter & 4) != 0 ? kCuePrompt + 1 : kCuePrompt);
}
