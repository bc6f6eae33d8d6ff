#!/usr/bin/env bash
# Draws the game's icon (a lotus over a massage table on a warm tile) and
# writes it in the PNG sizes the menus ask for. Content-only: the output is
# committed, so neither building nor packaging needs ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/icons"
master="$(mktemp --suffix=.png)"
trap 'rm -f "$master"' EXIT
# Drawn at 1024 px (a 256-unit design scaled by 4), then scaled down.
convert -size 1024x1024 xc:none \
  -fill '#f3d9b8' -draw 'roundrectangle 32,32 992,992 208,208' \
  -fill '#e9b98a' -draw 'circle 512,480 848,480' \
  -fill '#b45f8c' -draw "path 'M512 208 C616 344 640 480 512 672 C384 480 408 344 512 208 Z'" \
  -fill '#d27aa6' -draw "path 'M240 448 C384 448 480 544 512 672 C368 672 264 584 240 448 Z'" \
  -fill '#d27aa6' -draw "path 'M784 448 C640 448 544 544 512 672 C656 672 760 584 784 448 Z'" \
  -fill '#7a5236' -draw 'roundrectangle 208,736 816,808 36,36' \
  "$master"
for size in 16 24 32 48 64 128 256; do
  mkdir -p "${size}x${size}"
  convert "$master" -resize "${size}x${size}" -depth 8 -strip -define png:exclude-chunks=date,time \
    "${size}x${size}/com.spastudio.spa.png"
done
