// The benchmarks' start: the game's layers are linked as a program's start
// links them, then the benchmarks run.
#include <benchmark/benchmark.h>

#include "core/game/game.h"

int main(int argc, char** argv) {
  LinkLayersToGame();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
