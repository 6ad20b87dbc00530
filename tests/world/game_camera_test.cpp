// The gameplay camera: the sector mapping, the shake, how far the path camera
// lets the character go, the foe it frames with him, the field-of-view ramp
// and the checkpoint record.
#include "world/game_camera.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "actors/enemies/bosses/boss35.h"
#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "core/build_settings.h"
#include "core/save_data.h"
#include "render/fixed_math.h"
#include "render/rasterizer.h"
#include "render/view_camera.h"
#include "tests/support/character_test_access.h"
#include "tests/support/game_fixture.h"
#include "tests/support/world_test_access.h"
#include "world/world.h"

namespace {

class GameCameraTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    world = game->World();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(Inside(*world).camera, nullptr);
    hero = GameNew<CActorPlayer>(world);
    ASSERT_NE(hero, nullptr);
    Inside(hero).axisLockX = kNoLimit;
    Inside(hero).axisLockY = kNoLimit;
    Inside(*world).hero = hero;
    Inside(*world).controlled = hero;
    Inside(*world).cameraParams = LevelStartCameraParameters();
    camera = GameNew<CGameCamera>(world);
    ASSERT_NE(camera, nullptr);
    Inside(*world).gameCamera = camera;
  }
  void TearDown() override {
    Inside(*world).gameCamera = nullptr;
    Inside(*world).hero = nullptr;
    Inside(*world).controlled = nullptr;
    GameDelete(camera);
    GameDelete(hero);
    build::Select(build::kPlain);
    GameFixture::TearDown();
  }
  int32_t ViewZ() const { return Inside(*world).camera->z.value >> 10; }

  CWorld* world = nullptr;
  CActorPlayer* hero = nullptr;
  CGameCamera* camera = nullptr;
};

// A point whose direction from the origin, as the sector camera measures it
// (Atan2 of y first, then x), is exactly u.
bool PointAtAngle(int32_t u, int32_t* x, int32_t* y) {
  const int32_t bx = Sin(u) * 4, by = Cos(u) * 4;
  for (int32_t dy = -64; dy <= 64; ++dy) {
    for (int32_t dx = -64; dx <= 64; ++dx) {
      if ((Atan2(by + dy, bx + dx) & 4095) == u) {
        *x = bx + dx;
        *y = by + dy;
        return true;
      }
    }
  }
  return false;
}

TEST_F(GameCameraTest, SectorAngleMapsIntoTheQuadrantsBounds) {
  Inside(*world).sectorBounds[0] = 100;
  Inside(*world).sectorBounds[1] = 900;
  Inside(*world).sectorCentre[0] = Inside(*world).sectorCentre[1] = 0;
  // (hero angle, camera angle, input rotation = 4096 - ((v + 2048) mod 4096))
  const struct { int32_t u, v, rotation; } cases[] = {{50, 0, 2048}, {500, 512, 1536}, {950, 1024, 1024}};
  for (const auto& c : cases) {
    ASSERT_TRUE(PointAtAngle(c.u, &Inside(*hero).x, &Inside(*hero).y)) << c.u;
    camera->UpdateSector();
    EXPECT_EQ(Inside(hero).controlRotation, c.rotation) << "hero angle " << c.u << ", camera angle " << c.v;
  }
  // The follow camera turns the controls back.
  camera->Update(1);
  EXPECT_EQ(Inside(hero).controlRotation, 0);
}

TEST_F(GameCameraTest, SectorWithoutAProperPairKeepsItsFirstAngle) {
  Inside(*world).sectorBounds[0] = 600;  // hi below lo: level data out of order
  Inside(*world).sectorBounds[1] = 200;
  ASSERT_TRUE(PointAtAngle(400, &Inside(*hero).x, &Inside(*hero).y));
  camera->UpdateSector();
  EXPECT_EQ(Inside(hero).controlRotation, 2048);
}

TEST_F(GameCameraTest, ShakeDecaysInTwentyUpdatesAlternatingSign) {
  camera->Reset();
  camera->Shake(-20, 0);
  EXPECT_EQ(camera->shakeAmplitude, 20);
  EXPECT_EQ(camera->shakeOffset, 20);
  for (int32_t k = 1; k <= 20; ++k) {
    camera->UpdatePath();
    const int32_t size = 20 - k;
    EXPECT_EQ(camera->shakeAmplitude, size) << k;
    // Starting from +20, the first update gives -19, the second +18, ...
    EXPECT_EQ(camera->shakeOffset, size == 0 ? 0 : (k % 2 == 1 ? -size : size)) << k;
    // The eye's height carries the offset.
    EXPECT_EQ(ViewZ(), camera->shakeOffset + camera->target[2] + 300) << k;
  }
  camera->UpdatePath();
  EXPECT_EQ(camera->shakeOffset, 0);
}

TEST_F(GameCameraTest, SustainedShakeDoesNotDecay) {
  camera->Reset();
  camera->Shake(7, 1);
  for (int k = 0; k < 30; ++k) camera->UpdatePath();
  EXPECT_EQ(camera->shakeAmplitude, 7);
  EXPECT_EQ(std::abs(camera->shakeOffset), 7);
}

TEST_F(GameCameraTest, PathCameraLagsAtMost200AcrossAnd250Up) {
  // The hero faces +x (lead 100 on x, 0 on y); the camera starts at the origin.
  struct Case {
    int32_t x, y, z;     // where the hero jumps to
    int32_t tx, ty, tz;  // the followed point after one update
  } cases[] = {
      {1000, 0, 0, 800, 0, 0},                               // 10 toward the goal, then held within 200
      {-1000, 0, 0, -800, 0, 0},  {0, 1000, 0, 10, 800, 0},  // the lead on x moves by the follow speed
      {0, 0, 1000, 10, 0, 750},                              // within 250 vertically
      {0, 0, -1000, 10, 0, -750}, {150, 0, 0, 10, 0, 0},     // within reach: only the follow speed of 10
  };
  for (const Case& c : cases) {
    Inside(*hero).x = Inside(*hero).y = Inside(*hero).z = 0;
    Inside(hero).desiredHeading = 1024;
    camera->Reset();
    for (int32_t& v : camera->target) v = 0;
    Inside(*hero).x = c.x, Inside(*hero).y = c.y, Inside(*hero).z = c.z;
    camera->UpdatePath();
    EXPECT_EQ(camera->target[0], c.tx) << c.x << " " << c.y << " " << c.z;
    EXPECT_EQ(camera->target[1], c.ty) << c.x << " " << c.y << " " << c.z;
    EXPECT_EQ(camera->target[2], c.tz) << c.x << " " << c.y << " " << c.z;
    for (int k = 0; k < 200; ++k) {
      camera->UpdatePath();
      ASSERT_LE(std::abs(camera->target[0] - hero->X()), 200);
      ASSERT_LE(std::abs(camera->target[1] - hero->Y()), 200);
      ASSERT_LE(std::abs(camera->target[2] - hero->Z()), 250);
    }
    // Settled on the goal: the hero plus the lead.
    EXPECT_EQ(camera->target[0], c.x + 100);
    EXPECT_EQ(camera->target[1], c.y);
    EXPECT_EQ(camera->target[2], c.z);
  }
}

// The hero's line along the path (his axis lock) does not move the followed
// point: it settles on him plus the lead, so the eye stays 14 m from him. A
// barrier that bounds him holds it 4 m on his side of the barrier instead,
// however far he stands from it.
TEST_F(GameCameraTest, PathCameraSettlesInsideABarrierNotBehindTheHerosLine) {
  struct Case {
    const char* what;
    int32_t lockY;                 // his path line along x (none: kNoLimit)
    int32_t limitX, limitY, side;  // the barrier's bound (side 1: an upper bound)
    int32_t x, y;                  // where he stands, facing +x (lead +100 on x)
    int32_t tx, ty;                // where the followed point settles
  } cases[] = {
      {"on his line", 0, kNoLimit, kNoLimit, 0, 0, 0, 100, 0},
      {"on his line, beside it", 300, kNoLimit, kNoLimit, 0, 0, 300, 100, 300},
      {"below an upper x bound", 0, 1000, kNoLimit, 1, 900, 0, 600, 0},   // 300 behind him
      {"above a lower x bound", 0, 1000, kNoLimit, 0, 1100, 0, 1400, 0},  // 300 ahead
      {"above a lower y bound", kNoLimit, kNoLimit, 500, 0, 0, 600, 100, 900},
      {"below an upper y bound", kNoLimit, kNoLimit, 500, 1, 0, 400, 100, 100},
  };
  for (const Case& c : cases) {
    Inside(*hero).x = c.x, Inside(*hero).y = c.y, Inside(*hero).z = 0;
    Inside(hero).desiredHeading = 1024;
    Inside(hero).axisLockY = c.lockY;
    Inside(hero).limitX = c.limitX, Inside(hero).limitY = c.limitY,
    Inside(hero).limitSide = static_cast<uint8_t>(c.side);
    camera->Reset();
    for (int k = 0; k < 200; ++k) camera->UpdatePath();
    EXPECT_EQ(camera->target[0], c.tx) << c.what;
    EXPECT_EQ(camera->target[1], c.ty) << c.what;
    EXPECT_EQ(camera->target[2], 0) << c.what;
  }
  Inside(hero).axisLockY = kNoLimit;
  Inside(hero).limitX = Inside(hero).limitY = kNoLimit;
}

TEST_F(GameCameraTest, FieldOfViewRampRunsOutInertInPathModeAndRampsInFollowMode) {
  CameraParameters& p = Inside(*world).cameraParams;
  const auto startRamp = [&] {
    game->Context()->viewSettings[VIEW_FOV] = 30;
    p.fovTarget = 60;
    p.fovStep = 5;
    p.fovFramesLeft = 6;
    p.fovRamp = 1;
  };
  startRamp();
  for (int k = 0; k < 6; ++k) {
    camera->UpdatePath();
    EXPECT_EQ(game->Context()->viewSettings[VIEW_FOV], 30) << k;
    EXPECT_EQ(game->Renderer()->fieldOfView, 30) << k;
  }
  EXPECT_EQ(p.fovFramesLeft, 0);
  EXPECT_EQ(p.fovRamp, 0);

  startRamp();
  const int32_t expected[6] = {35, 40, 45, 50, 55, 60};  // the last update lands on the target
  for (int k = 0; k < 6; ++k) {
    camera->Update(1);
    EXPECT_EQ(game->Context()->viewSettings[VIEW_FOV], expected[k]) << k;
  }
  EXPECT_EQ(p.fovRamp, 0);
  // Once off, the target follows the context.
  camera->Update(1);
  EXPECT_EQ(p.fovTarget, 60);
}

TEST_F(GameCameraTest, PathModeUsesTheBuildsFieldOfView) {
  ASSERT_TRUE(build::Select(build::kPortrait));
  camera->UpdatePath();
  EXPECT_EQ(game->Context()->viewSettings[VIEW_FOV], 38);
  ASSERT_TRUE(build::Select(build::kPlain));
  camera->UpdatePath();
  EXPECT_EQ(game->Context()->viewSettings[VIEW_FOV], 30);
}

TEST_F(GameCameraTest, RecordIs109BytesAndRoundTrips) {
  EXPECT_EQ(CGameCamera::kRecordBytes, 7 * 12 + 6 * 4 + 1);
  int32_t v = 1;
  for (int32_t* vec :
       {camera->eye, camera->target, camera->focus, camera->focusGoal, camera->eyeGoal, camera->targetGoal})
    for (int i = 0; i < 3; ++i) vec[i] = (v++) * -1000 + 7;
  camera->lateral = -55, camera->back = -2000, camera->up = 340;
  camera->fov = 31, camera->fovGoal = 32, camera->finisherTime = 4000;
  camera->finisherFrames = 8, camera->finisherStep = 3, camera->heading = 3072;
  camera->focusMoving = 1;

  std::vector<uint8_t> bytes(200, 0xEE);
  CMemStream out(bytes.data(), static_cast<int32_t>(bytes.size()));
  camera->Save(&out);
  EXPECT_EQ(out.position, 109);

  CGameCamera copy(world);
  CMemStream in(bytes.data(), 109);
  ASSERT_EQ(copy.Load(&in), 1);
  EXPECT_EQ(in.position, 109);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(copy.eye[i], camera->eye[i]);
    EXPECT_EQ(copy.target[i], camera->target[i]);
    EXPECT_EQ(copy.focus[i], camera->focus[i]);
    EXPECT_EQ(copy.focusGoal[i], camera->focusGoal[i]);
    EXPECT_EQ(copy.eyeGoal[i], camera->eyeGoal[i]);
    EXPECT_EQ(copy.targetGoal[i], camera->targetGoal[i]);
  }
  EXPECT_EQ(copy.lateral, -55);
  EXPECT_EQ(copy.back, -2000);
  EXPECT_EQ(copy.up, 340);
  EXPECT_EQ(copy.fov, 31);
  EXPECT_EQ(copy.fovGoal, 32);
  EXPECT_EQ(copy.finisherTime, 4000);
  EXPECT_EQ(copy.finisherFrames, 8);
  EXPECT_EQ(copy.finisherStep, 3);
  EXPECT_EQ(copy.heading, 3072);
  EXPECT_EQ(copy.focusMoving, 1);

  // Any non-zero byte reads as moving.
  bytes[108] = 0x40;
  CGameCamera again(world);
  CMemStream in2(bytes.data(), 109);
  ASSERT_EQ(again.Load(&in2), 1);
  EXPECT_EQ(again.focusMoving, 1);
}

TEST_F(GameCameraTest, TruncatedRecordIsRejectedUntouched) {
  std::vector<uint8_t> bytes(200, 0x11);
  camera->heading = 1024;
  camera->eye[0] = 5;
  CMemStream in(bytes.data(), 108);
  EXPECT_EQ(camera->Load(&in), 0);
  EXPECT_EQ(camera->heading, 1024);
  EXPECT_EQ(camera->eye[0], 5);
  EXPECT_EQ(in.position, 0);
}

TEST_F(GameCameraTest, PathHeadingTurnsBy34TheShortWay) {
  camera->Reset();
  Inside(hero).pathFlag = 1;        // no path zone held: the axis locks apply
  Inside(hero).pathHeading = 3072;  // from 0: the short way is down through 4095
  camera->UpdatePath();
  EXPECT_EQ(camera->heading, 4096 - 34);
  EXPECT_EQ(Inside(hero).axisLockX, kNoLimit);  // released during the turn
  for (int k = 0; k < 40; ++k) camera->UpdatePath();
  EXPECT_EQ(camera->heading, 3072);
  EXPECT_EQ(Inside(hero).axisLockX, hero->X());  // locked again on arrival
}

// With the Lady under control the path camera follows her: it turns to her
// path heading, freeing her axes while it turns and holding her on her line
// when it arrives, and its followed point settles on her plus the lead of
// the heading she turns to.
TEST_F(GameCameraTest, PathCameraFollowsTheLadyUnderControl) {
  auto* lady = GameNew<CActorLady>(world);
  ASSERT_NE(lady, nullptr);
  Inside(*world).companion = lady;
  Inside(*world).controlled = lady;
  Inside(*hero).x = -600, Inside(*hero).y = 0, Inside(*hero).z = 0;
  Inside(hero).pathHeading = 0;
  Inside(*lady).x = 300, Inside(*lady).y = 800, Inside(*lady).z = 700;
  Inside(lady).targetHeading = 1024;  // lead +100 on x
  Inside(lady).pathHeading = 2048;    // from 0: 2048 either way, the turn goes up
  Inside(lady).axisLockX = Inside(lady).axisLockY = kLadyNoLock;
  camera->Reset();
  camera->UpdatePath();
  EXPECT_EQ(camera->heading, 34);
  EXPECT_EQ(Inside(lady).axisLockY, kLadyNoLock);  // free during the turn
  for (int k = 0; k < 59; ++k) camera->UpdatePath();
  EXPECT_EQ(camera->heading, 2040);
  EXPECT_EQ(Inside(lady).axisLockY, kLadyNoLock);
  camera->UpdatePath();
  EXPECT_EQ(camera->heading, 2048);
  EXPECT_EQ(Inside(lady).axisLockX, kLadyNoLock);
  EXPECT_EQ(Inside(lady).axisLockY, 800);  // along x: y held on her line
  for (int k = 0; k < 200; ++k) camera->UpdatePath();
  EXPECT_EQ(camera->target[0], 400);
  EXPECT_EQ(camera->target[1], 800);
  EXPECT_EQ(camera->target[2], 700);
  EXPECT_EQ(Inside(hero).pathHeading, 0);  // the hero's heading is not the camera's now
  Inside(*world).companion = nullptr;
  GameDelete(lady);
}

}  // namespace

namespace {

// The foe the world names as the camera's subject is framed with the hero:
// the followed point settles halfway between them along the path (the
// hero's own line across it, and halfway up), with no lead and no reach
// limit, and the eye stands 14 m beside it while the two stand within 7 m
// of each other, 2 m farther for each metre more between them. A subject
// that has left play is let go: the hero alone again, with his lead. A
// captain (kind 0x2000) hidden while his weapon flies is framed at the
// weapon, where he will show again.
TEST_F(GameCameraTest, PathCameraFramesTheSubjectWithTheHero) {
  auto* captain = GameNew<CActorBoss1>(world);
  auto* weapon = GameNew<CActorPlayer>(world);
  ASSERT_NE(captain, nullptr);
  ASSERT_NE(weapon, nullptr);
  Inside(*captain).kind = ENEMY_KIND_BOSS_35;
  captain->weapon.object = weapon;
  Inside(*weapon).x = 1000, Inside(*weapon).y = 0, Inside(*weapon).z = 0;
  struct Case {
    const char* what;
    int32_t x, y, z;  // the subject's place
    bool active, hidden;
    int32_t tx, ty, tz;  // where the followed point settles
    int32_t eyeY;        // where the eye stands across the path
    bool kept;           // the world still names the subject
  } cases[] = {
      {"14 m apart", 1400, 500, 200, true, false, 700, 0, 100, -2800, true},
      {"3 m apart", -300, 0, 0, true, false, -150, 0, 0, -1400, true},
      {"gone", 1400, 0, 0, false, false, 100, 0, 0, -1400, false},
      {"standing, 20 m off", -2000, 0, 0, true, false, -1000, 0, 0, -4000, true},
      {"hidden, his weapon 10 m off", -2000, 0, 0, true, true, 500, 0, 0, -2000, true},
  };
  for (const Case& c : cases) {
    Inside(*hero).x = Inside(*hero).y = Inside(*hero).z = 0;
    Inside(hero).desiredHeading = 1024;  // a lead of +100 on x without a subject
    Inside(*captain).x = c.x, Inside(*captain).y = c.y, Inside(*captain).z = c.z;
    Inside(*captain).flags = c.active ? kObjectActive : 0;
    captain->bossState = c.hidden ? +Boss35State::HIDDEN : +Boss35State::IDLE;
    captain->weapon.inFlight = c.hidden ? 1 : 0;
    Inside(*world).cameraSubject = captain;
    camera->Reset();
    for (int k = 0; k < 200; ++k) camera->UpdatePath();
    EXPECT_EQ(camera->target[0], c.tx) << c.what;
    EXPECT_EQ(camera->target[1], c.ty) << c.what;
    EXPECT_EQ(camera->target[2], c.tz) << c.what;
    EXPECT_EQ(Inside(*world).camera->y.value >> 10, c.eyeY) << c.what;
    EXPECT_EQ(Inside(*world).cameraSubject, c.kept ? captain : nullptr) << c.what;
  }
  Inside(*world).cameraSubject = nullptr;
  captain->weapon.object = nullptr;
  GameDelete(weapon);
  GameDelete(captain);
}

// A foe who goes past the hero along the road (or whom the hero goes past)
// leaves the camera where it stands: on the road's near side (-y, for the
// road along x), looking along the path heading, which the pad's arms turn
// with. So the picture keeps its right to the road's +x all through the
// fight, and the pad's arm toward the foe is the one toward him on screen,
// whichever side of the hero he comes to.
TEST_F(GameCameraTest, AFoeGoingPastTheHeroLeavesTheCameraOnTheNearSide) {
  auto* foe = GameNew<CActorPlayer>(world);
  ASSERT_NE(foe, nullptr);
  Inside(*foe).flags = kObjectActive;
  Inside(*world).cameraSubject = foe;
  Inside(*hero).x = Inside(*hero).y = Inside(*hero).z = 0;
  Inside(hero).pathHeading = 0;
  camera->Reset();
  const CViewCamera* view = Inside(*world).camera;
  // From 10 m ahead of him to 10 m behind, a metre an update, and back;
  // the hero standing, then facing the other way.
  for (const int32_t facing : {1024, 3072}) {
    Inside(hero).desiredHeading = facing;
    for (int32_t step = 0; step <= 40; ++step) {
      Inside(*foe).x = step <= 20 ? 1000 - 100 * step : -1000 + 100 * (step - 20);
      camera->UpdatePath();
      ASSERT_EQ(camera->heading, 0) << foe->X();
      ASSERT_EQ(view->yawAngle.value >> 10, 0) << foe->X();
      ASSERT_LE(view->y.value >> 10, hero->Y() - 1400) << foe->X();  // 14 m or more back on the near side
      ASSERT_EQ(hero->PathHeading(), 0) << foe->X();
    }
  }
  Inside(*world).cameraSubject = nullptr;
  GameDelete(foe);
}

TEST_F(GameCameraTest, FinisherValuesWaitForTheFinisherViewWhileFramingIsTakenAtOnce) {
  Inside(*world).cameraParams.backBase = 1500;
  Inside(*world).cameraParams.framingApply = 1;
  Inside(*world).cameraParams.finisher[2] = 321;
  Inside(*world).cameraParams.finisherApply = 1;
  camera->Update(1);
  camera->UpdatePath();
  EXPECT_EQ(game->Context()->viewSettings[VIEW_BACK_BASE], 1500);
  EXPECT_EQ(Inside(*world).cameraParams.framingApply, 0);
  EXPECT_EQ(Inside(*world).cameraParams.finisherApply, 1);
  EXPECT_NE(game->Context()->viewSettings[VIEW_FINISHER + 2], 321);
}

}  // namespace
