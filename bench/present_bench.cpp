// Presentation speed: each presentation routine on each kind of vector units,
// in the form the table takes there and in both its forms, and one whole
// Present in each orientation, each beside its plain twin and beside a plain
// copy of the bytes it writes. Every figure is the minimum and the median of
// kSamples timed calls; the copy and the twins are measured once per run with
// as many calls, so that every row of a run is set against the same figures.
// x_copy is a routine's time in such copies, x_twin in its twin's times.
//
// On a shared machine: pin the program to one core and look at the minima,
//   taskset -c 3 build/run/karvessa_bench --benchmark_filter='Present|Frame/|Upscale'
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/present.h"
#include "platform/present_fast.h"
#include "platform/present_pixels.h"
#include "platform/present_reference.h"
#include "tests/support/present_stage.h"

namespace {

constexpr int kSamples = 201;  // timed calls of every routine, twin and copy
constexpr int kWarmUp = 5;     // untimed calls first: the pages are touched, the caches filled

const size_t kOutputBytes = size_t(ShowWidth()) * ShowHeight() * sizeof(uint16_t);
const size_t kStagingBytes = size_t(build::FrameWidth()) * build::FrameHeight() * sizeof(uint16_t);

// Microseconds of one call: the least and the median of kSamples.
struct Figures {
  double least, median;
};

template <class Work>
Figures Sample(Work work) {
  for (int n = 0; n < kWarmUp; ++n) work();
  std::vector<double> times(kSamples);
  for (double& time : times) {
    const auto start = std::chrono::steady_clock::now();
    work();
    benchmark::ClobberMemory();
    time = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  }
  std::sort(times.begin(), times.end());
  return {times.front(), times[times.size() / 2]};
}

// A plain copy of `bytes`, measured once per run for each size.
const Figures& Copy(size_t bytes) {
  static std::map<size_t, Figures> copies;
  auto found = copies.find(bytes);
  if (found == copies.end()) {
    std::vector<uint8_t> from(bytes, 0x34), to(bytes);
    found = copies
                .emplace(bytes, Sample([&] {
                           std::memcpy(to.data(), from.data(), bytes);
                           benchmark::DoNotOptimize(to.data());
                         }))
                .first;
  }
  return found->second;
}

// A plain twin's figures, measured once per run for each routine.
template <class Work>
const Figures& Twin(const std::string& name, Work work) {
  static std::map<std::string, Figures> twins;
  auto found = twins.find(name);
  if (found == twins.end()) found = twins.emplace(name, Sample(work)).first;
  return found->second;
}

// Times `work` and reports its figures beside the copy of `outputBytes` and
// beside `twin` (the benchmark's own time is the least).
template <class Work>
void Report(benchmark::State& state, size_t outputBytes, const Figures& twin, Work work) {
  Figures figures{};
  for (auto _ : state) {
    figures = Sample(work);
    state.SetIterationTime(figures.least * 1e-6);
  }
  const Figures& copy = Copy(outputBytes);
  state.counters["us_min"] = figures.least;
  state.counters["us_median"] = figures.median;
  state.counters["copy_us_min"] = copy.least;
  state.counters["copy_us_median"] = copy.median;
  state.counters["x_copy_min"] = figures.least / copy.least;
  state.counters["x_copy_median"] = figures.median / copy.median;
  state.counters["x_twin_min"] = figures.least / twin.least;
  state.counters["x_twin_median"] = figures.median / twin.median;
}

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

// Each presentation routine alone and its plain twin, on a frame of noise.
struct Pictures {
  std::vector<uint16_t> frame, staging, out;
  Pictures() : frame(kStagingBytes / 2), staging(kStagingBytes / 2), out(kOutputBytes / 2) {
    std::mt19937 rng(2);
    for (uint16_t& p : frame) p = static_cast<uint16_t>(rng());
    for (uint16_t& p : staging) p = static_cast<uint16_t>(rng());
  }
};

// The units of a row (0 narrow 128-bit, 1 wide 256-bit, 2 widest 512-bit) and
// the forms of its routines (the table's, all vector or all plain); a kind of
// units the machine lacks is skipped. The widest units and the table's forms
// are restored afterwards.
const char* const kUnitNames[] = {"128-bit", "256-bit", "512-bit"};
// The units' name, with the instructions the narrow units' forms take now.
std::string UnitsName(int units) {
  if (units != 0) return kUnitNames[units];
  const NarrowInstructions narrow = NarrowInstructionsInUse();
  return std::string(kUnitNames[0]) + (narrow == NarrowInstructions::kAvx            ? " (AVX encoding)"
                                       : narrow == NarrowInstructions::kWordBlends   ? " (word blends)"
                                       : narrow == NarrowInstructions::kByteShuffles ? " (byte shuffles)"
                                                                                     : " (base)");
}
class Units {
 public:
  Units(benchmark::State& state, int units, PresentForms forms) {
    usable_ = UseVectorUnits(units, forms) == units;
    if (!usable_) state.SkipWithError("the machine has no such vector units");
  }
  ~Units() { UseVectorUnits(2); }
  Units(const Units&) = delete;
  Units& operator=(const Units&) = delete;
  bool Usable() const { return usable_; }

 private:
  bool usable_ = false;
};

// Arguments of a routine's rows: units, then form (0 the table's, 1 vector,
// 2 plain).
void RoutineRows(benchmark::internal::Benchmark* b) {
  for (int units = 0; units < 3; ++units)
    for (int form = 0; form < 3; ++form) b->Args({units, form});
  b->Iterations(1)->UseManualTime();
}

template <class Fast, class TwinWork>
void BenchRoutine(benchmark::State& state, PresentRoutine routine, const char* name, size_t outputBytes,
                  Fast fast, TwinWork twin) {
  const int units = int(state.range(0)), form = int(state.range(1));
  const PresentForms forms = form == 0   ? PresentForms::kFaster
                             : form == 1 ? PresentForms::kVector
                                         : PresentForms::kPlain;
  const Figures& twinFigures = Twin(name, twin);
  const Units in(state, units, forms);
  if (!in.Usable()) return;
  Report(state, outputBytes, twinFigures, fast);
  const bool plain = form == 2 || (form == 0 && PresentTakesPlain(routine, units));
  state.SetLabel(UnitsName(units) + (form == 0 ? ", table: " : ", ") + (plain ? "plain" : "vector"));
}

#define BENCH_ROUTINE(Name, outputBytes, from, to)                                                     \
  void BM_##Name(benchmark::State& state) {                                                            \
    Pictures p;                                                                                        \
    BenchRoutine(                                                                                      \
        state, PresentRoutine::k##Name, #Name, outputBytes, [&] { Name(p.from.data(), p.to.data()); }, \
        [&] { present::reference::Name(p.from.data(), p.to.data()); });                                \
  }                                                                                                    \
  BENCHMARK(BM_##Name)->Apply(RoutineRows);

BENCH_ROUTINE(ConvertFrame, kStagingBytes, frame, staging)
BENCH_ROUTINE(RotateFrame, kStagingBytes, frame, staging)
BENCH_ROUTINE(UpscaleLandscape, kOutputBytes, staging, out)
BENCH_ROUTINE(UpscalePortrait, kOutputBytes, staging, out)

// Two steps in one pass from the frame to the output, against the two
// plain twins of the steps.
using Step = void (*)(const uint16_t* from, uint16_t* to);
void BenchOnePass(benchmark::State& state, PresentRoutine routine, const char* name, Step onePass, Step first,
                  Step second) {
  Pictures p;
  const auto fast = [&] { onePass(p.frame.data(), p.out.data()); };
  const auto twin = [&] {
    first(p.frame.data(), p.staging.data());
    second(p.staging.data(), p.out.data());
  };
  BenchRoutine(state, routine, name, kOutputBytes, fast, twin);
}

void BM_ConvertUpscaleLandscape(benchmark::State& state) {
  BenchOnePass(state, PresentRoutine::kConvertUpscaleLandscape, "ConvertUpscaleLandscape",
               ConvertUpscaleLandscape, present::reference::ConvertFrame,
               present::reference::UpscaleLandscape);
}
BENCHMARK(BM_ConvertUpscaleLandscape)->Apply(RoutineRows);

void BM_RotateUpscalePortrait(benchmark::State& state) {
  BenchOnePass(state, PresentRoutine::kRotateUpscalePortrait, "RotateUpscalePortrait", RotateUpscalePortrait,
               present::reference::RotateFrame, present::reference::UpscalePortrait);
}
BENCHMARK(BM_RotateUpscalePortrait)->Apply(RoutineRows);

// The game's own work: the frame turned or converted and enlarged into the
// back buffer (no window to copy to, so the host adds nothing), landscape
// (first argument 0) or portrait (1), on each kind of vector units (second
// argument 0, 1, 2) with the table's forms, beside the plain twins' steps.
void BM_PresentGameSide(benchmark::State& state) {
  const bool portrait = state.range(0) != 0;
  const int units = int(state.range(1));
  Stage stage(portrait);
  std::vector<uint16_t> staging(kStagingBytes / 2), out(kOutputBytes / 2);
  const uint16_t* frame = stage.frame.data();
  const Figures& twin = Twin(portrait ? "present portrait" : "present landscape", [&] {
    if (portrait) {
      present::reference::RotateFrame(frame, staging.data());
      present::reference::UpscalePortrait(staging.data(), out.data());
    } else {
      present::reference::ConvertFrame(frame, staging.data());
      present::reference::UpscaleLandscape(staging.data(), out.data());
    }
  });
  const Units in(state, units, PresentForms::kFaster);
  if (!in.Usable()) return;
  Report(state, kOutputBytes, twin, [] { Present(nullptr); });
  state.SetLabel(std::string(portrait ? "portrait, " : "landscape, ") + UnitsName(units));
}
BENCHMARK(BM_PresentGameSide)->ArgsProduct({{0, 1}, {0, 1, 2}})->Iterations(1)->UseManualTime();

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

// The plain copy the rows are set against: as many bytes as one presentation
// writes (the figures every x_copy of the run divides by).
void BM_PlainCopyOfOutput(benchmark::State& state) {
  Figures copy{};
  for (auto _ : state) {
    copy = Copy(kOutputBytes);
    state.SetIterationTime(copy.least * 1e-6);
  }
  state.counters["us_min"] = copy.least;
  state.counters["us_median"] = copy.median;
}
BENCHMARK(BM_PlainCopyOfOutput)->Iterations(1)->UseManualTime();

}  // namespace
