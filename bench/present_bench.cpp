// Presentation speed: each presentation routine (and its plain twin) and one
// whole Present in each orientation, each beside a plain copy of the bytes it
// writes, measured in the same run (the floor any presentation pays); x_copy
// is the routine's time in such copies.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/present.h"
#include "platform/present_reference.h"
#include "tests/support/present_stage.h"

namespace {

const size_t kOutputBytes = size_t(ShowWidth()) * ShowHeight() * sizeof(uint16_t);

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

// Microseconds of one plain copy of `bytes` (the median of a few hundred), to
// set beside a routine's time in the same run.
double CopyMicros(size_t bytes) {
  std::vector<uint8_t> from(bytes, 0x34), to(bytes);
  std::vector<double> times;
  for (int n = 0; n < 301; ++n) {
    const auto start = std::chrono::steady_clock::now();
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    times.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  return times[times.size() / 2];
}

// Runs `work` as the benchmark's loop and reports, beside its time, the plain
// copy of its output and how many such copies the work costs (x_copy).
template <class Work>
void AgainstCopy(benchmark::State& state, size_t outputBytes, Work work) {
  auto spent = std::chrono::steady_clock::duration::zero();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    work();
    benchmark::ClobberMemory();
    spent += std::chrono::steady_clock::now() - start;
  }
  const double micros = std::chrono::duration<double, std::micro>(spent).count() / double(state.iterations());
  const double copy = CopyMicros(outputBytes);
  state.counters["copy_us"] = copy;
  state.counters["x_copy"] = micros / copy;
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(outputBytes));
}

const size_t kStagingBytes = size_t(build::FrameWidth()) * build::FrameHeight() * sizeof(uint16_t);

// Each presentation routine alone (Arg 0) and its plain twin (Arg 1), on a
// frame of noise.
struct Pictures {
  std::vector<uint16_t> frame, staging, out;
  Pictures() : frame(kStagingBytes / 2), staging(kStagingBytes / 2), out(kOutputBytes / 2) {
    std::mt19937 rng(2);
    for (uint16_t& p : frame) p = static_cast<uint16_t>(rng());
    for (uint16_t& p : staging) p = static_cast<uint16_t>(rng());
  }
};

// The forms of a routine: its plain twin (form -1) and the vector loops on
// the narrow (0, 128-bit), wide (1, 256-bit) and widest (2, 512-bit) units. A
// form the machine lacks is skipped; the widest the machine has is restored
// afterwards.
constexpr int kReference = -1;
class Form {
 public:
  Form(benchmark::State& state, int form) : form_(form) {
    if (form_ >= 0 && UseVectorUnits(form_) != form_) {
      state.SkipWithError("the machine has no such vector units");
      usable_ = false;
    }
    static const char* const kNames[] = {"reference", "vector 128-bit", "vector 256-bit", "vector 512-bit"};
    state.SetLabel(kNames[form_ + 1]);
  }
  ~Form() { UseVectorUnits(2); }
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  bool Usable() const { return usable_; }
  bool Plain() const { return form_ == kReference; }

 private:
  int form_;
  bool usable_ = true;
};

#define BENCH_ROUTINE(Name, outputBytes, from, to)            \
  void BM_##Name(benchmark::State& state) {                   \
    Pictures p;                                               \
    const Form form(state, int(state.range(0)));              \
    if (!form.Usable()) return;                               \
    AgainstCopy(state, outputBytes, [&] {                     \
      if (form.Plain())                                       \
        present::reference::Name(p.from.data(), p.to.data()); \
      else                                                    \
        Name(p.from.data(), p.to.data());                     \
    });                                                       \
  }                                                           \
  BENCHMARK(BM_##Name)->DenseRange(kReference, 2);

BENCH_ROUTINE(ConvertFrame, kStagingBytes, frame, staging)
BENCH_ROUTINE(RotateFrame, kStagingBytes, frame, staging)
BENCH_ROUTINE(UpscaleLandscape, kOutputBytes, staging, out)
BENCH_ROUTINE(UpscalePortrait, kOutputBytes, staging, out)

// The landscape steps in one pass, and the two plain twins (form -1).
void BM_ConvertUpscaleLandscape(benchmark::State& state) {
  Pictures p;
  const Form form(state, int(state.range(0)));
  if (!form.Usable()) return;
  AgainstCopy(state, kOutputBytes, [&] {
    if (form.Plain()) {
      present::reference::ConvertFrame(p.frame.data(), p.staging.data());
      present::reference::UpscaleLandscape(p.staging.data(), p.out.data());
    } else {
      ConvertUpscaleLandscape(p.frame.data(), p.out.data());
    }
  });
}
BENCHMARK(BM_ConvertUpscaleLandscape)->DenseRange(kReference, 2);

// The game's own work: the frame turned or converted and enlarged into the
// back buffer (no window to copy to, so the host adds nothing), landscape
// (first argument 0) or portrait (1), on each kind of vector unit (second
// argument 0, 1, 2).
void BM_PresentGameSide(benchmark::State& state) {
  Stage stage(state.range(0) != 0);
  const Form form(state, int(state.range(1)));
  if (!form.Usable()) return;
  AgainstCopy(state, kOutputBytes, [] { Present(nullptr); });
  state.SetLabel(std::string(state.range(0) ? "portrait" : "landscape") + ", " +
                 (state.range(1) == 0   ? "128-bit"
                  : state.range(1) == 1 ? "256-bit"
                                        : "512-bit"));
}
BENCHMARK(BM_PresentGameSide)->ArgsProduct({{0, 1}, {0, 1, 2}});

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
