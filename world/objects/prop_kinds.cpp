/*
 * Runs the per-frame behaviour of the prop kinds that have their own update: collapsing floors and
 * barriers, the crusher, the sinking platform, sliders and placeables that move in tenths, item
 * sockets, the rising hazard pole, the boss trap, arena gates, the rising flood and the winch with
 * its bobbing box. Each Update drives a small state machine on its own state field, mostly
 * advancing its animation by one step and changing state when the animation ends. They reach the
 * hero through the world's hero target and the CPropHeroLink. The shared helpers test the hero's
 * place against a prop, turn the local box by the heading, and time states with PropNowMicros.
 */
#include "world/objects/prop_kinds.h"

#include "core/build_settings.h"
#include "render/anim_instance.h"
#include "render/model.h"
#include "render/object_library.h"
#include "sound/sound_ids.h"
#include "world/collision/collision_world.h"
#include "world/objects/damage_type.h"
#include "world/objects/level_record.h"
#include "world/objects/prop_draw.h"
#include "world/objects/prop_hero_link.h"

namespace {

// The value CPropHeroLink takes as no limit; it is also how an unset arena span is recognised.
constexpr int32_t kNoLimit = -655360000;

// The crusher's harm: a placed crusher crushes whoever is under it; a boss's
// stone grazes him.
constexpr Harm kCrush{1000};
constexpr Harm kStoneGraze{15};

// What the boss trap has the boss and the hero play (ids of their models):
// the boss falls, or recovers, and the hero takes his guard.
constexpr int32_t kTrappedBossFalls = 7;
constexpr int32_t kTrappedBossRecovers = 8;
constexpr int32_t kHeroAnimGuard = 101;

// The hero's place in the level (level units), or false without one.
bool HeroPlace(const CProp& prop, int32_t* out) {
  // The position is in level units, unlike HeroPhysics, which gives 16.16.
  CGameObject* hero = prop.World() != nullptr ? prop.World()->ObjectAt(LIST_HERO, 0) : nullptr;
  if (hero == nullptr) return false;
  out[0] = hero->X();
  out[1] = hero->Y();
  out[2] = hero->Z();
  return true;
}

// The hero's physics position (16.16), or false without a hero.
bool HeroPhysics(const CProp& prop, int32_t* out) {
  CHeroTarget* hero = prop.World() != nullptr ? prop.World()->HeroTarget() : nullptr;
  if (hero == nullptr) return false;
  hero->PhysicsPosition(out);
  return true;
}

// A full turn is 4096 and each octant is 512; the added 256 rounds to the nearest octant. Heading
// 300 gives (556 >> 9) & 7 = 1, and heading 4000 gives 4256 >> 9 = 8, which wraps to 0.
int Octant(int32_t heading) {
  return ((heading + 256) >> 9) & 7;
}

void SetLimitsNone(CPropHeroLink* link) {
  link->SetArenaSpan(kArenaFirstLow, kNoLimit, kNoLimit);
  link->SetArenaSpan(kArenaSecondLow, kNoLimit, kNoLimit);
}

}  // namespace

// One x,y step per octant, starting at (0, -1) for octant 0 and reaching (1, 0) at octant 2.
const int32_t kOctantStepTable[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

// The world's game clock times 1000, or 0 without a world. State timers store this value and
// compare it with their delays.
uint64_t PropNowMicros(CPropWorld* world) {
  return world != nullptr ? static_cast<uint64_t>(world->GameClock()) * 1000 : 0;
}

// The hero is on the prop when he is within 2.0 of it in x and y and within 0.5 in z, with the
// prop's level position converted to 16.16. For example, a prop at z 100 is compared at 65536.
bool HeroIsOnProp(const CProp& prop) {
  int32_t p[3];
  if (!HeroPhysics(prop, p)) return false;
  return Within(p[0], LevelToFixed(prop.X()), 2 * 65536) && Within(p[1], LevelToFixed(prop.Y()), 2 * 65536) &&
         Within(p[2], LevelToFixed(prop.Z()), 32768);
}

// Only the x-y corners (minX, minY) and (maxX, maxY) are turned and divided, then re-sorted into
// min and max; z is untouched. A divisor of 0 leaves them undivided.
void TurnLocalBox(CProp& prop, int32_t divisor) {
  int32_t a[3] = {prop.localBox[0], prop.localBox[2], 0};
  int32_t b[3] = {prop.localBox[1], prop.localBox[3], 0};
  RotateVector2D(a, prop.Heading());
  RotateVector2D(b, prop.Heading());
  DivideVector(a, divisor);
  DivideVector(b, divisor);
  prop.localBox[0] = a[0] < b[0] ? a[0] : b[0];
  prop.localBox[1] = a[0] < b[0] ? b[0] : a[0];
  prop.localBox[2] = a[1] < b[1] ? a[1] : b[1];
  prop.localBox[3] = a[1] < b[1] ? b[1] : a[1];
}

// Bit-by-bit integer square root, rounded down: 10 gives 3 and 16 gives 4. Zero or negative input
// gives 0.
int64_t PropIntSqrt(int64_t v) {
  if (v <= 0) return 0;
  uint64_t n = static_cast<uint64_t>(v), root = 0, bit = uint64_t{1} << 62;
  while (bit > n) bit >>= 2;
  while (bit != 0) {
    if (n >= root + bit) {
      n -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
    bit >>= 2;
  }
  return static_cast<int64_t>(root);
}

// A zero divisor leaves the vector as it is.
void DivideVector(int32_t* v, int32_t d) {
  if (d == 0) return;
  for (int i = 0; i < 3; ++i) v[i] /= d;
}

CPropHeroLink* HeroLinkOf(const CProp& prop) {
  return prop.World() != nullptr ? prop.World()->HeroLink() : nullptr;
}

// The character is within range (x-y) and height of the prop.
static bool CharacterWithin(const CProp& prop, const CGameObject* who, int32_t range, int32_t height) {
  // Both tests are strict: the squared x-y distance must be under range squared, and the height
  // difference must be under height either way.
  if (who == nullptr) return false;
  const int64_t dx = int64_t{who->X()} - prop.X(), dy = int64_t{who->Y()} - prop.Y(),
                dz = int64_t{who->Z()} - prop.Z();
  return dx * dx + dy * dy < int64_t{range} * range && dz < height && -dz < height;
}

// Called every frame, it offers use while the controlled character is near and withdraws it
// otherwise.
void OfferUseWhenNear(CProp& prop, int32_t range, int32_t height) {
  CPropHeroLink* link = HeroLinkOf(prop);
  if (link == nullptr || prop.World() == nullptr) return;
  if (CharacterWithin(prop, prop.World()->ControlledCharacter(), range, height)) {
    link->OfferUse(&prop);
  } else {
    link->WithdrawUse(&prop);
  }
}

// The controlled character counts as near within 600 in x-y and 300 in height.
bool ControlledNear(const CProp& prop) {
  const CGameObject* who = prop.World() != nullptr ? prop.World()->ControlledCharacter() : nullptr;
  return CharacterWithin(prop, who, 600, 300);
}

// After a model change, the kind's first animation is restarted looping.
int CPropKindBase::SetModel(int32_t modelId) {
  const int result = CProp::SetModel(modelId);
  SetAnimation(firstAnimation, kLoopFlags);
  return result;
}

// --- timed floor and barrier ---------------------------------------------------

void CPropTimedFloor::StepCollapse() {
  // The floor waits for the hero on it, then counts for kCollapseDelay, then drops its collision
  // box so he falls through, and leaves play once its once-played fall animation ends.
  const int ended = AdvanceAnimation(1, 0);
  started = 1;
  switch (floorState) {
    case COLLAPSE_WAIT:
      if (HeroIsOnProp(*this)) {
        startTime = PropNowMicros(world);
        floorState = COLLAPSE_COUNTING;
        SetAnimation(COLLAPSE_ANIM_COUNTING, kLoopFlags);
      }
      break;
    case COLLAPSE_COUNTING:
      if (Since(world, startTime) > kCollapseDelay) {
        startTime = PropNowMicros(world);
        floorState = COLLAPSE_FALLING;
        SetAnimation(COLLAPSE_ANIM_FALLING, kOnceFlags);
        RemoveCollisionBox();
      }
      break;
    case COLLAPSE_FALLING:
      if (ended != 0) Deactivate();
      break;
    default:
      break;
  }
}

// The timed floor has no behaviour beyond the collapse.
int CPropTimedFloor::Update() {
  StepCollapse();
  return 0;
}

// The barrier collapses like the timed floor and also fences the hero in.
int CPropBarrier::Update() {
  StepCollapse();
  CPropHeroLink* link = HeroLinkOf(*this);
  int32_t p[3];
  // A side outside BARRIER_STOPS_PLUS_X..BARRIER_STOPS_PLUS_Y, or a missing hero or link, leaves
  // only the collapse.
  if (side < BARRIER_STOPS_PLUS_X || side > BARRIER_STOPS_PLUS_Y || link == nullptr || !HeroPhysics(*this, p))
    return 0;
  const int64_t rise = int64_t{p[2]} - LevelToFixed(z);
  const bool near = Within(p[0], LevelToFixed(x), 2 * 65536) && Within(p[1], LevelToFixed(y), 2 * 65536) &&
                    rise >= 0 && rise < 0x28000;
  // The hero is near when he is within 2.0 in x and y and stands 0 up to 2.5 (0x28000) above the
  // barrier. The blocking flag means a limit is set once on entering and cleared once on leaving.
  // For a barrier at x 1000 that stops plus x, the x limit is 1140.
  if (near && blocking == 0) {
    blocking = 1;
    switch (side) {
      case BARRIER_STOPS_PLUS_X:
        link->SetMoveLimits(x + 140, kNoLimit, 1);
        break;
      case BARRIER_STOPS_MINUS_Y:
        link->SetMoveLimits(kNoLimit, y - 140, 0);
        break;
      case BARRIER_STOPS_MINUS_X:
        link->SetMoveLimits(x - 140, kNoLimit, 0);
        break;
      default:  // BARRIER_STOPS_PLUS_Y
        link->SetMoveLimits(kNoLimit, y + 140, 1);
        break;
    }
  } else if (!near && blocking != 0) {
    // Leaving clears both limits together.
    link->SetMoveLimits(kNoLimit, kNoLimit, 1);
    blocking = 0;
  }
  return 0;
}

// --- crusher -------------------------------------------------------------------

int CPropCrusher::Update() {
  // The crusher waits for the hero, counts a delay, drops, and then either returns to rest or
  // stays still.
  const int ended = AdvanceAnimation(1, 0);
  CHeroTarget* hero = world != nullptr ? world->HeroTarget() : nullptr;
  int32_t h[3] = {};
  const bool haveHero = HeroPlace(*this, h);
  switch (crushState) {
    case CRUSHER_WAITING:
      // The hero must be within 100 in x and y, at or below the crusher, and less than 1000 under
      // it.
      if (haveHero && Within(h[0], x, 100) && Within(h[1], y, 100) && h[2] <= z && z - int64_t{h[2]} < 1000) {
        startTime = PropNowMicros(world);
        crushState = CRUSHER_DELAY;
        SetAnimation(CRUSHER_ANIM_DELAY, kLoopFlags);
        // The hero's facing is remembered only until the first drop has prepared the box.
        if (boxPrepared == 0 && hero != nullptr) rememberedFacing = hero->BodyHeading();
      }
      break;
    case CRUSHER_DELAY:
      // The delay is 2400000 clock units in level mode 1 and 3000000 otherwise.
      if (Since(world, startTime) >= (levelMode == 1 ? 2400000u : 3000000u)) {
        startTime = PropNowMicros(world);
        crushState = CRUSHER_DROPPING;
        strokeHarmed = 0;
        SetAnimation(CRUSHER_ANIM_DROP, kLoopFlags);
      }
      break;
    case CRUSHER_DROPPING: {
      if (ended != 0) {
        SetAnimation(CRUSHER_ANIM_STROKE_END, kLoopFlags);
        crushState = CRUSHER_STROKE_END;
        if (build::Current().crusherPlaysSpikes && world != nullptr &&
            !world->IsSoundPlaying(SFX_STONE_SPIKES))
          world->PlaySound(SFX_STONE_SPIKES);
        break;
      }
      if (anim == nullptr) break;
      // The animation time shifted by 10 is the frame number that the box and the reach test use.
      const int32_t frame = anim->time >> 10;
      // On the first drop, the resting bottom is saved and the box is turned by the heading,
      // halved in level mode 0.
      if (boxPrepared == 0) {
        restBottomZ = localBox[4];
        TurnLocalBox(*this, levelMode == 0 ? 2 : 1);
        boxPrepared = 1;
      }
      // The box bottom is lowered by 900 on each update spent on frame 9.
      if (frame == 9) localBox[4] -= 900;
      UpdateCollisionBox();
      int32_t p[3];
      // Each frame of the drop tests the hero, but one stroke harms him once.
      if (strokeHarmed != 0 || hero == nullptr || box == nullptr || !HeroPhysics(*this, p)) break;
      int32_t body[6];
      hero->BoxAt(FixedVec3{p[0], p[1], p[2]}, body);
      if (box->minX > body[1]) break;
      // Heading plus 512, shifted by 10, gives a quarter turn; twice that picks an even octant
      // row. Heading 1024 gives quarter 1, which is row 2, the step (1, 0).
      const int32_t* step = kOctantStepTable[2 * (((heading + 512) >> 10) & 3)];
      bool pinned = false;
      if (levelMode == 0 && frame >= 8) {
        // 36044 / 3 truncates to 12014. The hero's point moved this far along the step must fall
        // inside the box's span on that axis.
        constexpr int32_t kReach = 36044 / 3;
        if (step[0] != 0) {
          const int64_t px = int64_t{p[0]} + step[0] * kReach;
          pinned = px >= box->minX && px <= box->maxX;
        } else {
          const int64_t py = int64_t{p[1]} + step[1] * kReach;
          pinned = py >= box->minY && py <= box->maxY;
        }
      }
      const bool under = body[0] <= box->maxX && body[1] >= box->minX && body[2] <= box->maxY &&
                         body[3] >= box->minY && body[4] <= box->maxZ && body[5] >= box->minZ;
      // In level mode 0, being pinned or under the crusher gives the graze. In any other mode only
      // being under gives the crush of 1000. Each stroke harms the hero at most once.
      if (pinned || (under && levelMode == 0)) {
        // A boss's stone grazes whoever it meets, under its middle or its
        // edge alike: one that crushed at its edge what it only grazes under
        // its middle would punish the hero who has all but stepped away.
        hero->TakeDamage(kStoneGraze, DAMAGE_GENERIC);
        strokeHarmed = 1;
      } else if (under) {
        hero->TakeDamage(kCrush, DAMAGE_HEAVY_PROJECTILE);
        strokeHarmed = 1;
      }
      break;
    }
    case CRUSHER_STROKE_END: {
      // In level mode 0 the crusher goes straight back to waiting.
      if (levelMode == 0) {
        crushState = CRUSHER_WAITING;
        break;
      }
      // When the hero is beyond the crusher along the remembered facing's octant step, the crusher
      // stays still for good. For example, facing 1024 is octant 2, the step (1, 0), so a hero
      // with a greater x stops it. Otherwise it rests and its box bottom is restored.
      const int o = Octant(rememberedFacing);
      if (haveHero && ((int64_t{h[0]} - x) * kOctantStepTable[o][0] > 0 ||
                       (int64_t{h[1]} - y) * kOctantStepTable[o][1] > 0)) {
        crushState = CRUSHER_STILL;
        break;
      }
      crushState = CRUSHER_WAITING;
      SetAnimation(CRUSHER_ANIM_REST, kLoopFlags);
      if (boxPrepared != 0) localBox[4] = restBottomZ;
      UpdateCollisionBox();
      break;
    }
    case CRUSHER_STILL:
    default:
      break;
  }
  return 0;
}

// --- sinking platform ----------------------------------------------------------

int CPropSinkingPlatform::Update() {
  // On the first update the z bounds become (bottom - top, bottom): 0 and 100 turn into -100 and
  // 0. The rest height is also saved.
  if (prepared == 0) {
    const int32_t top = localBox[4];
    localBox[4] = localBox[4] - localBox[5];
    localBox[5] = top;
    restZ = z;
    prepared = 1;
  }
  // With the hero on it, the platform sinks 4 per update down to 200 below rest. Without him it
  // rises 4 per update, clamped at rest: from rest 500 and z 498, 502 is clamped to 500.
  loaded = HeroIsOnProp(*this) ? 1 : 0;
  bool sinking = false;
  if (loaded == 0) {
    if (z < restZ) z = z + 4 > restZ ? restZ : z + 4;
  } else if (z > restZ - 200) {
    z -= 4;
    sinking = true;
  }
  SyncPos16();
  UpdateCollisionBox();
  // The sound plays while the platform sinks with the controlled character near, and stops once he
  // is not near.
  if (build::Current().sinkingPlatformPlaysSpikes && world != nullptr) {
    const bool near = ControlledNear(*this);
    if (sinking && near && !world->IsSoundPlaying(SFX_STONE_SPIKES)) world->PlaySound(SFX_STONE_SPIKES);
    if (!near) world->StopSound(SFX_STONE_SPIKES);
  }
  return 0;
}

// --- slider --------------------------------------------------------------------

void CPropSlider::Start(const int32_t* start, const int32_t* to) {
  // The start and target arrive in 16.16 and are kept in level units. The step is a truncated
  // tenth of the distance.
  slideState = SLIDER_MOVING;
  moving = 1;
  stepsDone = 0;
  for (int i = 0; i < 3; ++i) {
    from[i] = FixedToLevel(start[i]);
    target[i] = FixedToLevel(to[i]);
    step[i] = (target[i] - from[i]) / 10;
  }
  x = from[0];
  y = from[1];
  z = from[2];
  SyncPos16();
  flags |= kObjectActive;
}

int CPropSlider::Update() {
  started = 1;
  if (slideState == SLIDER_MOVING && moving != 0) {
    x += step[0];
    y += step[1];
    z += step[2];
    // After ten steps the slider snaps to the exact target, which takes up the truncation. Going
    // from 0 to 105 steps 10 at a time, reaches 100, then snaps to 105.
    if (++stepsDone >= 10) {
      x = target[0];
      y = target[1];
      z = target[2];
      slideState = SLIDER_ARRIVED;
      // At arrival the delivered object is cleared; the next update deactivates the slider.
      if (world != nullptr) world->ClearDeliveredObject();
    }
    SyncPos16();
  } else if (slideState == SLIDER_ARRIVED) {
    moving = 0;
    Deactivate();
  }
  return 0;
}

// --- item socket ---------------------------------------------------------------

int CPropItemSocket::Update() {
  // The socket's zone is set once, in 16.16: with param 2 it lies 1.8 to 30.0 above z, and
  // otherwise it is mirrored below.
  if (prepared == 0) {
    const int32_t z16 = LevelToFixed(z);
    if (param == 2) {
      bottomZ = z16 + 117964;  // 1.8
      topZ = z16 + 0x1E0000;   // 30.0
    } else {
      topZ = z16 - 117964;
      bottomZ = z16 - 0x1E0000;
    }
    prepared = 1;
  }
  const int ended = AdvanceAnimation(1, 0);
  switch (socketState) {
    case SOCKET_EMPTY: {
      CGameObject* delivered = world != nullptr ? world->DeliveredObject() : nullptr;
      // The Lady's delivered object must be within 50 of the socket in each axis. The delivery is
      // consumed and the socket's script, if it is not -1, runs.
      if (delivered != nullptr && Within(delivered->X(), x, 50) && Within(delivered->Y(), y, 50) &&
          Within(delivered->Z(), z, 50)) {
        world->ClearDeliveredObject();
        socketState = SOCKET_TAKING;
        SetAnimation(SOCKET_ANIM_TAKING, kLoopFlags);
        if (scriptIndex != -1) world->RunScript(scriptIndex, -1, 0);
      }
      break;
    }
    case SOCKET_TAKING:
      if (ended != 0) {
        socketState = SOCKET_SETTLING;
        SetAnimation(SOCKET_ANIM_SETTLING, kLoopFlags);
      }
      break;
    case SOCKET_SETTLING:
      if (ended != 0) {
        socketState = SOCKET_FILLED;
        SetAnimation(SOCKET_ANIM_FILLED, kLoopFlags);
      }
      break;
    default:
      break;
  }
  return 0;
}

void CPropItemSocket::Render(CRasterizer* renderer) {
  // Axis 1 turns the parts about y and any other value about x, by param quarter turns (1024 of
  // 4096 each).
  DrawPropParts(*this, renderer, axis == 1 ? PROP_TURN_Y : PROP_TURN_X, param * 1024, 0, MeshPartCount() - 1);
}

// --- placeable -----------------------------------------------------------------

void CPropPlaceable::Launch() {
  // The placeable claims the first place-target record not yet claimed within 300 in x and y and
  // 400 in z. Setting flag bit 2 keeps other placeables from taking the same record.
  placeState = PLACE_FLYING;
  onTarget = 0;
  int32_t count = 0;
  LevelRecord* records = world != nullptr ? world->Records(&count) : nullptr;
  bool found = false;
  for (int32_t i = 0; records != nullptr && i < count; ++i) {
    LevelRecord& r = records[i];
    if (r.type != REC_PLACE_TARGET || (r.flags & 2) != 0) continue;
    if (!Within(r.x, x, 300) || !Within(r.y, y, 300) || !Within(r.z, z, 400)) continue;
    r.flags |= 2;
    scriptIndex = r.script;
    onTarget = 1;
    target[0] = r.x;
    target[1] = r.y;
    target[2] = r.z;
    found = true;
    break;
  }
  // Without a record, it drops to the floor below where it is.
  if (!found) {
    target[0] = x;
    target[1] = y;
    target[2] = world != nullptr ? world->GetFloorHeightAt(x, y, z) : z;
  }
  // The step is a truncated tenth of the distance, as for the slider.
  step[0] = (target[0] - x) / 10;
  step[1] = (target[1] - y) / 10;
  step[2] = (target[2] - z) / 10;
}

int CPropPlaceable::Update() {
  started = 1;
  if (placeState == PLACE_FLYING) {
    x += step[0];
    y += step[1];
    z += step[2];
    SyncPos16();
    // Once all three axes are within 20 of the target, SetPosition puts it exactly on the target.
    // A claimed target also marks the prop broken and runs the record's script.
    if (Within(x, target[0], 20) && Within(y, target[1], 20) && Within(z, target[2], 20)) {
      if (onTarget != 0) {
        flags |= kObjectBroken;
        placeState = PLACE_ON_TARGET;
        if (world != nullptr && scriptIndex != -1) world->RunScript(scriptIndex, -1, 0);
      } else {
        placeState = PLACE_RESTING;
      }
      SetPosition(target[0], target[1], target[2]);
    }
  } else if (placeState == PLACE_RESTING || placeState == PLACE_ON_TARGET) {
    // While resting or on target it is marked dirty on every update.
    dirty = 1;
  }
  return 0;
}

// --- rising hazard -------------------------------------------------------------

int CPropRisingHazard::Update() {
  // The first hazard-segment prop in the list is found once and is used only to draw the rising
  // column.
  if (prepared == 0) {
    prepared = 1;
    const int32_t count = world != nullptr ? world->ObjectCount(LIST_PROPS) : 0;
    for (int32_t i = 0; i < count; ++i) {
      CGameObject* o = world->ObjectAt(LIST_PROPS, i);
      if (o != nullptr && o->Kind() == PROP_HAZARD_SEGMENT) {
        segment = static_cast<CProp*>(o);
        break;
      }
    }
  }
  if (active == 0) return 0;
  // Height grows 10 per update while active, and activity ends once it reaches 1001 or more.
  height += 10;
  CHeroTarget* hero = world != nullptr ? world->HeroTarget() : nullptr;
  CPropHeroLink* link = HeroLinkOf(*this);
  int32_t p[3];
  // The hero is harmed 10 per update while he holds or climbs this pole and his point 1.8 above
  // his feet is above z + 1400 - height. At z 0 and height 500 that level is 900, which is 589824
  // in 16.16.
  if (hero != nullptr && link != nullptr && link->AttachedProp() == this &&
      (hero->State() == kHeroPoleHold || hero->State() == kHeroPoleClimb) && HeroPhysics(*this, p) &&
      int64_t{p[2]} + 117964 > LevelToFixed(z + 1400 - height)) {
    hero->TakeDamage(Harm{10}, DAMAGE_GENERIC);
  }
  if (height >= 1001) active = 0;
  return 0;
}

void CPropRisingHazard::Render(CRasterizer* renderer) {
  CProp::Render(renderer);
  // Without a segment prop there is nothing to draw the hazard with.
  if (segment == nullptr) return;
  CHeroTarget* hero = world != nullptr ? world->HeroTarget() : nullptr;
  const int o = Octant(hero != nullptr ? hero->BodyHeading() : 0);
  const bool alongX = kOctantStepTable[o][0] != 0;
  const int32_t keep[3] = {segment->X(), segment->Y(), segment->Z()};
  // height / 70 segments are drawn downward from z + 1400, offset 40 along the axis chosen by the
  // hero's facing. The segment's own position is restored afterwards.
  for (int32_t i = 0; i < height / 70; ++i) {
    segment->StandAt(alongX ? x : x + 40, alongX ? y - 40 : y, z + 1400 - 70 * i);
    segment->CProp::Render(renderer);
  }
  segment->StandAt(keep[0], keep[1], keep[2]);
}

void CPropRisingHazard::Activate() {
  // Only a hazard with param 0 can be started.
  if (param == 0) active = 1;
}

// --- boss trap -----------------------------------------------------------------

int CPropBossTrap::Update() {
  const int ended = AdvanceAnimation(1, 0);
  CGameObject* boss = nullptr;
  int32_t h[3];
  if (world != nullptr && HeroPlace(*this, h)) {
    // The actor nearest the hero, as FindNearest finds it, is taken as the boss for this update.
    boss = FindNearest(h, 0, LIST_ACTORS, 0x8000, 100, 4096, 300, 1);
  }
  // While waiting, the trap reports a boss in reach, and a delivered object within 100 springs it.
  // A spring whose animation has ended waits for a boss to be found before it resolves.
  if (trapState == BOSS_TRAP_WAITING) {
    if (boss != nullptr) world->SetBossInReach();
    CGameObject* delivered = world != nullptr ? world->DeliveredObject() : nullptr;
    if (delivered != nullptr && Within(delivered->X(), x, 100) && Within(delivered->Y(), y, 100) &&
        Within(delivered->Z(), z, 100)) {
      world->ClearDeliveredObject();
      SetAnimation(BOSS_TRAP_ANIM_SPRING, kOnceFlags);
      trapState = BOSS_TRAP_SPRINGING;
    }
  } else if (trapState == BOSS_TRAP_SPRINGING && ended != 0 && boss != nullptr) {
    CEnemyTarget* enemy = world->EnemyAt(boss->ListIndex());
    // HurtBossByTrap gives the health left. Zero or less fells the boss, clears the camera subject
    // and counts the kill; otherwise the boss recovers. Either way the trap rests and waits again.
    if (world->HurtBossByTrap(boss->ListIndex()) <= 0) {
      if (enemy != nullptr) enemy->CmdPlayAnimation(kTrappedBossFalls, kLoopFlags);
      world->ClearCameraSubject();
      world->CountTrapKill();
    } else if (enemy != nullptr) {
      enemy->CmdPlayAnimation(kTrappedBossRecovers, kLoopFlags);
    }
    if (world->HeroTarget() != nullptr) world->HeroTarget()->PlayAnimation(kHeroAnimGuard, kLoopFlags);
    SetAnimation(BOSS_TRAP_ANIM_REST, kLoopFlags);
    trapState = BOSS_TRAP_WAITING;
  }
  return 0;
}

// --- limit zone (arena gate) ---------------------------------------------------

int32_t CPropLimitZone::GateCoordinate() const {
  // The gate coordinate is x when the camera looks along y, and y otherwise.
  const int32_t camera = world != nullptr ? world->CameraHeading() : 0;
  return camera == kHeadingMinusY || camera == kHeadingPlusY ? x : y;
}

// Each span covers the gate coordinate ±80, so a gate holds a span when its coordinate equals that
// span's low plus 80.
void CPropLimitZone::CountGate() {
  CPropHeroLink* link = HeroLinkOf(*this);
  if (link == nullptr) return;
  const int32_t c = GateCoordinate();
  const int32_t firstLow = link->ArenaLimit(kArenaFirstLow);
  // The first gate sets both spans to its own, so c = 1000 gives 920..1080. A later gate at 600 is
  // below 920, so it moves the first span to 520..680. A gate already holding a span is not
  // counted again on later updates.
  if (firstLow == kNoLimit) {
    link->SetArenaSpan(kArenaFirstLow, c - 80, c + 80);
    link->SetArenaSpan(kArenaSecondLow, c - 80, c + 80);
    link->CountGateUp();
  } else if (c != firstLow + 80 && c != link->ArenaLimit(kArenaSecondLow) + 80) {
    // A gate between the two spans changes nothing.
    if (c < firstLow) {
      link->SetArenaSpan(kArenaFirstLow, c - 80, c + 80);
      link->CountGateUp();
    } else if (c > link->ArenaLimit(kArenaSecondHigh)) {
      link->SetArenaSpan(kArenaSecondLow, c - 80, c + 80);
      link->CountGateUp();
    }
  }
}

// An actor of the list is in play, and alive.
static bool ActorActive(CWorldQueries* world, int32_t index) {
  // A negative index, for example -1 for no enemy, counts as not active.
  CGameObject* actor = world != nullptr && index >= 0 ? world->ObjectAt(LIST_ACTORS, index) : nullptr;
  return actor != nullptr && (actor->Flags() & kObjectActive) != 0;
}
static bool ActorAlive(CWorldQueries* world, int32_t index) {
  CEnemyTarget* enemy = world != nullptr && index >= 0 ? world->EnemyAt(index) : nullptr;
  return ActorActive(world, index) && enemy != nullptr && !enemy->IsDead();
}

// The next gate enemy is the first actor in the list that is inactive, of kind 2 and carrying flag
// 0x1000. It is lined up with the hero across the axis of his facing.
void CPropLimitZone::SpawnNext() {
  CPropHeroLink* link = HeroLinkOf(*this);
  const int32_t count = world->ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < count; ++i) {
    CGameObject* actor = world->ObjectAt(LIST_ACTORS, i);
    if (actor == nullptr) continue;
    // Every actor passed on the way is woken, including actors that are not taken.
    actor->SetAwake(true);
    if ((actor->Flags() & kObjectActive) != 0 || actor->Kind() != 2 || (actor->Flags() & 0x1000) == 0)
      continue;
    const int placed = world->PlaceGateEnemy(i, recordIndex);
    int32_t h[3];
    if (HeroPlace(*this, h)) {
      CHeroTarget* hero = world->HeroTarget();
      const int o = Octant(hero != nullptr ? hero->BodyHeading() : 0);
      if (kOctantStepTable[o][0] != 0) {
        actor->StandAt(actor->X(), h[1], actor->Z());
      } else {
        actor->StandAt(h[0], actor->Y(), actor->Z());
      }
    }
    // The enemy becomes current only when its placement returns 0.
    if (placed == 0) currentEnemy = i;
    break;
  }
  // One spawn is used up even when no actor was found; the last one counts the gate down.
  --spawnCount;
  if (spawnCount < 1 && link != nullptr) link->CountGateDown();
}

int CPropLimitZone::Update() {
  CPropHeroLink* link = HeroLinkOf(*this);
  // While arriving, a gate with param2 0 tries on each update to take an arena span.
  if (param2 == 0 && gateState == GATE_ARRIVING) CountGate();
  // The first update only takes the spawn count from param, hides the gate and makes it active.
  if (prepared == 0) {
    spawnCount = param;
    prepared = 1;
    Hide();
    flags |= kObjectActive;
    return 0;
  }
  const int ended = AdvanceAnimation(1, 0);
  switch (gateState) {
    case GATE_ARRIVING:
      if (ended != 0) {
        gateState = GATE_HOLDING;
        SetAnimation(GATE_ANIM_HOLDING, kLoopFlags);
      }
      break;
    case GATE_HOLDING: {
      // A new enemy is sent only when the current one is not alive and spawns remain.
      if (!ActorAlive(world, currentEnemy) && spawnCount >= 1) SpawnNext();
      if (ActorActive(world, currentEnemy) && link != nullptr) link->SetArenaEnemy(currentEnemy);
      // The gate holds while spawns remain or its enemy lives.
      if (spawnCount > 0 || ActorAlive(world, currentEnemy)) break;
      // A gate with param2 set leaves as soon as its enemies are done, without touching the arena
      // limits.
      if (param2 != 0) {
        gateState = GATE_LEAVING;
        SetAnimation(GATE_ANIM_LEAVING, kLoopFlags);
        break;
      }
      if (link == nullptr) break;
      const int32_t c = GateCoordinate();
      // The last counted gate, with no active arena enemy, clears both spans before leaving.
      if (link->GateCount() < 1 && !ActorActive(world, link->ArenaEnemy())) {
        SetLimitsNone(link);
        gateState = GATE_LEAVING;
        SetAnimation(GATE_ANIM_LEAVING, kLoopFlags);
      } else if (c == link->ArenaLimit(kArenaFirstLow) + 80 || c == link->ArenaLimit(kArenaSecondLow) + 80) {
        // This gate holds a limit: it keeps waiting.
      } else {
        gateState = GATE_LEAVING;
        SetAnimation(GATE_ANIM_LEAVING, kLoopFlags);
      }
      break;
    }
    case GATE_LEAVING:
      if (ended != 0) {
        // After the leaving animation the gate drops out of play and clears the arena enemy.
        flags &= ~kObjectActive;
        if (link != nullptr) link->SetArenaEnemy(-1);
      }
      break;
    default:
      break;
  }
  return 0;
}

// --- countdown (rising flood) --------------------------------------------------

CPropCountdown::CPropCountdown(CObjectWorld* w) : CPropKindBase(w) {
  // The flood starts hidden.
  Hide();
}

// On its first update with frames left, the flood sets a rise per update of param2 / variant,
// taken unsigned, and drifts up by it. variant then counts the frames down. For example, param2
// 1000 and variant 100 rise 10 per update for 100 updates.
int CPropCountdown::Update() {
  if (AdvanceAnimation(1, 0) != 0) SetAnimation(kFirstAnimation, kLoopFlags);
  CameraRiseLink camera;
  const bool haveCamera = world != nullptr && world->CameraRise(&camera);
  if (rising == 0 && variant != 0) {
    riseStep = static_cast<int32_t>(static_cast<uint32_t>(param2) / static_cast<uint32_t>(variant));
    drift[2] = riseStep;
    drifting = 1;
    rising = 1;
    // The camera is claimed only when no other side holds it. It is lowered by 500 and then
    // follows the flood up by one step per update.
    if (haveCamera && *camera.fixedSide == 0) {
      *camera.fixedSide = 1;
      *camera.offsetGoalZ -= 500;
      *camera.offsetSpeed = riseStep;
      *camera.offsetOnTarget = 1;
    }
  }
  if (variant != 0) {
    variant -= 1;
    if (haveCamera) *camera.offsetGoalZ += riseStep;
  } else if (rising != 0) {
    // When the frames run out the drift stops and the camera words are reset.
    drifting = 0;
    if (haveCamera && *camera.fixedSide != 0) {
      *camera.fixedSide = 0;
      *camera.offsetGoalZ = 0;
      *camera.offsetZ = 0;
      *camera.offsetSpeed = 0;
    }
  }
  CHeroTarget* hero = world != nullptr ? world->HeroTarget() : nullptr;
  int32_t h[3];
  if (hero != nullptr && HeroPlace(*this, h)) {
    // A flood more than 180 above the hero deals his whole health. Between 101 and 179 above it
    // deals 10 per update. At exactly 180, or at 100 and less, it deals nothing.
    const int64_t below = int64_t{z} - h[2];
    if (below > 180) {
      hero->TakeDamage(Harm{hero->Health()}, DAMAGE_GENERIC);
    } else if (below > 100 && below < 180) {
      hero->TakeDamage(Harm{10}, DAMAGE_GENERIC);
    }
  }
  return CProp::Update();
}

// --- bobbing box and winch -----------------------------------------------------

int CPropBobbingBox::Update() {
  if (AdvanceAnimation(1, 0) != 0 && boxState == BOX_PLAYING) boxState = BOX_STILL;
  CObjectLibrary* library = world != nullptr ? world->ObjectLibrary() : nullptr;
  // The box is rebuilt on each update from node 0 of model 232 and turned by the heading; without
  // that model the previous box stays.
  CModel* model = library != nullptr ? library->GetModelById(232) : nullptr;
  if (model != nullptr && model->nodeCount > 0) {
    int32_t min[3], max[3];
    model->GetNodeBox(0, 0, 0, min, max);
    for (int a = 0; a < 3; ++a) {
      localBox[2 * a] = min[a];
      localBox[2 * a + 1] = max[a];
    }
    TurnLocalBox(*this, 1);
  }
  UpdateCollisionBox();
  return 0;
}

// Each call moves the box 16 up or down between low and high, turning around past either end. The
// winch passes 300 and 1200 above its own z.
void CPropBobbingBox::MoveStep(int32_t low, int32_t high) {
  z += rising != 0 ? 16 : -16;
  if (rising != 0 && z > high) {
    rising = 0;
  } else if (z < low) {
    rising = 1;
  }
  SyncPos16();
}

CPropFollower::CPropFollower(CObjectWorld* w) : CPropKindBase(w, WINCH_ANIM_IDLE) {}

// Restarting sets the winch turning again from its idle state.
void CPropFollower::Restart() {
  SetAnimation(WINCH_ANIM_TURNING, kLoopFlags);
  winchState = WINCH_TURNING;
}

int CPropFollower::Update() {
  if (winchState == WINCH_IDLE) {
    if (targetLooked == 0) {
      targetLooked = 1;
      int32_t count = 0;
      LevelRecord* records = world != nullptr ? world->Records(&count) : nullptr;
      // The winch looks for its box once: the prop whose record index equals its own record's
      // first link.
      const LevelRecord* own =
          records != nullptr && recordIndex >= 0 && recordIndex < count ? &records[recordIndex] : nullptr;
      if (own != nullptr && own->linkCount > 0 && own->links != nullptr) {
        const int32_t props = world->ObjectCount(LIST_PROPS);
        for (int32_t i = 0; i < props; ++i) {
          CGameObject* o = world->ObjectAt(LIST_PROPS, i);
          if (o != nullptr && o->RecordIndex() == own->links[0]) {
            // A linked prop that is not a bobbing box leaves the target null.
            target = dynamic_cast<CPropBobbingBox*>(o);
            break;
          }
        }
      }
    }
    // While idle, the winch offers use within 150 in x-y and 250 in height.
    OfferUseWhenNear(*this, 150, 250);
  } else if (winchState == WINCH_TURNING) {
    // The box moves on each update of the turning animation, and the winch goes idle when the
    // animation ends.
    if (AdvanceAnimation(1, 0) == 0) {
      // A winch without its box turns for nothing.
      if (target != nullptr) target->MoveStep(z + 300, z + 1200);
    } else {
      winchState = WINCH_IDLE;
      SetAnimation(WINCH_ANIM_IDLE, kLoopFlags);
    }
  }
  return 0;
}
