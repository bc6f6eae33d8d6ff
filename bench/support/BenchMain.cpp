// The entry point of every benchmark program: one world for the run, current
// on the main thread, where Google Benchmark runs the cases.
#include <benchmark/benchmark.h>

#include "engine/world/World.h"

int main(int argc, char** argv) {
  engine::World world;
  engine::World::Scope current(world);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
