// The combat-event and chest-opened screens over a frozen world.
#include "ui/event_screens.h"

#include <gtest/gtest.h>

#include "actors/actor.h"
#include "actors/enemies/actor_human.h"
#include "actors/hero/actor_player.h"
#include "core/game/game.h"
#include "core/profile.h"
#include "render/anim_instance.h"
#include "render/model_node.h"
#include "render/vertex_anim_model.h"
#include "render/view_camera.h"
#include "tests/support/character_test_access.h"
#include "tests/support/game_fixture.h"
#include "tests/support/world_test_access.h"
#include "world/hud_painter.h"
#include "world/world.h"

namespace {

// A model whose every animation has three key frames.
class ThreeFrameModel : public CMorphModel {
 public:
  int32_t GetFrameCount(int32_t) override { return 3; }
};

// The world under the screens draws its HUD with a painter that draws
// nothing and whose chest animation never reaches its end, so the chest
// display the screens start runs on (the HUD has its own tests).
class QuietHudPainter final : public CNoHudPainter {
 public:
  int32_t AnimationLength(int32_t, int32_t) const override { return 1000; }
  int32_t AnimationFrame(int32_t, int32_t) const override { return 0; }
};

class EventScreensTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_EQ(game->CreateFrameBuffer(), 1);
    game->PopAllScreens();
    below = PushProbe("below");
    world = game->World();
    Inside(*world).hero = &hero;
    installedPainter = Inside(*world).painter;
    Inside(*world).painter = &quietHud;
    log.clear();
  }
  void TearDown() override {
    Inside(*world).painter = installedPainter;
    Inside(*world).hero = nullptr;
    Inside(*world).closeUpNode = nullptr;
    Inside(*world).camera = nullptr;
    GameFixture::TearDown();
  }
  // Ticks until the screen leaves (at most limit ticks); the ticks taken.
  int TicksOnTop(CScreen* screen, int limit) {
    int n = 0;
    while (game->GetCurrentScreen() == screen && n < limit) {
      game->Tick();
      ++n;
    }
    return n;
  }

  CWorld* world = nullptr;
  CActorPlayer hero;
  QuietHudPainter quietHud;
  IHudPainter* installedPainter = nullptr;
  ProbeScreen* below = nullptr;
};

TEST_F(EventScreensTest, CombatEventHandsOverAfterSixteenTicksAndLeavesSixteenLater) {
  CActorHuman enemy(world);
  Inside(enemy).health = 10;
  Inside(enemy).appearance = 24;  // first part 31, 15 parts
  Inside(hero).grabTarget = &enemy;
  Inside(hero).appearance = 0;  // the hero's row after his level-start reset
  Inside(hero).health = 100;    // alive: a hero without health dies in his update
  Inside(hero).state = +PlayerState::JUMP;
  auto* event = new CCombatEventScreen(&enemy);
  EXPECT_EQ(event->IsType(SCREEN_GAMEPLAY), 0);
  game->PushScreen(event);
  const int updatesBefore = Inside(*world).frameCount;
  Inside(*world).messageState = 1;
  Inside(*world).messageBoxFlags[0] = Inside(*world).messageBoxFlags[1] = 1;

  for (int t = 0; t < 15; ++t) game->Tick();
  EXPECT_EQ(event->counter, -15);
  EXPECT_EQ(Inside(hero).appearance, 0);
  EXPECT_EQ(Inside(*world).messageBoxFlags[0] + Inside(*world).messageBoxFlags[1], 0);
  game->Tick();
  EXPECT_EQ(event->phase, 1);
  EXPECT_EQ(Inside(hero).appearance, 24);
  EXPECT_EQ(Inside(hero).firstPart, 31);
  EXPECT_EQ(Inside(hero).endPart, 46);
  EXPECT_EQ(Inside(hero).grabTarget, nullptr);
  // The hand-over stands him (state 0); the world's step then runs his
  // frame, which finds no floor under him in this world, and he falls.
  EXPECT_EQ(Inside(hero).previousState, +PlayerState::STAND);
  EXPECT_EQ(Inside(hero).state, +PlayerState::FALL);
  EXPECT_TRUE(enemy.IsDead());
  EXPECT_EQ(Inside(*world).frameCount, updatesBefore + 1);  // the one world step of the hand-over

  EXPECT_EQ(TicksOnTop(event, 100), 16);
  EXPECT_EQ(game->GetCurrentScreen(), below);
  EXPECT_EQ(Inside(*world).frameCount, updatesBefore + 1);  // the world stayed frozen
}

TEST_F(EventScreensTest, AnAppearanceOutsideTheTableKeepsTheHerosLook) {
  CActorHuman enemy(world);
  Inside(enemy).health = 10;
  Inside(enemy).appearance = kAppearanceRows;
  Inside(hero).firstPart = 5;
  Inside(hero).endPart = 6;
  auto* event = new CCombatEventScreen(&enemy);
  game->PushScreen(event);
  for (int t = 0; t < 16; ++t) game->Tick();
  EXPECT_EQ(event->phase, 1);
  EXPECT_EQ(Inside(hero).firstPart, 5);
  EXPECT_EQ(Inside(hero).endPart, 6);
  EXPECT_TRUE(enemy.IsDead());
}

TEST_F(EventScreensTest, TheWorldPutsADyingEnemysCombatEventOverTheGame) {
  CActorHuman enemy(world);
  Inside(enemy).health = 10;
  world->PushCombatEventScreen(&enemy);
  auto* event = dynamic_cast<CCombatEventScreen*>(game->GetCurrentScreen());
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->actor, &enemy);
  game->PopScreen();
  EXPECT_EQ(game->GetCurrentScreen(), below);
}

TEST_F(EventScreensTest, ChestShowsTheItemForOneCycleOfItsAnimation) {
  ThreeFrameModel model;
  CModelNode node(208, 0);
  node.anim = CreateAnimInstance(&model);
  ASSERT_NE(node.anim, nullptr);
  // At (100, 0, 1000), looking at a point along world +y: the item stands
  // 300 in front of it, not behind it.
  CViewCamera camera;
  camera.SetPosition(100, 0, 1000, CAMERA_SNAP, 0);
  camera.LookAt(100, 500, 1000, CAMERA_SNAP, 0);
  camera.Update();
  Inside(*world).closeUpNode = &node;
  Inside(*world).camera = &camera;
  game->SetChestRemainder(1);

  auto* chest = new CChestOpenedScreen(1024);
  EXPECT_EQ(Inside(*world).closeUpShown, 1);
  game->PushScreen(chest);
  game->Tick();
  EXPECT_EQ(chest->phase, 3);
  EXPECT_EQ(node.anim->animation, 1);  // the chest counter's animation
  EXPECT_EQ(Inside(*world).chestProgressActive, 1);
  EXPECT_EQ(Inside(*world).chestProgressParts, 1);
  EXPECT_EQ(node.GetX(), 100);
  EXPECT_EQ(node.GetY(), 300);
  EXPECT_EQ(node.GetZ(), 1000);
  EXPECT_EQ(node.scale, 64);
  EXPECT_EQ(node.yaw, 1024);
  EXPECT_NE(node.flags & kNodeChanged, 0u);

  EXPECT_GT(TicksOnTop(chest, 1000), 1);
  EXPECT_EQ(game->GetCurrentScreen(), below);
  EXPECT_EQ(game->ChestRemainder(), 2);
  EXPECT_EQ(Inside(*world).closeUpShown, 0);
  FreeAnimInstance(node.anim);
  node.anim = nullptr;
}

TEST_F(EventScreensTest, TheThirdChestWrapsTheCounterAndAddsTheBonus) {
  // Without a close-up node the cycle is over at once.
  struct Case {
    int32_t before, after, bonus;
  };
  for (const Case& c : {Case{0, 1, 0}, Case{2, 0, 60}}) {
    game->SetChestRemainder(c.before);
    game->Profile()->difficulty = 0;
    game->Profile()->bonusHealth = 0;
    Inside(*world).chestProgressActive = 1;  // a display already running is left alone
    Inside(*world).chestProgressPhase = 0;
    Inside(*world).chestProgressParts = 1;
    auto* chest = new CChestOpenedScreen(0);
    game->PushScreen(chest);
    EXPECT_EQ(TicksOnTop(chest, 10), 2);
    EXPECT_EQ(game->ChestRemainder(), c.after);
    EXPECT_EQ(game->Profile()->bonusHealth, c.bonus);
    EXPECT_EQ(Inside(*world).chestProgressParts, 1);
  }
}

}  // namespace
