#include "ui/event_screens.h"

#include "actors/actor.h"
#include "actors/enemies/enemy.h"
#include "actors/hero/actor_player.h"
#include "core/profile.h"
#include "render/anim_instance.h"
#include "render/model_node.h"
#include "render/view_camera.h"
#include "ui/ui_game.h"
#include "world/world.h"

namespace {

constexpr int32_t kHandOverCount = -16;
constexpr int32_t kCloseUpDistance = 300;  // world units in front of the camera
constexpr uint16_t kCloseUpScale = 64;     // a quarter
constexpr int32_t kChestsPerBonus = 3;

// The frozen picture of both screens: the world drawn, not updated.
void FrozenFrame(CUiGame* game) {
  game->GameplayFrame(0);
}

}  // namespace

// --- combat event ------------------------------------------------------------------

CCombatEventScreen::CCombatEventScreen(CEnemy* enemy) : actor(enemy) {
  FrozenFrame(game);
}

void CCombatEventScreen::Render() {
  FrozenFrame(game);
}

void CCombatEventScreen::Update() {
  CWorld* world = game->World();
  if (world != nullptr) world->ResetShownMessageFlags();
  if (phase == 0) {
    if (--counter <= kHandOverCount) {
      HandOver();
      phase = 1;
    }
    return;
  }
  if (++counter >= 0) {
    Render();
    game->PopScreen();  // this screen is gone now
  }
}

// The hero takes the defeated enemy's appearance and goes back to standing.
void CCombatEventScreen::HandOver() {
  CWorld* world = game->World();
  CActorPlayer* hero = world != nullptr ? world->Hero() : nullptr;
  if (hero != nullptr) hero->HandOverFrom(actor);
  if (actor != nullptr) actor->SetDead(0, 1);
  if (world != nullptr) world->Update();
}

// --- chest opened --------------------------------------------------------------------

CChestOpenedScreen::CChestOpenedScreen(int32_t turn) : angle(turn) {
  if (game->World() != nullptr) game->World()->ShowCloseUp();
  FrozenFrame(game);
}

void CChestOpenedScreen::Render() {
  FrozenFrame(game);
}

void CChestOpenedScreen::Update() {
  CWorld* world = game->World();
  CModelNode* node = world != nullptr ? world->CloseUpNode() : nullptr;
  if (node != nullptr) {
    if (CViewCamera* camera = world->ViewCamera()) {
      Vec3 at;
      // The view's z axis points back from the camera: in front of it lies
      // the other way.
      camera->PointAlongView(-kCloseUpDistance, at);
      node->SetPosition(at.x, at.y, at.z);
    }
    node->scale = kCloseUpScale;
    node->yaw = static_cast<int16_t>(angle);
    node->flags |= kNodeChanged;
  }
  CAnimInstance* anim = node != nullptr ? node->GetAnimInstance() : nullptr;
  const int32_t chests = game->ChestRemainder();
  if (phase == 0) {
    if (anim != nullptr) anim->SetAnimation(chests, ANIM_FORWARD, 0);
    if (world != nullptr) world->StartChestProgress(chests);
    phase = 3;
    return;
  }
  // Without a close-up animation the cycle counts as over at once, so the
  // game never stays frozen on this screen.
  const bool complete = anim == nullptr || anim->Advance(0) != 0;
  if (!complete) return;
  game->SetChestRemainder(chests + 1);
  if (game->ChestRemainder() >= kChestsPerBonus) {
    game->SetChestRemainder(0);
    if (game->Profile() != nullptr) game->Profile()->AddChestBonus();
  }
  if (world != nullptr) world->HideCloseUp();
  game->PopScreen();
}
