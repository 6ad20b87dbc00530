// Presentation speed: one whole Present in each orientation, beside a plain
// copy of the same number of output bytes (the floor any presentation pays).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/present.h"
#include "tests/support/present_stage.h"

namespace {

constexpr size_t kOutputBytes = size_t(kShowW) * kShowH * sizeof(uint16_t);

// The phone held for the orientation, back buffers made, a frame of noise.
struct Stage : present_stage::Stage {
  explicit Stage(bool portrait) {
    if (portrait)
      Portrait();
    else
      Landscape();
    CreateBackBuffers(window);
    std::mt19937 rng(1);
    for (uint16_t& p : frame) p = static_cast<uint16_t>(rng());
  }
};

// The game's own work: the frame turned or converted and enlarged into the
// back buffer (no window to copy to, so the host adds nothing).
void BM_PresentGameSide(benchmark::State& state) {
  Stage stage(state.range(0) != 0);
  for (auto _ : state) {
    Present(nullptr);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kOutputBytes));
  state.SetLabel(state.range(0) ? "portrait" : "landscape");
}
BENCHMARK(BM_PresentGameSide)->Arg(0)->Arg(1);

// The whole presentation into the headless window, including the host's copy
// of the back buffer to the screen and its record of the picture.
void BM_PresentToWindow(benchmark::State& state) {
  Stage stage(state.range(0) != 0);
  for (auto _ : state) {
    Present(stage.windowDC);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kOutputBytes));
  state.SetLabel(state.range(0) ? "portrait" : "landscape");
}
BENCHMARK(BM_PresentToWindow)->Arg(0)->Arg(1);

// A plain copy of as many bytes as one presentation writes.
void BM_PlainCopyOfOutput(benchmark::State& state) {
  std::vector<uint16_t> from(kOutputBytes / 2, 0x1234), to(kOutputBytes / 2);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kOutputBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kOutputBytes));
}
BENCHMARK(BM_PlainCopyOfOutput);

}  // namespace
