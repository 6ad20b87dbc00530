// Presentation speed: one whole Present in each orientation, beside a plain
// copy of the same number of output bytes (the floor any presentation pays).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "core/game.h"
#include "host/headless.h"
#include "host/host.h"
#include "platform/present.h"
#include "platform/window.h"

// Until the entry code defines the shell's values, the benchmark provides
// them; the game's own definitions win once they exist.
__attribute__((weak)) CGame* g_game = nullptr;
__attribute__((weak)) host::HWND g_window = nullptr;
__attribute__((weak)) uint8_t g_portrait = 0;
__attribute__((weak)) float g_scale = 1.0f;
__attribute__((weak)) int32_t g_backWidth = build::kBackWidth;
__attribute__((weak)) int32_t g_backHeight = build::kBackHeight;

namespace {

constexpr size_t kOutputBytes = size_t(kShowW) * kShowH * sizeof(uint16_t);

host::LRESULT QuietProc(host::HWND w, host::UINT m, host::WPARAM wp, host::LPARAM lp) {
  return host::DefWindowProcW(w, m, wp, lp);
}

// A headless phone with a game window, back buffers and a game frame of noise.
struct Stage {
  std::vector<uint16_t> frame;
  CGame* game = nullptr;
  host::HWND window = nullptr;
  host::HDC windowDC = nullptr;

  explicit Stage(bool portrait) : frame(size_t(kFrameW) * kFrameH) {
    host::headless::Reset();
    host::headless::SetScreenSize(portrait ? kShowH : kShowW, portrait ? kShowW : kShowH);
    host::WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = QuietProc;
    windowClass.lpszClassName = L"PresentBench";
    host::RegisterClassW(&windowClass);
    window = host::CreateWindowExW(0, L"PresentBench", L"PresentBench", host::WS_VISIBLE, 0, 0, kShowH, kShowW,
                                   nullptr, nullptr, nullptr, nullptr);
    g_window = window;
    windowDC = host::GetDC(window);
    CreateBackBuffers(window);
    std::mt19937 rng(1);
    for (uint16_t& p : frame) p = static_cast<uint16_t>(rng());
    game = static_cast<CGame*>(std::calloc(1, sizeof(CGame)));
    game->frameBuffer = frame.data();
    g_game = game;
    g_portrait = portrait ? 1 : 0;
  }
  ~Stage() {
    DeleteBackBuffers();
    host::ReleaseDC(window, windowDC);
    g_game = nullptr;
    std::free(game);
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
