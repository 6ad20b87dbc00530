// Script opcodes of the game camera.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/game/game.h"
#include "tests/support/character_test_access.h"
#include "tests/support/world_test_access.h"
#include "tests/world/scripts/script_test_world.h"
#include "world/game_camera.h"
#include "world/game_context.h"

namespace script_test {
namespace {

// Fixture that wires a camera and a hero, both owned by the fixture, into the world. TearDown
// detaches the camera before the base teardown.
class ScriptCameraTest : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    Inside(world).gameCamera = &camera;
    Inside(world).hero = &hero;
  }
  void TearDown() override {
    Inside(world).gameCamera = nullptr;
    ScriptWorld::TearDown();
  }
  // Returns Run's result, with the scripts from the previous call freed first.
  int32_t RunOne(tools::BlobStep step) {
    Inside(world).scripts.Free();
    return Run({step});
  }
  CGameCamera camera{nullptr};
  CActorPlayer hero;
};

TEST_F(ScriptCameraTest, CameraFieldsPerOpcode) {
  // The arguments are the x, y and z goals, speed 4, then 2 and 0. The 2 is stored as
  // offsetOnTarget 1, not as the raw value.
  RunOne({92, {10, Neg(-20), 30, 4, 2, 0}});
  EXPECT_EQ(camera.offsetGoal[0], 10);
  EXPECT_EQ(camera.offsetGoal[1], -20);
  EXPECT_EQ(camera.offsetGoal[2], 30);
  EXPECT_EQ(camera.offsetSpeed, 4);
  EXPECT_EQ(camera.offsetOnTarget, 1);
  EXPECT_EQ(camera.fixedSide, 0);

  // With arguments 0 and 5, holdXY is 0 and holdZ is 1: a nonzero argument is kept only as 1.
  RunOne({94, {0, 5}});
  EXPECT_EQ(camera.holdXY, 0);
  EXPECT_EQ(camera.holdZ, 1);

  // framingApply is cleared first, so the 1 after opcode 601 can only come from the opcode.
  Inside(world).cameraParams.framingApply = 0;
  RunOne({601, {Neg(-50), 60, 1000, 1200, 200, 2200, 100, Neg(-300)}});
  const CameraParameters& p = Inside(world).cameraParams;
  EXPECT_EQ(p.lateralLeft, -50);
  EXPECT_EQ(p.lateralRight, 60);
  EXPECT_EQ(p.backBase, 1000);
  EXPECT_EQ(p.backTop, 1200);
  EXPECT_EQ(p.upBase, 200);
  EXPECT_EQ(p.upTop, 2200);
  EXPECT_EQ(p.focusBase, 100);
  EXPECT_EQ(p.focusTop, -300);
  EXPECT_EQ(p.framingApply, 1);

  RunOne({607, {1, 2, 3}});
  EXPECT_EQ(p.finisher[0], 1);
  EXPECT_EQ(p.finisher[1], 2);
  EXPECT_EQ(p.finisher[2], 3);
  EXPECT_EQ(p.finisherApply, 1);

  RunOne({603, {100, 200}});
  EXPECT_EQ(Inside(world).sectorCentre[0], 100);
  EXPECT_EQ(Inside(world).sectorCentre[1], 200);
  // Points along +x, +y, -x, -y of the centre (100, 200), passed as the
  // sector camera passes them (y offset first): 1024, 0, 3072, 2048.
  RunOne({604, {200, 200, 100, 300, 0, 200, 100, 100, 200, 200, 100, 300, 0, 200, 100, 100}});
  // Sixteen arguments give eight bounds, two words per point. The last eight arguments repeat the
  // first eight, so bound k and bound k + 4 hold the same angle.
  const int32_t angles[4] = {1024, 0, 3072, 2048};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(Inside(world).sectorBounds[k], angles[k % 4]) << k;

  RunOne({605, {120, 260, 900}});
  EXPECT_EQ(Inside(world).sectorHeights[0], 120);
  EXPECT_EQ(Inside(world).sectorHeights[1], 260);
  EXPECT_EQ(Inside(world).sectorHeights[2], 900);

  // An amplitude of -12 is stored as 12.
  RunOne({608, {Neg(-12), 1}});
  EXPECT_EQ(camera.shakeAmplitude, 12);
  EXPECT_EQ(camera.shakeSustain, 1);
}

// 602 sets modes 0..2 only; the controls' turn is cleared unless the mode
// ends up the sector camera.
TEST_F(ScriptCameraTest, CameraModes) {
  // Each case gives the mode before the run, the argument, the expected mode after it, and the
  // expected control rotation, which starts at 700.
  struct Case {
    int32_t before;
    uint16_t a0;
    int32_t after;
    int32_t rotation;
  };
  // In {2, 3, 2, 700}, the argument 3 is out of range, so mode 2 stays and the 700 survives. In
  // {1, -1, 1, 0}, -1 also leaves the mode alone, but mode 1 clears the rotation.
  const Case cases[] = {
      {2, 0, 0, 0}, {0, 1, 1, 0}, {0, 2, 2, 700}, {1, 3, 1, 0}, {2, 3, 2, 700}, {1, Neg(-1), 1, 0},
  };
  for (const Case& c : cases) {
    Inside(world).cameraMode = c.before;
    // Reset before every case, so a kept rotation or a cleared one is visible.
    Inside(hero).controlRotation = 700;
    RunOne({602, {c.a0}});
    EXPECT_EQ(Inside(world).cameraMode, c.after) << c.before << " " << c.a0;
    EXPECT_EQ(Inside(hero).controlRotation, c.rotation) << c.before << " " << c.a0;
  }
}

TEST_F(ScriptCameraTest, FieldOfViewRamp) {
  // A reference, so each check reads the parameters the opcode has just written.
  CameraParameters& p = Inside(world).cameraParams;
  // Back to the standard value in one update.
  p.fovFramesLeft = 0;
  p.fovTarget = 50;
  // With all-zero arguments the target becomes the standard field of view over one frame. The step
  // is the whole gap from 50 to that value.
  RunOne({606, {0, 0, 0}});
  EXPECT_EQ(p.fovTarget, GetCameraFov());
  EXPECT_EQ(p.fovFramesLeft, 1);
  EXPECT_EQ(p.fovStep, GetCameraFov() - 50);
  EXPECT_EQ(p.fovRamp, 1);
  // While a ramp runs another is ignored.
  RunOne({606, {60, 70, 10}});
  EXPECT_EQ(p.fovTarget, GetCameraFov());
  // Without a game the first key scheme's value; 10 frames.
  p.fovFramesLeft = 0;
  p.fovTarget = 30;
  p.fovRamp = 0;
  // The step is 3 because the target 60 minus the old target 30, divided over 10 frames, is 3.
  RunOne({606, {60, 70, 10}});
  EXPECT_EQ(p.fovTarget, 60);
  EXPECT_EQ(p.fovStep, 3);
  EXPECT_EQ(p.fovFramesLeft, 10);
  EXPECT_EQ(p.fovRamp, 1);
  // The second key scheme takes a1.
  CGame* game = static_cast<CGame*>(std::calloc(1, sizeof(CGame)));
  game->SetControlScheme(1);
  Inside(world).game = game;
  p.fovFramesLeft = 0;
  RunOne({606, {60, 70, 5}});
  EXPECT_EQ(p.fovTarget, 70);
  EXPECT_EQ(p.fovStep, 2);
  EXPECT_EQ(p.fovFramesLeft, 5);
  // Cleared before free, so the world never holds the released game.
  Inside(world).game = nullptr;
  std::free(game);
}

}  // namespace
}  // namespace script_test
