// The giant's hall (chapter 6, level 0) through the real level set-up: the
// boss of record type 38 gets the places of the two spots its record links
// to and starts in its record's animation; from the hall's start the camera
// shows it beside the hero; walking its segment it stops at
// the end it faces; in the fight it holds the boss bar and its boulders
// leave the hero time; and the stone the Lady casts from her yard springs
// the trap.
#include "tools/demo/demo_boss38.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "actors/enemies/bosses/boss38.h"
#include "actors/lady/actor_lady.h"
#include "core/input.h"
#include "core/profile.h"
#include "render/anim_instance.h"
#include "render/view_camera.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/world_test_access.h"
#include "world/game_camera.h"
#include "world/objects/prop_kinds.h"
#include "world/world.h"

namespace {

class DemoBoss38 : public DemoGameFixture {
 protected:
  void SetUp() override {
    DemoGameFixture::SetUp();
    SetUpDemoLevel(tools::kBoss38Chapter, 0);
    world = game->World();
    for (int32_t i = 0; i < world->ObjectCount(LIST_ACTORS); ++i) {
      auto* found = dynamic_cast<CActorBoss4*>(world->ObjectAt(LIST_ACTORS, i));
      if (found == nullptr) continue;
      giant = found;
      ++giants;
    }
  }
  template <class T>
  T* FirstProp() {
    for (int32_t i = 0; i < world->ObjectCount(LIST_PROPS); ++i)
      if (auto* prop = dynamic_cast<T*>(world->ObjectAt(LIST_PROPS, i))) return prop;
    return nullptr;
  }

  CWorld* world = nullptr;
  CActorBoss4* giant = nullptr;
  int32_t giants = 0;
};

TEST_F(DemoBoss38, TheSetUpHandsTheGiantItsSegmentAndItsRecordsAnimation) {
  ASSERT_EQ(giants, 1);
  EXPECT_EQ(giant->X(), tools::kDemoBoss38X);
  EXPECT_EQ(giant->Y(), tools::kDemoBoss38Y);
  EXPECT_EQ(giant->Kind(), 32768u);
  // Its record's third parameter: it fights.
  EXPECT_EQ(Inside(giant).bossParam, +Boss38Mode::FIGHT);
  // The places of the two spots its record links to, in link order.
  for (int p = 0; p < 2; ++p)
    for (int a = 0; a < 3; ++a) EXPECT_EQ(giant->segmentPoints[p][a], tools::kDemoBoss38Segment[p][a]) << p;
  // Its record's first parameter is the animation it starts in.
  EXPECT_EQ(CurrentAnimation(giant), +Boss38Anim::IDLE);
  // Turned towards the first spot: along -x, towards the hero.
  EXPECT_EQ(((giant->Heading() + 512) >> 10) & 3, 3);
}

// The angles (degrees) between the camera's line of sight and the line from
// its eye to a point, across the picture and up it. The path camera looks
// from its eye at the followed point 3 m up (with its offset when that moves
// the look too).
struct Sight {
  double across, up;
};
Sight SightOf(const CWorld* world, double px, double py, double pz) {
  const CGameCamera* camera = Inside(*world).gameCamera;
  const double ex = Inside(*world).camera->x.value >> 10, ey = Inside(*world).camera->y.value >> 10,
               ez = Inside(*world).camera->z.value >> 10;
  const int32_t* with = camera->offsetOnTarget != 0 ? camera->offset : nullptr;
  const double lx = camera->target[0] + (with != nullptr ? with[0] : 0) - ex,
               ly = camera->target[1] + (with != nullptr ? with[1] : 0) - ey,
               lz = camera->target[2] + 300 + (with != nullptr ? with[2] : 0) - ez;
  const double dx = px - ex, dy = py - ey, dz = pz - ez;
  const double kDegrees = 180.0 / 3.14159265358979;
  double across = (std::atan2(dy, dx) - std::atan2(ly, lx)) * kDegrees;
  if (across > 180) across -= 360;
  if (across < -180) across += 360;
  const double up = (std::atan2(dz, std::hypot(dx, dy)) - std::atan2(lz, std::hypot(lx, ly))) * kDegrees;
  return {across, up};
}

TEST_F(DemoBoss38, FromTheHallsStartTheGiantStandsInThePictureBesideTheHero) {
  ASSERT_EQ(giants, 1);
  ASSERT_NE(Inside(*world).hero, nullptr);
  for (int i = 0; i < 3; ++i) world->Update();
  // The plain build's picture, 540 by 320, under a field of view of 30
  // degrees from top to bottom: 15 degrees up or down, and across
  // atan(tan(15) x 540 / 320), 24.3 degrees, either way. The giant (3.8 m
  // tall, 80 cm either side of its place) and the hero (1.75 m) stand within
  // it, from their feet to their heads.
  const double kAcross = 24.3, kUp = 15.0;
  struct Figure {
    const char* name;
    double x, y, halfWidth, height;
  };
  const Figure figures[] = {{"the hero", static_cast<double>(Inside(*world).hero->X()), 0, 20, 175},
                            {"the giant", tools::kDemoBoss38X, tools::kDemoBoss38Y, 80, 380}};
  for (const Figure& f : figures) {
    SCOPED_TRACE(f.name);
    for (const double side : {-f.halfWidth, f.halfWidth}) {
      for (const double z : {0.0, f.height}) {
        const Sight sight = SightOf(world, f.x + side, f.y, z);
        EXPECT_LT(std::abs(sight.across), kAcross) << "at " << side << ", " << z;
        EXPECT_LT(std::abs(sight.up), kUp) << "at " << side << ", " << z;
      }
    }
  }
}

// Walking its segment (modes 2 and 3) it goes by its walk's own motion
// along the axis it faces and stops, inert, at the end it faces: the first
// spot (x 60, short of the stone table) facing -x, the second (x 400, short
// of the table beyond it) facing +x. It never turns to the hero while it
// walks.
TEST_F(DemoBoss38, OnItsSegmentItWalksToTheEndItFacesAndStands) {
  ASSERT_NE(giant, nullptr);
  struct Case {
    int32_t mode;
    int32_t heading;  // its facing as it starts
    int32_t end;      // where it stops on x
  };
  const Case cases[] = {{+Boss38Mode::WALK, 3072, 60}, {+Boss38Mode::WALK_ON, 1024, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Inside(*giant).x = tools::kDemoBoss38X;
    Inside(*giant).y = tools::kDemoBoss38Y;
    Inside(*giant).heading = c.heading;
    giant->firstUpdate = 1;
    Inside(giant).bossParam = c.mode;
    giant->SetAnimation(+Boss38Anim::IDLE, 17);
    int32_t frames = 0;
    bool walked = false;
    for (; frames < 400 && Inside(giant).bossParam != +Boss38Mode::INERT; ++frames) {
      world->Update();
      walked = walked || CurrentAnimation(giant) == +Boss38Anim::WALK;
      ASSERT_EQ(giant->Heading(), c.heading) << frames;
      ASSERT_EQ(giant->Y(), tools::kDemoBoss38Y);
    }
    EXPECT_TRUE(walked);
    EXPECT_EQ(Inside(giant).bossParam, +Boss38Mode::INERT);
    EXPECT_EQ(CurrentAnimation(giant), +Boss38Anim::IDLE);
    EXPECT_EQ(giant->segmentLow, 60);
    EXPECT_EQ(giant->segmentHigh, 400);
    // It stops on the first frame that takes it to the end or past it.
    if (c.heading == 3072) {
      EXPECT_LE(giant->X(), c.end);
      EXPECT_GT(giant->X(), c.end - 30);
    } else {
      EXPECT_GE(giant->X(), c.end);
      EXPECT_LT(giant->X(), c.end + 30);
    }
    // Inert, it stays.
    const int32_t at = giant->X();
    for (int i = 0; i < 10; ++i) world->Update();
    EXPECT_EQ(giant->X(), at);
  }
}

// Brought in by the start script with the demo's lesser health, the giant
// sees the hero 10 m back along the road and holds the boss bar.
TEST_F(DemoBoss38, TheStartScriptBringsInTheGiantWhoHoldsTheBar) {
  ASSERT_NE(giant, nullptr);
  for (int i = 0; i < 3; ++i) world->Update();
  EXPECT_NE(giant->Flags() & kObjectActive, 0u);
  EXPECT_EQ(Inside(giant).health, tools::kDemoBoss38Health);
  EXPECT_EQ(Inside(giant).maxHealth, tools::kDemoBoss38Health);
  EXPECT_EQ(Inside(*world).bossBarHolder, giant);
  ASSERT_NE(Inside(*world).companion, nullptr);
  EXPECT_EQ(Inside(*world).companion->X(), tools::kDemoBoss38LadyX);
  EXPECT_EQ(Inside(*world).companion->Y(), tools::kDemoBoss38LadyY);
}

// Under control in her yard, the Lady turned along +x aims (GUARD) and
// casts (ATTACK): the stone flies along her aim and springs the trap.
TEST_F(DemoBoss38, TheStoneSheCastsFromHerYardSpringsTheTrap) {
  auto* trap = FirstProp<CPropBossTrap>();
  auto* stone = FirstProp<CPropSlider>();
  ASSERT_NE(trap, nullptr);
  ASSERT_NE(stone, nullptr);
  EXPECT_EQ(trap->X(), tools::kDemoBoss38TrapX);
  for (int i = 0; i < 3; ++i) world->Update();
  world->SwitchCharacter(0);
  CActorLady* lady = Inside(*world).companion;
  ASSERT_EQ(Inside(*world).controlled, Inside(*world).companion);
  // The banner of the switch (which the HUD's drawing runs) would hold her
  // input while it shows.
  game->SetSwitchBanner(kBannerNone);
  Inside(*lady).heading = 1024;
  const auto press = [&](int action) {
    uint32_t held = GetActionKeys(action, 0), pressed = held;
    lady->HandleInput(held, pressed);
    world->Update();
  };
  press(GAME_ACTION_GUARD);
  EXPECT_EQ(Inside(lady).state, +LadyState::AIM);
  press(GAME_ACTION_ATTACK);
  EXPECT_EQ(Inside(lady).state, +LadyState::CAST);
  // Her cast ends with her animation; the stone then flies along her aim
  // (1 m a frame) and passes over the trap.
  int32_t frames = 0;
  for (; frames < 40 && trap->trapState == 0; ++frames) world->Update();
  EXPECT_EQ(trap->trapState, 1);
}

// The message that says what the Lady's turn asks shows on each of her
// turns: as control passes to her in her yard it shows, it closes as control
// passes back (the banner that names the hero takes its place), the hero
// back under control on his road makes it ready again, and her next turn
// shows it again (once it showed only on her first), wherever on her side of
// the hall her last turn left her: at her start, by the trap she cast at, or
// floated far off.
TEST_F(DemoBoss38, TheLadysMessageShowsOnEachOfHerTurns) {
  for (int i = 0; i < 3; ++i) world->Update();
  struct Spot {
    int32_t x, y, z;
  };
  const Spot spots[3] = {{tools::kDemoBoss38LadyX, tools::kDemoBoss38LadyY, 0},
                         {tools::kDemoBoss38TrapX + 150, tools::kDemoBoss38TrapY + 100, 0},
                         {1200, 1100, 600}};
  for (int turn = 0; turn < 3; ++turn) {
    Inside(*world).companion->PlaceAt(spots[turn].x, spots[turn].y, spots[turn].z);
    world->SwitchCharacter(0);
    ASSERT_EQ(Inside(*world).controlled, Inside(*world).companion) << turn;
    game->SetSwitchBanner(kBannerNone);
    int frames = 0;
    for (; frames < 20 && !world->MessageShowing(); ++frames) world->Update();
    EXPECT_TRUE(world->MessageShowing()) << "her turn " << turn;
    world->SwitchCharacter(0);
    ASSERT_NE(Inside(*world).controlled, Inside(*world).companion) << turn;
    game->SetSwitchBanner(kBannerNone);
    EXPECT_FALSE(world->MessageShowing()) << "as she hands back " << turn;  // closing
    for (frames = 0; frames < 3; ++frames) world->Update();
    EXPECT_FALSE(world->MessageShowing()) << "after her turn " << turn;
  }
}

// Its boulders leave a newcomer time to find his way onto the table: its
// throw is a slow wind-up and follow-through, so that a boulder comes at
// most every 2.5 s. Each takes 15, so standing in its throwing range his
// 300 last through 20 boulders, more than 19 x 2.5 s. Here he stands 7 m
// from it, beyond its strike's reach (6 m) and within its throw's (9 m), for
// 30 s: it throws at him, and no two boulders come closer than 2.5 s.
TEST_F(DemoBoss38, ItsBouldersComeAtMostEveryTwoAndAHalfSeconds) {
  ASSERT_NE(giant, nullptr);
  constexpr int32_t kBoulderHarm = 15;
  constexpr uint32_t kFrameMs = 62, kBetweenBouldersMs = 2500, kStandMs = 30000;
  for (int i = 0; i < 3; ++i) world->Update();
  PlaceHero(tools::kDemoBoss38X - 700, tools::kDemoBoss38Y, 0);
  const CActorPlayer* hero = Inside(*world).hero;
  std::vector<uint32_t> hits;  // the frames in which a boulder struck him
  int32_t health = Inside(hero).health;
  for (uint32_t frame = 0; frame < kStandMs / kFrameMs; ++frame) {
    world->Update();
    if (Inside(hero).health == health) continue;
    EXPECT_EQ(health - Inside(hero).health, kBoulderHarm) << frame;
    health = Inside(hero).health;
    hits.push_back(frame);
  }
  ASSERT_GE(hits.size(), 2u);
  uint32_t closest = kStandMs;
  for (size_t i = 1; i < hits.size(); ++i) closest = std::min(closest, (hits[i] - hits[i - 1]) * kFrameMs);
  EXPECT_GE(closest, kBetweenBouldersMs);
}

// The boss road's helper: the save that puts Continue at the giant's hall
// (the run sets KARVESSA_BOSS38_SAVE to its path). Skipped without it.
TEST(Boss38Road, WriteSave) {
  const char* path = RunSavePath("KARVESSA_BOSS38_SAVE");
  if (path == nullptr) GTEST_SKIP() << "KARVESSA_BOSS38_SAVE is not set";
  ASSERT_TRUE(WriteRunSave(path, tools::BuildBoss38Save(0)));
}

// The same at the normal difficulty, for the blind plays' battery (the run
// sets KARVESSA_BOSS38_NORMAL_SAVE). Skipped without it.
TEST(Boss38Road, WriteNormalSave) {
  const char* path = RunSavePath("KARVESSA_BOSS38_NORMAL_SAVE");
  if (path == nullptr) GTEST_SKIP() << "KARVESSA_BOSS38_NORMAL_SAVE is not set";
  ASSERT_TRUE(WriteRunSave(path, tools::BuildBoss38Save(0, 1)));
}

}  // namespace

namespace {

// The hall's way on, past the giant, stays shut while it stands; once it has
// fallen the watch opens it, and it leads to the duellist's ground.
TEST_F(DemoBoss38, TheWayOnOpensOnlyOnceTheGiantHasFallen) {
  ASSERT_NE(giant, nullptr);
  world->Update();
  PlaceHero(tools::kBoss38Exit.x, 0, 0);
  for (int i = 0; i < 3; ++i) world->Update();
  EXPECT_EQ(Inside(*world).exitKind, 0);

  PlaceHero(-800, 0, 0);
  Inside(giant).health = 0;
  for (int i = 0; i < 3; ++i) world->Update();
  EXPECT_EQ(Inside(*world).exitKind, 0);
  PlaceHero(tools::kBoss38Exit.x, 0, 0);
  world->Update();
  EXPECT_EQ(Inside(*world).exitKind, 1);
  EXPECT_EQ(Inside(*world).exitChapter, 6);
  EXPECT_EQ(Inside(*world).exitLevel, 1);
}

}  // namespace
