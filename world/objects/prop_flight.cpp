// Props in the air: the heavy fall of chests and heavy carried objects, the
// flight of thrown breakable objects and the flight of projectiles (arrows,
// heavy projectiles, stones, bombs). Positions and velocities in 16.16.
#include <cstdio>

#include "core/profile.h"
#include "host/file.h"
#include "world/collision/collision_world.h"
#include "world/collision/fixed_vector.h"
#include "world/objects/prop.h"

namespace {

// Heights below -10.0 count as out of the level. A heavy piece there leaves play, and a thrown one
// ends its flight as on the ground.
constexpr int32_t kOutOfLevel = -655360;  // -10.0
constexpr int32_t kLandGap = 0x4CCC;      // 0.3
constexpr int32_t kHeavyFindsEnemies = 0x45F;
constexpr int32_t kLandingSupport = 129;
// The ranges are squared values, compared without a root against dx * dx + dy * dy of the prop and
// its launcher in level units.
constexpr int64_t kRangeShort = 360000;     // 600 level units
constexpr int64_t kRangeLong = 6250000;     // 2500
constexpr int64_t kRangeBomb = 1690000;     // 1300
// A trap is sprung only when RandomRange(0, 1000) returns less than this.
constexpr int32_t kTrapSpringChance = 750;  // of 0..1000
constexpr int32_t kGuardTurn = 1500;
constexpr Harm kFriendlyHeavyDamage{40};
constexpr Harm kStrongHeavyDamage{1000};
constexpr int32_t kStimulusHeavyHit = 4;
// A face whose normal rises above 45 degrees (cos 45 in 16.16) is ground.
constexpr int32_t kFlatFace = 46341;

struct Motion {
  int32_t position[3];
  int32_t velocity[3];
};

// velocity + gravity * dt; position + velocity * dt + gravity * (dt * dt / 2).
Motion Step(const int32_t* position, const int32_t* velocity, const int32_t* gravity, int32_t dt) {
  Motion m;
  // half is dt squared over two, in 16.16. With dt 1.0 (65536), a velocity of 0 and gravity -5242,
  // the new velocity is -5242. The position moves by -5242 (the updated velocity times dt) plus
  // -2621 (the half gravity term), so -7863 in all.
  const int64_t half = ((static_cast<int64_t>(dt) * dt) >> 16) / 2;
  for (int a = 0; a < 3; ++a) {
    m.velocity[a] = velocity[a] + static_cast<int32_t>((static_cast<int64_t>(gravity[a]) * dt) >> 16);
    m.position[a] = position[a] + static_cast<int32_t>((static_cast<int64_t>(m.velocity[a]) * dt) >> 16) +
                    static_cast<int32_t>((static_cast<int64_t>(gravity[a]) * half) >> 16);
  }
  return m;
}

int64_t Abs64(int64_t v) {
  return v < 0 ? -v : v;
}

FixedVec3 Vec(const int32_t* v) {
  return FixedVec3{v[0], v[1], v[2]};
}

}  // namespace

namespace {

// The name of a character or object in the run log: the hero, the Lady, an
// enemy by its slot, or none.
void NameInLog(const CGameObject* object, char* out, size_t size) {
  if (object == nullptr) {
    std::snprintf(out, size, "none");
  } else if (object->ListId() == LIST_HERO) {
    std::snprintf(out, size, "hero");
  } else if (object->ListId() == LIST_LADY) {
    std::snprintf(out, size, "lady");
  } else if (object->ListId() == LIST_ACTORS) {
    std::snprintf(out, size, "enemy%d", object->ListIndex());
  } else {
    std::snprintf(out, size, "object%d.%d", object->ListId(), object->ListIndex());
  }
}

}  // namespace

void CProp::NoteFlight() {
  // Only the first call of a flight logs. NoteFlightEnd clears the mark, so the next flight logs
  // again.
  if (flightNoted != 0) return;
  flightNoted = 1;
  char launcher[24];
  NameInLog(owner, launcher, sizeof launcher);
  host::RunLog("projectile %u %s from %d %d %d", kind, launcher, x, y, z);
}

void CProp::NoteFlightEnd(const char* how) {
  // An end is logged only for a flight whose start was logged, and the mark is cleared either way.
  if (flightNoted != 0) host::RunLog("projectile-end %u %s at %d %d %d", kind, how, x, y, z);
  flightNoted = 0;
}

void CProp::Launch(const int32_t* newVelocity, int32_t flightState, int32_t brokenWord, int32_t straight,
                   CGameObject* launcher) {
  // Launch only zeroes gravity and never sets it back, so a prop once launched straight keeps zero
  // gravity.
  for (int i = 0; i < 3; ++i) {
    velocity[i] = newVelocity != nullptr ? newVelocity[i] : 0;
    if (straight != 0) gravity[i] = 0;
  }
  state = flightState;
  broken = brokenWord;
  owner = launcher;
  // Re-places the prop at its current level position before the first flight step.
  SetPosition(x, y, z);
}

void CProp::EndFlight(const char* how) {
  // The end is logged before Deactivate, so the logged place is where the flight stopped.
  NoteFlightEnd(how);
  Deactivate();
}

void CProp::MoveTo(const int32_t* position, const int32_t* newVelocity) {
  for (int a = 0; a < 3; ++a) {
    // pos16 is the position the motion works on. x, y and z follow from it through SyncFromPos16.
    pos16[a] = position[a];
    velocity[a] = newVelocity[a];
  }
  SyncFromPos16();
}

void CProp::UpdateHeavyFall() {
  dirty = 1;
  const int32_t dt = world != nullptr ? world->GetTimeScale() : kFixedOne;
  Motion m = Step(pos16, velocity, gravity, dt);

  // Each step it breaks the nearest breakable prop in reach. It also deals a zero harm of the
  // thrown-object type to the nearest matching enemy that is not dead.
  CGameObject* breakable = FindNearestFromSelf(LIST_PROPS, PROP_BREAKABLE, 96, kNoCone, 115, 0);
  if (breakable != nullptr) static_cast<CProp*>(breakable)->Break();
  CGameObject* enemy = FindNearestFromSelf(LIST_ACTORS, kHeavyFindsEnemies, 100, kNoCone, 150, 0);
  if (enemy != nullptr && world != nullptr) {
    CEnemyTarget* target = world->EnemyAt(enemy->ListIndex());
    if (target != nullptr && !target->IsDead()) target->TakeDamage(Harm{0}, kDamageThrownObject);
  }

  // Horizontal motion is handled first. A blocked step zeroes the x and y velocity and keeps the
  // old place for this frame. A free step loses a sixteenth of the x and y speed, so 65536 becomes
  // 61440.
  if (m.velocity[0] != 0 || m.velocity[1] != 0) {
    if (IsPositionFree(m.position) == 0) {
      velocity[0] = velocity[1] = 0;
      return;
    }
    m.velocity[0] = m.velocity[0] * 15 / 16;
    m.velocity[1] = m.velocity[1] * 15 / 16;
    MoveTo(m.position, m.velocity);
    return;
  }

  const int32_t current = pos16[2];
  // The floor probe starts 1.0 above the new point, so a floor at that point itself is found.
  const int32_t floor = world != nullptr
                            ? world->GetFloorHeight(m.position[0], m.position[1], m.position[2] + kFixedOne)
                            : kOutOfLevel;
  const bool outOfLevel = current < kOutOfLevel;
  // The probe's -10.0 is no floor: nothing to land on, the piece falls on.
  const bool noFloor = floor == kNoFloorHeight;
  // It keeps falling while it is in the level, the new point is free, and either no floor was
  // found or the current height is at least 0.3 from the floor. Otherwise it either leaves play or
  // lands.
  if (!outOfLevel && IsPositionFree(m.position) != 0 &&
      (noFloor || Abs64(static_cast<int64_t>(current) - floor) >= kLandGap)) {
    MoveTo(m.position, m.velocity);
    return;
  }
  // Out of the level it leaves play: no landing, no box left 10 m below.
  if (outOfLevel) {
    EndFlight("fell");
    // State goes idle after EndFlight, so the prop is no longer in a falling state.
    state = PROP_IDLE;
    return;
  }
  // Landing: a support piece lying lower lends its place.
  if (kind != PROP_HEAVY) {
    // Only kinds other than PROP_HEAVY take the x and y of a support piece lying lower. A plain
    // heavy object lands where it is.
    CGameObject* support = FindNearestFromSelf(LIST_PROPS, kLandingSupport, 100, kNoCone, 110, 0);
    if (support != nullptr && support->Z() < z) {
      x = support->X();
      y = support->Y();
    }
  }
  // To land, the prop is snapped to the ground, its collision box is rebuilt and registered, it
  // goes idle, and the end is logged as ground.
  SnapToGround();
  UpdateCollisionBox();
  AddCollisionBox();
  state = PROP_IDLE;
  NoteFlightEnd("ground");
}

void CProp::UpdateThrown() {
  const int32_t dt = world != nullptr ? world->GetTimeScale() : kFixedOne;
  Motion m = Step(pos16, velocity, gravity, dt);

  // A thrown object checks three things in order: a breakable wall in reach, an armed trap below,
  // then the cast from its old point to its new one. The first of these that it meets ends the
  // flight.
  CGameObject* wall = FindNearestFromSelf(LIST_PROPS, PROP_BREAKABLE_WALL, 70, kNoCone, 130, 0);
  if (wall != nullptr && static_cast<CProp*>(wall)->broken == 0) {
    static_cast<CProp*>(wall)->Break();
    EndFlight("breakable");
    return;
  }
  CFloorTrapTarget* trap = FindArmedTrapBelow();
  if (trap != nullptr) {
    trap->Trigger();
    EndFlight("trap");
    return;
  }

  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  CollisionHit hit = {m.position[0], m.position[1], m.position[2], kHitNone, nullptr, nullptr};
  if (collision != nullptr) collision->RayCast(Vec(pos16), Vec(m.position), &hit);
  const bool segmentHit = hit.kind != kHitNone;
  const bool free = IsPositionFree(m.position) != 0;
  // A hit is also taken when the new point is blocked and the collision world's last hit was a
  // box.
  if (segmentHit || (!free && collision != nullptr && collision->lastHitKind == kHitBox)) {
    const CollisionBox* struck = segmentHit ? hit.box : collision->lastBox;
    // world is set here: a hit needs the collision world, and that comes from world.
    const int32_t props = world->ObjectCount(LIST_PROPS);
    // The struck box is matched against each active, unbroken breakable wall. A box belonging to
    // any other prop lets the flight go on.
    for (int32_t i = 0; i < props && struck != nullptr; ++i) {
      auto* prop = static_cast<CProp*>(world->ObjectAt(LIST_PROPS, i));
      if (prop == nullptr || prop->Kind() != PROP_BREAKABLE_WALL || prop->box != struck) continue;
      if ((prop->Flags() & kObjectActive) == 0 || (prop->Flags() & kObjectBroken) != 0) continue;
      prop->Break();
      EndFlight("breakable");
      return;
    }
  }

  // The out-of-level test reads the current height, not the new one.
  const bool outOfLevel = pos16[2] < kOutOfLevel;
  // With no horizontal speed the object falls straight down. Any hit, any blocked point or a fall
  // below -10.0 ends it as on the ground.
  if (m.velocity[0] == 0 && m.velocity[1] == 0) {
    if (segmentHit || !free || outOfLevel) {
      EndFlight("ground");
    } else {
      MoveTo(m.position, m.velocity);
    }
    return;
  }
  // While moving sideways, a free step damps the x and y speed by 15/16. A hit or a blocked point
  // instead zeroes the x and y speed in place, so the next step falls straight and ends in the
  // branch above.
  if (!segmentHit && free && pos16[2] > kOutOfLevel) {
    m.velocity[0] = m.velocity[0] * 15 / 16;
    m.velocity[1] = m.velocity[1] * 15 / 16;
    MoveTo(m.position, m.velocity);
  } else {
    velocity[0] = velocity[1] = 0;
  }
}

void CProp::UpdateProjectile() {
  // A projectile whose launcher is gone has nothing to measure its range by.
  if (owner == nullptr || world == nullptr) {
    EndFlight("no-launcher");
    return;
  }
  CGameObject* shooter = world->FriendlyShooter();
  const bool bomb = kind == PROP_BOMB;
  const bool arrow = kind == PROP_ARROW;

  // 1. Range from the owner.
  const int64_t ox = static_cast<int64_t>(x) - owner->X(), oy = static_cast<int64_t>(y) - owner->Y();
  // Arrows, stones and the friendly shooter's shots get the long range, and a bomb always gets its
  // own. A short-range shot 700 units out has 490000 > 360000, so it ends.
  int64_t range = kRangeShort;
  if (arrow || kind == PROP_STONE || owner == shooter) range = kRangeLong;
  if (bomb) range = kRangeBomb;
  if (ox * ox + oy * oy > range) {
    // A bomb that goes out of range detonates before it leaves play.
    if (bomb) world->DetonateProjectile(this);
    EndFlight("range");
    return;
  }

  // 2. An arrow meant for a trap ends over it.
  if (arrow && counter == 1) {
    // counter 1, set by SetInUse, marks an arrow meant for a trap. Over an armed trap the arrow
    // ends whether or not the trap springs.
    CFloorTrapTarget* trap = FindArmedTrapBelow();
    if (trap != nullptr) {
      if (world->RandomRange(0, 1000) < kTrapSpringChance) trap->Trigger();
      EndFlight("trap");
      return;
    }
  }

  // 3. The motion step.
  Motion m = Step(pos16, velocity, gravity, world->GetTimeScale());

  // 4. Sides, the wall and the objects on the way.
  const bool friendly = owner->ListId() != LIST_ACTORS || owner == shooter;
  // A projectile is friendly when its launcher is not an actor, or is the friendly shooter.
  // Friendly projectiles look for actors on their segment; the others look only for the hero.
  const int32_t sideList = friendly ? LIST_ACTORS : LIST_HERO;
  CCollisionWorld* collision = world->Collision();
  CollisionHit hit = {m.position[0], m.position[1], m.position[2], kHitNone, nullptr, nullptr};
  if (collision != nullptr) collision->RayCast(Vec(pos16), Vec(m.position), &hit);
  const bool castHit = hit.kind != kHitNone;
  // A wall is a cast hit or a blocked new point. The segment is searched for a character only when
  // there is no wall.
  const bool wall = castHit || IsPositionFree(m.position) == 0;
  CGameObject* struck = nullptr;
  int32_t entry[3];
  if (!wall) struck = world->FindObjectOnSegment(pos16, m.position, sideList, entry, 0);

  // 5. A wall.
  if (wall) {
    if (bomb) world->DetonateProjectile(this);
    // A hostile arrow that meets a wall still strikes a hero standing between its start and the
    // hit point. It is then handled as striking him, below.
    if (arrow && !friendly) {
      const int32_t at[3] = {hit.x, hit.y, hit.z};
      struck = world->FindObjectOnSegment(pos16, at, LIST_HERO, entry, 0);
    }
    if (struck == nullptr) {
      // When no one is struck, the projectile moves to the hit point if the cast found one. A
      // blocked point without a cast hit leaves it where it was.
      if (castHit) {
        const int32_t at[3] = {hit.x, hit.y, hit.z};
        MoveTo(at, m.velocity);
      }
      if (arrow && counter == 1) {
        CFloorTrapTarget* trap = FindArmedTrapBelow();
        if (trap != nullptr && world->RandomRange(0, 1000) < kTrapSpringChance) trap->Trigger();
      }
      // Coming down onto a face of the level that lies more flat than
      // upright it has landed; a box, or a face that stands or hangs, is a wall.
      const int32_t met = castHit ? hit.kind : collision != nullptr ? collision->lastHitKind : kHitNone;
      const CollisionTriangle* face = castHit                ? hit.triangle
                                      : collision != nullptr ? collision->lastTriangle
                                                             : nullptr;
      // The flat test reads the cast's triangle, or the collision world's last triangle when only
      // the free test blocked. The flight ends as ground only when the face is flat and the
      // projectile is also moving down.
      const bool flat = met == kHitTriangle && face != nullptr && face->normal.z > kFlatFace;
      EndFlight(flat && m.velocity[2] < 0 ? "ground" : "wall");
      return;
    }
  }

  // 6. An object on the way; the thrower lets his own projectile pass.
  if (struck != nullptr && struck != owner) {
    // When the struck object is the owner, the projectile goes on to step 7 and keeps flying.
    char how[24];
    NameInLog(struck, how, sizeof how);
    if (!friendly) {
      CHeroTarget* hero = world->HeroTarget();
      if (hero != nullptr) {
        if (arrow) {
          // Headings run 0-4095 per turn. When one heading is in the last quarter and the other in
          // the first, the lower one is lifted by 4096, so the gap is measured across zero. For
          // example, facing 4000 and course 100 become 4000 and 4196: a turn of 196, under 1500,
          // so the arrow is not guarded.
          int32_t facing = hero->BodyHeading() & 4095;
          int32_t course = heading & 4095;
          if (facing >= 3072 && course <= 1024) course += 4096;
          if (course >= 3072 && facing <= 1024) facing += 4096;
          const int32_t turn = facing > course ? facing - course : course - facing;
          const bool blocked = turn >= kGuardTurn && hero->State() == kHeroGuardStance;
          if (blocked) std::snprintf(how, sizeof how, "hero-guarded");
          if (!blocked) {
            const CProfile* profile = world->Profile();
            // On difficulty 2 the arrow deals 12; on any other difficulty it deals 25.
            const Harm damage{profile != nullptr && profile->difficulty == 2 ? 12 : 25};
            hero->TakeDamage(damage, kDamageLethalProjectile);
          }
        } else if (kind == PROP_STONE) {
          hero->TakeDamage(Harm{3}, kDamageExplosion);
        }
      }
      if (bomb) world->DetonateProjectile(this);
    } else {
      const int32_t index = struck->ListIndex();
      CEnemyTarget* enemy = world->EnemyAt(index);
      const bool shielded = (struck->Flags() & kObjectBlastImmune) != 0;
      if (arrow && enemy != nullptr && !shielded) {
        // A friendly arrow harms an unshielded enemy by the whole health the world reports for it.
        enemy->TakeDamage(Harm{world->EnemyHealth(index)}, kDamageLethalProjectile);
        if (owner->ListId() == LIST_HERO) struck->SwitchFlag(kObjectShotByHero, true);
      } else if (kind == PROP_HEAVY_PROJECTILE && enemy != nullptr && !shielded) {
        const bool strong = owner == shooter;
        enemy->TakeDamage(strong ? kStrongHeavyDamage : kFriendlyHeavyDamage, kDamageHeavyProjectile);
        if (strong) struck->SwitchFlag(kObjectShotByHero, true);
        // The stimulus is placed at the enemy's position plus (0, -50) turned by the enemy's
        // heading.
        int32_t ahead[2] = {0, -50};
        RotateVector2D(ahead, struck->Heading());
        world->EnemyEmitStimulus(index, kStimulusHeavyHit, struck->X() + ahead[0], struck->Y() + ahead[1],
                                 struck->Z());
      } else if (bomb) {
        world->DetonateProjectile(this);
      }
    }
    // It stops where it struck him: a shot flies metres a frame, and the
    // step's end lies that far beyond the one it struck.
    MoveTo(entry, m.velocity);
    EndFlight(how);
    return;
  }

  // 7. On its way.
  MoveTo(m.position, m.velocity);
}
