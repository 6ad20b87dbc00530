// The hero's fighting states: the stance and its runs, drawing and putting
// away the weapon, the attack moves, the guard and its dodges, the hit
// states, the stealth seizure, the exchanges and the duel, and the states in
// which the hero grabs or is held by a boss.
#include <cstdint>
#include <initializer_list>

#include "actors/enemy_anims.h"
#include "actors/enemy_states.h"
#include "actors/hero/actor_player.h"
#include "actors/steer.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "world/collision/collision_world.h"

namespace {

constexpr int32_t kDrawTime = 6400;      // frame 6.25
constexpr int32_t kHolsterTime = 9200;   // frame 9
constexpr int32_t kSprintSpeed = 20971;  // 0.32 m a frame
constexpr int32_t kCombatWalk = 20;      // times the speed scale: 0.078 m a frame at 256
constexpr int32_t kNormalDeadZone = 5711;
constexpr int32_t kLeaveAtOnce = 136;
constexpr int32_t kStealthHoldFrames = 32;
constexpr int32_t kMashWin = 10000;
constexpr int32_t kMashHigh = 6666;
constexpr int32_t kMashLow = 3333;
constexpr uint32_t kBossGrip = 2048;
constexpr uint32_t kBossHeavy = 8192;
constexpr int32_t kGrabEffect = 9;
// The sound bank's swing, whoosh and spin.
constexpr int32_t kSoundSwing = 10;
constexpr int32_t kSoundWhoosh = 11;
constexpr int32_t kSoundSpin = 12;

// The guard's dodges: animation and the heading it takes (-1: the body
// heading), by the held direction (RIGHT, LEFT, UP, DOWN) and the quadrant
// the hero faces.
struct Dodge {
  int32_t animation;
  int32_t heading;
};
constexpr Dodge kDodges[4][4] = {
    {{+HeroAnim::DODGE_RIGHT, -1},
     {+HeroAnim::DODGE_DOWN, 1024},
     {+HeroAnim::DODGE_LEFT, -1},
     {+HeroAnim::DODGE_UP, 3072}},
    {{+HeroAnim::DODGE_LEFT, -1},
     {+HeroAnim::DODGE_UP, 1024},
     {+HeroAnim::DODGE_RIGHT, -1},
     {+HeroAnim::DODGE_DOWN, 3072}},
    {{+HeroAnim::DODGE_UP, 0},
     {+HeroAnim::DODGE_RIGHT, -1},
     {+HeroAnim::DODGE_DOWN, 2048},
     {+HeroAnim::DODGE_LEFT, -1}},
    {{+HeroAnim::DODGE_DOWN, 0},
     {+HeroAnim::DODGE_LEFT, -1},
     {+HeroAnim::DODGE_UP, 2048},
     {+HeroAnim::DODGE_RIGHT, -1}},
};
constexpr int kDodgeKeys[4] = {GAME_ACTION_RIGHT, GAME_ACTION_LEFT, GAME_ACTION_UP, GAME_ACTION_DOWN};

// The pending choice of the leave-combat state: the action mode a COMBO key
// asks for.
int32_t PendingChoice(const HeroInput& in) {
  if (in.Pressed(GAME_ACTION_COMBO_1)) return 120;
  if (in.Pressed(GAME_ACTION_COMBO_3)) return 121;
  if (in.Pressed(GAME_ACTION_COMBO_4)) return 122;
  return 0;
}

}  // namespace

// SPECIAL from the stance with a special or throwable mode.
void CActorPlayer::StartGroundAttack(int32_t kind, int32_t flag) {
  StartAttack(kind, flag);
}

// --- input -------------------------------------------------------------------------

void CActorPlayer::CombatInput(HeroInput& in) {
  if (in.moveInput && pathFlag == 0) desiredHeading = in.heading;
  switch (state) {
    case +PlayerState::COMBAT_STANCE: {
      const bool combo = in.Pressed(GAME_ACTION_COMBO_2) || in.Pressed(GAME_ACTION_COMBO_1) ||
                         in.Pressed(GAME_ACTION_COMBO_3) || in.Pressed(GAME_ACTION_COMBO_4);
      if (combo || weaponRequest) {
        inCombat = 0;
        SetAnimation(+HeroAnim::IDLE, kLoopFlags);
        SetState(PlayerState::LEAVE_COMBAT);
        pendingState = PendingChoice(in);
        return;
      }
      const int32_t animation = CurrentAnimation(this);
      if (animation != +HeroAnim::IDLE && animation != +HeroAnim::GUARD_STANCE) return;
      if (in.Held(GAME_ACTION_ATTACK_2)) {
        // Entering the guard ends the stance's input for this frame; a dodge
        // needs the next frame's input.
        SetAnimation(+HeroAnim::GUARD_RAISE, kLoopFlags);
        SetState(PlayerState::GUARD_STANCE);
        FaceNearestEnemy();
        return;
      }
      if (AttackFromInput(in)) {
        in.moveInput = false;
        moveInput = 0;
        return;
      }
      if (!onGround || !in.moveInput) return;
      desiredHeading = in.heading;
      if (OctantDistance(bodyHeading, in.heading) >= 2) {
        // Turning on the spot: the stance is entered again from the walk.
        SetState(PlayerState::RUN);
        SetState(PlayerState::COMBAT_STANCE);
        for (int32_t& v : velocity) v = 0;
        return;
      }
      AlongHeading(desiredHeading, kCombatWalk * animSpeed, velocity);
      velocity[2] = 0;
      SetAnimation(+HeroAnim::RUN, kLoopFlags);
      SetState(PlayerState::COMBAT_SPRINT);
      return;
    }
    case +PlayerState::COMBAT_RUN:
    case +PlayerState::COMBAT_SPRINT: {
      const int32_t choice = PendingChoice(in);
      if (choice != 0) {
        SetAnimation(+HeroAnim::RUN, kLoopFlags);
        SetState(PlayerState::LEAVE_COMBAT);
        pendingState = choice;
        return;
      }
      if (AttackFromInput(in)) {
        in.moveInput = false;
        moveInput = 0;
      }
      return;
    }
    case +PlayerState::GUARD_HIT:
      if (in.Pressed(GAME_ACTION_UP)) {
        queuedAttack = 3;
        comboCounter = 0;
      }
      [[fallthrough]];
    case +PlayerState::ATTACK:
    case +PlayerState::ATTACK_SPARE:
      if (in.Pressed(GAME_ACTION_ATTACK)) {
        queuedAttack = 1;
        comboCounter = 0;
      }
      if (in.Pressed(GAME_ACTION_SPECIAL)) {
        queuedAttack = 2;
        comboCounter = 0;
      }
      return;
    case +PlayerState::KNOCKED_DOWN:
    case +PlayerState::KNOCKED_OUT:
      if (hitKind != 17) return;
      [[fallthrough]];
    case +PlayerState::COUNTER_WINDOW:
      if (in.Pressed(GAME_ACTION_ATTACK)) {
        queuedAttack = 1;
        comboCounter = 0;
      }
      return;
    case +PlayerState::DUEL_PARRY:
    case +PlayerState::DUEL_DISARM:
    case +PlayerState::DUEL_COUNTER_HOLD:
    case +PlayerState::DUEL_FINISH:
      AttackFromInput(in);
      return;
    case +PlayerState::GUARD_STANCE: {
      if (!in.Held(GAME_ACTION_ATTACK_2)) {
        SetAnimation(+HeroAnim::GUARD_LOWER, kLoopFlags);
        SetState(PlayerState::COMBAT_STANCE);
        for (int32_t& v : velocity) v = 0;
        return;
      }
      const int32_t q = Quadrant(bodyHeading);
      for (int row = 0; row < 4; ++row) {
        if (!in.Held(kDodgeKeys[row])) continue;
        const Dodge& d = kDodges[row][q];
        const int32_t h = d.heading >= 0 ? d.heading : bodyHeading;
        heading = bodyHeading = desiredHeading = h;
        SetAnimation(d.animation, kLoopFlags);
        SetState(PlayerState::GUARD_DODGE);
        return;
      }
      return;
    }
    default:
      return;
  }
}

// The stealth hold: the seized enemy dies on the first frame of input.
bool CActorPlayer::StealthInput(HeroInput&) {
  if (state != +PlayerState::STEALTH_HOLD && state != +PlayerState::STEALTH_HOLD_ALT) return false;
  if (seizedEnemy != nullptr) {
    seizedEnemy->Die(+EnemyAnim::LONG_DEATH_END);
    seizedEnemy->SetHealth(0);
    SetState(PlayerState::STEALTH_KILL);
    SetAnimation(+HeroAnim::STEALTH_KILL, kLoopFlags);
    seizedEnemy = nullptr;
  }
  return true;
}

// --- update ------------------------------------------------------------------------

void CActorPlayer::AttackUpdate() {
  const int32_t stepBefore = sequenceStep;
  // An empty move (code 5) is over at once.
  const int over = sequenceAnims[0] < 0 ? 1 : AdvanceSequence(animEnded);
  const int32_t animation = CurrentAnimation(this);
  if (animation == +HeroAnim::SWEEP_STRIKE_A || animation == +HeroAnim::SWEEP_STRIKE_B) SweepStrike(1);
  const int32_t f = WholeFrame(this);
  // A strike is remembered only while its whole frame lasts.
  if (f != struckFrame || animation != struckAnimation) struckAnimation = struckFrame = -1;
  auto sound = [&](int32_t id) {
    if (world != nullptr) world->PlaySound(id);
  };
  switch (hitKind) {
    case 1:
      if (f == 5) sound(kSoundSwing);
      if (f == 8) StrikeEnemies();
      break;
    case 2:
      if (f == 4) sound(kSoundSwing);
      if (f == 3) StrikeEnemies();
      break;
    case 3:
      if (f == 8) sound(kSoundSwing);
      if (f == 2 || f == 9) StrikeEnemies();
      if (f == 5 && animation == +HeroAnim::COMBO_THIRD) sound(kSoundWhoosh);
      break;
    case 4:
      if (f == 1) sound(kSoundSpin);
      if (f == 3 || f == 15 || f == 16) StrikeEnemies();
      break;
    default:
      break;
  }
  // A chained move starts from here and takes this update's root-motion
  // step below as well.
  if (stepBefore == 0 && sequenceStep == 1 && hitKind != 4) ContinueCombo();
  if (over && state != +PlayerState::STEALTH_HOLD && state != +PlayerState::STEALTH_HOLD_ALT) {
    ReleaseGrab();
    SetAnimation(+HeroAnim::IDLE, kLoopFlags);
    SetState(PlayerState::STAND);
  } else {
    ApplyRootMotion();
  }
}

void CActorPlayer::CombatUpdate() {
  if (!IsCombatState(state)) {
    if (IsWeaponDrawn() && state != +PlayerState::BREAK_OBJECT && state != +PlayerState::GUARD_IDLE) {
      HolsterWeapon();
      SetActionMode(ACTION_WEAPON, 0);
      inCombat = 0;
    }
    return;
  }
  const int aware = UpdateCombatAwareness();
  ++comboCounter;
  if (state != +PlayerState::COMBAT_SPRINT && state != +PlayerState::COMBAT_RUN &&
      state != +PlayerState::DRAW_TO_GUARD && state != +PlayerState::COMBAT_STANCE) {
    for (int32_t& v : velocity) v = 0;
  }
  const int32_t animation = CurrentAnimation(this);
  switch (state) {
    case +PlayerState::COMBAT_STANCE:
      StanceUpdate(aware, animation);
      return;
    case +PlayerState::LEAVE_COMBAT:
      LeaveCombatUpdate(animation);
      return;
    case +PlayerState::DRAW_WEAPON:
      DrawWeaponUpdate();
      return;
    case +PlayerState::DRAW_TO_GUARD:
      DrawToGuardUpdate();
      return;
    case +PlayerState::ATTACK:
    case +PlayerState::PAIRED_ATTACK:
      AttackUpdate();
      return;
    case +PlayerState::GUARD_STANCE:
      if (animEnded) {
        for (int32_t& v : velocity) v = 0;
        SetAnimation(+HeroAnim::GUARD_STANCE, kLoopFlags);
      }
      return;
    case +PlayerState::GUARD_HIT:
      GuardHitUpdate();
      return;
    case +PlayerState::GUARD_DODGE:
    case +PlayerState::EXCHANGE_TO_GUARD:
      BackToGuardUpdate();
      return;
    case +PlayerState::KNOCKED_DOWN:
      KnockedDownUpdate(animation);
      return;
    case +PlayerState::KNOCKED_OUT:
      KnockedOutUpdate();
      return;
    case +PlayerState::DAZED:
      DazedUpdate();
      return;
    case +PlayerState::COMBAT_RUN:
    case +PlayerState::COMBAT_SPRINT:
      CombatRunUpdate();
      return;
    case +PlayerState::STEALTH_GRAB:
      StealthGrabUpdate();
      return;
    case +PlayerState::STEALTH_KILL:
    case +PlayerState::STEALTH_BROKEN:
      StealthEndUpdate();
      return;
    case +PlayerState::STEALTH_HOLD:
    case +PlayerState::STEALTH_HOLD_ALT:
      if (stateTimer > 0) {
        --stateTimer;
      } else {
        TakeDamage(Harm{10}, 0);
      }
      return;
    case +PlayerState::EXCHANGE_RECOVER:
    case +PlayerState::EXCHANGE_TURN:
    case +PlayerState::DUEL_RECOVER:
    case +PlayerState::DUEL_RECOVER_STRIKE:
    case +PlayerState::DUEL_RECOVER_DISARM:
    case +PlayerState::DUEL_RECOVER_COUNTER:
    case +PlayerState::DUEL_RECOVER_FINISH:
      RecoverUpdate();
      return;
    default:
      break;
  }
  if (!animEnded) return;
  LeadOnFromDuelMove();
}

// Struck in the guard: back to it at the end of the sequence, facing the
// nearest enemy, else moved by the animation.
void CActorPlayer::GuardHitUpdate() {
  if (AdvanceSequence(animEnded)) {
    SetAnimation(+HeroAnim::GUARD_STANCE, kLoopFlags);
    SetState(PlayerState::GUARD_STANCE);
    FaceNearestEnemy();
    StartFallIfAboveFloor(-1);
  } else {
    ApplyRootMotion();
  }
}

// A dodge or the exchange's way back: the guard again at their end.
void CActorPlayer::BackToGuardUpdate() {
  if (state == +PlayerState::GUARD_DODGE ? animEnded != 0 : AdvanceSequence(animEnded) != 0) {
    SetAnimation(+HeroAnim::GUARD_STANCE, kLoopFlags);
    SetState(PlayerState::GUARD_STANCE);
    FaceNearestEnemy();
  }
}

// Running in the fight: a fall where the ground has gone, the run turned into
// the sprint.
void CActorPlayer::CombatRunUpdate() {
  if (!onGround) {
    StartFalling();
  } else if (state == +PlayerState::COMBAT_RUN) {
    SetAnimation(+HeroAnim::RUN, kLoopFlags);
    SetState(PlayerState::COMBAT_SPRINT);
  }
}

// The stealth grab turns into the hold at its end.
void CActorPlayer::StealthGrabUpdate() {
  if (animEnded) {
    SetState(PlayerState::STEALTH_HOLD);
    SetAnimation(+HeroAnim::STEALTH_HOLD, kLoopFlags);
    stateTimer = kStealthHoldFrames;
  } else {
    ApplyRootMotion();
  }
}

// The stealth kill or the broken hold: standing at its end (the kill says its
// line), else moved by the animation.
void CActorPlayer::StealthEndUpdate() {
  if (animEnded) {
    if (state == +PlayerState::STEALTH_KILL) SayFinisherLine();
    SetState(PlayerState::STAND);
    PlayIdleAnimation(+HeroAnim::IDLE);
  } else {
    ApplyRootMotion();
  }
}

// Back to the stance with the weapon drawn, else to standing.
void CActorPlayer::BackToStance() {
  SetState(actionMode == ACTION_WEAPON ? PlayerState::COMBAT_STANCE : PlayerState::STAND);
}

// The stance: he leaves the fight at once on a slope down where he would go
// while no enemy is aware of him, else ends the turn on the spot that the
// input started or moves with the animation.
void CActorPlayer::StanceUpdate(int aware, int32_t animation) {
  bool downhill = false;
  if (!aware && floorKind == kHitTriangle && floorTriangle != nullptr &&
      floorTriangle->normal.z < kSteepSlope) {
    const int32_t o = ((desiredHeading + 256) >> 9) & 7;
    int32_t nx = floorTriangle->normal.x, ny = floorTriangle->normal.y;
    if (nx > -kNormalDeadZone && nx < kNormalDeadZone) nx = 0;
    if (ny > -kNormalDeadZone && ny < kNormalDeadZone) ny = 0;
    downhill = int64_t{nx} * kOctantStep[o][0] > 0 || int64_t{ny} * kOctantStep[o][1] > 0;
  }
  if (downhill) {
    inCombat = 0;
    SetAnimation(+HeroAnim::IDLE, kLoopFlags);
    SetState(PlayerState::LEAVE_COMBAT);
    pendingState = kLeaveAtOnce;
  } else if (animation != +HeroAnim::IDLE) {
    if (animEnded) {
      // The turn on the spot that the standing input starts ends as it
      // does standing: without it the stance would ask for the turn
      // again and again, and a hero facing away from where he would go
      // could never leave the spot.
      EndTurnOnTheSpot(animation);
      SetAnimation(+HeroAnim::IDLE, kLoopFlags);
      for (int32_t& v : velocity) v = 0;
    } else if (animation != +HeroAnim::GUARD_LOWER) {
      ApplyRootMotion();
    }
  }
}

// Leaving the fight: the weapon is put away on the way, and at the end he
// sprints on or stands, and takes the item the fight was left for.
void CActorPlayer::LeaveCombatUpdate(int32_t animation) {
  const int32_t time = anim != nullptr ? anim->time : 0;
  if (time > kHolsterTime || pendingState != 0) {
    HolsterWeapon();
    SetActionMode(ACTION_WEAPON, 0);
    inCombat = 0;
    weaponRequest = 0;
  }
  if (!animEnded && pendingState == 0) return;
  if (animation == +HeroAnim::RUN) {
    AlongHeading(bodyHeading, kSprintSpeed, velocity);
    velocity[2] = 0;
    SetAnimation(+HeroAnim::RUN, kLoopFlags);
    SetState(PlayerState::SPRINT);
  } else {
    PlayIdleAnimation(+HeroAnim::IDLE);
    SetState(PlayerState::STAND);
  }
  if (pendingState == 120) SetActionMode(ACTION_SPECIAL_SHOT, 1);
  if (pendingState == 121) SetActionMode(ACTION_THROWABLE_A, 1);
  if (pendingState == 122) SetActionMode(ACTION_THROWABLE_B, 1);
  pendingState = -1;
}

// Drawing the weapon, standing.
void CActorPlayer::DrawWeaponUpdate() {
  if (anim != nullptr && anim->time > kDrawTime) {
    DrawWeapon();
    weaponRequest = 0;
  }
  if (animEnded) {
    SetAnimation(+HeroAnim::IDLE, kLoopFlags);
    SetState(PlayerState::STAND);
  }
}

// Drawing the weapon into the guard, or falling when the ground has gone.
void CActorPlayer::DrawToGuardUpdate() {
  if (!onGround) {
    StartFalling();
    return;
  }
  if (anim != nullptr && anim->time > kDrawTime) {
    DrawWeapon();
    weaponRequest = 0;
  }
  if (animEnded) {
    SetActionMode(ACTION_WEAPON, 1);
    SetState(PlayerState::GUARD_STANCE);
    SetAnimation(+HeroAnim::GUARD_STANCE, kLoopFlags);
    FaceNearestEnemy();
  }
}

// Knocked down: he gets up, turned about when the fall turned him, back to
// the fight.
void CActorPlayer::KnockedDownUpdate(int32_t animation) {
  if (!AdvanceSequence(animEnded)) {
    StartFallIfAboveFloor(-1);
    ApplyRootMotion();
    return;
  }
  if (animation == +HeroAnim::TURN_ABOUT) {
    heading = (heading - 2048) & 4095;
    bodyHeading = (bodyHeading - 2048) & 4095;
    desiredHeading = (desiredHeading - 2048) & 4095;
  }
  if (actionMode == ACTION_WEAPON) {
    SetAnimation(+HeroAnim::IDLE, kLoopFlags);
  } else {
    PlayIdleAnimation(+HeroAnim::IDLE);
  }
  BackToStance();
}

// Knocked out: he dies without health, falls when the floor is below, or
// gets up back to the fight.
void CActorPlayer::KnockedOutUpdate() {
  if (!animEnded) {
    ApplyRootMotion();
    return;
  }
  if (health < 1) {
    SetAnimation(+HeroAnim::DIE, kLoopFlags);
    SetState(PlayerState::DYING);
    return;
  }
  if (StartFallIfAboveFloor(-1)) return;
  SetAnimation(+HeroAnim::GET_UP, kLoopFlags);
  BackToStance();
}

// Dazed for the state timer: then he dies without health or gets up.
void CActorPlayer::DazedUpdate() {
  if (--stateTimer >= 0) return;
  if (health < 1) {
    SetAnimation(+HeroAnim::DIE, kLoopFlags);
    SetState(PlayerState::DYING);
  } else {
    SetAnimation(+HeroAnim::GET_UP, kLoopFlags);
    BackToStance();
  }
  StartFallIfAboveFloor(-1);
}

// The recoveries of the exchanges and the duel: back to the stance at the
// end of their sequence, turned about after the exchange's turn.
void CActorPlayer::RecoverUpdate() {
  if (state == +PlayerState::EXCHANGE_RECOVER) ApplyRootMotion();
  if (!AdvanceSequence(animEnded)) return;
  if (state == +PlayerState::EXCHANGE_TURN) {
    bodyHeading = (bodyHeading + 2048) & 4095;
    desiredHeading = (desiredHeading + 2048) & 4095;
  }
  SetState(PlayerState::COMBAT_STANCE);
  SetAnimation(+HeroAnim::IDLE, kLoopFlags);
}

// The duel's moves: each leads on when its animation ends.
void CActorPlayer::LeadOnFromDuelMove() {
  switch (state) {
    case +PlayerState::DUEL_PARRY:
      SetState(PlayerState::DUEL_RECOVER);
      StartSequence(+HeroAnim::DUEL_PARRY_RECOVER, +HeroAnim::DUEL_PARRY_RECOVER_END, -1, -1);
      break;
    case +PlayerState::DUEL_STRIKE:
      SetState(PlayerState::DUEL_RECOVER_STRIKE);
      StartSequence(+HeroAnim::DUEL_STRIKE_RECOVER, +HeroAnim::DUEL_STRIKE_RECOVER_END, -1, -1);
      break;
    case +PlayerState::DUEL_DISARM:
      SetState(PlayerState::DUEL_RECOVER_DISARM);
      StartSequence(+HeroAnim::DUEL_DISARM_RECOVER, +HeroAnim::DUEL_DISARM_RECOVER_END, -1, -1);
      break;
    case +PlayerState::DUEL_COUNTER:
      SetState(PlayerState::DUEL_COUNTER_SPIN);
      SetAnimation(+HeroAnim::DUEL_COUNTER_SPIN, kLoopFlags);
      break;
    case +PlayerState::DUEL_COUNTER_SPIN:
      SetState(PlayerState::DUEL_COUNTER_HOLD);
      StartSequence(+HeroAnim::DUEL_COUNTER_HOLD, -1, -1, -1);
      break;
    case +PlayerState::DUEL_COUNTER_HOLD:
      SetState(PlayerState::DUEL_RECOVER_COUNTER);
      StartSequence(+HeroAnim::DUEL_COUNTER_RECOVER, +HeroAnim::DUEL_COUNTER_RECOVER_END, -1, -1);
      break;
    case +PlayerState::DUEL_FINISH:
      SetState(PlayerState::DUEL_RECOVER_FINISH);
      StartSequence(+HeroAnim::DUEL_FINISH_RECOVER, +HeroAnim::DUEL_FINISH_RECOVER_END, -1, -1);
      break;
    default:
      break;
  }
}

// --- the boss states (cases of the update) ---------------------------------------------

bool CActorPlayer::BossUpdate() {
  switch (state) {
    case +PlayerState::GRAB_ENEMY: {
      const int32_t f = WholeFrame(this);
      if (f == 1 && world != nullptr) {
        world->ShowFxObject(kGrabEffect, 1);
        int32_t bone[3];
        GetBonePosition(2, bone);
        int32_t p[2] = {bone[0], bone[1]};
        RotateVector2D(p, bodyHeading);
        world->PlaceFxObject(kGrabEffect, x + p[0], y + p[1], z + bone[2], (bodyHeading - 1024) & 4095);
      }
      if (f == 20 && world != nullptr) world->PlaySound(kSoundSwing);
      if (animEnded) {
        PlayIdleAnimation(+HeroAnim::IDLE);
        SetState(PlayerState::STAND);
      }
      return true;
    }
    case +PlayerState::BOSS_STRUGGLE:
    case +PlayerState::BOSS_CARRIED:
      if (animEnded) {
        SetAnimation(+HeroAnim::IDLE, kLoopFlags);
        SetState(PlayerState::STAND);
      }
      return true;
    case +PlayerState::GRABBED_BY_BOSS:
      BossStruggle();
      return true;
    case +PlayerState::HOLD_GRAB_POINT:
      if (grabTarget != nullptr && grabTarget->Health() <= 0) {
        grabTarget = nullptr;
        SetAnimation(+HeroAnim::IDLE, kLoopFlags);
        SetState(PlayerState::STAND);
      }
      return true;
    case +PlayerState::SEIZE_GRAB_POINT:
      if (animEnded) {
        SetAnimation(+HeroAnim::HOLD_GRAB_POINT, kLoopFlags);
        SetState(PlayerState::HOLD_GRAB_POINT);
        inCombat = 1;
        DrawWeapon();
      }
      return true;
    default:
      return false;
  }
}

void CActorPlayer::BossStruggle() {
  const int32_t g = world != nullptr ? world->PromptMashValue() : 0;
  CActor* boss = holdingBoss;
  const bool grip = boss != nullptr && boss->Kind() == kBossGrip;
  const bool heavy = boss != nullptr && boss->Kind() == kBossHeavy;
  auto bossPlays = [&](int32_t animation, bool unlessPlaying) {
    if (unlessPlaying && CurrentAnimation(boss) == animation) return;
    boss->SetAnimation(animation, kLoopFlags);
  };
  const int band = g > kMashHigh ? 2 : g >= kMashLow ? 1 : 0;
  static const int32_t kHero[3] = {+HeroAnim::STRUGGLE_LOSING, +HeroAnim::STRUGGLE,
                                   +HeroAnim::STRUGGLE_WINNING};
  static const int32_t kGrip[3] = {+Boss29Anim::HOLD_WINNING, +Boss29Anim::HOLD_HERO,
                                   +Boss29Anim::HOLD_LOSING};
  static const int32_t kHeavy[3] = {+Boss35Anim::HOLD_WINNING, +Boss35Anim::HOLD_HERO,
                                    +Boss35Anim::HOLD_LOSING};
  SetAnimation(kHero[band], kLoopFlags);
  if (grip) {
    bossPlays(kGrip[band], band == 2);
    boss->RequestState(+Boss29State::HOLDING);
  } else if (heavy) {
    bossPlays(kHeavy[band], false);
    boss->RequestState(+Boss35State::HOLDING);
  }
  if (g >= kMashWin) {
    SetAnimation(+HeroAnim::PAIRED_BEHIND, kLoopFlags);
    SetState(PlayerState::ATTACK);
    if (grip) {
      boss->SetHealth(0);
      bossPlays(+Boss29Anim::HOLD_BROKEN, false);
      boss->RequestState(+Boss29State::STAGGER);
    } else if (heavy) {
      boss->SetStateCountdown(17);
      bossPlays(+Boss35Anim::HIT, false);
      boss->RequestState(+Boss35State::HIT);
    }
    if (world != nullptr) world->ClearPrompt();
  } else if (g <= 0) {
    SetAnimation(+HeroAnim::LEAP_OFF, kLoopFlags);
    SetState(PlayerState::STAND);
    if (grip) {
      bossPlays(+Boss29Anim::THROW_HERO, true);
      boss->RequestState(+Boss29State::HERO_THROWN);
    } else if (heavy) {
      bossPlays(+Boss35Anim::THROW, false);
      boss->RequestState(+Boss35State::THROW);
    }
    if (world != nullptr) world->ClearPrompt();
  }
}
