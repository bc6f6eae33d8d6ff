#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang's libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer in a build directory of its own and runs
# each one for SECONDS, on the shipped levels, real saves, tap scripts,
# command lines, models and sound events as seeds:
#   scripts/fuzz.sh 60                      # every target, 60 s each
#   scripts/fuzz.sh 600 fuzz_level_reader   # one target, longer
# The build directory is build-fuzz/ next to build/ (SPA_FUZZ_BUILD_DIR
# overrides it; CXX picks the compiler, clang++-14 by default). What a target
# finds is written to <build>/fuzz/findings/<target>/, its log to
# <build>/fuzz/<target>.log, and the inputs it learnt to
# <build>/fuzz/corpus/<target>/ (kept for the next run). Targets run side by
# side, up to SPA_FUZZ_JOBS at once (default: the number of cores, at most 4).
# Exits 0 when no target found anything, 1 otherwise.
set -euo pipefail
seconds="${1:?usage: fuzz.sh SECONDS [TARGET...]}"
shift
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="${SPA_FUZZ_BUILD_DIR:-$root/build-fuzz}"
all=(fuzz_save_reader fuzz_level_reader fuzz_tap_script fuzz_replay_reader fuzz_message_catalogue fuzz_command_line
  fuzz_model_reader fuzz_sound_events)
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=("${all[@]}")

# Seeds (read only) and dictionary per target.
seeds_of() {
  case "$1" in
    fuzz_save_reader) echo "$root/fuzz/seeds/save" ;;
    fuzz_level_reader) echo "$root/content/levels $root/tests/content/fixtures" ;;
    fuzz_tap_script) echo "$root/fuzz/seeds/tap-script" ;;
    fuzz_replay_reader) echo "$root/fuzz/seeds/replay" ;;
    fuzz_message_catalogue) echo "$root/fuzz/seeds/catalogue" ;;
    fuzz_command_line) echo "$root/fuzz/seeds/command-line" ;;
    fuzz_model_reader) echo "$root/content/models $root/tests/engine/fixtures" ;;
    fuzz_sound_events) echo "$root/fuzz/seeds/sound-events" ;;
    *) echo "fuzz.sh: unknown target $1 (targets: ${all[*]})" >&2; return 1 ;;
  esac
}
dict_of() {
  case "$1" in
    fuzz_level_reader) echo "-dict=$root/fuzz/dict/level.dict" ;;
    fuzz_command_line) echo "-dict=$root/fuzz/dict/command-line.dict" ;;
    fuzz_model_reader) echo "-dict=$root/fuzz/dict/model.dict" ;;
    fuzz_sound_events) echo "-dict=$root/fuzz/dict/sound-events.dict" ;;
  esac
}
for t in "${targets[@]}"; do seeds_of "$t" >/dev/null; done

if [[ ! -f "$dir/build.ninja" ]]; then
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER="${CXX:-clang++-14}" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
    -DSPA_SANITIZE=address,undefined,fuzzer-no-link \
    -DSPA_BUILD_FUZZ=ON -DSPA_BUILD_TESTS=OFF -DSPA_BUILD_BENCH=OFF
fi
# At most four compile jobs: the machine is shared.
cmake --build "$dir" -j "$(( $(nproc) < 4 ? $(nproc) : 4 ))" --target "${targets[@]}"

jobs="${SPA_FUZZ_JOBS:-$(nproc)}"
(( jobs > 4 )) && jobs=4
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1 halt_on_error=1}"

run_one() {
  local t="$1" corpus="$dir/fuzz/corpus/$1" findings="$dir/fuzz/findings/$1/"
  mkdir -p "$corpus" "$findings"
  # shellcheck disable=SC2046  # the seed directories are separate words
  "$dir/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings" $(dict_of "$t") "$corpus" $(seeds_of "$t") >"$dir/fuzz/$t.log" 2>&1
}

declare -A pid_of=()
status=0
finish() {  # waits for one target and reports it
  local t="$1" rc=0
  wait "${pid_of[$t]}" || rc=$?
  local runs coverage
  runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$dir/fuzz/$t.log" | grep -o '[0-9]*$' || echo '?')"
  coverage="$(grep -o 'cov: [0-9]*' "$dir/fuzz/$t.log" | tail -1 || true)"
  if [[ $rc -eq 0 ]]; then
    echo "fuzz: $t: ok, $runs inputs in ${seconds} s, $coverage"
  else
    echo "fuzz: $t: FOUND A FAULT (exit $rc); see $dir/fuzz/$t.log and $dir/fuzz/findings/$t/" >&2
    grep -m 20 -E 'ERROR|SUMMARY|runtime error|==[0-9]+==' "$dir/fuzz/$t.log" >&2 || true
    status=1
  fi
}
running=()
for t in "${targets[@]}"; do
  if (( ${#running[@]} >= jobs )); then
    finish "${running[0]}"
    running=("${running[@]:1}")
  fi
  run_one "$t" &
  pid_of[$t]=$!
  running+=("$t")
done
for t in "${running[@]}"; do finish "$t"; done
exit "$status"
