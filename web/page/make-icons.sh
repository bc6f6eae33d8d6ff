#!/usr/bin/env bash
# Draws the page's icons (committed; only needed again to change them):
# a gold coin with a lotus-like mark on the warm background. ImageMagick.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
for size in 192 512; do
  s=$size
  convert -size ${s}x${s} xc:'#e8b27a' \
    -fill '#f7c948' -stroke '#b8860b' -strokewidth $((s / 40)) \
    -draw "circle $((s / 2)),$((s / 2)) $((s / 2)),$((s / 6))" \
    -fill '#fff3d6' -stroke none \
    -draw "ellipse $((s / 2)),$((s * 52 / 100)) $((s / 14)),$((s / 6)) 0,360" \
    -draw "ellipse $((s * 40 / 100)),$((s * 57 / 100)) $((s / 16)),$((s / 9)) 0,360" \
    -draw "ellipse $((s * 60 / 100)),$((s * 57 / 100)) $((s / 16)),$((s / 9)) 0,360" \
    -strip "icon-$s.png"
done
