// How an enemy begins a paired move against the hero: the move its attack
// code makes from what it is doing, the hero's side of the move (struck, or
// on guard), the pair turned toward each other and placed; and the plain
// blow in front of the enemy that needs no paired move.
#include <cstdlib>
#include <initializer_list>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/wall_face.h"
#include "actors/hero/actor_player.h"
#include "actors/paired_moves.h"

namespace {

constexpr int32_t kNewMove = 0;  // row of the move table: no move

// The hero's states on guard, and the one he keeps his guard in.
constexpr int32_t kHeroOnGuard = +PlayerState::GUARD_STANCE;
constexpr int32_t kHeroGuarding = +PlayerState::GUARD_HIT;
constexpr int32_t kHeroStruck = +PlayerState::KNOCKED_DOWN;

// The hero's item mode, which a move ends, and the bone his first attachment
// moves to then.
constexpr uint8_t kItemMode = ACTION_ITEM;
constexpr int32_t kItemBoneInFight = 5;

// The blow in front: the reach beyond the square's half side, and the height
// band around the enemy.
constexpr int32_t kFrontReach = 22;
constexpr int32_t kFrontHeight = 180;

// The move that an attack code makes of a new attack.
int32_t FirstMove(int32_t code) {
  switch (code) {
    case 1:
      return 1;
    case 2:
      return 4;
    case 4:
      return 16;
    case 5:
      return 17;
    default:
      return kNewMove;
  }
}

// The move that an attack code makes after the current move of a combo.
int32_t NextMove(int32_t code, int32_t current) {
  if (code == 1) {
    if (current == 1) return 2;
    if (current == 2) return 3;
  } else if (code == 2) {
    if (current == 1) return 6;
    if (current == 6) return 8;
    if (current == 4) return 5;
    if (current == 2) return 7;
  }
  return kNewMove;
}

}  // namespace

CActorPlayer* CActorHuman::Player() const {
  return dynamic_cast<CActorPlayer*>(Hero());
}

int CActorHuman::StartAttack(int32_t code) {
  // 1. Something to do, someone to do it to, and near enough.
  if (code == 0) return 0;
  CActorPlayer* hero = Player();
  if (hero == nullptr || !IsPlayerInReach(hero)) return 0;
  // 2. The hero reacts to the threat whether or not a move starts.
  hero->HitReaction(0, 0);
  // 3. The move: a new attack, or the combo going on.
  int32_t move = kNewMove;
  if (State() == AIState::IDLE || State() == AIState::FACE_POINT) {
    move = FirstMove(code);
  } else if (State() == AIState::ATTACK) {
    move = NextMove(code, hitKind);
  }
  if (move == kNewMove) return 0;
  // 4. The enemy's side.
  hitKind = move;
  SetAIState(AIState::ATTACK);
  StartSequenceList(kAttackerSequences[move]);
  // 5. The hero lets go of his item.
  if (hero->ActionMode() == kItemMode) {
    hero->SetActionMode(kItemMode, 0);
    hero->MoveAttachment(0, kItemBoneInFight);
  }
  // 6. The hero's side: on guard he guards, unless the move breaks a guard.
  hero->PlayPairedMove(move);
  const bool guarded = hero->State() == kHeroOnGuard || hero->State() == kHeroGuarding;
  if (guarded && !In(move, {7, 8, 9, 11, 12, 13, 14, 17})) {
    hero->SetState(kHeroGuarding);
    hero->StartSequenceList(kHeroGuardSequences[move]);
  } else {
    hero->SetState(kHeroStruck);
    hero->StartSequenceList(kVictimSequences[move]);
  }
  // 7. Face to face, at the distance the move wants.
  hero->FaceEachOther(this);
  hero->KeepPairDistance(this, 1, 1);
  // 8. Locked together for the move.
  hero->PairWith(this);
  grabPartner = hero;
  return 1;
}

int CActorHuman::HitHeroInFront(Harm harm, int32_t damageType, int32_t size) {
  CHeroTarget* target = world != nullptr ? world->HeroTarget() : nullptr;
  CActor* hero = Hero();
  if (target == nullptr || hero == nullptr) return 0;
  // 1. Not a dead hero.
  if (target->Health() < 1 || target->State() == +PlayerState::DEAD ||
      target->State() == +PlayerState::SCRIPT_DEAD)
    return 0;
  // 2.-3. The square in front, by the octant of the heading; the diagonals
  // reach farther out.
  const int32_t octant = ((heading + 256) >> 9) & 7;
  const int32_t half = size / 2;
  const int64_t cx = int64_t{x} + int64_t{kOctantX[octant]} * (half - kFrontReach);
  const int64_t cy = int64_t{y} + int64_t{kOctantY[octant]} * (half - kFrontReach);
  const int64_t reach = int64_t{half} + kFrontReach;
  // 4. The hero within the square, the height band and the circle.
  const int64_t ex = cx - hero->X(), ey = cy - hero->Y();
  if (ex < -reach || ex > reach || ey < -reach || ey > reach) return 0;
  if (hero->Z() < int64_t{z} - kFrontHeight || hero->Z() > int64_t{z} + kFrontHeight) return 0;
  if (ex * ex + ey * ey > reach * reach) return 0;
  // 5.
  if (harm.Points() != 0) target->TakeDamage(harm, damageType);
  return 1;
}
