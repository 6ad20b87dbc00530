// The enemy's side of melee: the fight states it runs each frame (drawing and
// putting away the weapon, attacking, blocking, recoiling, staggering, lying
// stunned or downed, thrown up), the moment its blow lands on the hero (he
// blocks it, counters it or takes it), and the choice of its next move from
// its combat record.
#include <initializer_list>

#include "actors/enemies/actor_human.h"
#include "actors/hero/actor_player.h"
#include "actors/paired_moves.h"
#include "render/anim_instance.h"
#include "world/objects/damage_type.h"

namespace {

// Animation times (1024 a frame): the weapon in hand while drawing, away
// while sheathing, and the late strike of the moves that strike on their own.
constexpr int32_t kWeaponInHandTime = 6400;
constexpr int32_t kWeaponAwayTime = 9200;
constexpr int32_t kLateStrikeTime = 3072;

// Object flag bit 20: the enemy is never dazed.
constexpr uint32_t kObjectNoDazing = 0x00100000;

// The guard who answers blows with his own duel.
constexpr uint32_t kKindExactGuard = ENEMY_KIND_GUARD;

// Frames on the floor after a throw into the air.
constexpr int32_t kDownedFrames = 60;
// Higher than this above the floor after the throw, the enemy falls.
constexpr int32_t kLandingSlack = 10;
constexpr int32_t kFloorProbeRise = 180;

// The combo: its four codes are values 4 to 7 of the combat record.
constexpr int32_t kComboFirstValue = 4;
constexpr int32_t kComboSteps = 4;
constexpr int32_t kCombatLevels = 9;
// The strongest level skips the third move of its combo unless a draw of 0 to
// 1000 is at most this.
constexpr int32_t kStrongLevel = 3;
constexpr int32_t kThirdMoveChance = 300;
// The levels that open with the quick strike (code 5): the chance per mille,
// and for the strongest level the chance while the hero is on guard.
constexpr int32_t kQuickStrikeCode = 5;
constexpr int32_t kQuickStrikeChance = 300;
constexpr int32_t kQuickStrikeOnGuard = 500;
// Staggered after the hero's counter: the level that always gets up, and the
// level that gets up when a draw of 0 to 1000 is above the chance.
constexpr int32_t kStaggerLevelUp = 3;
constexpr int32_t kStaggerLevelMaybe = 2;
constexpr int32_t kStaggerStayChance = 300;

// The hero's counters, by the move he plays: a blow, the spin, the heavy
// strike of his full power.
constexpr int32_t kCounterBlow = 10;
constexpr int32_t kCounterSpin = 11;
constexpr int32_t kCounterParry = 18;
constexpr int32_t kCounterPower = 19;
constexpr int32_t kParriedMove = 17;
// The power level the heavy counter needs.
constexpr int32_t kCounterPowerLevel = 5;

// Where a voice window matches the animation's timeline position.
struct SwingWindow {
  int32_t animation;
  int32_t start;
  int32_t width;
};

// The moves are the hero's: the enemies' models hold them under the same ids.
constexpr SwingWindow kAttackSwings[] = {
    {+HeroAnim::SWING_A, 444520, 131},        {+HeroAnim::SWING_B, 444015, 160},
    {+HeroAnim::SWING_C, 443356, 149},        {+HeroAnim::SWING_F, 373847, 169},
    {+HeroAnim::SWING_G, 372560, 169},        {+HeroAnim::SPECIAL_FROM_FIRST, 354167, 153},
    {+HeroAnim::SWEEP_STRIKE_A, 350272, 167}, {+HeroAnim::SPECIAL_FROM_SECOND, 347589, 150},
};
constexpr SwingWindow kGuardSwings[] = {{+HeroAnim::GUARD_FIRST, 437619, 196}};
constexpr int32_t kAttackVoiceFirst = -165, kAttackVoiceLast = -168;
constexpr int32_t kGuardVoiceFirst = -161, kGuardVoiceLast = -164;

// An AI state as a number.
constexpr int32_t N(AIState s) {
  return static_cast<int32_t>(s);
}

}  // namespace

void CActorHuman::SwingVoice(bool guard) {
  if (anim == nullptr || world == nullptr) return;
  const int32_t k = anim->GetTrackClock();
  const int32_t current = CurrentAnimation();
  auto matches = [&](const SwingWindow& w) {
    return w.animation == current &&
           static_cast<uint32_t>(-static_cast<int64_t>(k) - w.start) <= static_cast<uint32_t>(w.width);
  };
  if (guard) {
    for (const SwingWindow& w : kGuardSwings) {
      if (matches(w)) RequestVoice(kGuardVoiceFirst, kGuardVoiceLast);
    }
    return;
  }
  for (const SwingWindow& w : kAttackSwings) {
    if (matches(w)) RequestVoice(kAttackVoiceFirst, kAttackVoiceLast);
  }
}

void CActorHuman::UpdateFight() {
  const AIState s = State();
  // 1. The weapon comes back to hand for a fight.
  if (IsWeaponDrawn() == 0 && inCombat != 0 &&
      (s == AIState::IDLE || s == AIState::WALK || s == AIState::RUN) && attachmentBones != nullptr &&
      attachmentBones[3] == -1)
    ShowWeapon(1);
  // 2.
  if (world != nullptr && world->IsSequenceRunning()) return;
  // 3. Out of a fight the weapon is put away, but for standing, moving,
  // falling and being held.
  if (!IsFightState(aiState)) {
    if (IsWeaponDrawn() != 0 &&
        !In(aiState, {N(AIState::IDLE), N(AIState::WALK), N(AIState::RUN), N(AIState::FACE_POINT),
                      N(AIState::AIRBORNE), N(AIState::LANDING), N(AIState::HELD), N(AIState::HELD_DROPPED),
                      N(AIState::RECOVER)}))
      HolsterWeapon();
    return;
  }
  // 4. The fight states.
  const int32_t wrapped = AdvanceAnimation(0, 0);
  const int32_t time = anim != nullptr ? anim->time : 0;
  switch (s) {
    case AIState::DRAW_WEAPON:
      if (time > kWeaponInHandTime) ShowWeapon(1);
      if (wrapped != 0) {
        SetAIState(AIState::IDLE);
        StartArmedIdle();
      } else {
        ApplyRootMotion();
      }
      return;
    case AIState::SHEATHE_WEAPON:
      if (time > kWeaponAwayTime) HolsterWeapon();
      if (wrapped != 0) {
        SetAnimation(+EnemyAnim::IDLE, kLoopFlags);
        SetAIState(AIState::IDLE);
      } else {
        ApplyRootMotion();
      }
      return;
    case AIState::ATTACK:
    case AIState::ATTACK_2: {
      SwingVoice(false);
      const int32_t before = sequenceStep;
      const int done = AdvanceSequence(wrapped);
      if (hitKind == 15 || hitKind == kCounterSpin) {
        if (pairedHit != 0 && time > kLateStrikeTime) {
          pairedHit = 0;
          ResolveStrike();
        }
      } else if (before == 0 && sequenceStep == 1) {
        ResolveStrike();
      }
      if (done != 0) {
        if (CurrentAnimation() == +EnemyAnim::TURN_AROUND) heading += 2048;
        ReleaseGrab();
        SetAIState(kind == kKindExactGuard ? AIState::DUEL_AWAIT : AIState::IDLE);
        SetAnimation(+EnemyAnim::IDLE, kLoopFlags);
      } else {
        ApplyRootMotion();
      }
      return;
    }
    case AIState::BLOCK:
      if (AdvanceSequence(wrapped) != 0) {
        if (kind == kKindExactGuard) {
          SetAnimation(+EnemyAnim::IDLE, kLoopFlags);
          SetAIState(AIState::DUEL_AWAIT);
        } else {
          SetAnimation(+EnemyAnim::ARMED_IDLE, kLoopFlags);
          SetAIState(AIState::IDLE);
        }
      } else {
        ApplyRootMotion();
        SwingVoice(true);
      }
      return;
    case AIState::RECOIL:
      if (AdvanceSequence(wrapped) != 0) {
        SetAnimation(+EnemyAnim::IDLE, kLoopFlags);
        SetAIState(AIState::IDLE);
      } else {
        ApplyRootMotion();
      }
      return;
    case AIState::STAGGER:
      if (AdvanceSequence(wrapped) == 0) {
        ApplyRootMotion();
        return;
      }
      // Back on its feet at once, or stunned.
      if ((flags & kObjectNoDazing) != 0 || (hitKind == kCounterBlow && level == kStaggerLevelUp) ||
          (hitKind == kCounterBlow && level == kStaggerLevelMaybe && world != nullptr &&
           world->RandomRange(0, 1000) > kStaggerStayChance)) {
        SetAIState(AIState::IDLE);
        SetAnimation(+EnemyAnim::STUN, kLoopFlags);
      } else {
        CmdStun();
      }
      return;
    case AIState::STUNNED:
    case AIState::DOWNED:
      if (--stateTimer < 0) {
        if (s == AIState::DOWNED && health <= 0) {
          Die(+EnemyAnim::DEATH_BLOW);
        } else {
          SetAnimation(s == AIState::STUNNED ? +EnemyAnim::STUN : +EnemyAnim::GET_UP, kLoopFlags);
          SetAIState(AIState::IDLE);
        }
      } else if (wrapped != 0) {
        SetAnimation(CurrentAnimation(), kLoopFlags);
      }
      return;
    case AIState::LAUNCHED: {
      if (wrapped == 0) {
        ApplyRootMotion();
        return;
      }
      if (health <= 0) {
        Die(+EnemyAnim::DEATH_BLOW);
        return;
      }
      SetAnimation(+EnemyAnim::THROWN_UP, kLoopFlags);
      const int32_t floor = world != nullptr ? world->GetFloorHeightAt(x, y, z + kFloorProbeRise) : z;
      if (z > floor + kLandingSlack) {
        CmdFall();
        return;
      }
      const bool upAtOnce = (flags & kObjectNoDazing) != 0 ||
                            (level == kStaggerLevelUp && In(hitKind, {7, 8, kCounterSpin})) ||
                            (level == kStaggerLevelMaybe && hitKind == 7);
      if (upAtOnce) {
        SetAnimation(+EnemyAnim::GET_UP, kLoopFlags);
        SetAIState(AIState::IDLE);
      } else {
        SetAIState(AIState::DOWNED);
        stateTimer = kDownedFrames;
      }
      return;
    }
    default:
      // The other fight states only animate.
      return;
  }
}

void CActorHuman::ResolveStrike() {
  // 1.
  CActorPlayer* hero = dynamic_cast<CActorPlayer*>(grabPartner);
  if (Hero() == nullptr || hero == nullptr) return;
  auto counter = [&](int32_t move, AIState reaction) {
    hitKind = move;
    hero->PlayPairedMove(move);
    SetAIState(reaction);
    StartSequenceList(kVictimSequences[move]);
    hero->SetState(PlayerState::PAIRED_ATTACK);
    hero->StartSequenceList(kAttackerSequences[move]);
  };
  const int32_t move = PairedRow(hitKind);
  // 2. The parried strike: the hero turns it back while his combo window is
  // open.
  if (move == kParriedMove && hero->IsComboWindowOpen() && level != kStrongLevel) {
    counter(kCounterParry, AIState::RECOIL);
    return;
  }
  // 3. The hero blocks a blow he holds his guard against; then he cannot
  // counter it.
  bool canCounter = true;
  if (hero->State() == +PlayerState::KNOCKED_DOWN && hero->Attack2Hold() > 0 && hero->IsWeaponDrawn() != 0 &&
      In(move, {1, 2, 4, 5, 6})) {
    hero->SetState(PlayerState::GUARD_HIT);
    hero->StartSequenceList(kHeroBlockSequences[move]);
    canCounter = false;
  }
  // 4. By the hero's state now.
  const int32_t heroState = hero->State();
  if (heroState == +PlayerState::GUARD_HIT) {
    if (hero->IsComboWindowOpen() && canCounter && In(move, {1, 4, 6})) {
      if (hero->QueuedAttack() == 1) {
        counter(kCounterBlow, AIState::STAGGER);
        return;
      }
      if (hero->QueuedAttack() == 3 && hero->PowerLevel() >= kCounterPowerLevel) {
        counter(kCounterPower, AIState::RECOIL);
        return;
      }
      if (hero->QueuedAttack() == 2) {
        counter(kCounterSpin, AIState::RECOIL);
        hero->MarkPairedHit();
        return;
      }
    }
  } else if (In(heroState, {+PlayerState::KNOCKED_DOWN, +PlayerState::HIT_SPARE_A, +PlayerState::HIT_SPARE_B,
                            +PlayerState::DAZED})) {
    int32_t damage = kMoveDamage[move];
    if (move == kCounterPower) damage >>= 1;
    if (!In(move, {kCounterBlow, kCounterSpin, kCounterPower}))
      hero->TakeDamage(Harm{damage}, DAMAGE_SCRIPTED);
    if (In(move, {7, 8, 9, kCounterSpin, 12, 13, 14, kCounterPower}) || hero->Health() <= 0) {
      hero->SetState(PlayerState::KNOCKED_OUT);
      const int32_t fall = kHeroKnockoutAnimations[move];
      if (hero->Anim() == nullptr || hero->Anim()->animation != fall) hero->SetAnimation(fall, kLoopFlags);
    }
    if (hero->IsDead() != 0 || hero->State() != +PlayerState::KNOCKED_DOWN) return;
  } else {
    return;
  }
  // 5. The combo goes on.
  if (State() == AIState::ATTACK) ContinueCombo();
}

int CActorHuman::ContinueCombo() {
  // 1. The next code of the combat record's combo.
  int32_t code = 0;
  if (level < kCombatLevels && comboStep < kComboSteps) {
    code = GetCombatParams(level)[kComboFirstValue + comboStep];
    if (level == kStrongLevel && comboStep == 2 && world != nullptr &&
        world->RandomRange(0, 1000) > kThirdMoveChance)
      code = 0;
  }
  // 2.
  if (!CanStartAttack() || code == 0) return 0;
  if (StartAttack(code) != 0) {
    ++comboStep;
    return 1;
  }
  comboStep = 0;
  return 0;
}

void CActorHuman::ChooseAttack() {
  // 1.
  comboStep = 0;
  if (!CanStartAttack()) return;
  // 2. The quick strike.
  int32_t code = 0;
  if ((flags & kObjectNoDazing) == 0 && world != nullptr) {
    if (level == kStrongLevel) {
      if (HeroState() == +PlayerState::GUARD_STANCE && world->RandomRange(0, 1000) < kQuickStrikeOnGuard)
        code = kQuickStrikeCode;
    } else if (level != 0 && world->RandomRange(0, 1000) < kQuickStrikeChance) {
      code = kQuickStrikeCode;
    }
  }
  // 3. Otherwise the combo's first code.
  if (code != kQuickStrikeCode) code = level < kCombatLevels ? GetCombatParams(level)[kComboFirstValue] : 0;
  // 4.
  if (StartAttack(code) != 0) ++comboStep;
}
