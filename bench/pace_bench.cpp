// The window's pace: the main loop's ticking pass (the game's work, a present
// to the window, the loop's 1 ms sleep) through the SDL backend, on the
// desktop's display or, without one, SDL's display-less driver. Each pass
// lasts the phone's 62 ms at least whatever the work; a pass slower than
// that is not made up for. `pass_ms` is the mean pass, `max_ms` and `min_ms`
// the longest and shortest, each over real time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless.h"
#include "host/host.h"
#include "host/sdl/sdl_backend.h"

namespace {

using namespace host;
using Clock = std::chrono::steady_clock;

constexpr int kW = 810, kH = 480;

LRESULT Quiet(HWND, UINT, WPARAM, LPARAM) {
  return 0;
}

// A window of the phone's screen with a picture to present.
struct Window {
  bool open = false;
  HWND window = nullptr;
  HDC windowDC = nullptr, memory = nullptr;
  HBITMAP section = nullptr;

  explicit Window(std::string* error) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
      setenv("SDL_VIDEODRIVER", "dummy", 0);
      setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    headless::Reset();
    headless::SetScreenSize(kW, kH);
    if (!sdl::Start(error)) return;
    WNDCLASSW c = {0, Quiet, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, L"KarvessaPaceBench"};
    RegisterClassW(&c);
    window = CreateWindowExW(0, L"KarvessaPaceBench", L"Karvessa pace", WS_VISIBLE, 0, 0, kH, kW, nullptr,
                             nullptr, nullptr, nullptr);
    windowDC = GetDC(window);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = kW;
    info.bmiHeader.biHeight = -kH;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 16;
    info.bmiHeader.biCompression = BI_BITFIELDS;
    uint16_t* pixels = nullptr;
    section =
        CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels), nullptr, 0);
    memory = CreateCompatibleDC(windowDC);
    SelectObject(memory, section);
    if (pixels != nullptr) std::fill_n(pixels, kW * kH, uint16_t{0x39E7});
    open = pixels != nullptr;
  }
  ~Window() {
    DeleteDC(memory);
    DeleteObject(section);
    ReleaseDC(window, windowDC);
    DestroyWindow(window);
    sdl::Stop();
    headless::Reset();
  }
};

// Keeps the processor busy for `ms` (the game's tick standing in).
void Work(int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < end) {
  }
}

// One argument: the milliseconds of work in each pass.
void BM_WindowPass(benchmark::State& state) {
  std::string error;
  Window w(&error);
  if (!w.open) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  const int work = static_cast<int>(state.range(0));
  std::vector<double> passes;
  auto begun = Clock::now();
  for (auto _ : state) {
    Work(work);
    BitBlt(w.windowDC, 0, 0, kW, kH, w.memory, 0, 0, SRCCOPY);
    Sleep(1);
    const auto now = Clock::now();
    passes.push_back(std::chrono::duration<double, std::milli>(now - begun).count());
    begun = now;
  }
  // The first pass follows the window's opening, not a pass.
  if (passes.size() > 1) passes.erase(passes.begin());
  double sum = 0;
  for (double p : passes) sum += p;
  state.counters["pass_ms"] = passes.empty() ? 0 : sum / double(passes.size());
  state.counters["min_ms"] = passes.empty() ? 0 : *std::min_element(passes.begin(), passes.end());
  state.counters["max_ms"] = passes.empty() ? 0 : *std::max_element(passes.begin(), passes.end());
}
BENCHMARK(BM_WindowPass)
    ->Arg(0)
    ->Arg(30)
    ->Arg(80)
    ->Iterations(40)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
