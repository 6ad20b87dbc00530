// The camera's and the fog's saved records from arbitrary bytes: loading and
// running on from them never divides by zero or touches memory outside them.
#include <cstdint>

#include "render/rasterizer.h"
#include "render/view_camera.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/render/memory_stream.h"

KARVESSA_FUZZ_TARGET(render_state_fuzz) {
  MemoryStream stream{std::vector<uint8_t>(data, data + size)};
  CViewCamera camera;
  camera.LoadState(&stream);
  for (int i = 0; i < 20; ++i) camera.Update();
  Vec3 p;
  camera.PointAlongView(100, p);
  camera.SetYaw(static_cast<int32_t>(size) * 977, CAMERA_LINEAR, static_cast<int32_t>(size) - 40);
  camera.LookAt(p.x, p.y, p.z, CAMERA_SPLINE, 64);
  camera.Update();

  CRasterizer fog;  // the fog state needs no set-up
  fog.LoadFogState(&stream);
  for (int i = 0; i < 20; ++i) fog.StepFogFade();
  return 0;
}
