// Generating the demo data set: every file built in memory (the work of the
// generator before it writes), and the whole set written into a folder. The
// set is meant to be made in well under 5 s.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tools/demo/demo_data.h"

namespace {

void BM_BuildDemoData(benchmark::State& state) {
  size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<tools::DemoFile> files = tools::BuildDemoData();
    bytes = 0;
    for (const tools::DemoFile& file : files) bytes += file.bytes.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["set_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildDemoData)->Unit(benchmark::kMillisecond);

void BM_WriteDemoData(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("karvessa_demo_bench_" + std::to_string(getpid()));
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    tools::DemoDataReport report;
    if (!tools::WriteDemoData(dir.string(), true, &report)) state.SkipWithError(report.failed.c_str());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WriteDemoData)->Unit(benchmark::kMillisecond);

}  // namespace
