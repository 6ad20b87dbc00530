// The camera's and the fog's saved records from arbitrary bytes: loading and
// running on from them never divides by zero or touches memory outside them.
#include <cstdint>
#include <cstring>

#include "render/rasterizer.h"
#include "render/view_camera.h"

namespace {

struct ByteStream {
  const uint8_t* data;
  size_t size;
  size_t position = 0;
  void Read(void* dst, int32_t n) {
    size_t want = static_cast<size_t>(n);
    size_t take = want < size - position ? want : size - position;
    std::memset(dst, 0, want);
    if (take) std::memcpy(dst, data + position, take);
    position += take;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ByteStream stream{data, size};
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
