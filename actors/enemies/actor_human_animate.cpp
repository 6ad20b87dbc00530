// The humanoid enemy's animation step (slot 9): the standing, played and
// queued animations run on, and what is tied to animations and their frames
// fires: sounds, effect objects, glows and the hero double's weapon trail.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_brain.h"
#include "actors/enemies/bosses/duelist.h"
#include "actors/enemies/enemy_numbers.h"
#include "actors/hero/hero_states.h"
#include "core/build_settings.h"
#include "render/anim_instance.h"
#include "render/trail_mesh.h"
#include "sound/sound_ids.h"
#include "world/objects/game_object.h"

namespace {

constexpr int32_t kHeroDoubleType = 2;
constexpr int32_t kHeroLookA = 0;
constexpr int32_t kHeroLookB = 11;
constexpr int32_t kLanternLook = 1;

// The hero double's weapon shows in these animations (the others sheathe it).
// They are the hero's ATTACK chain and spin, which the double's model holds
// under the hero's ids.
constexpr int32_t kBladeAnims[] = {+HeroAnim::COMBO_FIRST,     +HeroAnim::COMBO_SECOND,
                                   +HeroAnim::COMBO_THIRD,     +HeroAnim::COMBO_THIRD_END,
                                   +HeroAnim::SPIN_ATTACK,     +HeroAnim::COMBO_FIRST_END,
                                   +HeroAnim::COMBO_SECOND_END};

// Markers of the hero's model.
constexpr int32_t kMarkerRoot = 0;
constexpr int32_t kMarkerTip = 2;
constexpr int32_t kMarkerHand = 3;
constexpr int32_t kMarkerPivot = 4;
constexpr int32_t kMarkerBase = 6;
constexpr int32_t kMarkerFront = 7;

// The lantern carrier's flame burns in the lantern animations.
constexpr int32_t kLanternSlot = 6;

// Effect objects: slots 0 to 2 are scaled, 256 = 1.0.
constexpr int32_t kBurstSlots = 3;
constexpr int32_t kBurstSlot = 3;
constexpr int32_t kDeadScale = 256;
constexpr int32_t kLiveScale = 128;

constexpr int32_t kThreeQuarterTurn = 3072;

// Sounds by kind, animation and frame; any frame: kAnyFrame.
constexpr int32_t kAnyFrame = -1;
// Boss 35's strike and the double's first three blows.
constexpr int32_t kBlowSound = 34;
// The soldier's climb.
constexpr int32_t kClimbSound = 27;
// The double's move that it goes with from start to end.
constexpr int32_t kDoubleSound = 31;
struct AnimationSound {
  uint32_t kind;  // the enemy's kind bit; 0 marks the hero double
  int32_t animation;
  int32_t frame;
  int32_t sound;
};
constexpr uint32_t kHeroDouble = 0;
constexpr AnimationSound kAnimationSounds[] = {
    {ENEMY_KIND_BOSS_38, +Boss38Anim::RECOVER, kAnyFrame, SFX_STONE_SPIKES},
    {ENEMY_KIND_BOSS_35, +Boss35Anim::STRIKE, kAnyFrame, kBlowSound},
    {ENEMY_KIND_SOLDIER, +EnemyAnim::CLIMB, kAnyFrame, kClimbSound},
    // the double plays the hero's moves under the hero's ids
    {kHeroDouble, +HeroAnim::LEAP_OFF, 0, SFX_HURT},
    {kHeroDouble, +HeroAnim::LEAP_OFF, 4, SFX_LAND},
    {kHeroDouble, +HeroAnim::RUN_JUMP_FALL, 1, SFX_LAND},
    {kHeroDouble, +EnemyAnim::DOUBLE_SOUNDED, kAnyFrame, kDoubleSound},
    {kHeroDouble, +HeroAnim::COMBO_FIRST, 1, kBlowSound},
    {kHeroDouble, +HeroAnim::COMBO_SECOND, 1, kBlowSound},
    {kHeroDouble, +HeroAnim::COMBO_THIRD, 1, kBlowSound},
};

// Boss 38's animation 11, which its machine never plays (its animations are
// its states); its end would show the bursts of the other bosses' blows taken.
constexpr int32_t kBoss38UnplayedBurst = 11;

// The bosses' animation endings that show two effects: record type and
// animation (their blows taken).
constexpr int32_t kBossEndings[][2] = {
    {0, +DuelistMove::REEL}, {38, kBoss38UnplayedBurst}, {29, +Boss29Anim::STAGGER}, {35, +Boss35Anim::HIT}};

bool PlaysOnceForward(const CAnimInstance* anim) {
  return anim != nullptr && (anim->flags & ANIM_FORWARD) != 0 && (anim->flags & ANIM_LOOP) == 0;
}

}  // namespace

bool CActorHuman::IsHeroDouble() const {
  return recordType == kHeroDoubleType && (appearance == kHeroLookA || appearance == kHeroLookB);
}

void CActorHuman::Animate() {
  if (world != nullptr && world->IsMessageHolding()) return;
  if (health < GetMaxHealth()) SetAwake(true);
  const int32_t animation = CurrentAnimation();

  if (IsHeroDouble()) {
    ShowWeapon(0);
    if (std::ranges::find(kBladeAnims, animation) != std::end(kBladeAnims)) {
      ShowWeapon(1);
      UpdateWeaponTrail(1);
    } else {
      UpdateWeaponTrail(0);
    }
  }

  bool taken = false;
  switch (State()) {
    case AIState::IDLE:
    case AIState::PLAY_ANIMATION: {
      AddDrift();
      const bool ended = AdvanceAnimation(1, 0) != 0;
      if (ended && PlaysOnceForward(anim)) taken = FinishAction();
      if (taken) break;
      if (ended) PlayAnimationEndEffects(animation);
      if (recordType == kHeroDoubleType && appearance == kLanternLook) {
        ShowEffectAtMarker(kLanternSlot, kMarkerHand,
                           animation == +EnemyAnim::LANTERN_A || animation == +EnemyAnim::LANTERN_B);
      }
      PlayAnimationSounds(animation);
      break;
    }
    case AIState::ANIMATION_QUEUE:
      AddDrift();
      if (AdvanceAnimation(1, 0) != 0) {
        if (StartNextQueued()) {
          PlayAnimationEndEffects(animation);
        } else {
          taken = FinishAction();
          if (!taken) PlayAnimationEndEffects(animation);
        }
      }
      if (!taken) PlayAnimationSounds(animation);
      break;
    default:
      break;
  }

  if (appearance == kHeroLookA || appearance == kHeroLookB) {
    int32_t point[3];
    MarkerPoint(kMarkerPivot, point);
    if (world != nullptr) world->UpdateTrailA(point[0], point[1], point[2], heading + kQuarterTurn);
    MarkerPoint(kMarkerHand, point);
    if (world != nullptr) world->UpdateTrailB(point[0], point[1], point[2], heading + kQuarterTurn);
  }
}

void CActorHuman::PlayAnimationSounds(int32_t animation) {
  if (world == nullptr) return;
  const int32_t frame = anim != nullptr ? anim->time >> 10 : 0;
  for (const AnimationSound& row : kAnimationSounds) {
    if (row.animation != animation || (row.frame != kAnyFrame && row.frame != frame)) continue;
    const bool matches =
        row.kind == kHeroDouble ? HasKind(ENEMY_KIND_TOWNSMAN) && IsHeroDouble() : HasKind(row.kind);
    if (!matches || world->IsSoundPlaying(row.sound)) continue;
    world->PlaySound(row.sound);
    if (row.sound == SFX_STONE_SPIKES && build::Current().spikesSoundPrinted) {
      std::fputs("playSound(SFX_STONE_SPIKES)\n", stdout);
    }
  }
}

void CActorHuman::PlayAnimationEndEffects(int32_t animation) {
  if (world == nullptr) return;
  if (recordType == kHeroDoubleType) {
    // Headings compared as plain numbers, the camera's unreduced.
    const int32_t camera = world->CameraHeading();
    if (animation == +EnemyAnim::TURN) {
      if (heading == camera + kQuarterTurn) world->StartGlow(2, this);
      if (heading == camera + kThreeQuarterTurn) world->StartGlow(3, this);
    } else if (animation == +EnemyAnim::SPIN) {
      if (heading <= camera + kQuarterTurn) {
        world->StartGlow(1, this);
      } else if (heading >= camera + kThreeQuarterTurn) {
        world->StartGlow(0, this);
      }
    }
    return;
  }
  for (const auto& ending : kBossEndings) {
    if (ending[0] != recordType || ending[1] != animation) continue;
    ShowEffectAtMarker(world->RandomRange(0, kBurstSlots - 1), kMarkerRoot, 1);
    ShowEffectAtMarker(kBurstSlot, kMarkerRoot, 1);
    return;
  }
}

void CActorHuman::ShowEffectAtMarker(int32_t effectSlot, int32_t marker, int32_t show) {
  if (world == nullptr) return;
  if (show == 0) {
    world->ShowFxObject(effectSlot, 0);
    return;
  }
  world->CreateFxObject(effectSlot);
  world->ShowFxObject(effectSlot, 1);
  int32_t point[3];
  MarkerPoint(marker, point);
  if (effectSlot >= 0 && effectSlot < kBurstSlots) {
    world->SetFxObjectParam(effectSlot, health < 1 ? kDeadScale : kLiveScale);
  }
  int32_t facing;
  if (marker == kMarkerRoot) {
    facing = heading - kQuarterTurn;
  } else if (marker == kMarkerFront) {
    facing = heading + kQuarterTurn;
  } else if (marker == kMarkerHand) {
    facing = heading + kHalfTurn;
  } else {
    return;  // shown where it was
  }
  world->PlaceFxObject(effectSlot, point[0], point[1], point[2], facing);
}

void CActorHuman::UpdateWeaponTrail(int32_t on) {
  CTrailMesh* trail = world != nullptr ? world->HeroWeaponTrail() : nullptr;
  if (trail == nullptr) return;
  if (on == 0) {
    trail->Reset();
    trail->active = 0;
    trail->newTrail = 1;
    return;
  }
  trail->Update();
  trail->active = 1;
  trail->colourSet = world->CurrentWeapon();
  int32_t tip[3], base[3], pivot[3];
  MarkerPoint(kMarkerTip, tip);
  MarkerPoint(kMarkerBase, base);
  MarkerPoint(kMarkerPivot, pivot);
  trail->AddEdgeSmooth(tip, base, pivot);
}

void CActorHuman::MarkerPoint(int32_t marker, int32_t* out) {
  Mat34 m;
  if (GetMarkerPose(marker, &m) == 0) {
    out[0] = x;
    out[1] = y;
    out[2] = z;
    return;
  }
  int32_t p[2] = {m.m[9] >> 8, m.m[10] >> 8};
  RotateVector2D(p, heading);
  out[0] = x + p[0];
  out[1] = y + p[1];
  out[2] = z + (m.m[11] >> 8);
}
