// The boss base: construction, the animation start, turning and perception,
// the push-out and the leash, the anchored update, the count of a defeated
// boss and its death from anything but the hero's blow.
#include "actors/enemies/bosses/boss.h"

#include <cstdlib>

#include "actors/enemies/bosses/homing_orb.h"
#include "actors/hero/actor_player.h"
#include "actors/hero/hero_states.h"
#include "actors/rider/actor_rider.h"
#include "core/alloc.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "render/trail_mesh.h"

namespace {

// Sight and the near test.
constexpr int32_t kSightRaise = 180;
constexpr int32_t kNearHeight = 180;
constexpr int32_t kNearDistance = 2000;
// The floor probes start 1.8 m above the boss (16.16).
// The floor ahead and behind: 40 units away, level within 35.
constexpr int32_t kFloorProbeReach = 40;
constexpr int32_t kFloorLevelLimit = 35;
// A safe step's floor lies within 1.1 m (16.16).
constexpr int32_t kStepFloorLimit = 72089;
// The push-out's radius test needs the hero within this height.
constexpr int32_t kPushHeight = 40;
// Kinds whose sight is never blocked, and the facing exceptions of that kind.
constexpr uint32_t kKindSeesThrough = ENEMY_KIND_BOSS_38;

}  // namespace

CActorBoss::CActorBoss(CObjectWorld* owner) : CActorHuman(owner) {}

std::optional<int32_t> CActorBoss::BossLogStateIfChanged() {
  const int32_t state = LogState();
  if (state == loggedState && health == loggedHealth) return std::nullopt;
  loggedState = state;
  loggedHealth = health;
  return state;
}

CActorBoss::~CActorBoss() {
  GameDelete(trail);
  trail = nullptr;
}

void CActorBoss::SetAnimation(int32_t animation, int32_t animFlags) {
  if (animation != CurrentAnimation()) animEnded = 0;
  CGameObject::SetAnimation(animation, animFlags);
}

int CActorBoss::Update() {
  return 0;
}

int32_t CActorBoss::Distance(int64_t dx, int64_t dy, int64_t dz) {
  const int64_t s = dx * dx + dy * dy + dz * dz;
  return static_cast<int32_t>(IntSqrt(static_cast<uint32_t>(s > 0xFFFFFFFFLL ? 0xFFFFFFFFLL : s)));
}

int32_t CActorBoss::Frame() const {
  return anim != nullptr ? anim->time / kAnimFrameTime : 0;
}

bool CActorBoss::ReachedFrame(int32_t frame) const {
  return anim != nullptr && Frame() == frame && anim->time - GetAnimationStep() < frame * kAnimFrameTime;
}

void CActorBoss::FacingAxis(int32_t facing, int32_t* dirX, int32_t* dirY) {
  static constexpr int32_t kDirX[4] = {0, 1, 0, -1};
  static constexpr int32_t kDirY[4] = {-1, 0, 1, 0};
  const int32_t q = ((facing + 512) >> 10) & 3;
  *dirX = kDirX[q];
  *dirY = kDirY[q];
}

CActorPlayer* CActorBoss::HeroPlayer() const {
  return Player();
}

// --- turning and looking ---------------------------------------------------------

void CActorBoss::FaceControlled() {
  CGameObject* controlled = world != nullptr ? world->ControlledCharacter() : nullptr;
  if (controlled != nullptr) FacePoint(controlled->X(), controlled->Y());
}

void CActorBoss::FacePoint(int32_t px, int32_t py) {
  // Kept within a turn, so that the angle tests compare like with like.
  heading = (Atan2(px - x, py - y) + 1024) & 4095;
}

int CActorBoss::IsSightBlocked(CActor* hero) {
  return IsLineOfSightBlocked(hero, kSightRaise);
}

int CActorBoss::IsHeroNear(CActor* hero) {
  if (hero == nullptr) return 0;
  CHeroTarget* target = world != nullptr ? world->HeroTarget() : nullptr;
  if (target != nullptr && target->State() == +PlayerState::HOLD_GRAB_POINT && HasKind(kKindSeesThrough))
    return 1;
  const int64_t dz = int64_t{hero->Z()} - z;
  if (std::llabs(dz) >= kNearHeight) return 0;
  return Distance(int64_t{hero->X()} - x, int64_t{hero->Y()} - y, dz) <= kNearDistance ? 1 : 0;
}

int CActorBoss::CanStepTo(int32_t dx, int32_t dy) {
  if (world == nullptr) return 0;
  const int32_t feetZ = LevelToFixed(z);
  const int32_t point[3] = {LevelToFixed(x) + dx, LevelToFixed(y) + dy, feetZ};
  if (IsPositionFree(point) == 0) return 0;
  const int32_t floor = world->GetFloorHeight(point[0], point[1], feetZ + kProbeRaise);
  return std::llabs(int64_t{floor} - feetZ) < kStepFloorLimit ? 1 : 0;
}

bool CActorBoss::FloorLevelAt(int32_t dx, int32_t dy, int32_t limit) {
  if (world == nullptr) return false;
  const int32_t floor =
      world->GetFloorHeight(LevelToFixed(x + dx), LevelToFixed(y + dy), LevelToFixed(z) + kProbeRaise);
  return std::llabs(int64_t{FixedToLevel(floor)} - z) < limit;
}

void CActorBoss::KeepHeroOut(int32_t radius, int32_t leash) {
  CActorPlayer* hero = HeroPlayer();
  if (hero == nullptr) return;
  const int32_t d = Distance(int64_t{hero->X()} - x, int64_t{hero->Y()} - y);
  const int64_t nextX = hero->X() + (int64_t{hero->Velocity()[0]} * 100 >> 16);
  const int64_t nextY = hero->Y() + (int64_t{hero->Velocity()[1]} * 100 >> 16);
  const int32_t p = Distance(nextX - x, nextY - y);
  const bool radiusApplies = std::llabs(int64_t{hero->Z()} - z) < kPushHeight;
  const bool intoBody = radiusApplies && radius != -1 && p < radius && p < d;
  const bool pastLeash = leash != -1 && d > leash && p > d;
  if (intoBody || pastLeash) {
    hero->HeldAtFramePosition();
  }
}

void CActorBoss::Perceive() {
  if (health < 1) return;
  CActorPlayer* hero = HeroPlayer();
  if (hero == nullptr || world == nullptr) {
    heroSeen = heroInRange = 0;
    return;
  }
  // 2. Sight.
  const bool seesThrough = HasKind(kKindSeesThrough);
  const bool blocked = !seesThrough && IsSightBlocked(hero) != 0;
  heroSeen = !blocked && IsHeroNear(hero) != 0 ? 1 : 0;
  // 3. Facing and the push-out.
  if (heroSeen != 0) {
    const int32_t a = CurrentAnimation();
    const bool holdsFacing =
        seesThrough && (bossParam == 2 || bossParam == 3 || a == 9 || (a >= 12 && a <= 15));
    if (!holdsFacing) FaceControlled();
    KeepHeroOut(pushRadius, leashRadius);
  }
  // 4, 5. Distance and the attack band.
  heroDistance = Distance(int64_t{hero->X()} - x, int64_t{hero->Y()} - y, int64_t{hero->Z()} - z);
  heroInRange =
      heroSeen != 0 && ((rangeMin <= heroDistance && heroDistance <= rangeMax) || heroDistance <= rangeNear)
          ? 1
          : 0;
  // 6. The floor ahead and behind along the facing axis.
  int32_t dirX = 0, dirY = 0;
  FacingAxis(heading, &dirX, &dirY);
  floorAhead = FloorLevelAt(dirX * kFloorProbeReach, dirY * kFloorProbeReach, kFloorLevelLimit) ? 1 : 0;
  floorBehind = FloorLevelAt(-dirX * kFloorProbeReach, -dirY * kFloorProbeReach, kFloorLevelLimit) ? 1 : 0;
  // 7. Nothing to do while a sequence plays or a message box waits.
  if (world->IsSequenceRunning() || world->IsMessageHolding()) heroInRange = floorAhead = floorBehind = 0;
}

// --- the anchored update ------------------------------------------------------------

void CActorBoss::HoldAnchor() {
  if (anchor[0] == kBossAnchorUnset) {
    anchor[0] = x;
    anchor[1] = y;
    anchor[2] = z;
  } else {
    x = anchor[0];
    y = anchor[1];
    z = anchor[2];
  }
}

void CActorBoss::StoreAnchor() {
  anchor[0] = x;
  anchor[1] = y;
  anchor[2] = z;
  int32_t ox = 0, oy = 0;
  GetRotatedRootOffset(&ox, &oy, heading, actorScale);
  const int32_t camera = world != nullptr ? world->CameraHeading() : 0;
  if (camera != kHeadingMinusY && camera != kHeadingPlusY) {
    y -= oy;
  } else {
    x -= ox;
  }
}

// --- defeat ------------------------------------------------------------------------

void CActorBoss::CountKill() {
  if (world != nullptr) world->CountBossKill();
}

CActorRider* CActorBoss::Rider() const {
  if (world == nullptr) return nullptr;
  CGameObject* rider = world->ObjectAt(LIST_RIDER, 0);
  // The rider list holds the rider alone.
  return rider != nullptr && rider->ListId() == LIST_RIDER ? static_cast<CActorRider*>(rider) : nullptr;
}

CHomingOrb* CActorBoss::FirstOrbHit() {
  if (world == nullptr) return nullptr;
  const int32_t count = world->ObjectCount(LIST_ORBS);
  const int32_t at[3] = {x, y, z};
  for (int32_t i = 0; i < count; ++i) {
    CGameObject* object = world->ObjectAt(LIST_ORBS, i);
    if (object == nullptr || (object->Flags() & kObjectActive) == 0) continue;
    auto* orb = static_cast<CHomingOrb*>(object);
    if (CHomingOrb::FindHitActor(orb, at) != nullptr) return orb;
  }
  return nullptr;
}

void CActorBoss::FrameWithHeroOnSight() {
  if (framedWithHero != 0 || heroSeen == 0 || health < 1 || world == nullptr) return;
  framedWithHero = 1;
  world->SetCameraSubject(this);
}

void CActorBoss::ReleaseCamera() {
  if (world != nullptr && world->CameraSubject() == this) world->SetCameraSubject(nullptr);
}

void CActorBoss::RemoveDefeated() {
  flags &= ~kObjectActive;
  SetAIState(AIState::DEAD);
  // Its fall has been seen: the camera goes back to the hero alone.
  ReleaseCamera();
}

void CActorBoss::TakeDamage(Harm harm, int32_t damageType) {
  // The immunities, a thrown object's whole health, the limits, the
  // low-health event and the hurt voice are the humanoid's. Where they leave
  // the death to a later frame (the humanoid's update, which no boss runs),
  // the boss's machine takes it now.
  const bool alive = health > 0;
  diedInDamage = 0;
  CActorHuman::TakeDamage(harm, damageType);
  if (alive && health < 1 && diedInDamage == 0) StartDying();
  diedInDamage = 0;
}

void CActorBoss::Die(int32_t /*animation*/) {
  if (health > 0) health = 0;
  diedInDamage = 1;
  StartDying();
}

void CActorBoss::StartDying() {
  RemoveDefeated();
}
