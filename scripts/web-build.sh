#!/usr/bin/env bash
# Builds the browser version of the game into build-web/page/: index.html,
# spa.js, spa.wasm, spa.data (the packed content), the web app manifest, its
# icons and the service worker. Serve that folder from any web server.
# First run: a few minutes (scripts/web-deps.sh builds the libraries once).
#
# SPA_WEB_BUILD_DIR overrides build-web/; SPA_WEB_JOBS the parallel jobs (5).
set -euo pipefail

SPA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${SPA_WEB_BUILD_DIR:-$SPA_ROOT/build-web}"
JOBS="${SPA_WEB_JOBS:-5}"

"$SPA_ROOT/scripts/web-deps.sh"
export NODE_PATH=/usr/share/nodejs

if [[ ! -f "$BUILD/build.ninja" ]]; then
  emcmake cmake -S "$SPA_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSPA_WEB_DEPS="${SPA_WEB_DEPS:-$HOME/.cache/spa-web-deps}"
fi
cmake --build "$BUILD" -j"$JOBS" --target spa

PAGE="$BUILD/page"
mkdir -p "$PAGE"
cp "$BUILD/bin/spa.js" "$BUILD/bin/spa.wasm" "$BUILD/bin/spa.data" "$PAGE/"
cp "$SPA_ROOT"/web/page/index.html "$SPA_ROOT"/web/page/manifest.webmanifest "$SPA_ROOT"/web/page/icon-*.png "$PAGE/"
# The service worker's cache is named after the build, so a new build
# replaces the files an old visit cached.
version="$(cat "$PAGE/spa.js" "$PAGE/spa.wasm" "$PAGE/spa.data" "$PAGE/index.html" | sha256sum | cut -c1-16)"
sed "s/@BUILD@/$version/" "$SPA_ROOT/web/page/sw.js" >"$PAGE/sw.js"
echo "web-build: page in $PAGE"
ls -l "$PAGE"
