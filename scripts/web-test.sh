#!/usr/bin/env bash
# Builds the web page (scripts/web-build.sh) and plays it in Debian's headless
# Chromium through puppeteer-core (web/test/browser-test.mjs): first frame,
# click and touch taps, the IndexedDB save across a reload, an offline
# reload; and, first, the browser build's stand-ins for what its C++ library
# lacks (web/test/LibraryGapsTest.cpp, under node). Prints the page's transfer
# size and start times; screenshots go to build-web/browser-test/. Exits
# non-zero when either failed.
set -euo pipefail

SPA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${SPA_WEB_BUILD_DIR:-$SPA_ROOT/build-web}"

"$SPA_ROOT/scripts/web-build.sh"
export NODE_PATH=/usr/share/nodejs

# The stand-ins for what Emscripten's C++ library lacks, in the same runtime.
echo "web-test: library gaps (web/test/LibraryGapsTest.cpp)"
em++ -std=c++20 -O1 -fexceptions -Wall -Wextra -Wno-deprecated-experimental-coroutine \
  -include "$SPA_ROOT/web/include/spa_web_library_gaps.h" -isystem "$SPA_ROOT/web/include" \
  -sENVIRONMENT=node -sSINGLE_FILE=1 "$SPA_ROOT/web/test/LibraryGapsTest.cpp" -o "$BUILD/library-gaps-test.js"
gaps=0
node "$BUILD/library-gaps-test.js" || gaps=$?

echo "web-test: the page in headless Chromium (web/test/browser-test.mjs)"
page=0
node "$SPA_ROOT/web/test/browser-test.mjs" "$BUILD/page" || page=$?
((gaps == 0 && page == 0))
