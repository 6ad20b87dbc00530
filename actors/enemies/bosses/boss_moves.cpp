// The boss base's shared moves: the grab of the hero with the mash gauge,
// the hit effect at a model node, the weapon trail and the thrown weapon.
#include <cstdlib>

#include "actors/enemies/bosses/boss.h"
#include "actors/hero/actor_player.h"
#include "actors/hero/hero_states.h"
#include "core/alloc.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "render/matrix.h"
#include "render/mesh.h"
#include "render/rasterizer.h"
#include "render/trail_mesh.h"

namespace {

// The mash gauge's prompt stands this far left of and above the hero.
// The trail: capacity, width, texture, hold and fade ticks, v range, colours.
constexpr int32_t kTrailCapacity = 50;
constexpr int32_t kTrailWidth = 10;
constexpr int32_t kTrailTexture = 45;
constexpr int32_t kTrailHold = 3;
constexpr int32_t kTrailFade = 2;
constexpr int32_t kTrailVStart = 31;
constexpr int32_t kTrailVEnd = 511;
constexpr int32_t kTrailColourSet = 4;
// The thrown weapon: its attachment slot and the spin a drawn frame adds.
constexpr int32_t kWeaponSpinStep = 512;
constexpr int32_t kWeaponTurn = 1024;

}  // namespace

// --- the grab ---------------------------------------------------------------------------

void CActorBoss::GrabHero(int32_t amount, int32_t holdAnimation, int32_t holdState) {
  // 1, 2. The blow is given back, and the boss holds on.
  health += amount;
  SetAnimation(holdAnimation, kLoopFlags);
  bossState = holdState;
  CActorPlayer* hero = HeroPlayer();
  if (hero == nullptr || world == nullptr) return;
  // 3. The hero is held.
  hero->SetAnimation(+HeroAnim::STRUGGLE, kLoopFlags);
  hero->SetState(PlayerState::GRABBED_BY_BOSS);
  // 4. He is pulled in to the push radius; a hero standing on the boss's own
  // spot has no direction to be pulled in, and stays.
  const int64_t dx = int64_t{x} - hero->X(), dy = int64_t{y} - hero->Y();
  const int64_t d = Distance(dx, dy);
  if (d > 0) {
    hero->StandAt(static_cast<int32_t>(hero->X() + (d - pushRadius) * dx / d),
                  static_cast<int32_t>(hero->Y() + (d - pushRadius) * dy / d), hero->Z());
    hero->SnapToGround();
    hero->MatchPhysicsToPosition();
  }
  // 5. The mash gauge's prompt beside him.
  const int32_t at[3] = {hero->X(), hero->Y(), hero->Z()};
  int32_t sx = 0, sy = 0;
  (void)world->ScreenPoint(at, &sx, &sy);
  world->ShowPrompt(sx - kPromptLeft, sy - kPromptUp, kGrabPromptKind, kGrabPromptFrame);
  // 6. The struggle starts half way.
  world->SetPromptMashValue(kGrabMashStart);
  hero->HeldBy(this);
}

// --- the hit effect ---------------------------------------------------------------------

void CActorBoss::ShowHitEffect(int32_t slot, int32_t node, int32_t turn) {
  if (world == nullptr) return;
  Mat34 m;
  (void)GetBoneMatrix(node, &m);
  int32_t p[2] = {m.m[9] >> 8, m.m[10] >> 8};
  RotateVector2D(p, heading + turn);
  world->ShowFxObject(slot, 1);
  world->PlaceFxObject(slot, x + p[0], y + p[1], z + (m.m[11] >> 8), heading + 1024);
}

// --- the weapon trail -------------------------------------------------------------------

int CActorBoss::SetupTrail() {
  if (trail == nullptr) trail = GameNew<CTrailMesh>(static_cast<int16_t>(0));
  if (trail == nullptr) return -1;
  return trail->Setup(kTrailCapacity, kTrailWidth, kTrailTexture, kTrailHold, kTrailFade, kTrailVStart,
                      kTrailVEnd) != 0
             ? 0
             : -1;
}

void CActorBoss::UpdateWeaponTrail(const BossTrailSwing& swing) {
  if (trail == nullptr) return;
  if (trail->active != 0) trail->Update();
  const int32_t frame = anim != nullptr ? anim->time / kAnimFrameTime : 0;
  const bool swinging = CurrentAnimation() == swing.animation &&
                        (swing.firstFrame < 0 || (frame >= swing.firstFrame && frame <= swing.lastFrame));
  if (!swinging) {
    trail->Reset();
    trail->active = 0;
    trail->edgeMode = 1;
    return;
  }
  trail->active = 1;
  trail->colourSet = kTrailColourSet;
  int32_t ends[2][3];
  const int32_t nodes[2] = {swing.nodeA, swing.nodeB};
  for (int i = 0; i < 2; ++i) {
    Mat34 m;
    (void)GetBoneMatrix(nodes[i], &m);
    int32_t p[2] = {m.m[9] >> 8, m.m[10] >> 8};
    RotateVector2D(p, heading + swing.turn);
    ends[i][0] = x + p[0];
    ends[i][1] = y + p[1];
    ends[i][2] = z + (m.m[11] >> 8);
  }
  const int32_t pivot[3] = {x, y, z};
  trail->AddEdgeSmooth(ends[0], ends[1], pivot);
}

void CActorBoss::RenderTrail(CRasterizer* renderer) {
  if (trail != nullptr && renderer != nullptr) trail->Render(renderer, kDrawCullBack, 1, 0);
}

// --- the thrown weapon -------------------------------------------------------------------

void CActorBoss::LaunchWeapon(BossThrownWeapon& weapon, int32_t forward, int32_t height,
                              const int32_t* target, int32_t speed) {
  CGameObject* object =
      attachments != nullptr && attachmentCount > kWeaponSlot ? attachments[kWeaponSlot] : nullptr;
  weapon.object = object;
  HideAttachment(kWeaponSlot);
  weapon.spin = 0;
  int32_t dirX = 0, dirY = 0;
  FacingAxis(heading, &dirX, &dirY);
  weapon.start[0] = x + dirX * forward;
  weapon.start[1] = y + dirY * forward;
  weapon.start[2] = z + height;
  for (int i = 0; i < 3; ++i) weapon.target[i] = target[i];
  weapon.speed = speed;
  if (object != nullptr) {
    object->StandAt(weapon.start[0], weapon.start[1], weapon.start[2]);
  }
  weapon.inFlight = 1;
}

WeaponFlight CActorBoss::StepWeapon(BossThrownWeapon& weapon) {
  if (weapon.inFlight == 0 || weapon.object == nullptr) return WeaponFlight::NONE;
  CGameObject& o = *weapon.object;
  const int64_t delta[3] = {int64_t{weapon.target[0]} - o.X(), int64_t{weapon.target[1]} - o.Y(),
                            int64_t{weapon.target[2]} - o.Z()};
  const int64_t d = Distance(delta[0], delta[1], delta[2]);
  if (d == 0) return WeaponFlight::ARRIVED;
  if (d < weapon.speed) {
    o.StandAt(weapon.target[0], weapon.target[1], weapon.target[2]);
  } else {
    o.StandAt(o.X() + static_cast<int32_t>(weapon.speed * delta[0] / d),
              o.Y() + static_cast<int32_t>(weapon.speed * delta[1] / d),
              o.Z() + static_cast<int32_t>(weapon.speed * delta[2] / d));
  }
  return WeaponFlight::FLYING;
}

void CActorBoss::RenderWeapon(CRasterizer* renderer, BossThrownWeapon& weapon, bool holdSpin) {
  if (weapon.inFlight == 0 || weapon.object == nullptr) return;
  if (holdSpin) {
    weapon.spin = (heading - 1024) & 4095;
  } else {
    weapon.spin = (weapon.spin + kWeaponSpinStep) & 4095;
  }
  if (renderer == nullptr) return;
  CGameObject& o = *weapon.object;
  Mat34* top = renderer->matrices.Push();
  MatTranslate(*top, o.X(), o.Y(), o.Z());
  MatRotateY(*top, kWeaponTurn);
  MatRotateX(*top, weapon.spin);
  MatScaleUniform(*top, 256);
  for (int32_t i = 0; i < o.MeshPartCount(); ++i) {
    if (o.MeshParts()[i] != nullptr) o.MeshParts()[i]->Render(renderer, kDrawCullBack, 1, 0);
  }
  renderer->matrices.Pop();
}
