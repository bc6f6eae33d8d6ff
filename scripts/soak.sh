#!/usr/bin/env bash
# Soak: long self-played runs of the real game, on the address and
# undefined-behaviour sanitizer build (with leak checking), with random taps
# on top of autoplay, one fresh data directory per seed:
#   scripts/soak.sh                  # 24 simulated hours, seeds 1 2 3
#   scripts/soak.sh 3600 7 8         # one simulated hour, seeds 7 and 8
# For each run it checks the exit status, that the balance never went below
# 0, that it equals the coins earned minus the coins spent plus the win
# rewards and debug currency (the --report JSON), that the save file holds
# that balance, and prints the peak memory.
# The sanitizer build is build-address-undefined/ next to build/ (made by
# scripts/sanitize.sh's rules if missing); runs go side by side, results and
# logs stay in SPA_SOAK_DIR (default build-address-undefined/soak/). Exits 0
# when every run passed.
set -euo pipefail
seconds="${1:-86400}"
shift || true
seeds=("$@")
[[ ${#seeds[@]} -eq 0 ]] && seeds=(1 2 3)
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="${SPA_SANITIZE_BUILD_DIR:-$root/build-address-undefined}"
out="${SPA_SOAK_DIR:-$dir/soak}"

if [[ ! -f "$dir/build.ninja" ]]; then  # as scripts/sanitize.sh makes it
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER="${CXX:-clang++-14}" \
    -DSPA_SANITIZE=address,undefined -DSPA_BUILD_BENCH=OFF
fi
cmake --build "$dir" -j "$(( $(nproc) < 4 ? $(nproc) : 4 ))" --target spa spa-save
command -v /usr/bin/time >/dev/null || { echo "soak: /usr/bin/time is missing (package time)" >&2; exit 2; }
command -v python3 >/dev/null || { echo "soak: python3 is missing" >&2; exit 2; }

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1 halt_on_error=1}"
export ALSOFT_DRIVERS=null
rm -rf "$out"
mkdir -p "$out"

# A tap every 0.5 to 4 s all run long: screen points anywhere, and the named
# places a player aims at. The same seed gives the same taps.
write_taps() {
  awk -v seed="$1" -v end="$seconds" 'BEGIN {
    srand(seed); t = 1.0
    n = split("@Seat 1|@Seat 2|@Seat 3|@Seat 4|@Table 1|@Table 2|@Table 3|@Seat Unlock|@Table Unlock|@Level Label", names, "|")
    while (t < end) {
      if (rand() < 0.5) printf "%.3f tap %d %d\n", t, int(rand() * 1081), int(rand() * 1921)
      else printf "%.3f tap %s\n", t, names[1 + int(rand() * n)]
      t += 0.5 + rand() * 3.5
    }
  }' >"$2"
}

run_one() {
  local seed="$1" run="$out/seed-$1"
  mkdir -p "$run"
  write_taps "$seed" "$run/taps.txt"
  local rc=0
  /usr/bin/time -v -o "$run/time.txt" "$dir/bin/spa" --headless --autoplay --seed "$seed" \
    --seconds "$seconds" --script "$run/taps.txt" --data-dir "$run/data" --report "$run/report.json" \
    >"$run/stdout.txt" 2>"$run/stderr.txt" || rc=$?
  echo "$rc" >"$run/status"
}

start=$(date +%s)
pids=()
for seed in "${seeds[@]}"; do
  run_one "$seed" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
elapsed=$(( $(date +%s) - start ))

status=0
for seed in "${seeds[@]}"; do
  run="$out/seed-$seed"
  rc="$(cat "$run/status")"
  peak="$(awk -F': ' '/Maximum resident set size/ {print $2}' "$run/time.txt")"
  wall="$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$run/time.txt")"
  balance="$("$dir/bin/spa-save" dump "$run/data/Data/PlayerData.dat" 2>/dev/null | sed -n 's/^SoftCurrency=//p')"
  verdict="$(python3 - "$run/report.json" "$rc" "${balance:-missing}" "$seconds" <<'PY'
import json, sys
path, rc, saved, seconds = sys.argv[1], int(sys.argv[2]), sys.argv[3], float(sys.argv[4])
problems = []
if rc != 0:
    problems.append(f"exit status {rc}")
try:
    r = json.load(open(path))
except Exception as e:
    print(f"FAIL: no report ({e})"); sys.exit(0)
earned, spent, final, lowest = r["coinsEarned"], r["coinsSpent"], r["finalBalance"], r["lowestBalance"]
other = r["winRewards"] + r["debugCurrency"]  # win screen rewards, debug console actions
if earned - spent + other != final - r["startBalance"]:
    problems.append(f"earned {earned} - spent {spent} + other {other} != balance {final} - start {r['startBalance']}")
if lowest < 0:
    problems.append(f"balance went down to {lowest}")
if saved != str(final):
    problems.append(f"the save holds {saved}, the report {final}")
if abs(r["simulatedSeconds"] - seconds) > 1:
    problems.append(f"ran {r['simulatedSeconds']:.0f} s of {seconds:.0f}")
summary = (f"{r['simulatedSeconds'] / 3600:.1f} h, served {r['visitorsServed']}, lost {r['visitorsLost']}, "
           f"earned {earned}, spent {spent}, balance {final} (lowest {lowest}), bought {r['placesBought']}")
print(("FAIL: " + "; ".join(problems) + " -- " if problems else "ok: ") + summary)
PY
)"
  echo "soak: seed $seed: $verdict; peak memory ${peak} KiB; wall $wall"
  [[ "$verdict" == ok:* ]] || { status=1; tail -n 20 "$run/stderr.txt" >&2; }
done
echo "soak: ${#seeds[@]} run(s) of ${seconds} s side by side in ${elapsed} s; logs in $out"
exit "$status"
