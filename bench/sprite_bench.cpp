// Sprite blits: a 64 x 64 module drawn keyed in a plain, a mirrored and a
// turned orientation, opaque, and blended at a level.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/build_settings.h"
#include "render/surface.h"
#include "ui/module_image.h"

namespace {

constexpr int kSide = 64;

struct Stage {
  Stage() : frame(size_t(build::FrameWidth()) * build::FrameHeight()), pixels(kSide * kSide), palette(256) {
    surface.Reset();
    surface.SetTarget(frame.data(), build::FrameWidth(), build::FrameHeight());
    for (int i = 0; i < kSide * kSide; ++i) pixels[i] = static_cast<uint8_t>(i * 7 % 251);
    for (int i = 0; i < 256; ++i) palette[i] = static_cast<uint16_t>(i * 129);
    image.Init();
    image.SetPixels(pixels.data(), kSide, kSide);
    image.SetPalette(palette.data());
    CModuleImage::SetTarget(&surface);
  }
  std::vector<uint16_t> frame;
  std::vector<uint8_t> pixels;
  std::vector<uint16_t> palette;
  CSurface surface;
  CModuleImage image;
};

void BM_Blit(benchmark::State& state) {
  Stage stage;
  const uint32_t flags = static_cast<uint32_t>(state.range(0));
  const uint32_t orientation = static_cast<uint32_t>(state.range(1));
  stage.image.SelectBlit(flags);
  for (auto _ : state) {
    (stage.image.*(stage.image.blit))(0, 0, kSide, kSide, 100, 100, orientation);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
}
BENCHMARK(BM_Blit)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({0, 5})
    ->Args({int64_t{kDrawFast}, 0})
    ->Args({int64_t{DrawBlendLevel(16)}, 0});

}  // namespace
