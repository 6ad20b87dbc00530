/*
 * Runs the per-frame behaviour of a set of level props: a chest, a moving platform, a rolling beam
 * that carries the hero, three periodic traps, a prop played when triggered, a one-use device and
 * a lever. Each Update steps a small state machine, usually moving on when AdvanceAnimation
 * reports a finished animation or when a microsecond timer from PropNowMicros has run out. The
 * spike and piston traps count a phase counter on every update, so each trap's param picks its
 * slot in a shared cycle. The traps hurt only the controlled hero, found through ControlledHero.
 * The lever ties props together by toggling the moving flag of each moving platform its level
 * record links to.
 */
#include "world/objects/prop_mechanisms.h"

#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "render/model.h"
#include "render/object_library.h"
#include "world/collision/collision_world.h"
#include "world/objects/damage_type.h"
#include "world/objects/level_record.h"
#include "world/objects/prop_draw.h"
#include "world/objects/prop_hero_link.h"

namespace {

constexpr int32_t kHeroBeamSlide = 164;
constexpr int32_t kFallAnimation = 28;
constexpr int32_t kBeamAnimation = 4;
constexpr int32_t kTimedTrapModel = 187;
constexpr int32_t kSpikeSound = 10;
constexpr int32_t kPistonSound = 3;

// The controlled character's physics position when it is the hero.
CHeroTarget* ControlledHero(const CProp& prop, int32_t* p) {
  if (prop.World() == nullptr) return nullptr;
  CHeroTarget* hero = prop.World()->HeroTarget();
  CGameObject* controlled = prop.World()->ControlledCharacter();
  // The controlled character must be the first object of the hero list, so while any other
  // character is controlled no hero is returned and p is left unwritten.
  if (hero == nullptr || controlled == nullptr || controlled != prop.World()->ObjectAt(LIST_HERO, 0))
    return nullptr;
  hero->PhysicsPosition(p);
  return hero;
}

// Sound id plays while the controlled character is near, and stops when it
// is not.
void NearSound(CProp& prop, int32_t id) {
  if (prop.World() == nullptr) return;
  if (ControlledNear(prop)) {
    // The play check keeps the per-frame call from restarting the sound on every frame.
    if (!prop.World()->IsSoundPlaying(id)) prop.World()->PlaySound(id);
  } else {
    prop.World()->StopSound(id);
  }
}

}  // namespace

// --- chest ---------------------------------------------------------------------

void CPropChest::Open() {
  SetAnimation(CHEST_ANIM_OPENING, kOnceFlags);
  state = PROP_CHEST_OPENING;
  // Clears the hero's offer to use the chest so it cannot be opened a second time while it plays
  // the opening animation.
  if (CPropHeroLink* link = HeroLinkOf(*this)) link->ClearUse();
}

int CPropChest::Update() {
  StepDrift();
  switch (state) {
    case PROP_IDLE:
      OfferUseWhenNear(*this, 150, 50);
      break;
    case PROP_CHEST_OPENING:
      // Waits until AdvanceAnimation reports that the once-played opening animation has ended.
      if (AdvanceAnimation(1, 0) == 0) break;
      // The state changes before the world check, so a chest with no world still ends up open,
      // only without its script, bit or sound.
      state = PROP_CHEST_OPENED;
      dirty = 1;
      SetAnimation(CHEST_ANIM_OPEN, kOnceFlags);
      if (world == nullptr) break;
      if (scriptIndex != -1) world->RunScript(scriptIndex, -1, 0);
      // Resetting the index means the chest's script runs at most once, even if this branch were
      // reached again.
      scriptIndex = -1;
      world->MarkChestBit(chestIndex);
      world->ShowChestOpened(heading);
      if (!world->IsSoundPlaying(kChestOpenedSound)) world->PlaySound(kChestOpenedSound);
      break;
    case PROP_CHEST_OPENED:
      // Each later frame sets the open pose again, now looping, so the chest stays shown open.
      SetAnimation(CHEST_ANIM_OPEN, kLoopFlags);
      break;
    default:
      break;
  }
  return 0;
}

void CPropChest::Render(CRasterizer* renderer) {
  DrawPropParts(*this, renderer, PROP_TURN_NONE, 0, 0, 1);
  // Parts 0 through 1 are always drawn; part 2 is drawn only until the chest has opened.
  if (state != PROP_CHEST_OPENED) DrawPropParts(*this, renderer, PROP_TURN_NONE, 0, 2, 2);
}

// --- moving platform -----------------------------------------------------------

void CPropMovingPlatform::SetPath(int32_t, int32_t param1, int32_t pathSpeed, int32_t pathWait,
                                  const int32_t* start) {
  speed = pathSpeed;
  waitFrames = pathWait;
  // The platform first heads to the given start, and its placed position becomes the far end it
  // returns to.
  for (int i = 0; i < 3; ++i) target[i] = start[i];
  otherEnd[0] = x;
  otherEnd[1] = y;
  otherEnd[2] = z;
  // Any nonzero param1 starts it moving at once; 0 leaves it standing until SetMoving or a lever
  // turns it on.
  moving = param1 != 0 ? 1 : 0;
}

void CPropMovingPlatform::SetStart(int32_t sx, int32_t sy, int32_t sz) {
  pendingStart[0] = sx;
  pendingStart[1] = sy;
  pendingStart[2] = sz;
  pathPending = 1;
}

void CPropMovingPlatform::RefreshBox() {
  // localBox holds min/max pairs per axis in level units; they are added to the position and
  // turned to fixed point each frame, so the box follows the platform.
  if (box == nullptr) return;
  box->minX = LevelToFixed(x + localBox[0]);
  box->maxX = LevelToFixed(x + localBox[1]);
  box->minY = LevelToFixed(y + localBox[2]);
  box->maxY = LevelToFixed(y + localBox[3]);
  box->minZ = LevelToFixed(z + localBox[4]);
  box->maxZ = LevelToFixed(z + localBox[5]) - 25600;  // the top lowered by 0.39
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  // Only a box already registered with the collision world is pushed to it; otherwise just the
  // box's own fields change.
  if (boxRegistered != 0 && collision != nullptr) collision->UpdateBox(box);
}

int CPropMovingPlatform::Update() {
  // The path is resolved on the first update, once the record is reachable; any missing record
  // param counts as 0.
  if (pathPending != 0) {
    pathPending = 0;
    int32_t count = 0;
    LevelRecord* records = world != nullptr ? world->Records(&count) : nullptr;
    if (records != nullptr && recordIndex >= 0 && recordIndex < count) {
      const LevelRecord& r = records[recordIndex];
      auto param = [&r](int i) { return r.params != nullptr && i < r.paramCount ? r.params[i] : 0; };
      SetPath(param(0), param(1), param(2), param(3), pendingStart);
    }
  }
  if (moving != 0) {
    AdvanceAnimation(1, 0);
    // The 64-bit difference keeps the squared length from overflowing for far targets.
    const int64_t d[3] = {int64_t{target[0]} - x, int64_t{target[1]} - y, int64_t{target[2]} - z};
    const int64_t length = PropIntSqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (length != 0) {
      // A step is speed units along the unit direction: with d = (300, 400, 0), length 500 and
      // speed 10, x gains 6 and y gains 8. A step longer than the gap snaps to the target instead.
      if (length >= speed) {
        x += static_cast<int32_t>(speed * d[0] / length);
        y += static_cast<int32_t>(speed * d[1] / length);
        z += static_cast<int32_t>(speed * d[2] / length);
      } else {
        x = target[0];
        y = target[1];
        z = target[2];
      }
    } else if (++waitCounter >= waitFrames && waitFrames < 10000) {
      for (int i = 0; i < 3; ++i) target[i] = otherEnd[i];
      otherEnd[0] = x;
      otherEnd[1] = y;
      otherEnd[2] = z;
      waitCounter = 0;
    }
    SyncPos16();
    // The direction comes from the gap before this frame's step: vertical gaps win (0 up, 1 down),
    // then x, then y (2 positive, 3 negative), and -1 while parked.
    previousDirection = direction;
    if (length == 0) {
      direction = -1;
    } else if (d[2] != 0) {
      direction = d[2] > 0 ? 0 : 1;
    } else if (d[0] != 0) {
      direction = d[0] > 0 ? 2 : 3;
    } else {
      direction = d[1] > 0 ? 2 : 3;
    }
  }
  // The box is refreshed on every update, moving or not.
  RefreshBox();
  return 0;
}

// --- rotating beam -------------------------------------------------------------

namespace {
bool NearlyUpright(int32_t a) {
  // True within 112 of a quarter turn (1024) or three quarters (3072) of the 4096-step circle,
  // where the beam is treated as too steep to hold the hero.
  return (a >= 912 && a <= 1136) || (a >= 2960 && a <= 3184);
}
}  // namespace

int CPropRotatingBeam::Update() {
  AdvanceAnimation(1, 0);
  // While running, roll turns 11 steps per frame, backwards when param is 1, wrapping within
  // 0..4095.
  if (running != 0) roll = (roll + (param == 1 ? -11 : 11)) & 4095;
  CarryHero();
  return 0;
}

void CPropRotatingBeam::CarryHero() {
  CHeroTarget* hero = world != nullptr ? world->HeroTarget() : nullptr;
  CPropHeroLink* link = HeroLinkOf(*this);
  if (hero == nullptr || link == nullptr) return;
  int32_t p[3];
  hero->PhysicsPosition(p);
  // q is the hero's body heading rounded to a quarter turn; the table entry then picks x or y as
  // the axis along the beam.
  const int32_t q = ((hero->BodyHeading() + 512) >> 10) & 3;
  const bool alongX = kOctantStepTable[2 * q][0] != 0;
  const int a = alongX ? 0 : 1;  // the along axis
  const int c = 1 - a;           // the across axis
  const int32_t beam[3] = {x, y, z};
  const int32_t heroAt[3] = {FixedToLevel(p[0]), FixedToLevel(p[1]), FixedToLevel(p[2])};
  const int64_t along = int64_t{heroAt[a]} - beam[a], across = int64_t{heroAt[c]} - beam[c];
  const int64_t up = int64_t{heroAt[2]} - beam[2];
  // The hero counts as near within 50 across the beam and 150 along it and above it, all in level
  // units.
  const bool near = Within(across, 0, 50) && Within(along, 0, 150) && Within(up, 0, 150);
  const bool onThis = link->BeamObject() == this;
  // Off the beam, heroDistance tracks the hero's distance from the pivot in the beam's upright
  // plane, so a catch can start from it.
  if (!onThis) heroDistance = static_cast<int32_t>(PropIntSqrt(up * up + along * along));
  const int32_t angle = roll;
  int32_t v[3];
  link->Velocity(v);
  if (onThis) {
    // On the beam, a near-upright roll drops the hero at once; otherwise the hero's own speed and
    // the slope move heroDistance before the fall test.
    bool falling = NearlyUpright(angle);
    if (!falling) {
      if (v[0] != 0 || v[1] != 0) {
        // The sum of the two horizontal speed parts is scaled by 100/65536 and by twice the cosine
        // of the roll, moving the hero along the beam.
        const int64_t push = (int64_t{v[0]} + v[1]) * 100 >> 16;
        heroDistance -= static_cast<int32_t>(2 * ((push * Cos(angle)) >> 12));
      }
      if (link->CurrentAnimation() != kBeamAnimation) {
        // Without the beam animation the hero slides: 5 units toward the pivot for rolls 342..1706
        // and 5 away for 2390..3754.
        if (angle >= 342 && angle <= 1706) {
          heroDistance -= 5;
        } else if (angle >= 2390 && angle <= 3754) {
          heroDistance += 5;
        }
      }
      // Sliding past 150 units from the pivot on either side makes the hero fall.
      falling = heroDistance >= 151 || heroDistance <= -151;
    }
    // A rising hero leaves the beam without the fall state.
    if (v[2] > 0) {
      link->SetBeamObject(nullptr);
    } else if (!falling) {
      int32_t placed[3] = {p[0], p[1], p[2]};
      // The hero is kept on the beam at heroDistance from the pivot: back along the along axis by
      // cos and up by sin of the roll.
      placed[a] = LevelToFixed(beam[a] - static_cast<int32_t>((int64_t{Cos(angle)} * heroDistance) >> 12));
      placed[2] = LevelToFixed(beam[2] + static_cast<int32_t>((int64_t{Sin(angle)} * heroDistance) >> 12));
      link->SetPhysicsPosition(placed);
    } else {
      hero->PlayAnimation(kFallAnimation, kLoopFlags);
      hero->SetState(kHeroFall);
      link->SetFallStart(p[2]);
      link->SetBeamObject(nullptr);
    }
    return;
  }
  // A catch needs a hero near the beam, within 150 of the pivot, on a roll that is not steep, and
  // coming down.
  if (near && heroDistance < 151 && !NearlyUpright(angle) && v[2] < 0) {
    link->SetBeamObject(this);
    hero->PlayAnimation(kBeamAnimation, kLoopFlags);
    hero->SetState(kHeroBeamSlide);
    const int32_t still[3] = {0, 0, 0};
    link->SetVelocity(still);
    const int32_t cosine = Cos(angle);
    // The tangent is Q12: at roll 512 sine and cosine are equal, so tangent is 4096 and a hero 40
    // along the beam is set 40 below the pivot.
    const int64_t tangent = cosine != 0 ? (int64_t{Sin(angle)} << 12) / cosine : 0;
    int32_t placed[3] = {p[0], p[1], p[2]};
    placed[c] = LevelToFixed(beam[c]);
    placed[2] = LevelToFixed(beam[2] - static_cast<int32_t>((along * tangent) >> 12));
    link->SetPhysicsPosition(placed);
    const int64_t rise = int64_t{FixedToLevel(placed[2])} - beam[2];
    // heroDistance is then measured from the snapped position, which CarryHero keeps while the
    // hero stays on.
    heroDistance = static_cast<int32_t>(PropIntSqrt(rise * rise + along * along));
  }
}

void CPropRotatingBeam::Render(CRasterizer* renderer) {
  // The beam is drawn turned about Y by its roll, all parts at once.
  DrawPropParts(*this, renderer, PROP_TURN_Y, roll, 0, MeshPartCount() - 1);
}

// --- timed trap ----------------------------------------------------------------

int CPropTimedTrap::Update() {
  // ended is nonzero once the current animation has played through; it drives the backward and
  // forward states.
  const int ended = AdvanceAnimation(1, 0);
  switch (trapState) {
    case TIMED_TRAP_SHORT_WAIT:
      // Since and PropNowMicros count microseconds: the gate waits 2 s, plays backward, waits 20
      // s, plays forward, and repeats.
      if (Since(world, startTime) >= 2000000) {
        SetAnimation(kTimedTrapAnimation, ANIM_BACKWARD);
        trapState = TIMED_TRAP_BACKWARD;
      }
      break;
    case TIMED_TRAP_BACKWARD:
      if (ended != 0) {
        trapState = TIMED_TRAP_LONG_WAIT;
        startTime = PropNowMicros(world);
      }
      break;
    case TIMED_TRAP_LONG_WAIT:
      if (Since(world, startTime) >= 20000000) {
        SetAnimation(kTimedTrapAnimation, kOnceFlags);
        trapState = TIMED_TRAP_FORWARD;
      }
      break;
    default:
      if (ended != 0) {
        trapState = TIMED_TRAP_SHORT_WAIT;
        startTime = PropNowMicros(world);
      }
      break;
  }
  if (anim == nullptr) return 0;
  CObjectLibrary* library = world != nullptr ? world->ObjectLibrary() : nullptr;
  CModel* model = library != nullptr ? library->GetModelById(kTimedTrapModel) : nullptr;
  if (model == nullptr || model->nodeCount <= 0) return 0;
  int32_t min[3], max[3];
  // The collision box follows the gate's model node 0 at the current animation frame, so the solid
  // part tracks the animation.
  model->GetNodeBox(0, anim->time >> 10, 0, min, max);
  for (int a = 0; a < 3; ++a) {
    localBox[2 * a] = min[a];
    localBox[2 * a + 1] = max[a];
  }
  // The local box is turned to the prop's facing before the collision box is rebuilt from it.
  TurnLocalBox(*this, 1);
  UpdateCollisionBox();
  return 0;
}

// --- rising trap ---------------------------------------------------------------

int CPropRisingTrap::Update() {
  if (prepared == 0) {
    // The rest height is taken on the first update, after the prop has its placed position.
    restZ = z;
    prepared = 1;
  }
  // The phase counts 0..111 and wraps, giving a 112-frame cycle shared by every rising trap.
  if (++phase > 111) phase = 0;
  // The harm zone moves with the spikes: 800 below to the current z, or 30 either side for
  // PROP_RISING_TRAP_3.
  const int32_t bottom = kind == PROP_RISING_TRAP_3 ? z - 30 : z - 800;
  const int32_t top = kind == PROP_RISING_TRAP_3 ? z + 30 : z;
  int32_t p[3];
  // The Lady's hurt comes with her own object.
  if (CHeroTarget* hero = ControlledHero(*this, p)) {
    // The hero's position plus 117964 fixed units must clear the zone bottom while the position
    // stays under its top, within 98304 on x and y; the hero is hurt on every frame it stays
    // inside.
    if (int64_t{p[2]} + 117964 > LevelToFixed(bottom) && p[2] < LevelToFixed(top) &&
        Within(p[0], LevelToFixed(x), 98304) && Within(p[1], LevelToFixed(y), 98304)) {
      hero->TakeDamage(Harm{3}, DAMAGE_GENERIC);
    }
  }
  AdvanceAnimation(1, 0);
  switch (trapState) {
    case RISING_TRAP_DOWN:
      // Param 0, 1 and 2 start at phases 36, 72 and 108; from 3 upward the phase would be above
      // 111, which the counter never reaches.
      if (phase == (param + 1) * 36) trapState = RISING_TRAP_RISING;
      break;
    case RISING_TRAP_RISING:
      NearSound(*this, kSpikeSound);
      // Rising at 80 per frame reaches restZ + 800 in 10 frames.
      if (z < restZ + 800) z += 80;
      if (z >= restZ + 800) {
        trapState = RISING_TRAP_UP;
        startTime = PropNowMicros(world);
      }
      break;
    case RISING_TRAP_UP:
      // The spikes hold up for one second before sinking.
      if (Since(world, startTime) >= 1000000) trapState = RISING_TRAP_SINKING;
      break;
    default:
      // Sinking steps 80 per frame until z is back at or below the rest height.
      if (z > restZ) {
        z -= 80;
      } else {
        startTime = PropNowMicros(world);
        trapState = RISING_TRAP_DOWN;
      }
      break;
  }
  SyncPos16();
  return 0;
}

// --- piston trap ---------------------------------------------------------------

int CPropPistonTrap::Update() {
  if (prepared == 0) {
    restZ = headZ = z;
    // A param of 10 or more marks the piston flipped and is reduced by 10 for its cycle slot.
    if (param >= 10) {
      param -= 10;
      flipped = 1;
    }
    prepared = 1;
  }
  // The phase counts 0..100 and wraps, a 101-frame cycle.
  if (++phase > 100) phase = 0;
  // A flipped piston's zone mirrors the head below its rest height, matching the half-turn it is
  // drawn with.
  zoneBottom = flipped != 0 ? 2 * restZ - headZ : restZ;
  zoneTop = flipped != 0 ? restZ : headZ;
  const int ended = AdvanceAnimation(1, 0);
  int32_t p[3];
  if (CHeroTarget* hero = ControlledHero(*this, p)) {
    // The zone is widened 50 units below and is 32768 fixed units wide each way; it hurts only
    // outside the starting and waiting states.
    if (p[2] > LevelToFixed(zoneBottom - 50) && p[2] < LevelToFixed(zoneTop) &&
        Within(p[0], LevelToFixed(x), 32768) && Within(p[1], LevelToFixed(y), 32768) &&
        trapState != PISTON_STARTING && trapState != PISTON_WAITING) {
      hero->TakeDamage(Harm{3}, DAMAGE_GENERIC);
    }
  }
  switch (trapState) {
    case PISTON_STARTING:
      if (ended != 0) {
        trapState = PISTON_DRIVING;
        SetAnimation(PISTON_ANIM_DRIVING, kLoopFlags);
      }
      break;
    case PISTON_DRIVING:
      NearSound(*this, kPistonSound);
      // The head climbs 85 per frame while below its reach of 600, and the animation's end sets it
      // to exactly restZ + 600.
      if (headZ < restZ + 600) headZ += 85;
      if (ended != 0) {
        headZ = restZ + 600;
        startTime = PropNowMicros(world);
        trapState = PISTON_OUT;
        SetAnimation(PISTON_ANIM_OUT, kLoopFlags);
      }
      break;
    case PISTON_OUT:
      if (ended != 0) {
        trapState = PISTON_RETURNING;
        SetAnimation(PISTON_ANIM_RETURNING, kLoopFlags);
      }
      break;
    case PISTON_RETURNING:
      if (headZ > restZ) headZ -= 85;
      if (ended != 0) {
        // The animation's end likewise puts the head back exactly at rest.
        headZ = restZ;
        startTime = PropNowMicros(world);
        trapState = PISTON_WAITING;
        SetAnimation(PISTON_ANIM_WAITING, kLoopFlags);
      }
      break;
    default:
      // Param 0, 1 and 2 start at phases 33, 66 and 99.
      if (phase == (param + 1) * 33) {
        trapState = PISTON_STARTING;
        SetAnimation(PISTON_ANIM_STARTING, kLoopFlags);
      }
      break;
  }
  return 0;
}

void CPropPistonTrap::Render(CRasterizer* renderer) {
  // axis 1 turns the model about Y, any other value about X; flipped pistons are drawn a half-turn
  // round.
  DrawPropParts(*this, renderer, axis == 1 ? PROP_TURN_Y : PROP_TURN_X, flipped != 0 ? 2048 : 0, 0,
                MeshPartCount() - 1);
}

// --- triggered prop and one-use device -----------------------------------------

void CPropTriggered::Activate() {
  trigState = TRIGGERED_PLAYING;
  // A new trigger restarts the animation even while it is still playing.
  SetAnimation(kTriggeredAnimation, kOnceFlags);
}

int CPropTriggered::Update() {
  // The animation advances only while playing, so the still prop holds its last frame.
  if (trigState == TRIGGERED_PLAYING && AdvanceAnimation(1, 0) != 0) trigState = TRIGGERED_STILL;
  return 0;
}

int CPropDevice::Update() {
  switch (deviceState) {
    case ONE_USE_WAITING:
      // requested is set by Activate and is the only way out of waiting.
      if (requested != 0) {
        deviceState = ONE_USE_WORKING;
        SetAnimation(ONE_USE_ANIM_WORKING, kLoopFlags);
        startTime = PropNowMicros(world);
      }
      break;
    case ONE_USE_WORKING:
      AdvanceAnimation(1, 0);
      // The device works for 3.5 s, then is marked used as its finishing animation starts.
      if (Since(world, startTime) >= 3500000) {
        deviceState = ONE_USE_FINISHING;
        SetAnimation(ONE_USE_ANIM_FINISHING, kOnceFlags);
        used = 1;
      }
      break;
    case ONE_USE_FINISHING:
      if (AdvanceAnimation(1, 0) != 0) deviceState = ONE_USE_SPENT;
      break;
    default:
      break;
  }
  return 0;
}

int CPropDevice::TestLedge(const int32_t* p) {
  // Once used, the ledge test always fails.
  if (used != 0) return 0;
  // p[0] must be within 65536 of x and p[2] within 65536 of z, with p[1] strictly between y -
  // 347340 and y, all in fixed units.
  const int32_t y16 = LevelToFixed(y);
  return Within(p[0], LevelToFixed(x), 65536) && Within(p[2], LevelToFixed(z), 65536) &&
                 y16 - 347340 < p[1] && p[1] < y16
             ? 1
             : 0;
}

// --- lever ---------------------------------------------------------------------

void CPropLever::Use() {
  SetAnimation(LEVER_ANIM_PULLED, kLoopFlags);
  state = LEVER_PULLED;
}

int CPropLever::Update() {
  if (state == LEVER_WAITING) {
    // While waiting, the lever animates and offers its use to a near character.
    AdvanceAnimation(1, 0);
    OfferUseWhenNear(*this, 200, 250);
    return 0;
  }
  // Only the frame the pulled animation ends gets past here; the done state returns at once on
  // later frames.
  if (state != LEVER_PULLED || AdvanceAnimation(1, 0) == 0) return 0;
  state = LEVER_DONE;
  SetAnimation(LEVER_ANIM_DONE, kLoopFlags);
  if (world == nullptr) return 0;
  if (scriptIndex != -1) world->RunScript(scriptIndex, -1, 0);
  int32_t count = 0;
  LevelRecord* records = world->Records(&count);
  if (records == nullptr || recordIndex < 0 || recordIndex >= count) return 0;
  const LevelRecord& own = records[recordIndex];
  // Each linked record is checked for range and type; a prop that is not a moving platform is
  // skipped by the cast.
  for (int32_t i = 0; i < own.linkCount && own.links != nullptr; ++i) {
    const int32_t link = own.links[i];
    if (link < 0 || link >= count || records[link].type != REC_MOVING_PLATFORM) continue;
    auto* platform = dynamic_cast<CPropMovingPlatform*>(world->ObjectAt(LIST_PROPS, records[link].propIndex));
    // The lever toggles: a moving platform stops, and any other value starts it.
    if (platform != nullptr) platform->moving = platform->moving == 1 ? 0 : 1;
  }
  return 0;
}
