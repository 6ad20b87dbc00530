// The trigger areas' test against the character under control, the zone
// shape test that many objects use, and the placement of an actor at a
// record.
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "actors/enemies/ai/ai_brain.h"
#include "actors/enemy_anims.h"
#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "actors/rider/actor_rider.h"
#include "render/rasterizer.h"
#include "world/effects/effects_manager.h"
#include "world/objects/level_record.h"
#include "world/scripts/script_ops.h"

namespace {

// Each flag is tested by its bits alone. Any bit of kZoneNeverFires makes TestTriggerZone answer 0
// before any other test runs.
constexpr uint32_t kZoneNeverFires = 0x201;  // disabled, or an enemy death zone
constexpr uint32_t kZoneShape = 0x4;
constexpr uint32_t kZoneEnemyPresence = 0x10;
constexpr uint32_t kZoneOutside = 0x20;
constexpr uint32_t kZoneCounted = 0x40;
constexpr uint32_t kZoneObjectInside = 0x80;
constexpr uint32_t kZoneBreaking = 0x400;
constexpr uint32_t kZoneLifting = 0x800;
constexpr uint32_t kZoneObjectAbsent = 0x1000;

constexpr int32_t kStateBreakObject = 44;
constexpr int32_t kStateLiftObject = 96;
constexpr int32_t kEnemyKindsFilter = 60794;

// The kinds an actor can be placed as.
constexpr int32_t kPlaceableKinds[] = {
    REC_BOSS_T0,     REC_ENEMY,       REC_ENEMY_WOMAN,   REC_ENEMY_BOWMAN,     REC_ENEMY_GUARD,
    REC_ENEMY_BRUTE, REC_ENEMY_ELITE, REC_ENEMY_DUELIST, REC_FRIENDLY_SHOOTER, REC_ENEMY_THROWER};
constexpr uint32_t kKindMarkedIdle = 256;

}  // namespace

// Shape 1 is a circle whose radius is extent1 plus the margin. Shape 2 is a rectangle whose
// half-widths are extent1 and extent2 plus the margin. A null record or any other shape is outside
// (0). Example: a circle at (0,0) with extent1 100 and margin 0, tested at (60,80), gives 3600 +
// 6400 = 10000, which is not below 10000, so a point on the rim is outside.
int32_t CWorld::IsInZone(const LevelRecord* record, int32_t x, int32_t y, int32_t margin, int32_t z) {
  if (record == nullptr) return 0;
  // The differences are widened to 64 bits so that squaring them cannot overflow.
  const int64_t dx = int64_t{record->x} - x;
  const int64_t dy = int64_t{record->y} - y;
  if (record->shape == 1) {
    const int64_t r = int64_t{record->extent1} + margin;
    return dx * dx + dy * dy < r * r ? 1 : 0;
  }
  if (record->shape == 2) {
    const int64_t hx = int64_t{record->extent1} + margin;
    const int64_t hy = int64_t{record->extent2} + margin;
    if (!(std::llabs(dx) < hx && std::llabs(dy) < hy)) return 0;
    // A z of -1 skips the height test. Otherwise the height must lie within extent2 of the
    // record's z, inclusive, and the margin is not added.
    return z == -1 || std::llabs(int64_t{record->z} - z) <= record->extent2 ? 1 : 0;
  }
  return 0;
}

// Answers 1 when the zone fires and 0 otherwise. Only a script-zone record with no never-fire bit
// is tested. The flags choose one of three modes, in this order: the carried-object tests, the
// no-enemy test, then the plain test against the controlled character.
int32_t CWorld::TestTriggerZone(int32_t recordIndex) {
  LevelRecord* R = script_ops::RecordAt(*this, recordIndex);
  if (R == nullptr || R->type != REC_SCRIPT_ZONE || (R->flags & kZoneNeverFires) != 0) return 0;
  const uint32_t f = R->flags;
  // params[2] is the zone's height band above the record's z, or below it when negative. Example:
  // z 100 and h -40 give lo 60 and hi 100.
  const int32_t h = R->params != nullptr && R->paramCount > 2 ? R->params[2] : 0;
  const int64_t lo = h < 0 ? int64_t{R->z} + h : R->z;
  const int64_t hi = h < 0 ? R->z : int64_t{R->z} + h;

  // Carried objects and the props that can be carried.
  if ((f & (kZoneObjectInside | kZoneObjectAbsent)) != 0) {
    // The object tests use the middle of the band, give or take half. A band narrower than 2
    // halves to 0 and is widened to 5.
    int64_t half = (hi - lo) / 2;
    if (half == 0) half = 5;
    const int64_t mid = lo + half;
    // With kZoneObjectInside the zone fires when an object is found. With only kZoneObjectAbsent
    // the answer is inverted through 1 - inside at the end.
    const int32_t inside = (f & kZoneObjectInside) != 0 ? 1 : 0;
    CGameObject* held = hero != nullptr ? hero->HeldObject() : nullptr;
    if (held != nullptr) {
      int32_t offset[3];
      // The hold offset is rotated into the world plane by the body heading. Its z part is taken
      // before the rotation and is used as it is.
      hero->HeldObjectOffset(offset);
      const int64_t pz = int64_t{hero->Z()} + offset[2];
      RotateVector2D(offset, hero->BodyHeading());
      const bool there =
          std::llabs(pz - mid) < half && IsInZone(R, hero->X() + offset[0], hero->Y() + offset[1], 0, -1);
      // A held heavy prop in the zone counts as found. A held chest in the zone stops an
      // absent-mode zone from firing.
      if ((held->Kind() & PROP_HEAVY) != 0 && there) return inside;
      if ((f & kZoneObjectAbsent) != 0 && (held->Kind() & PROP_CHEST) != 0 && there) return 0;
    }
    const int32_t count = ObjectCount(LIST_PROPS);
    for (int32_t i = 0; i < count; ++i) {
      CGameObject* p = ObjectAt(LIST_PROPS, i);
      // The held object was already tested above. Inactive or broken props are skipped.
      if (p == nullptr || p == held || (p->Flags() & kObjectActive) == 0 || (p->Flags() & kObjectBroken) != 0)
        continue;
      if (p->Kind() != PROP_HEAVY && p->Kind() != PROP_CHEST) continue;
      if (std::llabs(int64_t{p->Z()} - mid) <= half && IsInZone(R, p->X(), p->Y(), 0, -1)) return inside;
    }
    // No object was found: an absent-mode zone fires and an inside-mode zone does not.
    return 1 - inside;
  }

  // No enemy inside.
  if ((f & kZoneEnemyPresence) != 0) {
    // With no hero there is no search, and the zone fires.
    if (hero == nullptr) return 1;
    // The search radius is the circle's radius or the larger half-width of the rectangle. It is 0
    // for any other shape.
    const int32_t q = R->shape == 1 ? R->extent1 : R->shape == 2 ? std::max(R->extent1, R->extent2) : 0;
    int32_t height = static_cast<int32_t>((hi - lo) / 2);
    if (height == 0) height = 50;
    const int32_t pos[3] = {R->x, R->y, static_cast<int32_t>(lo + (hi - lo) / 2)};
    // The search is round, so the zone's own shape then decides whether the nearest enemy it finds
    // is really inside.
    CGameObject* enemy = hero->FindNearest(pos, 0, LIST_ACTORS, kEnemyKindsFilter, q, 4096, height, 0);
    if (enemy == nullptr) return 1;
    return IsInZone(R, enemy->X(), enemy->Y(), 0, -1) ? 0 : 1;
  }

  // A plain zone, tested against the character under control.
  CActor* c = riding ? static_cast<CActor*>(rider) : heroControlled ? static_cast<CActor*>(hero) : companion;
  if (c == nullptr) return 0;
  // The rider gets -1, so the breaking and lifting states below never match while riding.
  const int32_t state = c == hero ? hero->State() : c == companion ? companion->State() : -1;
  // The window is how far below lo the character's z may sit and still count as in the band.
  // Example: lo 200 and z 100 are in the band for a crouching hero (100 + 112 = 212) and for a
  // standing one (280).
  const int32_t window =
      !riding && hero != nullptr &&
              (hero->State() == +PlayerState::CROUCH || hero->State() == +PlayerState::CRAWL)
          ? 112
          : 180;
  const bool counted = (f & kZoneCounted) != 0;
  const bool outsideHeight = c->Z() > hi || int64_t{c->Z()} + window < lo;
  // A plain zone (neither counted nor outside) never fires while the character is out of the
  // height band.
  if (!counted && (f & kZoneOutside) == 0 && outsideHeight) return 0;
  if ((f & kZoneShape) != 0) {
    // A counted zone also tests the height, taking the character's z plus 50 against extent2
    // around the record's z.
    const int32_t inside = IsInZone(R, c->X(), c->Y(), 0, counted ? c->Z() + 50 : -1);
    if (!counted) return inside;
    if (inside == 0) return 0;
  }
  if ((f & kZoneOutside) == 0) {
    const bool inPlane = IsInZone(R, c->X(), c->Y(), 0, -1) != 0;
    // Breaking and lifting zones fire when the hero or companion stands on the zone's shape in the
    // matching state.
    if ((f & kZoneBreaking) != 0 && inPlane && !riding && state == kStateBreakObject) return 1;
    if ((f & kZoneLifting) != 0 && inPlane && !riding && state == kStateLiftObject) return 1;
    if (!counted) return 0;
    // A counted zone fires only once its counter is negative. Each earlier pass decrements the
    // counter and answers 0. Example: a counter of 2 goes 2→1, 1→0 and 0→-1 with no fire, and the
    // fourth pass fires.
    if (R->counter < 0) return 1;
    --R->counter;
    // A counted shape flashes the screen at the zone's column, unless a
    // flash runs.
    if ((f & kZoneShape) != 0 && effects != nullptr && !effects->FlashActive()) {
      // The column stays -1 when there is no matrix to project with.
      int32_t column = -1;
      if (renderer != nullptr && renderer->matrices.top != nullptr)
        renderer->ProjectPoint(R->x, R->y, R->z, &column, nullptr);
      effects->StartFlash(column, 5, 5, 3);
    }
    return 0;
  }
  // An outside zone fires when the character is out of the height band or off the zone's shape.
  if (outsideHeight) return 1;
  return IsInZone(R, c->X(), c->Y(), 0, -1) ? 0 : 1;
}

CEnemy* CWorld::FindActorByRecord(int32_t recordIndex) {
  return script_ops::FirstActor(*this, recordIndex);
}

// Answers -1 for a kind that cannot be placed, a null actor or a missing record. It answers the
// set-up's negative code when the set-up fails, and 0 otherwise. The actor enters play before it
// is set up.
int32_t CWorld::PlaceActor(CEnemy* actor, int32_t kind, int32_t variant, int32_t recordIndex, int32_t slot,
                           int32_t fadeIn) {
  if (std::find(std::begin(kPlaceableKinds), std::end(kPlaceableKinds), kind) == std::end(kPlaceableKinds))
    return -1;
  const LevelRecord* record = script_ops::RecordAt(*this, recordIndex);
  if (actor == nullptr || record == nullptr) return -1;
  actor->EnterPlay();
  const int result = actor->Setup(kind, variant);
  if (result < 0) {
    // A set-up that failed leaves the actor out of play.
    actor->LeavePlay();
    return result;
  }
  actor->SetAnimation(+EnemyAnim::IDLE, kLoopFlags);
  actor->SetAIState(+AIState::IDLE);
  actor->TakeRecordNode(recordIndex, slot);
  if (fadeIn == 1) {
    actor->StartFadeIn();
  } else {
    actor->ShowWithoutFade();
  }
  // The slot's point is used only when the slot index is in range and the slots exist; otherwise
  // the record's point is used. The z always comes from the record.
  const bool atSlot = slot >= 0 && slot < record->slotCount && record->slots != nullptr;
  actor->StandAt(atSlot ? record->slots[slot].x : record->x, atSlot ? record->slots[slot].y : record->y,
                 record->z);
  // StandAt runs first, so the snap to the ground starts from the record's height.
  actor->SnapToGround();
  actor->FaceInitialTarget(0);
  // Actors of this kind stay idle with the thrower brain and take no script.
  if (actor->Kind() == kKindMarkedIdle) {
    actor->CmdIdle(1);
    actor->SetBrain(AI_BRAIN_THROWER);
    return 0;
  }
  if (record->type == REC_ACTOR_RESERVE) {
    // A reserve record claims a free neighbouring node when there is one, then patrols without a
    // script.
    const int32_t node = actor->FindFreeNeighbourNode();
    if (node >= 0) (void)actor->ReserveNode(node);
    actor->SetBrain(AI_BRAIN_PATROL);
    return 0;
  }
  // On a prop record no brain is set.
  if (record->type == REC_PROP) return 0;
  actor->SetBrain(AI_BRAIN_PATROL);
  // Every other record patrols, with no scripted move and the record's script attached.
  actor->MoveByScript(kScriptedMoveNone);
  actor->AttachScript(record->script);
  return 0;
}
