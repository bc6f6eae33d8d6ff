#!/usr/bin/env bash
# Builds the web page (scripts/web-build.sh) and plays it in Debian's headless
# Chromium through puppeteer-core (web/test/browser-test.mjs): first frame,
# click and touch taps, the IndexedDB save across a reload, an offline
# reload. Prints the page's transfer size and start times; screenshots go to
# build-web/browser-test/. Exits with the test's status.
set -euo pipefail

SPA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${SPA_WEB_BUILD_DIR:-$SPA_ROOT/build-web}"

"$SPA_ROOT/scripts/web-build.sh"
exec node "$SPA_ROOT/web/test/browser-test.mjs" "$BUILD/page"
