// The armed boss's ground (chapter 4, level 1): the level makes the boss of
// record type 29 at its record, armed, and its start script brings it in;
// the ground's exit stays shut while the boss stands and opens once it has
// fallen. The riding foes' track leads there.
#include "tools/demo/demo_boss29.h"

#include <gtest/gtest.h>

#include "actors/enemies/bosses/boss29.h"
#include "render/anim_instance.h"
#include "render/model.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/skinned_span.h"
#include "tests/support/world_test_access.h"
#include "tools/demo/demo_flow.h"
#include "world/objects/level_record.h"
#include "world/world.h"

namespace {

using DemoBoss29 = DemoGameFixture;

CActorBossT29* FindBoss(CWorld* world, int32_t* count) {
  CActorBossT29* boss = nullptr;
  *count = 0;
  for (int32_t i = 0; i < world->ObjectCount(LIST_ACTORS); ++i) {
    auto* found = dynamic_cast<CActorBossT29*>(world->ObjectAt(LIST_ACTORS, i));
    if (found == nullptr) continue;
    boss = found;
    ++*count;
  }
  return boss;
}

// The model of the level's one boss's figure (null, failing the test, when
// there is not one boss with a figure).
CModel* BossModel(CWorld* world) {
  int32_t bosses = 0;
  CActorBossT29* boss = FindBoss(world, &bosses);
  EXPECT_EQ(bosses, 1);
  if (boss == nullptr || boss->Anim() == nullptr) return nullptr;
  return boss->Anim()->model;
}

TEST_F(DemoBoss29, TheGroundHoldsTheArmedBossAndItFights) {
  SetUpDemoLevel(tools::kBoss29Chapter, tools::kBoss29Level);
  CWorld* world = game->World();
  int32_t bosses = 0;
  CActorBossT29* boss = FindBoss(world, &bosses);
  ASSERT_EQ(bosses, 1);
  EXPECT_EQ(boss->X(), tools::kDemoBoss29X);
  EXPECT_EQ(boss->Y(), tools::kDemoBoss29Y);
  EXPECT_EQ(boss->Kind(), 2048u);
  // Armed: its second weapon shown on bone 2, the weapon it throws on bone 1.
  EXPECT_EQ(boss->armed, 1);
  ASSERT_NE(Inside(boss).attachments, nullptr);
  EXPECT_NE(Inside(boss).attachments[2], nullptr);
  EXPECT_EQ(Inside(boss).attachmentBones[2], 2);
  EXPECT_NE(Inside(boss).attachments[3], nullptr);
  EXPECT_EQ(Inside(boss).attachmentBones[3], 1);

  // Brought in by the start script, the demo's lesser boss; the hero, 10 m
  // back along the road, is seen but out of range: it sets off toward him.
  for (int i = 0; i < 12; ++i) world->Update();
  EXPECT_NE(boss->Flags() & kObjectActive, 0u);
  EXPECT_EQ(Inside(boss).health, tools::kDemoBoss29Health);
  EXPECT_EQ(Inside(boss).maxHealth, tools::kDemoBoss29Health);
  EXPECT_EQ(boss->heroSeen, 1);
  EXPECT_EQ(boss->bossState, +Boss29State::WALK);
  EXPECT_LT(boss->X(), tools::kDemoBoss29X);
  world->Unload(0);
}

// Its strike takes 30 from the hero each time it lands. On easy a player
// must see it coming and have the time to grab it or guard: with its
// figure's eight frames of wind-up and of strike it struck every 1.4 s and
// the hero's 300 lasted 13 s. Its wind-up (animation 28) now lasts a second
// at least (16 frames of 62 ms or more), and its strike (22), whose blow
// lands at its fifth frame, stands on for eight frames more: the moment in
// which his blow staggers it. So a strike comes at most every (4 + wind-up
// + 13) frames, 2 s or more, and 13 s of them leave him more than a quarter
// of his health.
TEST_F(DemoBoss29, ItsStrikesLeaveTheHeroTime) {
  SetUpDemoLevel(tools::kBoss29Chapter, tools::kBoss29Level);
  CWorld* world = game->World();
  CModel* model = BossModel(world);
  ASSERT_NE(model, nullptr);
  constexpr int32_t kWindUp = 28, kStrike = 22, kBlowFrame = 5;
  EXPECT_GE(model->GetFrameCount(kWindUp), 1000 / 62);
  EXPECT_GE(model->GetFrameCount(kStrike), kBlowFrame + 8);
  const int32_t cycle = 4 + model->GetFrameCount(kWindUp) + model->GetFrameCount(kStrike) - 1;
  const int32_t strikesIn13s = 13000 / 62 / cycle + 1;
  EXPECT_LT(strikesIn13s * 30, Inside(Inside(*world).hero).health * 3 / 4);
  world->Unload(0);
}

// Its wind-up is the hold's warning and then its opening, for a hand that
// sees half a second late and is a quarter second out either way: the
// opening begins at its key frame 12, at least 0.7 s after the wind-up
// begins (at the game's pace of 930 a frame of 62 ms, 1024 a key frame:
// 12 x 1024 / 930 x 62 = 819 ms), and stays open 0.7 s or more to the
// wind-up's end.
TEST_F(DemoBoss29, ItsWindUpWarnsThenOpensToAHold) {
  SetUpDemoLevel(tools::kBoss29Chapter, tools::kBoss29Level);
  CWorld* world = game->World();
  CModel* model = BossModel(world);
  ASSERT_NE(model, nullptr);
  const int32_t frames = model->GetFrameCount(+Boss29Anim::WIND_UP);
  auto ms = [](int32_t keyFrames) { return keyFrames * 1024 * 62 / 930; };
  EXPECT_GE(ms(kBoss29HoldOpenFrame), 700);
  EXPECT_GE(ms(frames - kBoss29HoldOpenFrame), 700);
  // Not so long that the warning stops telling when: the opening ends
  // within 2 s of it.
  EXPECT_LE(ms(frames), 2000);
  world->Unload(0);
}

TEST_F(DemoBoss29, TheExitOpensOnlyOnceTheBossHasFallen) {
  SetUpDemoLevel(tools::kBoss29Chapter, tools::kBoss29Level);
  CWorld* world = game->World();
  int32_t bosses = 0;
  CActorBossT29* boss = FindBoss(world, &bosses);
  ASSERT_NE(boss, nullptr);
  const tools::DemoFlowZone& exit = tools::kChapter4Exit;
  // In the exit while the boss stands: nothing, wherever on the ground it
  // stands, up against the wall beyond the exit (the hero jumped over it
  // there) or in a corner of the walled floor (24 m square, its end walls
  // 20 cm thick) as well.
  PlaceHero(exit.x, exit.y, 0);
  struct Spot {
    int32_t x, y;
  };
  for (const Spot at : {Spot{tools::kDemoBoss29X, 0}, Spot{1170, 0}, Spot{1160, 1150}, Spot{-1170, -1150}}) {
    Inside(*boss).x = at.x, Inside(*boss).y = at.y;
    Inside(boss).anchor[0] = at.x, Inside(boss).anchor[1] = at.y;
    // The watch would open the exit in one frame, the exit end the level
    // in the next.
    for (int i = 0; i < 2; ++i) world->Update();
    EXPECT_EQ(Inside(*world).exitKind, 0) << "the boss at " << at.x << "," << at.y;
  }
  Inside(*boss).x = tools::kDemoBoss29X, Inside(*boss).y = 0;
  Inside(boss).anchor[0] = boss->X(), Inside(boss).anchor[1] = boss->Y();
  for (int i = 0; i < 5; ++i) world->Update();
  EXPECT_EQ(Inside(*world).exitKind, 0);
  // Worn down to 1 (here by blasts of the level, not the hero's blows), it
  // still stands and the exit stays shut; the last point fells it, and the
  // watch opens the exit while it collapses: the next frame ends the level.
  boss->TakeDamage(Harm{tools::kDemoBoss29Health - 1}, 0);
  for (int i = 0; i < 5; ++i) world->Update();
  ASSERT_EQ(Inside(boss).health, 1);
  EXPECT_EQ(Inside(*world).exitKind, 0);
  boss->TakeDamage(Harm{1}, 0);
  world->Update();
  EXPECT_EQ(Inside(*world).exitKind, 0);
  world->Update();
  EXPECT_EQ(Inside(*world).exitKind, 1);
  // On to the narrow pass: chapter 5's second level.
  EXPECT_EQ(Inside(*world).exitChapter, 5);
  EXPECT_EQ(Inside(*world).exitLevel, 1);
  world->Unload(0);
}

// Its figure tells its moves: the game draws it half a turn round, so it
// faces +y of its model, toward the hero. Upright as it stands (nothing of
// it more than its breastplate's depth behind its feet); its wind-up rears
// it back a third of a right angle, its horned head (1.94 m up) some 1.1 m
// behind its feet by its last frame; its strike bends it forward, its head
// 0.9 m ahead; felled, it lies on its back, head 1.9 m behind its feet and
// nothing of it higher than a hand.
TEST(DemoBoss29Figure, ItsPosesTellItsMoves) {
  const tools::CharacterModelSpec figure = tools::Boss29Figure();
  struct Case {
    const char* pose;
    Boss29Anim animation;
    int32_t key;
    // Its span's least y between these, its greatest y at least, its
    // greatest z at most.
    int32_t backFrom, backTo, frontLeast, topMost;
  };
  const Case cases[] = {
      {"standing", Boss29Anim::IDLE, 0, -15, -13, 13, 200},
      {"wound up", Boss29Anim::WIND_UP, tools::kBoss29WindUpFrames - 1, -130, -90, 0, 200},
      {"striking", Boss29Anim::STRIKE, 0, -15, 0, 75, 200},
      {"felled", Boss29Anim::DEFEATED, tools::kBoss29DefeatedFrames - 1, -200, -180, 0, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pose);
    const std::array<int32_t, 6> span = SkinnedSpan(figure, +c.animation, c.key);
    EXPECT_GE(span[1], c.backFrom);
    EXPECT_LE(span[1], c.backTo);
    EXPECT_GE(span[4], c.frontLeast);
    EXPECT_LE(span[5], c.topMost);
  }
}

// Its wind-up warns from its first key frame on: it already leans back
// there, its back 0.15 m or more behind where it stands upright.
TEST(DemoBoss29Figure, ItRearsBackFromTheWindUpsFirstFrame) {
  const std::array<int32_t, 6> upright = SkinnedSpan(tools::Boss29Figure(), +Boss29Anim::IDLE, 0);
  const std::array<int32_t, 6> rearing = SkinnedSpan(tools::Boss29Figure(), +Boss29Anim::WIND_UP, 0);
  EXPECT_LE(rearing[1], upright[1] - 15);
}

// The boss road's helper: the save that puts Continue at the armed boss's
// ground (the run sets KARVESSA_BOSS29_SAVE to its path). Skipped without it.
TEST(Boss29Road, WriteSave) {
  const char* path = RunSavePath("KARVESSA_BOSS29_SAVE");
  if (path == nullptr) GTEST_SKIP() << "KARVESSA_BOSS29_SAVE is not set";
  ASSERT_TRUE(WriteRunSave(path, tools::BuildBoss29Save(0)));
}

// The same at the normal difficulty, for the blind plays' battery (the run
// sets KARVESSA_BOSS29_NORMAL_SAVE). Skipped without it.
TEST(Boss29Road, WriteNormalSave) {
  const char* path = RunSavePath("KARVESSA_BOSS29_NORMAL_SAVE");
  if (path == nullptr) GTEST_SKIP() << "KARVESSA_BOSS29_NORMAL_SAVE is not set";
  ASSERT_TRUE(WriteRunSave(path, tools::BuildBoss29Save(0, 1)));
}

}  // namespace
