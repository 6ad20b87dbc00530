// The hero and the props: grabbing poles, bars, tops and ledge props,
// standing on climb props, throwing the item in hand, and the impact flash.
#include "actors/hero/actor_player.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "world/objects/prop.h"

namespace {

constexpr int32_t kGrabRaise = 117964;       // 1.8 m: the hands above the feet
constexpr int32_t kGrabRaiseLow = 58982;     // 0.9 m while crouched (state 13)
constexpr int32_t kPropClimbAbove = 29491;   // 0.45 m
constexpr int32_t kClimbHangBelow = 170393;  // 2.6 m
// The sound of an impact on him.
constexpr int32_t kSoundImpact = 4;

// Returns the prop at this index of the props list, cast without a type check; callers skip a null
// result.
CProp* PropAt(CWorldQueries* world, int32_t index) {
  return static_cast<CProp*>(world->ObjectAt(LIST_PROPS, index));
}

}  // namespace

// The probe point is the hand height above the feet. Props are scanned in list order, and the
// first ledge found stops the scan. Pole, bar and top grabs are applied inside the loop as they
// are met. Returns 1 only when a ledge is taken.
int CActorPlayer::TryGrabProp() {
  if (world == nullptr) return 0;
  // For example, while in VAULT the probe sits 58982 (0.9 m in 16.16) above the feet instead of
  // 117964.
  const int32_t point[3] = {physPos[0], physPos[1],
                            physPos[2] + (state == +PlayerState::VAULT ? kGrabRaiseLow : kGrabRaise)};
  const int32_t count = world->ObjectCount(LIST_PROPS);
  CProp* ledge = nullptr;
  for (int32_t i = 0; i < count && ledge == nullptr; ++i) {
    CProp* prop = PropAt(world, i);
    // Skipping the prop he is already attached to keeps him from grabbing the one he just held.
    if (prop == nullptr || prop == attachedProp) continue;
    if (prop->TestLedge(point)) {
      ledge = prop;
    } else if (prop->TestPole(point)) {
      const int32_t at[3] = {LevelToFixed(prop->X()), LevelToFixed(prop->Y()), physPos[2]};
      // The pole grab puts him on the pole's x and y. If that spot is not free, the whole search
      // gives up with 0.
      if (!IsPositionFree(at)) return 0;
      attachedProp = prop;
      poleFree = static_cast<uint8_t>(prop->IsFreePole());
      velocity[0] = velocity[1] = velocity[2] = 0;
      SetAnimation(prop->Kind() == PROP_ITEM_SOCKET ? +HeroAnim::POLE_HOLD : +HeroAnim::POLE_GRAB,
                   kLoopFlags);
      SetState(PlayerState::POLE_HOLD);
      // propHangPos keeps the pole's axis and its Z, for use while he holds it.
      propHangPos[0] = physPos[0] = at[0];
      propHangPos[1] = physPos[1] = at[1];
      propHangPos[2] = LevelToFixed(prop->Z());
      prop->Activate();
    } else if (prop->TestHangBar(point) || prop->TestTop(point)) {
      const bool bar = prop->Kind() == PROP_HANG_BAR;
      attachedProp = prop;
      velocity[0] = velocity[1] = velocity[2] = 0;
      SetAnimation(+HeroAnim::BAR_HANG, kLoopFlags);
      // Both kinds use the same hanging animation and differ only in the state set.
      SetState(bar ? PlayerState::BAR_HANG : PlayerState::TOP_HOLD);
      physPos[0] = LevelToFixed(prop->X());
      physPos[1] = LevelToFixed(prop->Y());
      propHangPos[2] = LevelToFixed(prop->Z());
    }
  }
  if (ledge == nullptr) return 0;
  attachedProp = ledge;
  propGrabbable = static_cast<uint8_t>(ledge->IsGrabbable());
  // For a ledge heading along ±Y, the hang point takes the ledge's X and keeps his own Y. For any
  // other heading it keeps his X and takes the ledge's Y.
  const bool alongX = ledge->Heading() == kHeadingMinusY || ledge->Heading() == kHeadingPlusY;
  propHangPos[0] = alongX ? LevelToFixed(ledge->X()) : physPos[0];
  propHangPos[1] = alongX ? physPos[1] : LevelToFixed(ledge->Y());
  propHangPos[2] = LevelToFixed(ledge->Z());
  if (ledge->Kind() == PROP_LEDGE || ledge->Kind() == PROP_DEVICE) {
    velocity[0] = velocity[1] = velocity[2] = 0;
    SetAnimation(propGrabbable ? +HeroAnim::PROP_GRIP : +HeroAnim::PROP_LEDGE_CATCH, kLoopFlags);
    // A grabbable ledge gives PROP_GRIP, and any other gives PROP_LEDGE_CATCH.
    SetState(propGrabbable ? PlayerState::PROP_GRIP : PlayerState::PROP_LEDGE_CATCH);
    world->SetInputDelay(10);
  } else if (ledge->Kind() == PROP_TRIGGERED) {
    velocity[0] = velocity[1] = velocity[2] = 0;
    for (int i = 0; i < 3; ++i) physPos[i] = propHangPos[i];
    SetAnimation(+HeroAnim::PAIRED_FRONT, kLoopFlags);
    SetState(PlayerState::LAUNCHED);
    // propPoint is later copied into his velocity by LeaveLaunchingProp when the launch animation
    // ends.
    for (int i = 0; i < 3; ++i) propPoint[i] = ledge->scriptPoint[i];
  }
  ledge->Activate();
  return 1;
}

int CActorPlayer::TryGrabClimbProp() {
  if (world == nullptr) return 0;
  const int32_t count = world->ObjectCount(LIST_PROPS);
  for (int32_t i = 0; i < count; ++i) {
    CProp* prop = PropAt(world, i);
    // Only the first prop whose stand box holds his feet is taken, and the current climb prop is
    // skipped.
    if (prop == nullptr || prop == climbProp || !prop->TestStandBox(physPos)) continue;
    velocity[0] = velocity[1] = velocity[2] = 0;
    climbProp = prop;
    const int32_t top = LevelToFixed(prop->Z());
    // For example, a top 0.3 m above the feet is stood on. A top 1.0 m above exceeds 0.45 m, so he
    // hangs with his feet 2.6 m below it.
    if (top - physPos[2] > kPropClimbAbove) {
      SetAnimation(+HeroAnim::BLOCK_HANG, kLoopFlags);
      SetState(PlayerState::BLOCK_HANG);
      physPos[2] = top - kClimbHangBelow;
    } else {
      SetAnimation(+HeroAnim::CLIMB_IDLE, kLoopFlags);
      SetState(PlayerState::BLOCK_STAND);
      physPos[2] = top;
    }
    return 1;
  }
  return 0;
}

int CActorPlayer::IsOnClimbProp() {
  auto* prop = static_cast<CProp*>(climbProp);
  if (prop == nullptr || prop->box == nullptr) return 0;
  // Headings run 0–4095. Adding 512 rounds to the nearest quarter, so heading 3700 gives (4212 >>
  // 10) & 3 = 0.
  const int32_t q = ((bodyHeading + 512) >> 10) & 3;
  const int32_t dx = kOctantStep[2 * q][0], dy = kOctantStep[2 * q][1];
  const int64_t reach = int64_t{animSpeed} * 81;
  // Only the axis the facing step moves along is tested against the box. The point tested lies
  // animSpeed × 81 ahead of him.
  if (dx != 0) {
    const int64_t p = physPos[0] + reach * dx;
    return prop->box->minX <= p && p <= prop->box->maxX ? 1 : 0;
  }
  const int64_t p = physPos[1] + reach * dy;
  return prop->box->minY <= p && p <= prop->box->maxY ? 1 : 0;
}

CGameObject* CActorPlayer::ThrowItem(int32_t fx, int32_t fy, int32_t vz, int32_t asWeapon) {
  auto* item = static_cast<CProp*>(itemInHand);
  if (item == nullptr) return nullptr;
  const int64_t s = int64_t{Sin(bodyHeading)} << 4, c = int64_t{Cos(bodyHeading)} << 4;
  // (fx, fy) is rotated by bodyHeading into world axes, and vz is used as given.
  item->velocity[0] = static_cast<int32_t>((-s * fy + c * fx) >> 16);
  item->velocity[1] = static_cast<int32_t>((c * fy + s * fx) >> 16);
  item->velocity[2] = vz;
  item->EnterPlay();
  item->state = PROP_FLYING;
  item->TurnToHeading(bodyHeading);
  if (asWeapon) {
    item->BecomeKind(PROP_BOMB);
    // A weapon throw becomes a bomb and overrides the flying state just set.
    item->state = PROP_PUT_DOWN;
  }
  int32_t offset[3] = {boneOffset[0], boneOffset[1], 0};
  RotateVector2D(offset, bodyHeading);
  // The hand offset is turned by his heading in x and y only; its z is added unturned.
  item->SetPosition(x + offset[0], y + offset[1], z + boneOffset[2]);
  // Both hand references are cleared so he no longer holds the returned item.
  itemInHand = nullptr;
  heldObject = nullptr;
  return item;
}

void CActorPlayer::PlayImpactEffect(int32_t slot) {
  if (world == nullptr) return;
  world->PlaySound(kSoundImpact);
  int32_t a[3] = {}, b[3] = {};
  GetBonePosition(1, a);
  GetBonePosition(2, b);
  // For example, bones at x 10 and 30 give a midpoint of 20, which is then turned by his heading.
  int32_t mid[3] = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
  RotateVector2D(mid, bodyHeading);
  const int32_t at[3] = {x + mid[0], y + mid[1], z + mid[2]};
  // The effect faces his heading plus a quarter turn (1024 of 4096), wrapped into 0–4095.
  world->ShowEffectObject(slot, at, (bodyHeading + 1024) & 4095);
}
