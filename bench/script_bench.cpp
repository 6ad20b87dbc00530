// The headless script of a long play: taps 150 ms apart (a thousand, then a
// million), checked at the start and read again as the virtual clock
// reaches them, the clock taken through them at the phone's pace with no
// game to take the taps. `check_ms` is the start's check; `anon_kb` how much
// of the program's memory that no file backs the script took, the most seen
// at any point of the play: a long script should take no more than a short
// one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/headless.h"
#include "host/host.h"

namespace {

using namespace host;

// The resident memory that no file backs, in kilobytes.
long AnonymousKb() {
  long kb = 0;
  if (FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) std::sscanf(line, "RssAnon: %ld kB", &kb);
    std::fclose(status);
  }
  return kb;
}

void BM_ScriptOfTaps(benchmark::State& state) {
  const auto taps = static_cast<uint64_t>(state.range(0));
  constexpr uint64_t kApartMs = 150;
  const std::filesystem::path script =
      std::filesystem::temp_directory_path() / ("karvessa_script_bench_" + std::to_string(getpid()) + ".txt");
  {
    std::ofstream out(script);
    for (uint64_t tap = 0; tap < taps; ++tap) out << "at " << tap * kApartMs << " tap 240 400\n";
  }
  double checkMs = 0;
  long grown = 0;
  for (auto _ : state) {
    headless::Reset();
    const long before = AnonymousKb();
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    if (!headless::LoadScript(script.string(), &error)) state.SkipWithError(error.c_str());
    checkMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    long most = AnonymousKb();
    MSG msg;
    for (uint64_t pass = 0; headless::HasPendingEvents(); ++pass) {
      headless::Advance(headless::kDefaultFrameMs);
      PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
      if (pass % 4096 == 0) most = std::max(most, AnonymousKb());
    }
    grown = most - before;
  }
  headless::Reset();
  std::filesystem::remove(script);
  state.counters["check_ms"] = checkMs;
  state.counters["anon_kb"] = static_cast<double>(grown);
}
BENCHMARK(BM_ScriptOfTaps)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
