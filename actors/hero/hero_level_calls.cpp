// What the running level, its scripts and screens, the enemies and the Lady
// do to the hero: placing him, turning him, stopping him, pushing him, what
// scripts set on him and what the checkpoint save changes and puts back.
// They call these rather than writing his fields.
#include <cstring>

#include "actors/hero/actor_player.h"
#include "actors/playable.h"
#include "actors/steer.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"

// Hands PlacePlayable the given point along with physPos; MatchPhysicsToPosition makes the same
// call with his current x, y, z instead.
void CActorPlayer::PlaceAt(int32_t px, int32_t py, int32_t pz) {
  PlacePlayable(*this, physPos, px, py, pz);
}

void CActorPlayer::MatchPhysicsToPosition() {
  PlacePlayable(*this, physPos, x, y, z);
}

// Lowers the level z and recomputes only physPos[2] from it, so the two heights stay in step. For
// example, with z 100 and levelUnits 10, z becomes 90 and physPos[2] becomes LevelToFixed(90). The
// physics x and y are left alone.
void CActorPlayer::DropBy(int32_t levelUnits) {
  z -= levelUnits;
  physPos[2] = LevelToFixed(z);
}

// Moves only the physics position. Level x, y, z and velocity are untouched.
void CActorPlayer::ShiftPhysics(int32_t dx, int32_t dy, int32_t dz) {
  physPos[0] += dx;
  physPos[1] += dy;
  physPos[2] += dz;
}

// p must hold at least three values, in the same fixed units as physPos.
void CActorPlayer::SetPhysicsPosition(const int32_t* p) {
  for (int i = 0; i < 3; ++i) physPos[i] = p[i];
}

void CActorPlayer::TakeVelocity(const int32_t* v) {
  for (int i = 0; i < 3; ++i) velocity[i] = v[i];
}

// Clears velocity, acceleration and both moveVelocity parts. StopMotion below clears only velocity
// and leaves acceleration to build speed again.
void CActorPlayer::StopMoving() {
  for (int i = 0; i < 3; ++i) velocity[i] = acceleration[i] = 0;
  moveVelocity[0] = moveVelocity[1] = 0;
}

void CActorPlayer::StopMotion() {
  for (int32_t& v : velocity) v = 0;
}

// The state is set before motion is cleared.
void CActorPlayer::StopForSwitch() {
  SetState(PlayerState::STAND);
  StopMoving();
}

// SnapToGround runs before physPos[2] is taken from z, so the physics height follows the snapped
// level height. moveInput is also cleared so no stale input restarts a run.
void CActorPlayer::SettleStanding() {
  HitReaction(0, 0);
  PlayIdleAnimation(+HeroAnim::IDLE);
  SetState(PlayerState::STAND);
  SnapToGround();
  physPos[2] = LevelToFixed(z);
  for (int i = 0; i < 3; ++i) velocity[i] = acceleration[i] = 0;
  moveInput = 0;
}

void CActorPlayer::TurnControlsWithCamera(int32_t rotation) {
  controlRotation = rotation;
}

void CActorPlayer::EnableInput(uint8_t on) {
  inputEnabled = on;
}

// TurnTo, TurnBy and TurnBodyTo leave desiredHeading alone. FaceHeading sets heading, body and
// desired together. FaceScriptHeading always sets heading and desired, and the body only when
// asked.
void CActorPlayer::TurnTo(int32_t h) {
  heading = h;
}

void CActorPlayer::TurnBy(int32_t delta) {
  heading += delta;
}

void CActorPlayer::TurnBodyTo(int32_t h) {
  heading = h;
  bodyHeading = h;
}

void CActorPlayer::FaceHeading(int32_t h) {
  heading = bodyHeading = desiredHeading = h;
}

void CActorPlayer::FaceScriptHeading(int32_t h, bool withBody) {
  TurnWithoutBody(h);
  if (withBody) bodyHeading = h;
}

void CActorPlayer::TakePathHeading(int32_t h) {
  pathHeading = h;
}

void CActorPlayer::TurnPath(int32_t delta) {
  pathHeading += delta;
}

// The x lock comes from the caller, but the y lock is his y at the moment of the call.
void CActorPlayer::HoldStartLine(int32_t lockX) {
  axisLockX = lockX;
  axisLockY = y;
}

void CActorPlayer::PushToward(int32_t h) {
  pushDirection = h;
}

// Only records the source and raises knockPending. Nothing is moved here.
void CActorPlayer::KnockFrom(CGameObject* source) {
  knockSource = source;
  knockPending = 1;
}

void CActorPlayer::StartFallFrom(int32_t z16) {
  fallStartZ = z16;
}

void CActorPlayer::LimitMoves(int32_t xLimit, int32_t yLimit, uint8_t side) {
  limitX = xLimit;
  limitY = yLimit;
  limitSide = side;
}

void CActorPlayer::NothingToUse() {
  canUse = 0;
}

void CActorPlayer::MeetInArena(CActor* enemy) {
  arenaEnemy = enemy;
}

// Reads one slot that SetArenaSpan wrote. A span set with lowLimit 2 is read back as slot 2 for
// the low value and slot 3 for the high one.
int32_t CActorPlayer::ArenaLimit(int32_t which) const {
  return arenaLimits[which];
}

void CActorPlayer::SetArenaSpan(int32_t lowLimit, int32_t low, int32_t high) {
  arenaLimits[lowLimit] = low;
  arenaLimits[lowLimit + 1] = high;
}

// gateCount has no bounds here, so each up needs a matching down.
void CActorPlayer::CountGateUp() {
  ++gateCount;
}

void CActorPlayer::CountGateDown() {
  --gateCount;
}

int32_t CActorPlayer::GateCount() const {
  return gateCount;
}

// first and end are cut to uint8_t before ApplyAppearance uses them.
void CActorPlayer::TakeAppearance(int32_t row, int32_t first, int32_t end) {
  appearance = row;
  firstPart = static_cast<uint8_t>(first);
  endPart = static_cast<uint8_t>(end);
  ApplyAppearance();
}

// A table row gives the first part in row[1] and the count in row[2]. A row {…, 4, 3} gives parts
// 4 up to an end of 7. Whether or not an actor is given, the grab target is dropped and he goes to
// idle and STAND.
void CActorPlayer::HandOverFrom(const CActor* actor) {
  if (actor != nullptr) {
    const int32_t look = actor->Appearance();
    // An appearance outside the table keeps his current look.
    if (look >= 0 && look < kAppearanceRows) {
      const int32_t* row = kActorAppearance[look];
      TakeAppearance(look, row[1], row[1] + row[2]);
    } else {
      appearance = look;
    }
  }
  grabTarget = nullptr;
  PlayIdleAnimation(+HeroAnim::IDLE);
  SetState(PlayerState::STAND);
}

// The timer is stored before the state change, so SCRIPT_DEAD starts with it. SkipDeathWait zeroes
// it.
void CActorPlayer::DieScripted(int32_t timer) {
  stateTimer = timer;
  SetState(PlayerState::SCRIPT_DEAD);
}

void CActorPlayer::SkipDeathWait() {
  stateTimer = 0;
}

// With enable 0, SetActionMode stores ACTION_NONE whatever the mode and refreshes the HUD.
// EmptyHands below sets the same value with no HUD refresh.
void CActorPlayer::PutWeaponAway() {
  HolsterWeapon();
  SetActionMode(2, 0);
  inCombat = 0;
}

void CActorPlayer::EmptyHands() {
  actionMode = ACTION_NONE;
}

void CActorPlayer::SetAnimationSpeed(int32_t speed) {
  animSpeed = speed;
}

// Only the bits in mask change. For example, mask 0x4 with on false clears bit 2 and keeps every
// other bit.
void CActorPlayer::SetHeroFlag(uint32_t mask, bool on) {
  heroFlags = on ? (heroFlags | mask) : (heroFlags & ~mask);
}

void CActorPlayer::SetInFloorTrap(uint8_t on) {
  inFloorTrap = on;
}

void CActorPlayer::LimitJumps(int32_t limit) {
  jumpLimit = limit;
}

void CActorPlayer::SetLightColour(int32_t red, int32_t green, int32_t blue) {
  lightColour[0] = red;
  lightColour[1] = green;
  lightColour[2] = blue;
}

namespace {

// Scripts address the hero's counters by index 0 to 4.
constexpr int32_t kScriptItems = 5;

}  // namespace

// Index 0 is shotCount, 1 throwCount, 2 weaponUnlocked, 3 itemCountA and 4 itemCountB. Any other
// index reads 0. SetItemCount ignores it.
int32_t CActorPlayer::ItemCount(int32_t item) const {
  const int32_t items[kScriptItems] = {shotCount, throwCount, weaponUnlocked, itemCountA, itemCountB};
  return item >= 0 && item < kScriptItems ? items[item] : 0;
}

void CActorPlayer::SetItemCount(int32_t item, int32_t value) {
  int32_t* items[kScriptItems] = {&shotCount, &throwCount, &weaponUnlocked, &itemCountA, &itemCountB};
  if (item >= 0 && item < kScriptItems) *items[item] = value;
}

// from and to are in level units and are stored in fixed units.
void CActorPlayer::WalkPropPath(CGameObject* prop, const int32_t* from, const int32_t* to) {
  SetScriptedTarget(1, prop);
  for (int i = 0; i < 3; ++i) scriptedStart[i] = LevelToFixed(from[i]);
  for (int i = 0; i < 3; ++i) scriptedTarget[i] = LevelToFixed(to[i]);
}

// Without an animation instance the pose keeps animation -1 and time 0, so RestorePose leaves the
// animation alone.
CActorPlayer::SavedPose CActorPlayer::TakePose() const {
  SavedPose pose = {{x, y, z}, {}, {}, {}, state, previousState, -1, 0};
  std::memcpy(pose.phys, physPos, sizeof pose.phys);
  std::memcpy(pose.vel, velocity, sizeof pose.vel);
  std::memcpy(pose.acc, acceleration, sizeof pose.acc);
  if (anim != nullptr) {
    pose.animation = anim->animation;
    pose.time = anim->time;
  }
  return pose;
}

// state and previousState are written directly rather than through SetState, so both read STAND
// afterwards.
void CActorPlayer::StandForSave(int32_t px, int32_t py, int32_t pz) {
  PlaceAt(px, py, pz);
  std::memset(velocity, 0, sizeof velocity);
  std::memset(acceleration, 0, sizeof acceleration);
  state = +PlayerState::STAND;
  previousState = +PlayerState::STAND;
  if (anim != nullptr) SetAnimation(+HeroAnim::IDLE, kLoopFlags);
}

// Every field is written straight back. Nothing is re-placed through PlacePlayable, so pos and
// phys must come from the same TakePose.
void CActorPlayer::RestorePose(const SavedPose& pose) {
  x = pose.pos[0];
  y = pose.pos[1];
  z = pose.pos[2];
  std::memcpy(physPos, pose.phys, sizeof pose.phys);
  std::memcpy(velocity, pose.vel, sizeof pose.vel);
  std::memcpy(acceleration, pose.acc, sizeof pose.acc);
  state = pose.state;
  previousState = pose.previous;
  if (anim != nullptr && pose.animation >= 0) {
    SetAnimation(pose.animation, kLoopFlags);
    anim->SetTime(pose.time);
  }
}

// The product is widened to 64 bits before the shift. If Sin(h) were 4096 with animSpeed 1 and
// speed 256, the x speed would be -(4096·16·256 >> 16) = -256. The acceleration is half the speed,
// cut toward zero.
void CActorPlayer::PushedAlong(int32_t h, int32_t speed, bool accelerate) {
  const int64_t k = int64_t{animSpeed} * speed;
  velocity[0] = static_cast<int32_t>(-int64_t{Sin(h)} * 16 * k >> 16);
  velocity[1] = static_cast<int32_t>(int64_t{Cos(h)} * 16 * k >> 16);
  velocity[2] = 0;
  if (accelerate) {
    acceleration[0] = velocity[0] / 2;
    acceleration[1] = velocity[1] / 2;
    acceleration[2] = 0;
  }
}

// The forward push uses bodyHeading before it is replaced by desiredHeading. The fall height is
// taken from physPos[2] at the moment he leaves.
void CActorPlayer::FlungOff(int32_t forward, int32_t lift) {
  AddAlong(velocity, forward, bodyHeading);
  velocity[2] += lift;
  bodyHeading = desiredHeading;
  fallStartZ = physPos[2];
  onGround = 0;
  ridingBox = nullptr;
  jumpValueB = 0;
}

// Only x and y follow the frame position. The physics height stays where it is.
void CActorPlayer::HeldAtFramePosition() {
  physPos[0] = framePos[0];
  physPos[1] = framePos[1];
}

void CActorPlayer::HeldBy(CActor* boss) {
  holdingBoss = boss;
}

void CActorPlayer::TurnWithoutBody(int32_t h) {
  heading = h;
  desiredHeading = h;
}

// Here the vertical speed is set to lift, while HoppedOffLady adds lift to what he already has.
void CActorPlayer::BoostedByLady(int32_t forward, int32_t lift) {
  SetAnimation(+HeroAnim::LADY_BOOST, kLoopFlags);
  SetState(PlayerState::LADY_BOOST);
  AlongHeading(bodyHeading, forward, velocity);
  velocity[2] = lift;
}

void CActorPlayer::HoppedOffLady(int32_t forward, int32_t lift) {
  SetAnimation(+HeroAnim::LADY_BOOST, kLoopFlags);
  SetState(PlayerState::LADY_BOOST);
  AddAlong(velocity, forward, bodyHeading);
  velocity[2] += lift;
}
