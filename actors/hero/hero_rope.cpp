// The hero and the ropes: the move carried by the animation's root offset,
// grabbing a rope on the way down, swinging on it, climbing it and letting
// go, and throwing his own rope to an anchor or at an enemy.
#include <cstdlib>

#include "actors/hero/actor_player.h"
#include "actors/hero/hero_numbers.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "world/collision/fixed_vector.h"
#include "world/objects/anchor_point.h"
#include "world/objects/rope.h"

namespace {

constexpr int32_t kRopeReach = 58982;       // 0.9 m above the feet
constexpr int32_t kRopeLayHeight = 52429;   // 0.8 m above the feet
constexpr int32_t kAnchorAboveObject = 80;  // cm
constexpr int32_t kLetGoForward = 20971;    // 0.32 m a frame
constexpr int32_t kLetGoUp = 31457;         // 0.48 m a frame
constexpr int32_t kLetGoSwingLoss = 1048576;
constexpr int32_t kAnchorReach = 251652;  // 3.84 m
constexpr int32_t kAnchorBelow = 131072;  // 2.0 m
constexpr int32_t kAnchorAbove = 786432;  // 12.0 m
constexpr int32_t kAnchorHalfAngle = 512;
constexpr int64_t kAnchorNearest = 3865156;  // squared, 16.16
constexpr int32_t kSilentSound = -155;

CRope* AsRope(CGameObject* o) {
  return dynamic_cast<CRope*>(o);
}

// The animation that follows a swing animation by the last push: 1
// forward, -1 back, 0 at rest.
int32_t NextSwingAnimation(int32_t animation, int32_t push) {
  switch (animation) {
    case +HeroAnim::ROPE_HANG:
    case +HeroAnim::ROPE_SWING_FORWARD_END:
    case +HeroAnim::ROPE_SWING_BACK_END:
      return push == 1    ? +HeroAnim::ROPE_SWING_FORWARD
             : push == -1 ? +HeroAnim::ROPE_SWING_BACK
             : push == 0  ? +HeroAnim::ROPE_HANG
                          : animation;
    case +HeroAnim::ROPE_SWING_FORWARD_HIGH:
    case +HeroAnim::ROPE_SWING_FORWARD:
      return push == 1 ? +HeroAnim::ROPE_SWING_FORWARD_HIGH : +HeroAnim::ROPE_SWING_FORWARD_END;
    case +HeroAnim::ROPE_SWING_BACK_HIGH:
    case +HeroAnim::ROPE_SWING_BACK:
      return push == -1 ? +HeroAnim::ROPE_SWING_BACK_HIGH : +HeroAnim::ROPE_SWING_BACK_END;
    default:
      return +HeroAnim::ROPE_HANG;
  }
}

}  // namespace

int CActorPlayer::TryGrabRope() {
  if (world == nullptr) return 0;
  const int32_t point[3] = {physPos[0], physPos[1], physPos[2] + kRopeReach};
  for (int32_t i = 0, n = world->ObjectCount(LIST_ROPES); i < n; ++i) {
    CRope* rope = AsRope(world->ObjectAt(LIST_ROPES, i));
    // A rope out of play is neither drawn nor grabbed.
    if (rope == nullptr || (rope->Flags() & kObjectActive) == 0) continue;
    const int32_t segment = rope->TryGrab(point);
    if (segment <= 0) continue;
    heldRope = rope;
    const int64_t squared = int64_t{velocity[0]} * velocity[0] + int64_t{velocity[1]} * velocity[1] +
                            int64_t{velocity[2]} * velocity[2];
    rope->Attach(this, segment, static_cast<int32_t>(FixedSqrt(squared >> 16)));
    rope->GetHoldPosition(physPos);
    bodyHeading = desiredHeading = rope->GetSwingHeading();
    for (int32_t& v : velocity) v = 0;
    SetAnimation(+HeroAnim::GRAB_ENEMY, kLoopFlags);
    SetState(PlayerState::ROPE_SWING);
    return 1;
  }
  return 0;
}

CGameObject* CActorPlayer::FindAnchorAhead() {
  if (world == nullptr) return nullptr;
  const int32_t* step = kOctantStep[((bodyHeading + 256) >> 9) & 7];
  const int64_t aheadX = int64_t{physPos[0]} + int64_t{kAnchorReach} * step[0];
  const int64_t aheadY = int64_t{physPos[1]} + int64_t{kAnchorReach} * step[1];
  CGameObject* best = nullptr;
  int64_t bestSquared = kAnchorNearest;
  for (int32_t i = 0, n = world->ObjectCount(LIST_ANCHORS); i < n; ++i) {
    auto* point = dynamic_cast<CAnchorPoint*>(world->ObjectAt(LIST_ANCHORS, i));
    // An anchor point keeps no use count of its own: every enabled one is
    // free.
    if (point == nullptr || !point->IsEnabled()) continue;
    if (std::llabs(point->pos[0] - aheadX) > kAnchorReach ||
        std::llabs(point->pos[1] - aheadY) > kAnchorReach)
      continue;
    const int64_t dz = int64_t{point->pos[2]} - physPos[2];
    if (dz < -kAnchorBelow || dz > kAnchorAbove) continue;
    const int64_t dx = int64_t{point->pos[0]} - physPos[0];
    const int64_t dy = int64_t{point->pos[1]} - physPos[1];
    if (std::abs(HeadingDelta(static_cast<int32_t>(dx), static_cast<int32_t>(dy), bodyHeading)) >
        kAnchorHalfAngle)
      continue;
    // The distance in the plane: an anchor high overhead is still in reach.
    const int64_t squared = (dx * dx + dy * dy) >> 16;
    if (squared >= bestSquared) continue;
    best = point;
    bestSquared = squared;
  }
  return best;
}

int CActorPlayer::ThrowRope() {
  anchorOwner = nullptr;
  CGameObject* target = nullptr;
  CGameObject* enemy = nullptr;
  if (state == +PlayerState::JUMP || state == +PlayerState::FALL || state == +PlayerState::BEAM_BALANCE) {
    target = FindAnchorAhead();
    enemy = FindRopeTarget();
  } else {
    target = contextCandidates[4];
    enemy = contextCandidates[5];
  }
  auto* point = dynamic_cast<CAnchorPoint*>(target);
  if (point == nullptr) {
    if (enemy == nullptr) return 0;
    // The embedded anchor rides on the caught enemy.
    anchorOwner = enemy;
    point = &anchor;
    PlaceAnchorAbove(enemy);
  }
  if (point != &anchor && point->eventIndex == -1) {
    // Without a rope of his own there is nothing to swing from.
    if (ownRope == nullptr) return 0;
    heldRope = ownRope;
    const int64_t squared = int64_t{velocity[0]} * velocity[0] + int64_t{velocity[1]} * velocity[1] +
                            int64_t{velocity[2]} * velocity[2];
    ownRope->HangFromAnchor(this, physPos, point, static_cast<int32_t>(FixedSqrt(squared >> 16)));
    for (int32_t& v : velocity) v = 0;
    ropeShowTimer = 1;
    SetAnimation(+HeroAnim::ROPE_HANG, kLoopFlags);
    SetState(PlayerState::ROPE_SWING);
    if (world != nullptr) world->PlaySound(kSilentSound);
    return 1;
  }
  ropeAnchor = point;
  const int32_t from = state;
  SetState(PlayerState::ROPE_THROW);
  if (from == 0 || from == 48) {
    SetAnimation(+HeroAnim::ROPE_THROW, kLoopFlags);
  } else if (from == 3 || from == 67) {
    SetAnimation(+HeroAnim::ROPE_THROW_RUNNING, kLoopFlags);
  } else if (from == 4 || from == 95) {
    SetAnimation(+HeroAnim::ROPE_THROW_SPRINTING, kLoopFlags);
  }
  return 1;
}

int CActorPlayer::OfferRopeThrow(const HeroInput& in) {
  if (world == nullptr || FindAnchorAhead() == nullptr) return 0;
  world->PostCue(kCueRopeAnchor);
  return in.Pressed(GAME_ACTION_JUMP) ? ThrowRope() : 0;
}

void CActorPlayer::PlaceAnchorAbove(const CGameObject* object) {
  anchor.StandAt(object->X(), object->Y(), object->Z() + kAnchorAboveObject);
  anchor.pos[0] = LevelToFixed(anchor.X());
  anchor.pos[1] = LevelToFixed(anchor.Y());
  anchor.pos[2] = LevelToFixed(anchor.Z());
}

void CActorPlayer::StepLaidRope() {
  if (ownRope == nullptr) {
    if (ropeLayTimer > 0) --ropeLayTimer;
    return;
  }
  // The rope he hangs from swings on; it is nobody else's to move.
  if (ropeShowTimer != 0 && ownRope->holder == this) ownRope->Update();
  if (ropeLayTimer <= 0) return;
  --ropeLayTimer;
  auto* target = dynamic_cast<CAnchorPoint*>(ropeAnchor);
  if (target == nullptr) return;
  // The embedded anchor follows the object it was put on.
  if (target == &anchor && anchorOwner != nullptr) PlaceAnchorAbove(anchorOwner);
  ownRope->LayOutToAnchor(physPos[0], physPos[1], physPos[2] + kRopeLayHeight, target);
}

bool CActorPlayer::RopeInput(HeroInput& in) {
  switch (state) {
    case +PlayerState::ROOT_MOTION_MOVE: {
      for (int32_t& a : acceleration) a = 0;
      int32_t rx = 0, ry = 0;
      RotateScaleOffset(&rx, &ry, bodyHeading, rootDelta[0], rootDelta[1], 32);
      velocity[0] = LevelToFixed(rx);
      velocity[1] = LevelToFixed(ry);
      velocity[2] = 0;
      for (int i = 0; i < 3; ++i) rootTotal[i] = rootDelta[i] = 0;
      return true;
    }

    case +PlayerState::ROPE_SWING: {
      ropePush = 0;
      CRope* rope = AsRope(heldRope);
      if (rope == nullptr) return true;
      if (in.jumpIntent) {
        jumpKeyLock = 1;
        // The jump-off as at heading 0 (forward is -y), with the rope's
        // speed at the hand while it swings forward, turned to his heading.
        int32_t v[3] = {0, -kLetGoForward, kLetGoUp};
        if (rope->angularVelocity > 0) rope->AddSwingVelocity(v);
        RotateVector2D(v, bodyHeading);
        for (int i = 0; i < 3; ++i) velocity[i] += v[i];
        rope->angularVelocity -= kLetGoSwingLoss;
        rope->Release();
        // As when he drops off its end or is knocked off: his own rope,
        // let go, is no longer shown (it would hang frozen in the air).
        ropeShowTimer = 0;
        onGround = 0;
        SetAnimation(+HeroAnim::LEAP_OFF, kLoopFlags);
        SetState(PlayerState::JUMP);
        fallStartZ = physPos[2];
        return true;
      }
      if (!in.moveInput) return true;
      const int32_t q = (in.heading >> 10) & 3;
      const int32_t animation = CurrentAnimation(this);
      if (q == 2 || q == 0) {
        if (animation != +HeroAnim::ROPE_HANG) return true;
        if (q == 2) {
          if (rope->ClimbUp() != 0) SetAnimation(+HeroAnim::ROPE_CLIMB_REFUSED, kLoopFlags);
          return true;
        }
        const int result = rope->ClimbDown();
        if (result == -1) {
          rope->Release();
          heldRope = nullptr;
          ropeShowTimer = 0;
          StartFalling();
        } else if (result != 0) {
          SetAnimation(+HeroAnim::ROPE_CLIMB_DOWN_REFUSED, kLoopFlags);
        }
        return true;
      }
      if (q == (((bodyHeading + 512) >> 10) & 3)) {
        rope->PushForward();
        ropePush = 1;
      } else {
        rope->PushBack();
        ropePush = -1;
      }
      return true;
    }

    default:
      return false;
  }
}

bool CActorPlayer::RopeUpdate() {
  const int32_t animation = CurrentAnimation(this);
  switch (state) {
    case +PlayerState::ROOT_MOTION_MOVE:
      if (!animEnded) return true;
      if (!onGround) {
        StartFalling();
      } else if (animation == +HeroAnim::DAZED_FALL) {
        SetAnimation(+HeroAnim::DAZED, kLoopFlags);
        SetState(PlayerState::DAZED);  // down for the state timer
        stateTimer = 40;
      } else if (IsVulnerableAnimation(animation)) {
        SetAnimation(+HeroAnim::GET_UP, kLoopFlags);
        SetState(PlayerState::STAND);
      } else {
        PlayIdleAnimation(+HeroAnim::IDLE);
        SetState(PlayerState::STAND);
      }
      return true;

    case +PlayerState::ROPE_SWING: {
      if (animEnded) {
        SetAnimation(NextSwingAnimation(animation, ropePush), kLoopFlags);
      }
      CRope* rope = AsRope(heldRope);
      if (rope == nullptr) {
        // Nothing to hang from: he falls instead of hanging in the air.
        StartFalling();
        return true;
      }
      bodyHeading = desiredHeading = rope->GetSwingHeading();
      rope->GetHoldPosition(physPos);
      return true;
    }

    case +PlayerState::ROPE_THROW:
      // A throw from a state without a throw animation ends with the
      // animation it kept, so that he is never held in the throw for ever.
      if (animEnded && animation != +HeroAnim::ROPE_LAY && animation != +HeroAnim::ROPE_THROW_END) {
        heldRope = ownRope;
        CGameObject* caught = anchorOwner;
        const bool enemy = caught != nullptr && world != nullptr && caught->ListId() == LIST_ACTORS &&
                           world->EnemyAt(caught->ListIndex()) != nullptr;
        if (enemy) {
          world->EnemyKnockBack(caught->ListIndex(),
                                (HeadingDelta(x - caught->X(), y - caught->Y(), 0) + 1024) & 4095);
          SetAnimation(+HeroAnim::ROPE_THROW_END, kLoopFlags);
          ropeLayTimer = 3;
        } else {
          SetAnimation(+HeroAnim::ROPE_LAY, kLoopFlags);
          ropeLayTimer = 6;
        }
        auto* target = dynamic_cast<CAnchorPoint*>(ropeAnchor);
        if (target != nullptr && target->eventIndex >= 0 && world != nullptr)
          world->RunScript(target->eventIndex, -1, 0);
        if (ownRope != nullptr && target != nullptr)
          ownRope->LayOutToAnchor(physPos[0], physPos[1], physPos[2] + kRopeLayHeight, target);
        return true;
      }
      if (animation == +HeroAnim::ROPE_LAY) {
        if (animEnded) SetAnimation(+HeroAnim::ROPE_LAY, kLoopFlags);
        if (ropeShowTimer == 0 && ropeLayTimer == 0) SetAnimation(+HeroAnim::ROPE_THROW_END, kLoopFlags);
      } else if (animation == +HeroAnim::ROPE_THROW_END && animEnded) {
        ropeShowTimer = ropeLayTimer = 0;
        PlayIdleAnimation(+HeroAnim::IDLE);
        SetState(PlayerState::STAND);
      }
      return true;

    default:
      return false;
  }
}
