#include "render/view_camera.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/save_data.h"
#include "render/rasterizer.h"
#include "tests/render/memory_stream.h"

TEST(CameraChannel, LinearTweens) {
  CameraChannel c;
  c.SetTarget(1, CAMERA_LINEAR, 64);  // less than two units away
  EXPECT_EQ(c.value, 1024);
  EXPECT_EQ(c.Step(), 0);
  EXPECT_EQ(c.moving, 0);

  CameraChannel m;
  m.SetTarget(100, CAMERA_LINEAR, 0);  // rate 0 means 64
  EXPECT_EQ(m.speed, 6400);
  for (int i = 1; i < 16; ++i) {
    ASSERT_EQ(m.Step(), 1) << i;
    ASSERT_EQ(m.value, 6400 * i);
    ASSERT_EQ(m.previous, 6400 * (i - 1));
  }
  EXPECT_EQ(m.Step(), 0);
  EXPECT_EQ(m.value, 102400);

  // Backwards, with a rate that does not divide evenly: the last step lands.
  m.SetTarget(0, CAMERA_LINEAR, 3);  // 1024 / 3 = 341 updates of -300
  EXPECT_EQ(m.speed, -300);
  int steps = 0;
  while (m.Step()) ++steps;
  EXPECT_EQ(steps, 341);
  EXPECT_EQ(m.value, 0);

  // Rates outside 1 to 1024 are clamped instead of dividing by zero.
  struct {
    int32_t rate, speed;
  } rates[] = {{2000, 102400}, {1024, 102400}, {-5, 100}};
  for (auto r : rates) {
    CameraChannel k;
    k.SetTarget(100, CAMERA_LINEAR, r.rate);
    EXPECT_EQ(k.speed, r.speed) << r.rate;
  }
}

TEST(CameraChannel, SplineArrivesOnItsUpdate) {
  CameraChannel c;
  c.SetTarget(50, CAMERA_SNAP, 0);
  c.SetTarget(100, CAMERA_SPLINE, 64);
  EXPECT_EQ(c.coeffD, 50 << 10);
  int32_t last = c.value;
  for (int i = 1; i < 16; ++i) {
    ASSERT_EQ(c.Step(), 1) << i;
    EXPECT_GT(c.value, last) << i;  // moves steadily toward the target
    EXPECT_LT(c.value, 100 << 10);
    last = c.value;
  }
  EXPECT_EQ(c.Step(), 0);
  EXPECT_EQ(c.value, 100 << 10);
  EXPECT_EQ(c.t, 1024);
  EXPECT_EQ(c.Step(), 0);
  EXPECT_EQ(c.value, 100 << 10);

  // Without a motion flag the value stays and keeps reporting motion.
  CameraChannel still;
  still.SetTarget(10, 0, 0);
  EXPECT_EQ(still.Step(), 1);
  EXPECT_EQ(still.value, 0);
}

TEST(CameraChannel, NearestAngle) {
  struct {
    int32_t current, target, result;
  } cases[] = {{100, 4000, -96}, {4000, 100, 4196}, {0, 2048, 2048}, {0, 0, 0}, {5000, 100, 4196}};
  for (auto c : cases) EXPECT_EQ(NearestAngle(c.current, c.target), c.result);
}

TEST(ViewCamera, AnglesTakeTheShorterTurn) {
  CViewCamera cam;
  cam.SetYaw(5000, CAMERA_SNAP, 0);  // from 0 the nearest way to 5000 is 904
  EXPECT_EQ(cam.yawAngle.value, 904 << 10);
  cam.yawAngle.SetTarget(5000, CAMERA_SNAP, 0);
  cam.SetYaw(5000, CAMERA_LINEAR, 64);  // both wind back one turn first
  EXPECT_EQ(cam.yawAngle.value, 904 << 10);
  EXPECT_EQ(cam.yawAngle.target, 904 << 10);
  EXPECT_EQ(cam.yawAngle.Step(), 0);
  EXPECT_EQ(cam.yawAngle.value, 904 << 10);

  cam.SetRoll(100, CAMERA_SNAP, 0);
  cam.SetRoll(4000, CAMERA_LINEAR, 64);
  EXPECT_EQ(cam.rollAngle.target, -96 << 10);
}

TEST(ViewCamera, SnapUpdateAndViewMatrix) {
  CViewCamera cam;
  cam.SetPosition(0, 0, 0, CAMERA_SNAP, 0);
  cam.LookAt(0, 100, 0, CAMERA_SNAP, 0);
  EXPECT_EQ(cam.pitchAngle.value >> 10, 1024);
  EXPECT_EQ(cam.yawAngle.value >> 10, 0);
  cam.Update();
  EXPECT_EQ(cam.changed, 0);  // snapped channels do not count as moving

  // Pitch 1024, yaw 0: looking along world +y (view -z), world +z up.
  Vec3 ahead = MatTransformPoint(cam.view, Vec3{0, 100, 0});
  EXPECT_EQ(ahead.x, 0);
  EXPECT_EQ(ahead.y, 0);
  EXPECT_EQ(ahead.z, -1600);
  Vec3 above = MatTransformPoint(cam.view, Vec3{0, 0, 100});
  EXPECT_EQ(above.y, 1600);
  Vec3 right = MatTransformPoint(cam.view, Vec3{100, 0, 0});
  EXPECT_EQ(right.x, 1600);

  Vec3 p;
  cam.PointAlongView(100, p);  // the view z axis points behind the camera
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, -100);
  EXPECT_EQ(p.z, 0);
  cam.GetViewAxis(p, 4096);
  EXPECT_EQ(p.y, -4096);

  // The view moves with the camera: the translation comes first.
  cam.SetPosition(0, 50, 0, CAMERA_LINEAR, 1024);
  cam.Update();
  EXPECT_EQ(cam.changed, 0);  // arrived in one update
  ahead = MatTransformPoint(cam.view, Vec3{0, 100, 0});
  EXPECT_EQ(ahead.z, -800);
  cam.SetX(100, CAMERA_LINEAR, 64);
  cam.Update();
  EXPECT_EQ(cam.changed, 1);
}

TEST(ViewCamera, SavedRecordRoundTrip) {
  CViewCamera cam;
  cam.SetPosition(10, -20, 30, CAMERA_SNAP, 0);
  cam.SetYaw(700, CAMERA_SPLINE, 64);
  cam.SetZ(500, CAMERA_LINEAR, 32);
  cam.Update();
  cam.Update();

  MemoryStream s;
  EXPECT_EQ(cam.SaveState(&s), 1);
  ASSERT_EQ(s.bytes.size(), 409u);
  EXPECT_EQ(s.bytes[48], cam.changed);
  // x.value, little-endian, right after the changed byte.
  EXPECT_EQ(s.bytes[49] | s.bytes[50] << 8 | s.bytes[51] << 16, 10 << 10);
  // z.speed: channel 2, word 6.
  size_t at = 49 + 2 * 60 + 6 * 4;
  int32_t speed = s.bytes[at] | s.bytes[at + 1] << 8 | s.bytes[at + 2] << 16 | s.bytes[at + 3] << 24;
  EXPECT_EQ(speed, cam.z.speed);

  CViewCamera loaded;
  EXPECT_EQ(loaded.LoadState(&s), 1);
  EXPECT_EQ(loaded.view, cam.view);
  EXPECT_EQ(loaded.changed, cam.changed);
  MemoryStream again;
  loaded.SaveState(&again);
  EXPECT_EQ(again.bytes, s.bytes);
  // A tween in progress continues after loading.
  cam.Update();
  loaded.Update();
  EXPECT_EQ(loaded.yawAngle.value, cam.yawAngle.value);
  EXPECT_EQ(loaded.z.value, cam.z.value);
  EXPECT_EQ(loaded.view, cam.view);
}

// The camera and the fog write their records one after the other through the
// game's save stream and read them back in the same order.
TEST(ViewCamera, RecordsThroughTheSaveStream) {
  std::vector<uint8_t> image(kSaveImageSize);
  CMemStream stream(image.data(), kSaveImageSize);
  CViewCamera cam;
  cam.SetPosition(1, 2, 3, CAMERA_LINEAR, 16);
  cam.Update();
  CRasterizer fog;
  fog.fogSwitchC = 1;
  fog.fogTargetC = 77;
  EXPECT_EQ(cam.SaveState(&stream), 1);
  EXPECT_EQ(fog.SaveFogState(&stream), 1);
  EXPECT_EQ(stream.Tell(), 409 + 76);

  stream.Rewind();
  CViewCamera loadedCam;
  CRasterizer loadedFog;
  EXPECT_EQ(loadedCam.LoadState(&stream), 1);
  EXPECT_EQ(loadedFog.LoadFogState(&stream), 1);
  EXPECT_EQ(loadedCam.x.speed, cam.x.speed);
  EXPECT_EQ(loadedCam.view, cam.view);
  EXPECT_EQ(loadedFog.fogTargetC, 77);
  EXPECT_EQ(loadedFog.fogNear, 100);
}
