// The entry point of every benchmark program: the benchmarks run on this
// thread inside one world, made before the first and destroyed after the last.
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
