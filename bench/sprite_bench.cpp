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

namespace {

// A picture that fills the frame, as a level's backdrop does, drawn through
// the general routine: without a key pixel (Arg 0: the opaque copy) and with
// one (Arg 1: every pixel tested for the key).
void BM_BlitBackdrop(benchmark::State& state) {
  const int width = build::FrameWidth(), height = build::FrameHeight();
  std::vector<uint16_t> frame(size_t(build::FrameWidth()) * build::FrameHeight()), palette(256);
  std::vector<uint8_t> pixels(size_t(width) * height);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(1 + i * 7 % 250);
  if (state.range(0) != 0) pixels[pixels.size() / 2] = 0;
  for (int i = 0; i < 256; ++i) palette[i] = static_cast<uint16_t>(i * 129);
  CSurface surface;
  surface.Reset();
  surface.SetTarget(frame.data(), width, height);
  CModuleImage image;
  image.Init();
  image.SetPixels(pixels.data(), width, height);
  image.SetPalette(palette.data());
  CModuleImage::SetTarget(&surface);
  image.SelectBlit(0);
  for (auto _ : state) {
    (image.*(image.blit))(0, 0, width, height, 0, 0, 0);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * width * height);
  state.SetLabel(state.range(0) ? "with a key pixel" : "without key pixels");
}
BENCHMARK(BM_BlitBackdrop)->Arg(0)->Arg(1);

}  // namespace
