// The hero's fighting rules: which key becomes which move, how moves chain
// into combos, how the struck enemy is turned, spaced and told its blow, when
// a blow lands, and the facing and motion steps the fighting states share.
#include <cstdlib>
#include <initializer_list>

#include "actors/enemy_anims.h"
#include "actors/enemy_states.h"
#include "actors/hero/actor_player.h"
#include "actors/hero/hero_numbers.h"
#include "actors/paired_moves.h"
#include "actors/steer.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "render/matrix.h"
#include "render/scene_node.h"
#include "render/trail_mesh.h"
#include "world/objects/game_object.h"

namespace {

constexpr uint32_t kFlagPairable = 0x1000000;  // bit 24
constexpr uint32_t kKindDuel = 1024;
constexpr uint32_t kKindSweeper = 16;
constexpr uint32_t kKindBossHeavy = 8192;
constexpr int32_t kTargetRange = 300;
constexpr int32_t kChainWindow = 6;
constexpr int32_t kBlowDamage = 20;
constexpr int32_t kSpinCode = 4;
constexpr int32_t kSpinStrikeFrame = 15;
constexpr int32_t kSpinEffect = 8;
constexpr int32_t kDazedIcon = 1;
constexpr uint32_t kIconRenderFlag = 1u << 25;
constexpr int32_t kAwarenessFrames = 49;

// The hero's moves by attack code are the paired moves' attacker's side
// (codes 0 to 15); what a blocking enemy plays, by the attack code it blocks,
// is the guard against them (codes 0 to 13): the hero's own guard moves,
// which the enemies' models hold under the same ids.
constexpr int32_t kAttackCodes = 65;
constexpr int32_t kAttackSequenceCodes = 16;
constexpr int32_t kBlockReactionCodes = 14;
constexpr PairedSequence kNoSequence = {-1, -1, -1, -1};

const int32_t* AttackSequence(int32_t code) {
  if (code < 0 || code >= kAttackCodes || code >= kAttackSequenceCodes) return kNoSequence;
  return kAttackerSequences[code];
}

const int32_t* BlockReaction(int32_t code) {
  if (code < 0 || code >= kBlockReactionCodes) return kNoSequence;
  return kHeroGuardSequences[code];
}

// Past three quarters of its animation: the duel enemy's late window.
bool LateInMove(const CGameObject* o) {
  if (o->Anim() == nullptr) return false;
  return o->Anim()->time > (o->Anim()->GetLastFrameTime() * 3 >> 2);
}

// A marker of the character's current pose in the world (level units).
// Without such a marker: the character's position.
void MarkerInWorld(CActor* actor, int32_t marker, int32_t* out) {
  Mat34 m;
  if (actor->GetMarkerPose(marker, &m) == 0) {
    out[0] = actor->X();
    out[1] = actor->Y();
    out[2] = actor->Z();
    return;
  }
  int32_t p[2] = {m.m[9] >> 8, m.m[10] >> 8};
  RotateVector2D(p, actor->Heading());
  out[0] = actor->X() + p[0];
  out[1] = actor->Y() + p[1];
  out[2] = actor->Z() + (m.m[11] >> 8);
}

// The actor at index i of the actor list when it is active, has none of the
// excluded flags and is not dead; else null.
CActor* LiveActor(CWorldQueries* world, int32_t i, uint32_t excluded) {
  auto* actor = static_cast<CActor*>(world->ObjectAt(LIST_ACTORS, i));
  if (actor == nullptr || (actor->Flags() & kObjectActive) == 0 || (actor->Flags() & excluded) != 0)
    return nullptr;
  CEnemyTarget* enemy = world->EnemyAt(i);
  return enemy != nullptr && enemy->IsDead() ? nullptr : actor;
}

}  // namespace

// --- attack keys and the start of a move -----------------------------------------

int CActorPlayer::AttackFromInput(const HeroInput& in) {
  if (in.Pressed(GAME_ACTION_ATTACK)) {
    StartAttack(1, 1);
  } else if (in.Pressed(GAME_ACTION_SPECIAL)) {
    StartAttack(2, 1);
  } else if (in.Pressed(GAME_ACTION_UP)) {
    StartAttack(3, 1);
  } else {
    return 0;
  }
  return 1;
}

// The target of a blow as the steps of StartAttack read it: the enemy, its
// brain and that brain's state, and where it stands from him (level units).
struct CActorPlayer::AttackTarget {
  CActor* target = nullptr;
  CEnemyTarget* enemy = nullptr;
  AIState ai = AIState::SPAWNED;
  int64_t dx = 0, dy = 0, dz = 0, squared = 0;
};

int CActorPlayer::StartAttack(int32_t attackKind, int32_t fresh) {
  queuedAttack = 0;
  if (state == +PlayerState::COMBAT_STANCE) fresh = 1;
  // 1. The move from the state.
  int32_t code = AttackCodeFromState(attackKind);
  if (code == 0) return 0;
  if (fresh) ReleaseGrab();

  // 2. The target and what its state makes of the move.
  const AttackTarget t = FindAttackTarget();
  code = AttackCodeOnTarget(t, code, attackKind);
  if (code == 0) return 0;
  grabPartner = t.target;

  // 3. The duel enemy answers by its own state; the hero plays no move here.
  if (t.target != nullptr && t.target->Kind() == kKindDuel) {
    AnswerDuelEnemy(t, code, attackKind);
    return 0;
  }

  // 4. The hero's move.
  BeginAttackMove(code);
  if (t.target == nullptr) return 1;

  // 5. An enemy led by a brain of kind 8 is taken on a paired move.
  if (t.target->BrainKind() == 8) {
    FinishGrabber(t, attackKind);
    return 1;
  }

  // 6. The sweeping enemy.
  if (t.target->Kind() == kKindSweeper) {
    AttackSweeper(t, code, attackKind);
    return 1;
  }

  // 7. Every other enemy: the blow, the block roll and the placement.
  StrikePairedEnemy(t, code);
  return 1;
}

// The move an attack key starts from his state (0: none).
int32_t CActorPlayer::AttackCodeFromState(int32_t attackKind) const {
  int32_t code = 0;
  if (StateIn(state, {PlayerState::COMBAT_STANCE, PlayerState::COMBAT_RUN, PlayerState::COMBAT_SPRINT})) {
    if (attackKind == 1) {
      code = 1;
    } else if (attackKind == 2 || attackKind == 3) {
      code = 4;
    } else {
      return 0;
    }
  } else if (state == +PlayerState::ATTACK) {
    const int32_t c = hitKind;
    if (attackKind == 1 && c >= 1 && c <= 3) {
      code = c + 1;
    } else if (attackKind == 2 && c == 1 && comboLevel >= 3) {
      code = 6;
    } else if (attackKind == 2 && c == 6) {
      code = 8;
    } else if (attackKind == 2 && c == 4) {
      code = 5;
    } else if (attackKind == 2 && c == 2 && comboLevel >= 2) {
      code = 7;
    } else {
      return 0;
    }
  } else if (StateIn(state,
                     {PlayerState::DUEL_PARRY, PlayerState::DUEL_STRIKE, PlayerState::DUEL_DISARM,
                      PlayerState::DUEL_COUNTER, PlayerState::DUEL_COUNTER_HOLD, PlayerState::DUEL_FINISH})) {
    code = 1;
  } else {
    return 0;
  }
  return code;
}

// The target of a blow ahead, its brain's state and where it stands from him.
CActorPlayer::AttackTarget CActorPlayer::FindAttackTarget() {
  AttackTarget t;
  t.target = static_cast<CActor*>(FindTarget(0, kTargetRange, 2048));
  t.enemy = t.target != nullptr && world != nullptr ? world->EnemyAt(t.target->ListIndex()) : nullptr;
  t.ai = t.enemy != nullptr ? static_cast<AIState>(t.enemy->GetAIState()) : AIState::SPAWNED;
  t.dx = t.target != nullptr ? int64_t{t.target->X()} - x : 0;
  t.dy = t.target != nullptr ? int64_t{t.target->Y()} - y : 0;
  t.dz = t.target != nullptr ? int64_t{t.target->Z()} - z : 0;
  t.squared = t.dx * t.dx + t.dy * t.dy;
  return t;
}

// What the target's state makes of the move (0: no move).
int32_t CActorPlayer::AttackCodeOnTarget(const AttackTarget& t, int32_t code, int32_t attackKind) const {
  if (t.target != nullptr && (t.ai == AIState::STAGGER || t.ai == AIState::STUNNED)) {
    if (code == 1) {
      code = 12;
    } else if (code == 4) {
      code = attackKind == 3 ? 14 : 13;
    } else {
      return 0;
    }
    if (PlanarDistance(t.dx, t.dy) > 150) return 0;
  } else {
    if (attackKind == 3) return 0;
    if (t.target != nullptr &&
        (t.ai == AIState::DOWNED || (t.ai == AIState::KNOCKED_DOWN && t.target->DownedCountdown() != 0))) {
      if (code != 1 || std::llabs(t.dz) >= 60) return 0;
      code = 15;
    }
  }
  return code;
}

// The duel enemy answers the key by its own state: parried or disarmed while
// dazed, struck, countered or finished late in those moves, else it takes
// the paired move.
void CActorPlayer::AnswerDuelEnemy(const AttackTarget& t, int32_t code, int32_t attackKind) {
  // The animation command would leave the fighter playing it on its own:
  // the duel's state is set after it.
  if (t.ai == AIState::DUEL_DAZED && attackKind == 2 && t.squared < 40000) {
    const int32_t h = HeadingTo(t.dx, t.dy);
    if (t.target->Health() > 40) {
      t.enemy->CmdPlayAnimation(+EnemyAnim::DUEL_PARRIED, kLoopFlags);
      t.enemy->SetAIState(+AIState::DUEL_PARRIED);
      SetState(PlayerState::DUEL_PARRY);
      SetAnimation(+HeroAnim::DUEL_PARRY, kLoopFlags);
    } else {
      t.enemy->CmdPlayAnimation(+EnemyAnim::DUEL_DISARMED, kLoopFlags);
      t.enemy->SetAIState(+AIState::DUEL_DISARMED);
      SetState(PlayerState::DUEL_DISARM);
      SetAnimation(+HeroAnim::DUEL_DISARM, kLoopFlags);
    }
    t.target->TurnToHeading(h);
    desiredHeading = heading = h;
    heading = desiredHeading = SnapToActorBone(t.target, 8);
    return;
  }
  if (t.ai == AIState::DUEL_PARRIED || t.ai == AIState::DUEL_DISARMED || t.ai == AIState::DUEL_REELING) {
    const bool late = LateInMove(t.target);
    if (t.ai == AIState::DUEL_PARRIED && attackKind == 1 && late) {
      t.enemy->SetAIState(+AIState::DUEL_STRUCK);
      SetState(PlayerState::DUEL_STRIKE);
    } else if (t.ai == AIState::DUEL_DISARMED && attackKind == 2 && late) {
      t.enemy->SetAIState(+AIState::DUEL_COUNTERED);
      SetState(PlayerState::DUEL_COUNTER);
    } else if (t.ai == AIState::DUEL_REELING && attackKind == 1 && late) {
      t.enemy->SetAIState(+AIState::DUEL_FINISHED);
      SetState(PlayerState::DUEL_FINISH);
      if (world != nullptr) world->CalmAfterDuel();
    }
    return;
  }
  t.target->PlayPairedMove(code);
  desiredHeading = HeadingTo(t.dx, t.dy);
  t.target->FaceAgainst(desiredHeading);
  KeepPairDistance(t.target, 0, 0);
  t.target->PairWith(this);
}

// The hero's own move of the code: the spin's effect, the attack sequence.
void CActorPlayer::BeginAttackMove(int32_t code) {
  hitKind = code;
  if (code == kSpinCode && world != nullptr) {
    world->ShowFxObject(kSpinEffect, 1);
    world->PlaceFxObject(kSpinEffect, x, y, z, 0);
  }
  SetState(PlayerState::ATTACK);
  StartSequenceList(AttackSequence(code));
  comboCounter = 9999;
  struckAnimation = struckFrame = -1;
  ApplyRootMotion();
}

// The grabbing enemy, stamping, is finished by the second attack up close.
void CActorPlayer::FinishGrabber(const AttackTarget& t, int32_t attackKind) {
  if (attackKind == 2 && t.ai == AIState::GRAB_STAMP && t.squared < 40000) {
    const int32_t h = HeadingTo(t.dx, t.dy);
    t.target->TurnToHeading(h);
    desiredHeading = heading = h;
    if (t.enemy != nullptr) {
      t.enemy->ClearMotion();
      t.enemy->CmdPlayAnimation(+EnemyAnim::GRABBER_FINISHED, kLoopFlags);
      t.enemy->SetAIState(+AIState::GRAB_FINISHED);
    }
    SnapToActorBone(t.target, 12);
    StartSequence(+HeroAnim::FINISH_GRABBER, +HeroAnim::FINISH_GRABBER_END, -1, -1);
    SetState(PlayerState::SEQUENCE_TO_COMBAT);
    ApplyRootMotion();
  }
}

// The sweeping enemy: turned behind just after its strike, else it takes the
// paired move and blocks while it waits or walks.
void CActorPlayer::AttackSweeper(const AttackTarget& t, int32_t code, int32_t attackKind) {
  if (t.ai == AIState::CREATURE_AFTER_STRIKE && t.target->SecondCountdown() != 0 && attackKind == 2 &&
      AngleDistance(bodyHeading, (t.target->Heading() - 2048) & 4095) < 682) {
    int32_t p[2] = {0, -200};
    RotateVector2D(p, t.target->Heading());
    p[0] += t.target->X();
    p[1] += t.target->Y();
    const int64_t px = int64_t{p[0]} - FixedToLevel(physPos[0]);
    const int64_t py = int64_t{p[1]} - FixedToLevel(physPos[1]);
    // As the rule stands the root of the squared distance is compared with
    // 40000: any point in a level passes.
    if (PlanarDistance(px, py) < 40000) {
      physPos[0] = LevelToFixed(p[0]);
      physPos[1] = LevelToFixed(p[1]);
      physPos[2] = LevelToFixed(t.target->Z());
      for (int i = 0; i < 3; ++i) velocity[i] = acceleration[i] = 0;
      bodyHeading = desiredHeading = (t.target->Heading() - 2048) & 4095;
      SetAnimation(+HeroAnim::TURN_BEHIND_ENEMY, kLoopFlags);
      SetState(PlayerState::ROOT_MOTION_MOVE);
      if (t.enemy != nullptr) {
        t.enemy->CmdPlayAnimation(+EnemyAnim::CREATURE_STRUCK, kLoopFlags);
        t.enemy->SetAIState(+AIState::CREATURE_STRUCK);
      }
      return;
    }
  }
  t.target->PlayPairedMove(code);
  desiredHeading = HeadingTo(t.dx, t.dy);
  if (t.enemy != nullptr && (t.ai == AIState::DUEL_AWAIT || t.ai == AIState::WALK || t.ai == AIState::IDLE)) {
    t.enemy->SetAIState(+AIState::BLOCK);
    t.target->StartSequence(+EnemyAnim::CREATURE_BLOCK, +EnemyAnim::CREATURE_BLOCK_END, -1, -1);
    t.target->FaceAgainst(desiredHeading);
    KeepPairDistance(t.target, 0, 0);
    t.target->PairWith(this);
  }
}

// Every other enemy: the blow, the block roll and the placement.
void CActorPlayer::StrikePairedEnemy(const AttackTarget& t, int32_t code) {
  t.target->PlayPairedMove(code);
  if ((t.target->Kind() == 2 || t.target->Kind() == 8) && !In(code, {7, 8, 9, 11, 12, 13, 14}) &&
      code != 15) {
    if (t.target->IsWeaponDrawn() && world != nullptr &&
        world->RandomRange(0, 1000) < t.target->GetBlockChance(-1)) {
      if (t.enemy != nullptr) t.enemy->SetAIState(+AIState::BLOCK);
      t.target->StartSequenceList(BlockReaction(code));
    }
  }
  if (code != 15) {
    FaceEachOther(t.target);
  } else {
    FaceTowards(t.target->X(), t.target->Y());
    bodyHeading = desiredHeading = heading;
  }
  KeepPairDistance(t.target, 0, 1);
  ApplyRootMotion();
  t.target->PairWith(this);
}

// --- combos ------------------------------------------------------------------------

int CActorPlayer::ContinueCombo() {
  CActor* partner = grabPartner;
  CEnemyTarget* enemy =
      partner != nullptr && world != nullptr ? world->EnemyAt(partner->ListIndex()) : nullptr;
  const bool partnerDead = enemy != nullptr && enemy->IsDead();
  if (partner != nullptr && !partnerDead && (partner->Flags() & kFlagPairable) != 0 &&
      (partner->Kind() & 2) == 0) {
    if (comboCounter > kChainWindow || !partner->CanBeAttacked()) return 0;
    return StartAttack(queuedAttack, 0);
  }
  if (hitKind == 3 || comboCounter > kChainWindow) return 0;
  if (partner != nullptr && !partner->CanBeAttacked()) return 0;
  return StartAttack(queuedAttack, 0);
}

bool CActorPlayer::IsComboWindowOpen() const {
  if (grabPartner != nullptr && (grabPartner->Kind() & (16 | 64)) != 0) return false;
  if (hitKind == 17) return comboCounter == 1 || comboCounter == 2;
  return comboCounter <= kChainWindow;
}

// --- strikes -----------------------------------------------------------------------

void CActorPlayer::StrikeEnemies() {
  if (world == nullptr) return;
  const int32_t animation = CurrentAnimation(this), frame = WholeFrame(this);
  // A whole frame that lasts two updates (slow motion) strikes once.
  if (animation == struckAnimation && frame == struckFrame) return;
  struckAnimation = animation;
  struckFrame = frame;
  const bool spin = hitKind == kSpinCode;
  if (spin && frame != kSpinStrikeFrame) return;
  const int32_t count = world->ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < count; ++i) {
    CActor* actor = LiveActor(world, i, kObjectBroken | kFlagHidden);
    if (actor == nullptr) continue;
    CEnemyTarget* enemy = world->EnemyAt(i);
    if ((actor->Kind() & (1 | 64 | 128)) != 0) continue;
    const int64_t dx = int64_t{actor->X()} - x, dy = int64_t{actor->Y()} - y, dz = int64_t{actor->Z()} - z;
    if (std::llabs(dz) > 150 || std::llabs(dx) > 400 || std::llabs(dy) > 400) continue;
    const int64_t squared = dx * dx + dy * dy;
    const AIState ai = enemy != nullptr ? static_cast<AIState>(enemy->GetAIState()) : AIState::SPAWNED;
    const bool downed = ai == AIState::DOWNED || ai == AIState::STUNNED ||
                        (ai == AIState::KNOCKED_DOWN && actor->DownedCountdown() != 0);
    const int32_t reach = downed ? 200 : 300;
    if (std::llabs(dx) > reach || std::llabs(dy) > reach || squared > int64_t{reach} * reach) continue;
    if (!actor->CanBeAttacked()) continue;
    if (!spin && std::abs(HeadingDelta(static_cast<int32_t>(dx), static_cast<int32_t>(dy), heading)) > 512) {
      continue;
    }
    if (IsLineOfSightBlocked(actor, 150) == 1) continue;
    const int hurt = actor->ReduceHealth(kBlowDamage);
    actor->MarkHit();
    if (!hurt) continue;
    int32_t slot = world->RandomRange(0, 2);
    if (slot < 0 || slot > 2) slot = 0;
    world->ShowFxObject(slot, 1);
    int32_t size = actor->Kind() == kKindBossHeavy ? 256 : 128;
    if (actor->Health() < 1) size *= 2;
    world->SetFxObjectParam(slot, size);
    int32_t at[3];
    MarkerInWorld(actor, 8, at);
    world->PlaceFxObject(slot, at[0], at[1], at[2], (actor->Heading() - 1024) & 4095);
  }
}

// --- spacing and motion ------------------------------------------------------------

void CActorPlayer::KeepPairDistance(CActor* target, int32_t moveTargetFirst, int32_t apply) {
  if (target == nullptr) return;
  const int32_t code = hitKind;
  if (code == 15) {
    Mat34 m;
    target->GetMarkerPose(8, &m);
    int32_t p[2] = {(m.m[9] >> 8) - 30, (m.m[10] >> 8) - 50};
    RotateVector2D(p, target->Heading());
    bodyHeading = desiredHeading = (target->Heading() - 2048) & 4095;
    int32_t step[2] = {0, 50};
    RotateVector2D(step, bodyHeading);
    const int32_t point[3] = {LevelToFixed(target->X() + p[0] + step[0]),
                              LevelToFixed(target->Y() + p[1] + step[1]),
                              LevelToFixed(target->Z() + (m.m[11] >> 8))};
    if (IsPositionFree(point)) {
      for (int i = 0; i < 3; ++i) physPos[i] = point[i];
    }
    return;
  }
  int32_t gap = 0;
  if (code == 12 || code == 13 || code == 14) {
    gap = 122;
  } else if (code == 17) {
    gap = 128;
  } else {
    return;
  }
  moveVelocity[0] = moveVelocity[1] = 0;
  target->HaltMove();
  const int32_t excess = PlanarDistance(int64_t{target->X()} - x, int64_t{target->Y()} - y) - gap;
  const bool targetMoves = (excess < 0) == (moveTargetFirst == 0);
  if (excess != 0) {
    if (targetMoves) {
      target->SetMoveVelocity(excess, target->Heading());
    } else {
      SetMoveVelocity(excess, bodyHeading);
    }
  }
  if (apply) {
    const int32_t tx = target->X() + target->MoveVelocity()[0], ty = target->Y() + target->MoveVelocity()[1];
    const int32_t at[3] = {LevelToFixed(tx), LevelToFixed(ty), LevelToFixed(target->Z())};
    if (IsPositionFree(at)) {
      target->StandAt(tx, ty, target->Z());
    }
    const int32_t mine[3] = {physPos[0] + LevelToFixed(moveVelocity[0]),
                             physPos[1] + LevelToFixed(moveVelocity[1]), physPos[2]};
    if (IsPositionFree(mine)) {
      physPos[0] = mine[0];
      physPos[1] = mine[1];
    }
  }
  moveVelocity[0] = moveVelocity[1] = 0;
  target->HaltMove();
}

void CActorPlayer::ApplyRootMotion() {
  // The root delta is in centimetres, as the frame reads it; the push too.
  int32_t rx = 0, ry = 0;
  RotateScaleOffset(&rx, &ry, bodyHeading, rootDelta[0] + moveVelocity[0], rootDelta[1] + moveVelocity[1],
                    32);
  const int32_t q = ((bodyHeading + 512) >> 10) & 3;
  velocity[0] = LevelToFixed(rx) * std::abs(kOctantStep[2 * q][0]);
  velocity[1] = LevelToFixed(ry) * std::abs(kOctantStep[2 * q][1]);
  moveVelocity[0] = moveVelocity[1] = 0;
  StopBeforeDrop();
  rootMotionFrame = 1;
}

// --- facing ------------------------------------------------------------------------

void CActorPlayer::FaceNearestEnemy() {
  if (state != +PlayerState::GUARD_STANCE || world == nullptr) return;
  int64_t best = -1;
  int32_t bestHeading = 0;
  const int32_t count = world->ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < count; ++i) {
    CActor* actor = LiveActor(world, i, kObjectBroken);
    if (actor == nullptr) continue;
    if (!actor->IsEngaged() || (actor->Kind() & (2 | 8 | 16 | 64 | 1024)) == 0) continue;
    const int64_t dx = int64_t{actor->X()} - x, dy = int64_t{actor->Y()} - y, dz = int64_t{actor->Z()} - z;
    if (std::llabs(dz) > 150 || std::llabs(dx) > 600 || std::llabs(dy) > 600) continue;
    const int64_t squared = dx * dx + dy * dy;
    if (squared > 360000 || (best >= 0 && squared >= best)) continue;
    best = squared;
    bestHeading = (Atan2(static_cast<int32_t>(dx), static_cast<int32_t>(dy)) + 1024) & 4095;
  }
  if (best >= 0) desiredHeading = bestHeading;
}

int32_t CActorPlayer::SnapToActorBone(CActor* actor, int32_t marker) {
  if (actor == nullptr) return heading;
  Mat34 m;
  actor->GetMarkerPose(marker, &m);
  int32_t p[2] = {m.m[9] >> 8, m.m[10] >> 8};
  RotateVector2D(p, actor->Heading());
  physPos[0] = LevelToFixed(actor->X() + p[0]);
  physPos[1] = LevelToFixed(actor->Y() + p[1]);
  int32_t axis[2] = {m.m[0], m.m[1]};
  RotateVector2D(axis, actor->Heading());
  return (Atan2(axis[0], axis[1]) + 1024) & 4095;
}

// --- awareness, trail, status icon ---------------------------------------------------

int CActorPlayer::UpdateCombatAwareness() {
  if (grabPartner != nullptr) {
    awarenessCounter = 0;
    return 1;
  }
  if (!(IsWeaponDrawn() && (state == +PlayerState::COMBAT_STANCE || state == +PlayerState::COMBAT_SPRINT)))
    awarenessCounter = 0;
  const int32_t count = world != nullptr ? world->ObjectCount(LIST_ACTORS) : 0;
  for (int32_t i = 0; i < count; ++i) {
    CActor* actor = LiveActor(world, i, kObjectBroken);
    if (actor == nullptr) continue;
    const int64_t dx = int64_t{actor->X()} - x, dy = int64_t{actor->Y()} - y, dz = int64_t{actor->Z()} - z;
    if (std::llabs(dz) > 150 || std::llabs(dx) > 1500 || std::llabs(dy) > 1500) continue;
    if (!actor->IsHunting()) continue;
    awarenessCounter = 0;
    return 1;
  }
  ++awarenessCounter;
  if (awarenessCounter >= kAwarenessFrames) weaponRequest = 1;
  return 0;
}

bool CActorPlayer::IsAttackAnimation() const {
  if (!IsCombatState(state)) return false;
  return In(CurrentAnimation(this),
            {+HeroAnim::COMBO_FIRST, +HeroAnim::COMBO_SECOND, +HeroAnim::COMBO_THIRD, +HeroAnim::SPIN_ATTACK,
             +HeroAnim::SWING_A, +HeroAnim::SWING_B, +HeroAnim::SWING_C, +HeroAnim::SWING_D,
             +HeroAnim::LAND_RUN_ON, +HeroAnim::SWING_E, +HeroAnim::SWING_F, +HeroAnim::SWING_G,
             +HeroAnim::SWING_H, +HeroAnim::SWING_I, +HeroAnim::SPECIAL_FROM_FIRST,
             +HeroAnim::SPECIAL_FROM_FIRST_END, +HeroAnim::SWEEP_STRIKE_A, +HeroAnim::SPECIAL_FROM_SECOND});
}

void CActorPlayer::AddWeaponTrailEdge() {
  if (weaponTrail == nullptr) return;
  if (!IsAttackAnimation()) {
    weaponTrail->Reset();
    weaponTrail->active = 0;
    return;
  }
  // The blade leaves edges (two vertices a segment); the trail runs, so it
  // ages and is drawn.
  weaponTrail->active = 1;
  weaponTrail->edgeMode = 1;
  int32_t tip[3], base[3], pivot[3];
  MarkerInWorld(this, 2, base);
  MarkerInWorld(this, 6, tip);
  MarkerInWorld(this, 4, pivot);
  weaponTrail->AddEdgeSmooth(tip, base, pivot);
  weaponTrail->Update();
}

void CActorPlayer::PreRender(CRasterizer* renderer) {
  if (state != +PlayerState::DAZED || world == nullptr) return;
  CSceneNode* icon = world->GetStatusIcon(kDazedIcon);
  if (icon == nullptr) return;
  int32_t ahead[2];
  AlongHeading(heading, 70, ahead);
  icon->SetPosition(x + ahead[0], y + ahead[1], z + 50);
  icon->Render(renderer, kIconRenderFlag, 0, 0);
}

// The hero's grab of a boss: the enemy in reach of the jump key.
CGameObject* CActorPlayer::FindGrabTarget() {
  auto* target = static_cast<CActor*>(FindTarget(0, 200, 512));
  if (target == nullptr ||
      !StateIn(state, {PlayerState::COMBAT_STANCE, PlayerState::COMBAT_RUN, PlayerState::COMBAT_SPRINT,
                       PlayerState::STAND, PlayerState::RUN, PlayerState::SPRINT}))
    return nullptr;
  if (target->Kind() != 2048 && target->Kind() != 2) return nullptr;
  target->OnGrabbedByHero();
  return target;
}
