#!/usr/bin/env bash
# Cross-compiles the engine, the game, the game program and the headless
# tests for 64-bit Arm (aarch64) with Debian's cross toolchain and the arm64
# multiarch -dev packages, runs the headless tests under qemu-user, and checks
# that the same seed and the same taps give the same save file, byte for
# byte, on arm64 as on this machine's own build, and that a replay recorded
# here plays back identically there.
#
#   scripts/cross-arm64.sh [GTEST_FILTER]    (default: every headless test)
#
# Build directory: build-arm64/ (SPA_ARM64_BUILD_DIR overrides). Installs
# what is missing (arm64 as a foreign architecture, the cross compiler,
# qemu-user and the -dev:arm64 packages). Takes many minutes: the tests run
# emulated. Not run by ./test.sh nor by CI (see docs/install.md).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/setup.sh"
# The tests that open a sound device need the null driver, which qemu-user
# cannot run (below).
filter="${1:-*-SoundOutput*:AudioRig*:*Sound*Test*}"
arm_dir="${SPA_ARM64_BUILD_DIR:-$SPA_ROOT/build-arm64}"

SPA_ARM64_PACKAGES=(
  g++-aarch64-linux-gnu qemu-user
  libc6-dev:arm64 libstdc++-12-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64
  librecast-dev:arm64 libbullet-dev:arm64 libstb-dev:arm64 libopenal-dev:arm64
  libsdl2-dev:arm64 libepoxy-dev:arm64 libimgui-dev:arm64 libfreetype-dev:arm64
)
missing=()
for pkg in "${SPA_ARM64_PACKAGES[@]}"; do
  [[ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)" == "install ok installed" ]] || missing+=("$pkg")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  asroot=()
  [[ "$(id -u)" -eq 0 ]] || asroot=(sudo)
  dpkg --print-foreign-architectures | grep -qx arm64 || "${asroot[@]}" dpkg --add-architecture arm64
  "${asroot[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${asroot[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# This machine's own build, for the save files to compare with.
spa_install_packages
spa_build spa

if [[ ! -f "$arm_dir/build.ninja" ]]; then
  cmake -S "$SPA_ROOT" -B "$arm_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$SPA_ROOT/cmake/aarch64-linux-gnu.cmake" -DSPA_BUILD_BENCH=OFF
fi
cmake --build "$arm_dir" --target spa spa-save spa_tests

export QEMU_LD_PREFIX=/usr/aarch64-linux-gnu
export SPA_TEST_EMULATOR=/usr/bin/qemu-aarch64
# OpenAL Soft's null driver spins for ever under qemu-user (its mixer thread);
# with no driver at all the game plays silent, as on a machine without sound.
export ALSOFT_DRIVERS=none
status=0

# The same run on both machines: a seed, autoplay (which taps like a player)
# and a tap script; the saves must match byte for byte.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf '0.5 tap @Play\n20 debug AddHundredSoftCurrency\n40 tap @Seat Unlock\n' > "$work/taps.txt"
for machine in host arm64; do
  game="$SPA_BUILD_DIR/bin/spa"
  runner=()
  if [[ "$machine" == arm64 ]]; then game="$arm_dir/bin/spa"; runner=("$SPA_TEST_EMULATOR"); fi
  "${runner[@]}" "$game" --headless --seed 11 --autoplay --script "$work/taps.txt" --seconds 600 --mute \
    --data-dir "$work/$machine" --report "$work/$machine.json" > "$work/$machine.log" 2>&1 || {
    echo "cross-arm64: the $machine run failed:"; cat "$work/$machine.log"; status=1; }
done
if cmp "$work/host/Data/PlayerData.dat" "$work/arm64/Data/PlayerData.dat"; then
  echo "cross-arm64: ok: the arm64 save is byte for byte the host's ($(stat -c %s "$work/host/Data/PlayerData.dat") bytes)"
else
  echo "cross-arm64: FAILED: the saves differ"; status=1
fi
if cmp -s "$work/host.json" "$work/arm64.json"; then
  echo "cross-arm64: ok: the run reports are the same"
else
  echo "cross-arm64: FAILED: the run reports differ"; diff "$work/host.json" "$work/arm64.json" || true; status=1
fi

# A replay recorded here plays back on arm64: "replay: identical", or the
# first frame where the two machines part.
"$SPA_BUILD_DIR/bin/spa" --headless --seed 11 --autoplay --seconds 120 --mute --data-dir "$work/rec" \
  --record "$work/run.replay" > /dev/null 2>&1
if replayed="$("$SPA_TEST_EMULATOR" "$arm_dir/bin/spa" --headless --mute --replay "$work/run.replay" 2>&1)"; then
  echo "cross-arm64: ok: $(grep '^replay:' <<< "$replayed")"
else
  echo "cross-arm64: FAILED: $(grep '^replay:' <<< "$replayed" || tail -3 <<< "$replayed")"; status=1
fi

# The headless tests, emulated; the tests that start the game start the
# arm64 game through the same emulator.
(cd "$SPA_ROOT" && SPA_BIN_DIR="$arm_dir/bin" "$SPA_TEST_EMULATOR" "$arm_dir/bin/spa_tests" --gtest_filter="$filter" \
  --gtest_brief=1) || status=1
exit "$status"
