#!/usr/bin/env bash
# Builds the headless tests with a sanitizer in a build directory of its own
# and runs the given test filter there; exits with the tests' status.
#   scripts/sanitize.sh thread 'SideBySideWorlds.*:World.*'
# The thread sanitizer build holds only the tests that run games on two
# threads (spa_thread_tests), the only ones it is for. Line tables are all
# the debug information a sanitizer's report needs, and much cheaper to build.
# The build directory is build-<sanitizer> next to build/ (SPA_BUILD_DIR's
# parent), so the normal build is never touched.
set -euo pipefail
sanitizer="${1:?usage: sanitize.sh SANITIZER [GTEST_FILTER]}"
filter="${2:-*}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="${SPA_SANITIZE_BUILD_DIR:-$root/build-${sanitizer//,/-}}"
# clang by default: GCC 12's undefined-behaviour checks report every read of
# a thread_local pointer (the current world) as a load through null in the
# optimised game binary, a false report that would stop every run.
if [[ ! -f "$dir/build.ninja" ]]; then
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER="${CXX:-clang++-14}" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
    -DSPA_SANITIZE="$sanitizer" -DSPA_BUILD_BENCH=OFF
fi
# At most four compile jobs: the machine is shared.
# The thread sanitizer runs only the two-thread tests, built on their own.
target=spa_tests
[[ "$sanitizer" == thread ]] && target=spa_thread_tests
cmake --build "$dir" -j "$(( $(nproc) < 4 ? $(nproc) : 4 ))" --target "$target"
# Any report fails the run; the suppressions-free default is what we want.
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1 halt_on_error=1}"
"$dir/bin/$target" --gtest_filter="$filter"
