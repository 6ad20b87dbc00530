// Drawing a humanoid enemy: whether it was on screen, the root motion of the
// duel's animations, the body, the health bar over the head of the enemies
// that fight the hero, an item left where a capture took it, the hero's
// weapon trail on the townsmen, and the daze icon over a stunned or floored
// enemy.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_brain.h"
#include "actors/hero/hero_states.h"
#include "core/build_settings.h"
#include "render/anim_instance.h"
#include "render/matrix.h"
#include "render/mesh.h"
#include "render/rasterizer.h"
#include "render/scene_node.h"
#include "render/trail_mesh.h"

namespace {

// Animations whose root motion moves a duelling enemy for good.
constexpr int32_t kDuelRootMotionAnimations[] = {
    +EnemyAnim::CREATURE_ROAR_START,
    +EnemyAnim::CREATURE_ROAR,
    +EnemyAnim::CREATURE_REST,
    +EnemyAnim::CREATURE_STRUCK,
    +EnemyAnim::DUEL_FIRST_BLOW,
    +EnemyAnim::DUEL_SECOND_OFFER,
    +EnemyAnim::DUEL_SECOND_BLOW,
    +EnemyAnim::DUEL_BEATEN_END,
    +EnemyAnim::DUEL_STAGGER,
    +EnemyAnim::DUEL_DAZED,
    +EnemyAnim::DUEL_DAZE_END,
    +EnemyAnim::DUEL_PARRIED,
    +EnemyAnim::DUEL_WOUNDED,
    +EnemyAnim::DUEL_WOUNDED_END,
    +EnemyAnim::DUEL_STRIKE_BACK,
    +EnemyAnim::DUEL_STRIKE_BACK_END,
    +EnemyAnim::DUEL_DISARMED,
    +EnemyAnim::DUEL_COUNTERED,
    +EnemyAnim::DUEL_COUNTERED_TURN,
    +EnemyAnim::DUEL_FALL,
    +EnemyAnim::DUEL_FALL_END,
    +EnemyAnim::DUEL_DISARMED_RECOVER,
    +EnemyAnim::DUEL_DISARMED_RECOVER_END,
    +EnemyAnim::DUEL_REELING,
    +EnemyAnim::DUEL_REELING_END,
    +EnemyAnim::DUEL_CUT_THROUGH,
    +EnemyAnim::DUEL_CUT_END,
};
// The AI states of the duel and the creatures (38 to 51), and of the
// grabbing creature's grab (45 on).
constexpr int32_t kDuelFirst = +AIState::DUEL_AWAIT;
constexpr int32_t kDuelLast = +AIState::GRAB_FINISHED;
constexpr int32_t kGrabDuelFirst = +AIState::GRAB_AWAIT;

// The hero's states in which no bar shows: his stealth grab and hold.
constexpr int32_t kHeroHoldFirst = static_cast<int32_t>(PlayerState::STEALTH_GRAB);
constexpr int32_t kHeroHoldLast = static_cast<int32_t>(PlayerState::STEALTH_BROKEN);

// The daze icon and where it floats.
constexpr int32_t kIconDaze = 3;
constexpr int32_t kStunnedIconDrop = 10;
constexpr int32_t kFlooredIconAhead = 70;
constexpr int32_t kFlooredIconRise = 50;
constexpr int32_t kDuelIconDrop = 15;
constexpr int32_t kDuelDazedState = +AIState::DUEL_DAZED;

constexpr int32_t kAttachmentLeft = 1;

bool IsDuelRootMotion(int32_t animation) {
  return std::find(std::begin(kDuelRootMotionAnimations), std::end(kDuelRootMotionAnimations), animation) !=
         std::end(kDuelRootMotionAnimations);
}

}  // namespace

int CActorHuman::GetRenderOffset(int32_t* dx, int32_t* dy) {
  *dx = *dy = 0;
  const int32_t animation = CurrentAnimation();
  const bool duel = aiState >= kDuelFirst && aiState <= kDuelLast;
  if (!duel && kind != ENEMY_KIND_DUELIST && kind != ENEMY_KIND_TOWNSMAN) return 0;
  const bool grabDuel = aiState >= kGrabDuelFirst && aiState <= kDuelLast;
  if (!IsDuelRootMotion(animation) &&
      (!grabDuel || animation == +EnemyAnim::GRABBER_REST || animation == +EnemyAnim::IDLE)) {
    if (kind != ENEMY_KIND_DUELIST) {
      // Shifted for this draw only.
      GetRotatedRootOffset(dx, dy, heading, actorScale);
      x += *dx;
      y += *dy;
    }
  } else {
    // Moved for good, unless the body would stand in something there.
    int32_t rx = 0, ry = 0;
    RotateScaleOffset(&rx, &ry, heading, rootDelta[0], rootDelta[1], actorScale);
    x += rx;
    y += ry;
    const int32_t at[3] = {LevelToFixed(x), LevelToFixed(y), LevelToFixed(z)};
    if (IsPositionFree(at) == 0) {
      x -= rx;
      y -= ry;
    }
  }
  return duel || kind == ENEMY_KIND_TOWNSMAN ? 1 : 0;
}

bool CActorHuman::WantsHealthBar() const {
  if (IsFightState(aiState)) return true;
  // A duellist in his exchanges keeps his bar through them, his reel and
  // his daze too, whatever the hero plays meanwhile.
  if (HasKind(ENEMY_KIND_DUELIST) && aiState >= +AIState::DUEL_FIRST_WINDOW &&
      aiState <= +AIState::DUEL_FALLING)
    return true;
  if (brain != nullptr && brain->GetKind() == AI_BRAIN_HUNT) return true;
  CHeroTarget* hero = world != nullptr ? world->HeroTarget() : nullptr;
  const bool heroFights = hero != nullptr && hero->InCombatState();
  if (!((HasKind(ENEMY_KIND_BOWMAN | ENEMY_KIND_DUELIST) && heroFights) || HasKind(ENEMY_KIND_GUARD)))
    return false;
  if (world != nullptr && world->IsSequenceRunning()) return false;
  const int32_t heroState = HeroState();
  return heroState < kHeroHoldFirst || heroState > kHeroHoldLast;
}

void CActorHuman::Render(CRasterizer* renderer) {
  onScreen = 0;
  if (kind != ENEMY_KIND_BOSS_38 && IsVisible(renderer) == 0) return;
  onScreen = 1;
  int32_t dx = 0, dy = 0;
  const int shifted = GetRenderOffset(&dx, &dy);
  CActor::Render(renderer);
  if (shifted != 0) {
    x -= dx;
    y -= dy;
  }

  if (WantsHealthBar()) {
    const bool printed = build::Current().healthBarPrinted;
    if (printed) std::fputs("pre CActorHuman::DrawHealthBar\n", stdout);
    if (kind != ENEMY_KIND_TOWNSMAN) {
      if (printed) std::fputs("CActorHuman::DrawHealthBar\n", stdout);
      DrawHealthBar(renderer);
    }
  }

  // An item left where the capture took it.
  if (grabEffectState == GrabEffectState::CAPTURE_STARTED) {
    grabEffectState = GrabEffectState::DRAWN_AT_CAPTURE;
    if (world != nullptr) {
      if (uint8_t* capture = world->WeaponCaptureFlag()) *capture = 0;
    }
    HideAttachment(kAttachmentLeft);
  } else if (grabEffectState == GrabEffectState::DRAWN_AT_CAPTURE && renderer != nullptr &&
             attachments != nullptr && attachmentCount > kAttachmentLeft && world != nullptr) {
    CGameObject* item = attachments[kAttachmentLeft];
    const Mat34* captured = world->WeaponCaptureMatrix();
    if (item != nullptr && captured != nullptr) {
      Mat34* top = renderer->matrices.Push();
      MatMul(*top, *captured);
      for (int32_t i = 0; i < item->MeshPartCount(); ++i) {
        if (item->MeshParts()[i] != nullptr) item->MeshParts()[i]->Render(renderer, kDrawCullBack, 1, 0);
      }
      renderer->matrices.Pop();
    }
  }

  // A townsman in the hero's likeness swings the hero's weapon trail.
  if (kind == ENEMY_KIND_TOWNSMAN && appearance != 1 && renderer != nullptr) {
    CHeroTarget* hero = world != nullptr ? world->HeroTarget() : nullptr;
    if (CTrailMesh* trail = hero != nullptr ? hero->WeaponTrail() : nullptr)
      trail->Render(renderer, kDrawCullBack, 1, 0);
  }
}

void CActorHuman::PreRender(CRasterizer* renderer) {
  CSceneNode* icon = world != nullptr ? world->GetStatusIcon(kIconDaze) : nullptr;
  if (icon == nullptr) return;
  int32_t offset[2] = {0, 0};
  switch (State()) {
    case AIState::STUNNED:
      icon->SetPosition(x, y, z + actorScale * kIconHeight / 32 - kStunnedIconDrop);
      break;
    case AIState::KNOCKED_DOWN:
    case AIState::DOWNED:
      if (State() == AIState::KNOCKED_DOWN && stateTimer == 0) return;
      offset[1] = kFlooredIconAhead;
      RotateVector2D(offset, heading);
      icon->SetPosition(x + offset[0], y + offset[1], z + kFlooredIconRise);
      break;
    default:
      if (aiState != kDuelDazedState) return;
      offset[1] = -kFlooredIconAhead;
      RotateVector2D(offset, heading);
      icon->SetPosition(x + offset[0], y + offset[1], z + actorScale * kIconHeight / 32 - kDuelIconDrop);
      break;
  }
  icon->Render(renderer, kDrawCullBack, 0, 0);
}
