#!/usr/bin/env bash
# Takes the screenshots the AppStream metadata shows, with the game itself
# (its --screenshot), in a virtual X display. Content-only: the PNGs are
# committed and published beside the metadata's screenshot URLs; run this
# after the look changes. Uses build/bin/spa (SPA_BUILD_DIR overrides).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="${SPA_BUILD_DIR:-$here/../build}/bin/spa"
out="$here/screenshots"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
shoot() {  # shoot NAME ARGS...: one fresh game, its last frame as NAME.png
  local name="$1"; shift
  ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$game" --mute --seed 3 --window 540x960 --data-dir "$data/$name" --screenshot "$out/$name.png" "$@"
}
shoot lobby --seconds 3
shoot spa --autoplay --seconds 25
