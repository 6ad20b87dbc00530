// The commands that the brains, the actor scripts, the level scripts and the
// update give a humanoid enemy. A command that does not fit what the enemy is
// doing changes nothing.
#include <cstdlib>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_brain.h"
#include "actors/enemies/enemy_numbers.h"
#include "actors/hero/hero_states.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "world/collision/collision_world.h"
#include "world/objects/game_object.h"
#include "world/objects/level_record.h"
#include "world/objects/pickup_manager.h"
#include "world/objects/prop.h"

namespace {

// Speeds in 16.16 metres a frame.
constexpr int32_t kWalkVelocity = 10485;
// Run speed is about twice the walk speed (2 × 10485 = 20970), so a run covers roughly 0.32 m a
// frame against the walk's 0.16.
constexpr int32_t kRunVelocity = 20971;
// The jump constants add to the move speed in CmdJump: a standing jump sets velocity[1] to -(10485
// + 29491) = -39976, a running one to -(20971 + 20971) = -41942.
constexpr int32_t kStandingJumpExtra = 29491;
constexpr int32_t kRunningJumpExtra = 20971;
constexpr int32_t kStandingJumpLift = 45875;
constexpr int32_t kRunningJumpLift = 44564;
// Applied as acceleration[2] by jumps, falls and fall-offs; with a standing lift of 45875 the
// upward speed runs out after about 45875 / 5242 ≈ 8.75 frames.
constexpr int32_t kHumanGravity = -5242;
// Stepping or sliding off: two thirds of the walk speed.
constexpr int32_t kFallDrift = 20970 / 3;
// How far a climb takes the body up, in level units (centimetres).
constexpr int32_t kClimbHeightCm = 400;
// How far from the ledge's face a climb and a hang put the body (16.16).
constexpr int32_t kClimbSetBack = 36044;
// Used only by CmdHang, so a hanging body sits closer to the ledge's face than a climbing one
// (36044).
constexpr int32_t kHangSetBack = 20971;

// Voices (negative ids: the sound manager plays nothing, but the draw counts).
constexpr int32_t kDozeVoiceFirst = -132, kDozeVoiceLast = -130;
// CmdFallOff adds a draw of 0 to 3 to this base, so the fall-off voice is one of -120 to -117.
constexpr int32_t kFallOffVoiceBase = -120;
constexpr int32_t kTauntVoiceFirst = -141, kTauntVoiceLast = -139;
constexpr int32_t kDrawVoiceFirst = -153, kDrawVoiceLast = -150;
constexpr int32_t kSheatheVoiceFirst = -159, kSheatheVoiceLast = -156;

// Status icons.
constexpr int32_t kIconAlert = 1;
// A dozing enemy shows the alert icon for 15 ticks, an awake one for 40.
constexpr int32_t kAlertTicksDozing = 15;
constexpr int32_t kAlertTicks = 40;

// Loaded into stateTimer by CmdStun.
constexpr int32_t kStunFrames = 60;
// Each axis of the dropped potion's place is offset by its own draw in -30 to 30.
constexpr int32_t kPotionSpread = 30;

// The enemy's throwable is the second prop of the world's pool of general
// throws; the second prop of the hero's first item pool must be free too.
constexpr int32_t kThrowPool = 0;
constexpr int32_t kItemPool = 6;
// The bone index stored in holdBone when PickUpProp takes the prop.
constexpr int32_t kHeldBone = 1;

// The hero's reach for turning toward him.
constexpr int32_t kTurnReach = 800;
// The hero near enough to be hunted.
constexpr int32_t kHuntReach = 200;
// TryJoinHunt needs the flat distance below 200 and the height gap below 150; both tests are
// strict.
constexpr int32_t kHuntHeight = 150;

}  // namespace

// True only while ticks remain; once timedTicks reaches timedLength the guards in the commands let
// commands through even though the state is still TIMED_ANIMATION, and a length of zero never
// blocks.
bool CActorHuman::IsTimedAnimationRunning() const {
  return State() == AIState::TIMED_ANIMATION && timedTicks < timedLength;
}

// The first object of the hero list; null without a world or when that object is not a CActor.
CActor* CActorHuman::Hero() const {
  if (world == nullptr) return nullptr;
  return dynamic_cast<CActor*>(world->ObjectAt(LIST_HERO, 0));
}

// -1 stands for no hero target, which matches none of the PlayerState values compared against it.
int32_t CActorHuman::HeroState() const {
  CHeroTarget* hero = world != nullptr ? world->HeroTarget() : nullptr;
  return hero != nullptr ? hero->State() : -1;
}

void CActorHuman::TurnToHero() {
  if (CActor* hero = Hero()) FaceTowards(hero->X(), hero->Y());
}

bool CActorHuman::IsDozing() const {
  return (flags & kObjectDozing) != 0;
}

// Picks one voice id between first and last from the world's generator and plays it.
void CActorHuman::RequestVoice(int32_t first, int32_t last) {
  if (world == nullptr) return;
  world->PlaySound(world->RandomRange(first, last));
}

// --- standing, alert and facing ------------------------------------------------

void CActorHuman::CmdIdle(int32_t force) {
  // A running timed animation blocks even a forced idle; force skips only the state check below.
  if (IsTimedAnimationRunning()) return;
  const AIState s = State();
  if (force == 0 && s != AIState::WALK && s != AIState::RUN && s != AIState::FACE_POINT &&
      s != AIState::LANDING && s != AIState::CLIMB_FINISH && s != AIState::HANG_CLIMB_OVER) {
    return;
  }
  // Out of combat the enemy always stands in IDLE; in combat a walk or run ends in ARMED_IDLE, a
  // facing turn keeps either idle already playing, and other states fall back to IDLE.
  if (inCombat == 0) {
    PlayUnlessPlaying(+EnemyAnim::IDLE);
  } else if (s == AIState::WALK || s == AIState::RUN) {
    PlayUnlessPlaying(+EnemyAnim::ARMED_IDLE);
  } else if (s == AIState::FACE_POINT) {
    const int32_t current = CurrentAnimation();
    if (current != +EnemyAnim::IDLE && current != +EnemyAnim::ARMED_IDLE)
      SetAnimation(+EnemyAnim::IDLE, kLoopFlags);
  } else {
    PlayUnlessPlaying(+EnemyAnim::IDLE);
  }
  // State s was read before this call, so the animation choice above depends on the state being
  // left.
  SetAIState(AIState::IDLE);
}

void CActorHuman::CmdAlert() {
  if (IsTimedAnimationRunning()) return;
  const AIState s = State();
  // A dozing enemy that is already alerted and stays suspicious only refreshes its icon timer; its
  // state and animation stay as they are.
  if (s == AIState::ALERTED && IsDozing() && staysSuspicious != 0) {
    statusIconTicks = kSuspiciousTicks;
    return;
  }
  // Only an idle, walking or running enemy becomes alerted; the doze voice plays only when it was
  // idle and dozing.
  if (s == AIState::IDLE) {
    if (IsDozing()) RequestVoice(kDozeVoiceFirst, kDozeVoiceLast);
  } else if (s != AIState::WALK && s != AIState::RUN) {
    return;
  }
  // The state before the alert is kept in savedAiState ahead of the change.
  savedAiState = aiState;
  SetAIState(AIState::ALERTED);
  ShowStatusIcon(kIconAlert, IsDozing() ? kAlertTicksDozing : kAlertTicks);
  PlayUnlessPlaying(+EnemyAnim::ALERT);
}

void CActorHuman::CmdAlertEnd() {
  // Ending an alert leaves the state ALERTED; it only plays the closing animation and clears the
  // icon if the alert icon is still the one shown.
  if (IsTimedAnimationRunning() || State() != AIState::ALERTED) return;
  if (statusIcon == kIconAlert) ShowStatusIcon(0, 0);
  PlayUnlessPlaying(+EnemyAnim::ALERT_END);
}

void CActorHuman::CmdFacePlayer() {
  if (IsTimedAnimationRunning() || commandLock != 0) return;
  // An enemy being hit or knocked down ignores the command.
  if (State() == AIState::HIT || State() == AIState::KNOCKED_DOWN) return;
  savedAiState = aiState;
  SetAIState(AIState::FACE_PLAYER);
  PlayUnlessPlaying(+EnemyAnim::IDLE);
}

// --- walking and running ---------------------------------------------------------------

void CActorHuman::StartMoveAnimation() {
  // Elite is tested first, so an enemy with both the elite and brute kinds gets ELITE_MOVE.
  if (HasKind(ENEMY_KIND_ELITE)) {
    PlayUnlessPlaying(+EnemyAnim::ELITE_MOVE);
  } else if (HasKind(ENEMY_KIND_BRUTE)) {
    PlayUnlessPlaying(+EnemyAnim::BRUTE_MOVE);
  } else {
    PlayUnlessPlaying(+EnemyAnim::RUN);
  }
}

void CActorHuman::StartArmedIdle() {
  const int32_t current = CurrentAnimation();
  // armedIdleTicks restarts only when the animation actually changes: RUN goes to ARMED_IDLE,
  // anything else not already ARMED_IDLE or GUARD_IDLE goes to GUARD_IDLE.
  if (current == +EnemyAnim::RUN) {
    armedIdleTicks = 0;
    SetAnimation(+EnemyAnim::ARMED_IDLE, kLoopFlags);
  } else if (current != +EnemyAnim::ARMED_IDLE && current != +EnemyAnim::GUARD_IDLE) {
    armedIdleTicks = 0;
    SetAnimation(+EnemyAnim::GUARD_IDLE, kLoopFlags);
  }
}

void CActorHuman::CmdWalkTo(int32_t px, int32_t py, int32_t pz) {
  MoveTo(px, py, pz, false);
}

void CActorHuman::CmdRunTo(int32_t px, int32_t py, int32_t pz) {
  // The elite never runs.
  MoveTo(px, py, pz, !HasKind(ENEMY_KIND_ELITE));
}

void CActorHuman::MoveTo(int32_t px, int32_t py, int32_t pz, bool run) {
  if (IsTimedAnimationRunning() || commandLock != 0) return;
  // The target is stored even when the enemy is already within kArrivedDistance, in which case the
  // state and animation are left alone.
  targetPoint[0] = px;
  targetPoint[1] = py;
  targetPoint[2] = pz;
  // Differences are taken in 64 bits so far-apart coordinates cannot overflow.
  if (FlatDistance(int64_t{px} - x, int64_t{py} - y) < kArrivedDistance) return;
  // Standing on a kind-4 box wins over run or walk and always uses the box walk.
  if (onBoxKind4 != 0) {
    SetAIState(AIState::WALK_ON_BOX);
    SetAnimation(+EnemyAnim::BOX_WALK, kLoopFlags);
  } else if (run) {
    SetAIState(AIState::RUN);
    PlayUnlessPlaying(+EnemyAnim::RUN);
  } else {
    SetAIState(AIState::WALK);
    StartMoveAnimation();
  }
}

void CActorHuman::CmdWalk() {
  if (IsTimedAnimationRunning() || commandLock != 0 || onBoxKind4 != 0) return;
  // Walk only slows a run; from any other state it does nothing, and CmdRun only speeds up a walk.
  if (State() != AIState::RUN) return;
  SetAIState(AIState::WALK);
  StartMoveAnimation();
}

void CActorHuman::CmdRun() {
  // The elite never runs: the command slows it to a walk.
  if (HasKind(ENEMY_KIND_ELITE)) {
    CmdWalk();
    return;
  }
  if (IsTimedAnimationRunning() || commandLock != 0 || onBoxKind4 != 0) return;
  if (State() != AIState::WALK) return;
  SetAIState(AIState::RUN);
  PlayUnlessPlaying(+EnemyAnim::RUN);
}

// --- jumps, falls and climbs --------------------------------------------------------

void CActorHuman::CmdJump() {
  if (IsTimedAnimationRunning()) return;
  const AIState s = State();
  if (s != AIState::IDLE && s != AIState::WALK && s != AIState::RUN && s != AIState::WALK_ON_BOX &&
      s != AIState::FACE_POINT) {
    return;
  }
  SetAnimation(+EnemyAnim::JUMP, kLoopFlags);
  SetAIState(AIState::JUMP);
  // velocity[0] is cleared; the jump is made along velocity[1] and velocity[2] only.
  velocity[0] = 0;
  if (s == AIState::RUN) {
    velocity[1] = -(kRunVelocity + kRunningJumpExtra);
    velocity[2] = kRunningJumpLift;
  } else {
    velocity[1] = -(kWalkVelocity + kStandingJumpExtra);
    velocity[2] = kStandingJumpLift;
  }
  acceleration[0] = acceleration[1] = 0;
  acceleration[2] = kHumanGravity;
}

void CActorHuman::CmdFall() {
  if (IsTimedAnimationRunning()) return;
  const AIState s = State();
  const bool moving = s == AIState::WALK || s == AIState::RUN || s == AIState::WALK_ON_BOX;
  // A climbing enemy may fall only once it is above climbTopZ, the height set by CmdClimbUp.
  const bool climbedPast = s == AIState::CLIMB_UP && z > climbTopZ;
  if (!moving && s != AIState::IDLE && s != AIState::FACE_POINT && !climbedPast && s != AIState::LAUNCHED)
    return;
  // A launched enemy keeps its current animation and only has its motion reset.
  if (s != AIState::LAUNCHED) SetAnimation(+EnemyAnim::FALL, kLoopFlags);
  velocity[0] = velocity[1] = velocity[2] = 0;
  // 20970 / 3 = 6990: a moving enemy drifts by -6990, a climber past the top by +6990, and every
  // other accepted state falls straight down.
  if (moving) {
    velocity[1] = -kFallDrift;
  } else if ((s >= AIState::CLIMB_UP && s <= AIState::CLIMB_LAST) ||
             (s >= AIState::HANG_FIRST && s <= AIState::HANG_LAST)) {
    velocity[1] = kFallDrift;
  }
  // The height the fall began at is recorded here; the motion set above is replaced by the
  // AIRBORNE state's physics.
  fallStartZ = z;
  acceleration[0] = acceleration[1] = 0;
  acceleration[2] = kHumanGravity;
  SetAIState(AIState::AIRBORNE);
}

void CActorHuman::CmdFallOff() {
  // Unlike the other commands this ignores timed animations; only an enemy already falling off is
  // left alone.
  if (State() == AIState::FALL_OFF) return;
  fallLanded = 0;
  acceleration[0] = acceleration[1] = 0;
  acceleration[2] = kHumanGravity;
  velocity[0] = 0;
  velocity[1] = kWalkVelocity;
  velocity[2] = kWalkVelocity;
  HolsterWeapon();
  fallStartZ = z;
  SetAnimation(+EnemyAnim::FALL_OFF, kLoopFlags);
  SetAIState(AIState::FALL_OFF);
  if (world == nullptr) return;
  // One step of the generator: its value modulo 4.
  world->PlaySound(world->RandomRange(0, 3) + kFallOffVoiceBase);
  const int32_t dz = world->RandomRange(-kPotionSpread, kPotionSpread);
  const int32_t dy = world->RandomRange(-kPotionSpread, kPotionSpread);
  const int32_t dx = world->RandomRange(-kPotionSpread, kPotionSpread);
  if (CPickupManager* pickups = world->Pickups()) pickups->SpawnPotion(x + dx, y + dy, z + dz, 0, 1, 0);
}

namespace {

// Puts (x, y) setBack before the ledge's face on the side the heading names;
// other headings leave the place.
void PlaceAtLedge(CGameObject& body, const CollisionBox* box, int32_t heading, int32_t setBack) {
  // The body's place is converted to 16.16 so the box's faces, also in 16.16, can be used
  // directly.
  int32_t fx = LevelToFixed(body.X());
  int32_t fy = LevelToFixed(body.Y());
  if (box != nullptr) {
    // One axis moves to setBack beyond the face named by the heading, e.g. kHeadingPlusX gives fx
    // = box->minX - setBack; the other axis and the height stay as they were.
    switch (heading) {
      case kHeadingMinusY:
        fy = box->maxY + setBack;
        break;
      case kHeadingPlusX:
        fx = box->minX - setBack;
        break;
      case kHeadingPlusY:
        fy = box->minY - setBack;
        break;
      case kHeadingMinusX:
        fx = box->maxX + setBack;
        break;
      default:
        break;
    }
  }
  // With no box or another heading the body is re-placed at its own position after the round trip
  // through fixed point.
  body.StandAt(FixedToLevel(fx), FixedToLevel(fy), body.Z());
}

}  // namespace

void CActorHuman::CmdClimbUp(const CollisionHit* ledge, int32_t ledgeHeading) {
  if (IsTimedAnimationRunning()) return;
  heading = ledgeHeading;
  PlaceAtLedge(*this, ledge != nullptr ? ledge->box : nullptr, ledgeHeading, kClimbSetBack);
  // PlaceAtLedge keeps z, so the climb's top is 400 cm above the height the climb starts at.
  climbTopZ = z + kClimbHeightCm;
  SetAnimation(+EnemyAnim::CLIMB, kLoopFlags);
  SetAIState(AIState::CLIMB_UP);
}

void CActorHuman::CmdHang(const CollisionHit* ledge, int32_t ledgeHeading) {
  if (IsTimedAnimationRunning()) return;
  // The hang keeps the ledge's box in ledgeBox, or null when no ledge was given.
  ledgeBox = ledge != nullptr ? ledge->box : nullptr;
  heading = ledgeHeading;
  PlaceAtLedge(*this, ledgeBox, ledgeHeading, kHangSetBack);
  SetAnimation(+EnemyAnim::HANG, kLoopFlags);
  SetAIState(AIState::HANG);
}

void CActorHuman::CmdClimbFinish() {
  if (IsTimedAnimationRunning()) return;
  SetAnimation(+EnemyAnim::CLIMB_FINISH, kLoopFlags);
  SetAIState(AIState::CLIMB_FINISH);
}

// --- animations ------------------------------------------------------------------

void CActorHuman::CmdPlayAnimation(int32_t animation, int32_t animFlags) {
  if (IsTimedAnimationRunning()) return;
  // Playing a single animation drops any queued ones.
  animQueueCount = 0;
  SetAnimation(animation, animFlags);
  SetAIState(AIState::PLAY_ANIMATION);
}

void CActorHuman::CmdQueueAnimation(int32_t animation) {
  // A full queue silently drops the request; the timed-animation guard does not apply here.
  if (animQueueCount >= kAnimQueueCapacity) return;
  animQueue[animQueueCount] = static_cast<uint16_t>(animation);
  // Only the first entry starts at once, with kOnceFlags; later entries wait for StartNextQueued.
  if (animQueueCount == 0) SetAnimation(animation, kOnceFlags);
  SetAIState(AIState::ANIMATION_QUEUE);
  ++animQueueCount;
}

void CActorHuman::CmdPlayTimed(int32_t animation, int32_t frames) {
  // No guard applies: a timed animation replaces whatever runs, including another timed one, and a
  // negative animation id plays IDLE.
  savedAiState = aiState;
  ClearMotion();
  SetAnimation(animation < 0 ? +EnemyAnim::IDLE : animation, kLoopFlags);
  SetAIState(AIState::TIMED_ANIMATION);
  timedTicks = 0;
  timedLength = frames;
}

void CActorHuman::CmdTaunt() {
  if (IsTimedAnimationRunning() || State() == AIState::TAUNT) return;
  // One step of the generator: its value's low bit.
  const int32_t which = world != nullptr ? world->RandomRange(0, 1) : 0;
  SetAnimation(+EnemyAnim::TAUNT + which, kLoopFlags);
  SetAIState(AIState::TAUNT);
  if (!HasSpecialVoice()) RequestVoice(kTauntVoiceFirst, kTauntVoiceLast);
}

// --- weapons, throws and bows ----------------------------------------------------------

void CActorHuman::CmdDrawWeapon() {
  if (onBoxKind4 != 0 || IsTimedAnimationRunning()) return;
  if (!HasKind(ENEMY_KIND_SOLDIER | ENEMY_KIND_BOWMAN)) return;
  // The draw voice is skipped only while the last draw voice id is playing.
  if (world == nullptr || !world->IsSoundPlaying(kDrawVoiceLast))
    RequestVoice(kDrawVoiceFirst, kDrawVoiceLast);
  inCombat = 1;
  SetAnimation(+EnemyAnim::DRAW_WEAPON, kLoopFlags);
  SetAIState(AIState::DRAW_WEAPON);
}

void CActorHuman::CmdSheathe(int32_t) {
  if (IsTimedAnimationRunning() || inCombat == 0) return;
  if (!HasKind(ENEMY_KIND_SOLDIER | ENEMY_KIND_BOWMAN)) return;
  // A dead enemy drops out of combat and holsters at once, with no voice, animation or state
  // change.
  if (health <= 0) {
    inCombat = 0;
    HolsterWeapon();
    return;
  }
  bool speaking = false;
  // Any of the four sheathe voices playing suppresses a new one.
  for (int32_t id = kSheatheVoiceLast; id >= kSheatheVoiceFirst && world != nullptr; --id) {
    speaking = speaking || world->IsSoundPlaying(id);
  }
  if (!speaking) RequestVoice(kSheatheVoiceFirst, kSheatheVoiceLast);
  inCombat = 0;
  SetAnimation(+EnemyAnim::IDLE, kLoopFlags);
  SetAIState(AIState::SHEATHE_WEAPON);
}

void CActorHuman::CmdThrowAt(CGameObject* object, const int32_t* point) {
  AimAt(object, point, +EnemyAnim::THROW, AIState::THROW);
}

void CActorHuman::CmdShootAt(CGameObject* object, const int32_t* point) {
  AimAt(object, point, +EnemyAnim::SHOOT, AIState::BOW_SHOOT);
}

// Throw and shoot share this; point must hold three values, and the enemy turns toward the point,
// not toward the object.
void CActorHuman::AimAt(CGameObject* object, const int32_t* point, int32_t animation, AIState state) {
  if (IsTimedAnimationRunning()) return;
  // aimDone is cleared so the new aim starts unfinished.
  aimDone = 0;
  aimTarget = object;
  for (int i = 0; i < 3; ++i) aimPoint[i] = point[i];
  FaceTowards(point[0], point[1]);
  SetAnimation(animation, kLoopFlags);
  SetAIState(state);
}

// Raising the bow has no timed-animation guard, so it interrupts a timed animation.
void CActorHuman::CmdRaiseBow() {
  if (IsDozing()) ShowStatusIcon(kIconAlert, kAlertTicksDozing);
  SetAnimation(+EnemyAnim::BOW_RAISE, kLoopFlags);
  SetAIState(AIState::BOW_RAISE);
}

void CActorHuman::CmdLowerBow() {
  if (IsTimedAnimationRunning()) return;
  SetAnimation(+EnemyAnim::BOW_LOWER, kLoopFlags);
  SetAIState(AIState::BOW_LOWER);
}

int CActorHuman::PickUpProp() {
  if (world == nullptr) return 0;
  const int32_t first = world->PropPoolIndex(kThrowPool), second = world->PropPoolIndex(kItemPool);
  if (first < 0 || second < 0) return 0;
  // Each pool's second prop is taken (index + 1); both must exist and be inactive, or nothing is
  // picked up.
  CGameObject* item = world->ObjectAt(LIST_PROPS, first + 1);
  CGameObject* other = world->ObjectAt(LIST_PROPS, second + 1);
  auto* prop = dynamic_cast<CProp*>(item);
  if (prop == nullptr || (prop->Flags() & kObjectActive) != 0) return 0;
  if (other == nullptr || (other->Flags() & kObjectActive) != 0) return 0;
  TurnToHero();
  SetAIState(AIState::THROW_PROP);
  SetAnimation(+EnemyAnim::THROW, kLoopFlags);
  // Only the flat velocity is cleared; velocity[2] keeps its value.
  velocity[0] = velocity[1] = 0;
  prop->SetInUse();
  prop->EnterPlay();
  prop->owner = this;
  prop->SetPosition(x, y, z);
  heldObject = prop;
  holdBone = kHeldBone;
  return 1;
}

// --- grabs, stuns and targets --------------------------------------------------------

void CActorHuman::CmdGrabHero() {
  // comboStep is cleared even when the grab is refused below.
  comboStep = 0;
  if (HeroState() == static_cast<int32_t>(PlayerState::ROOT_MOTION_SPARE)) return;
  SetAIState(AIState::GRAB_ATTACK);
  SetAnimation(+EnemyAnim::GRAB, kLoopFlags);
  if (CActor* hero = Hero()) {
    // The pairing is set on both sides: the enemy keeps the hero as grabPartner and the hero is
    // paired with the enemy.
    grabPartner = hero;
    hero->PairWith(this);
  }
}

void CActorHuman::CmdStun() {
  duelTimer = 0;
  stateTimer = kStunFrames;
  SetAIState(AIState::STUNNED);
  SetAnimation(+EnemyAnim::STUN, kLoopFlags);
}

void CActorHuman::CmdAwaitTarget() {
  if (State() == AIState::AWAIT_TARGET) return;
  SetAnimation(+EnemyAnim::IDLE, kLoopFlags);
  SetAIState(AIState::AWAIT_TARGET);
  // The repeat check above makes the world get one throw-target request per wait.
  if (world != nullptr) world->RequestThrowTarget();
}

void CActorHuman::TryGrabHero() {
  if (State() != AIState::IDLE && State() != AIState::FACE_POINT) return;
  CActor* hero = Hero();
  if (hero == nullptr) return;
  const int64_t dx = int64_t{hero->X()} - x, dy = int64_t{hero->Y()} - y, dz = int64_t{hero->Z()} - z;
  // A hero-target health of zero stops the grab, though the enemy still turns toward a hero within
  // 800.
  const int32_t heroHealth = world->HeroTarget() != nullptr ? world->HeroTarget()->Health() : hero->Health();
  // The box test comes first; the grab itself then needs the squared flat distance inside the
  // kGrabReach circle.
  if (std::llabs(dx) < kGrabReach && std::llabs(dy) < kGrabReach && std::llabs(dz) < kGrabHeight &&
      heroHealth != 0) {
    FaceTowards(hero->X(), hero->Y());
    if (dx * dx + dy * dy < int64_t{kGrabReach} * kGrabReach) CmdGrabHero();
  } else if (std::llabs(dx) < kTurnReach && std::llabs(dy) < kTurnReach) {
    FaceTowards(hero->X(), hero->Y());
  }
}

int CActorHuman::TryJoinHunt() {
  const AIState s = State();
  if (s != AIState::BOW_AIM && s != AIState::IDLE && s != AIState::FACE_POINT) return 0;
  // A dozing enemy joins only while the alarm is above zero.
  if (IsDozing() && (world == nullptr || world->GetAlarmPercent() <= 0)) return 0;
  CActor* hero = Hero();
  if (hero == nullptr) return 0;
  const int64_t dx = int64_t{hero->X()} - x, dy = int64_t{hero->Y()} - y, dz = int64_t{hero->Z()} - z;
  if (FlatDistance(dx, dy) >= kHuntReach || std::llabs(dz) >= kHuntHeight) return 0;
  SetBrain(AI_BRAIN_HUNT);
  if (IsFirstAttachmentShown() != 0) CmdLowerBow();
  // The enemy becomes a soldier and is marked as turned, replacing its earlier kind.
  kind = ENEMY_KIND_SOLDIER;
  flags |= kObjectTurnedSoldier;
  return 1;
}

void CActorHuman::AlertWatchers(int32_t px, int32_t py, int32_t pz) {
  if (world == nullptr) return;
  const int32_t count = world->ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < count; ++i) {
    auto* other = dynamic_cast<CActorHuman*>(world->ObjectAt(LIST_ACTORS, i));
    // Only other active, unbroken elites are woken, and only those that can see the point get the
    // hunt brain.
    if (other == nullptr || other == this || (other->Flags() & kObjectActive) == 0) continue;
    if ((other->Flags() & kObjectBroken) != 0 || !other->HasKind(ENEMY_KIND_ELITE)) continue;
    if (other->CanSeePoint(px, py, pz, 0) != 0) other->SetBrain(AI_BRAIN_HUNT);
  }
}
