// The rider's homing orb: straight on along +y without a target (or when its
// target leaves play), homing on its target at 600 a frame, aimed above the
// riding boss's feet, the end of its flight beyond the track or after its
// burst, and the actor it has reached.
#include "actors/enemies/bosses/homing_orb.h"

#include <gtest/gtest.h>

#include "core/build_settings.h"
#include "render/anim_instance.h"
#include "render/mesh.h"
#include "render/rasterizer.h"
#include "tests/actors/enemies/bosses/boss_world.h"
#include "tests/support/object_test_access.h"

namespace {

using boss_test::BossWorld;

class HomingOrbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.LoadModel());
    Inside(orb).flags = kObjectActive;
    Inside(orb).anim = CreateAnimInstance(world.model);
    ASSERT_NE(orb.Anim(), nullptr);
    orb.SetAnimation(0, 17);  // as the rider's shot starts it
  }
  void TearDown() override {
    FreeAnimInstance(orb.Anim());
    Inside(orb).anim = nullptr;
    world.FreeModel();
  }
  bool Active() const { return (orb.Flags() & kObjectActive) != 0; }

  BossWorld world;
  CHomingOrb orb{&world};
};

TEST_F(HomingOrbTest, StartsTranslucentAndWaiting) {
  EXPECT_EQ(orb.FadeLevel(), 0x18CC);
  EXPECT_EQ(orb.orbState, OrbState::WAITING);
}

// Without a target it flies 600 a frame along +y and ends once beyond
// y 5000: from 200 it reaches 5000 after eight frames (still flying) and
// 5600 after the ninth.
TEST_F(HomingOrbTest, WithoutATargetItFliesStraightOnAndEndsBeyondTheTrack) {
  Inside(orb).x = 30;
  Inside(orb).y = 200;
  Inside(orb).z = 40;
  orb.Launch(nullptr);
  EXPECT_EQ(orb.orbState, OrbState::FLYING);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(orb.Update(), 0);
  EXPECT_EQ(orb.Y(), 5000);
  EXPECT_EQ(orb.X(), 30);
  EXPECT_EQ(orb.Z(), 40);
  EXPECT_TRUE(Active());
  orb.Update();
  EXPECT_EQ(orb.Y(), 5600);
  EXPECT_FALSE(Active());
}

// It homes on its target: 600 along the line each frame, then on the aim
// point once nearer than 600. The riding boss is aimed at 200 above its feet.
TEST_F(HomingOrbTest, ItHomesOnItsTargetAndAimsAboveTheRidingBoss) {
  struct Case {
    uint32_t kind;
    int32_t aimZ;
    int32_t firstY, firstZ;  // after the first frame
  };
  // Toward (0, 3000, 200): the distance is sqrt(3000^2 + 200^2) = 3006, so y
  // moves 600 * 3000 / 3006 = 598 and z 600 * 200 / 3006 = 39. Toward
  // (0, 3000, 0): 600 along y.
  const Case cases[] = {{ENEMY_KIND_RIDING_BOSS, 200, 598, 39}, {ENEMY_KIND_RIDING_FOE, 0, 600, 0}};
  for (const Case& c : cases) {
    CActorBoss* target = world.AddBoss(0, 3000, 0, c.kind);
    Inside(orb).x = Inside(orb).y = Inside(orb).z = 0;
    Inside(orb).flags = kObjectActive;
    orb.Launch(target);
    orb.Update();
    EXPECT_EQ(orb.Y(), c.firstY);
    EXPECT_EQ(orb.Z(), c.firstZ);
    for (int i = 0; i < 5; ++i) orb.Update();
    EXPECT_EQ(orb.X(), 0);
    EXPECT_EQ(orb.Y(), 3000);
    EXPECT_EQ(orb.Z(), c.aimZ);
    Inside(*target).flags &= ~kObjectActive;
  }
}

// A target that leaves play (its active flag cleared) is given up: the orb
// flies straight on.
TEST_F(HomingOrbTest, AGoneTargetIsGivenUp) {
  CActorBoss* target = world.AddBoss(300, 3000, 0, ENEMY_KIND_RIDING_FOE);
  orb.Launch(target);
  Inside(*target).flags &= ~kObjectActive;
  orb.Update();
  EXPECT_EQ(orb.X(), 0);
  EXPECT_EQ(orb.Y(), 600);
}

// Struck, it keeps following its target and ends when its burst (animation
// 0, ten frames) ends, even beyond y 5000.
TEST_F(HomingOrbTest, AStruckOrbEndsWithItsBurst) {
  CActorBoss* target = world.AddBoss(0, 6000, 0, ENEMY_KIND_RIDING_FOE);
  Inside(orb).y = 6000;
  orb.Launch(target);
  orb.MarkStruck();
  EXPECT_EQ(orb.orbState, OrbState::STRUCK);
  int frames = 0;
  while (Active() && frames < 1000) {
    orb.Update();
    ++frames;
  }
  EXPECT_GT(frames, 1);
  EXPECT_FALSE(Active());
  EXPECT_EQ(orb.Y(), 6000);
}

// What an orb has reached: the nearest targetable actor within 100 on x and
// y whose hit cylinder (40 wide plus the margin 40) holds the point.
TEST_F(HomingOrbTest, TheActorReachedIsNearAndHoldsThePoint) {
  CActorBoss* boss = world.AddBoss(0, 1000, 0, ENEMY_KIND_RIDING_BOSS);
  const int32_t at[3] = {0, 1000, 0};
  struct Case {
    int32_t ox, oy;
    bool found;
  };
  const Case cases[] = {{0, 1000, true},  {99, 1000, true}, {100, 1000, false},
                        {70, 1070, true}, {60, 1080, true}, {71, 1071, false}};
  for (const Case& c : cases) {
    Inside(orb).x = c.ox;
    Inside(orb).y = c.oy;
    EXPECT_EQ(CHomingOrb::FindHitActor(&orb, at), c.found ? boss : nullptr) << c.ox << " " << c.oy;
  }
  // The point must lie in the actor's cylinder.
  Inside(orb).x = 0;
  Inside(orb).y = 1000;
  const int32_t far[3] = {0, 1081, 0};
  EXPECT_EQ(CHomingOrb::FindHitActor(&orb, far), nullptr);
  const int32_t edge[3] = {0, 1080, 0};
  EXPECT_EQ(CHomingOrb::FindHitActor(&orb, edge), boss);
  // Nothing while the world suppresses targeting.
  world.noTargeting = 1;
  EXPECT_EQ(CHomingOrb::FindHitActor(&orb, at), nullptr);
}

// A mesh part that notes the flags and the vertex-colour switch it is
// drawn with.
class PartProbe : public CMeshInstance {
 public:
  PartProbe() : CMeshInstance(0) {}
  int Render(CRasterizer*, uint32_t drawFlags, int32_t sphereTest, uint8_t ignoreVertexColours) override {
    flags = drawFlags;
    sphere = sphereTest;
    unlit = ignoreVertexColours;
    return 1;
  }
  uint32_t flags = 0;
  int32_t sphere = -1;
  uint8_t unlit = 2;
};

// Its fade level shows through the flags (0x18CC: 31 - 24 = 7 in bits 12 to
// 16) and its vertex colours light it; the third build draws it with the
// scenery's flags alone, ignoring its vertex colours.
TEST_F(HomingOrbTest, TheThirdBuildDrawsItWithThePlainFlagsUnlit) {
  CRasterizer renderer;
  ASSERT_EQ(renderer.Init(), 0);
  PartProbe part;
  CMeshInstance* parts[1] = {&part};
  Inside(orb).meshParts = parts;
  Inside(orb).meshPartCount = 1;
  const struct {
    const build::Settings* settings;
    uint32_t flags;
    uint8_t unlit;
  } cases[] = {
      {&build::kPlain, 0x2007000, 0}, {&build::kWide, 0x2007000, 0}, {&build::kPortrait, 0x2000000, 1}};
  for (const auto& c : cases) {
    ASSERT_TRUE(build::Select(*c.settings));
    orb.Render(&renderer);
    EXPECT_EQ(part.flags, c.flags) << c.settings->programName;
    EXPECT_EQ(part.sphere, 1) << c.settings->programName;
    EXPECT_EQ(part.unlit, c.unlit) << c.settings->programName;
  }
  build::Select(build::kPlain);
  Inside(orb).meshParts = nullptr;
  Inside(orb).meshPartCount = 0;
}

}  // namespace
