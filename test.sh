#!/usr/bin/env bash
# shellcheck disable=SC2119
# Installs what is missing, builds everything and runs every test. Exits with
# ctest's status. Without a display the window tests get a virtual one.
#   ./test.sh            every test
#   ./test.sh --quick    the inner loop: no window tests and none labelled slow
#   ./test.sh -R NAME    only the tests whose names match (other ctest options pass through)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
spa_install_packages
spa_build  # every target

cd "$SPA_BUILD_DIR"
ctest_args=(--output-on-failure -j"$(nproc)")
for arg in "$@"; do
  if [[ "$arg" == "--quick" ]]; then
    ctest_args+=(-LE "slow|window")
  else
    ctest_args+=("$arg")
  fi
done
# The game must never wait for a sound card in tests.
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
status=0
if [[ -z "${DISPLAY:-}" ]]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest "${ctest_args[@]}" || status=$?
else
  ctest "${ctest_args[@]}" || status=$?
fi
exit "$status"
