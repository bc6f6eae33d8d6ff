#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, FreeType, Dear ImGui's
# sources, Recast/Detour, Bullet) for WebAssembly from Debian's own source
# packages, and installs Emscripten and the browser-test tools when missing.
# Emscripten's ports would download sources from the internet; these machines
# reach only Debian's mirror and the npm registry, so the sources come from
# `apt-get source`, through a private deb-src list (the system's apt sources
# are read, never changed).
#
# Results are cached in SPA_WEB_DEPS (default ~/.cache/spa-web-deps), one
# folder per source package and version: a second run builds nothing.
# Prints nothing on success but the steps it takes; exits non-zero on failure.
set -euo pipefail

SPA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DEPS="${SPA_WEB_DEPS:-$HOME/.cache/spa-web-deps}"
JOBS="${SPA_WEB_JOBS:-5}"
SOURCES=(libsdl2 freetype imgui recastnavigation bullet)
# shellcheck source=setup.sh
source "$SPA_ROOT/scripts/setup.sh"

asroot=()
[[ $(id -u) -eq 0 ]] || asroot=(sudo)

missing=()
for pkg in "${SPA_WEB_PACKAGES[@]}"; do
  [[ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)" == "install ok installed" ]] || missing+=("$pkg")
done
if ((${#missing[@]})); then
  echo "web-deps: installing ${missing[*]}"
  "${asroot[@]}" apt-get update -q
  "${asroot[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
fi
# npm comes with the machine's Node.js where it is not Debian's; Debian's
# package is the fallback.
if ! command -v npm >/dev/null 2>&1; then
  "${asroot[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q npm
fi
# Emscripten's JavaScript optimiser requires acorn from Debian's node modules.
export NODE_PATH=/usr/share/nodejs

mkdir -p "$DEPS/apt/lists/partial" "$DEPS/apt/archives/partial" "$DEPS/src" "$DEPS/prefix"

# The mirror and suites of the system's own deb lines, as deb-src lines of a
# list that only this script's apt calls read; the lists are checked against
# the same keys as the system's.
private_list() {
  local list="$DEPS/apt/sources.list"
  : >"$list"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -e "$f" ]] || continue
    # deb822 stanzas: one URIs/Suites/Components set per paragraph.
    awk 'BEGIN{RS=""; FS="\n"}
         { uris=""; suites=""; comps=""; types=""; key=""
           for (i = 1; i <= NF; i++) {
             if ($i ~ /^Types:/) types = substr($i, 7)
             if ($i ~ /^URIs:/) uris = substr($i, 6)
             if ($i ~ /^Suites:/) suites = substr($i, 8)
             if ($i ~ /^Components:/) comps = substr($i, 12)
             if ($i ~ /^Signed-By:/) key = substr($i, 11) }
           if (types !~ /deb/ || uris == "") next
           gsub(/ /, "", key)
           opts = key != "" ? "[signed-by=" key "] " : ""
           n = split(suites, s, " ")
           for (j = 1; j <= n; j++) printf "deb-src %s%s %s %s\n", opts, uris, s[j], comps }' "$f" \
      | sed 's/  */ /g' >>"$list"
  done
  if [[ -f /etc/apt/sources.list ]]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >>"$list"
  fi
  [[ -s "$list" ]] || { echo "web-deps: no deb lines in the system's apt sources" >&2; exit 1; }
  echo "$list"
}

APT_OPTS=()
apt_private() {
  if ((${#APT_OPTS[@]} == 0)); then
    local list
    list="$(private_list)"
    APT_OPTS=(-o "Dir::Etc::SourceList=$list" -o "Dir::Etc::SourceParts=/dev/null"
              -o "Dir::State::Lists=$DEPS/apt/lists" -o "Dir::Cache=$DEPS/apt"
              -o "Dir::Cache::archives=$DEPS/apt/archives" -o "APT::Sandbox::User=root")
    echo "web-deps: reading the source lists ($list)"
    apt-get "${APT_OPTS[@]}" update -q >"$DEPS/apt/update.log" 2>&1 || { cat "$DEPS/apt/update.log" >&2; exit 1; }
  fi
  apt-get "${APT_OPTS[@]}" "$@"
}

# Unpacks the source package $1 once; prints its folder.
fetch_source() {
  local pkg="$1" dir=""
  if compgen -G "$DEPS/src/$pkg/*/" >/dev/null; then
    dir="$(ls -d "$DEPS/src/$pkg"/*/ | head -n1)"
  fi
  if [[ -z "$dir" ]]; then
    mkdir -p "$DEPS/src/$pkg"
    (cd "$DEPS/src/$pkg" && apt_private source -q "$pkg" >&2)
    dir="$(ls -d "$DEPS/src/$pkg"/*/ | head -n1)"
  fi
  echo "${dir%/}"
}

stamp() { echo "$DEPS/prefix/.$1.done"; }

EMCMAKE_FLAGS=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$DEPS/prefix"
               -DBUILD_SHARED_LIBS=OFF)

build_sdl2() {
  [[ -f "$(stamp libsdl2)" ]] && return
  local src; src="$(fetch_source libsdl2)"
  echo "web-deps: building SDL2 from $src"
  rm -rf "$DEPS/build/sdl2"
  emcmake cmake -S "$src" -B "$DEPS/build/sdl2" "${EMCMAKE_FLAGS[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF >"$DEPS/build-sdl2.log" 2>&1 \
    || { tail -30 "$DEPS/build-sdl2.log" >&2; exit 1; }
  cmake --build "$DEPS/build/sdl2" -j"$JOBS" >>"$DEPS/build-sdl2.log" 2>&1 \
    && cmake --install "$DEPS/build/sdl2" >>"$DEPS/build-sdl2.log" 2>&1 \
    || { tail -30 "$DEPS/build-sdl2.log" >&2; exit 1; }
  touch "$(stamp libsdl2)"
}

build_freetype() {
  [[ -f "$(stamp freetype)" ]] && return
  local src; src="$(fetch_source freetype)"
  echo "web-deps: building FreeType from $src"
  rm -rf "$DEPS/build/freetype"
  emcmake cmake -S "$src" -B "$DEPS/build/freetype" "${EMCMAKE_FLAGS[@]}" -DFT_DISABLE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    >"$DEPS/build-freetype.log" 2>&1 || { tail -30 "$DEPS/build-freetype.log" >&2; exit 1; }
  cmake --build "$DEPS/build/freetype" -j"$JOBS" >>"$DEPS/build-freetype.log" 2>&1 \
    && cmake --install "$DEPS/build/freetype" >>"$DEPS/build-freetype.log" 2>&1 \
    || { tail -30 "$DEPS/build-freetype.log" >&2; exit 1; }
  touch "$(stamp freetype)"
}

# Dear ImGui ships as sources; the web build compiles them itself, so only
# the sources are kept (core, the SDL2 and OpenGL 3 backends, the FreeType
# font builder).
build_imgui() {
  [[ -f "$(stamp imgui)" ]] && return
  local src; src="$(fetch_source imgui)"
  echo "web-deps: taking Dear ImGui's sources from $src"
  rm -rf "$DEPS/prefix/imgui"
  mkdir -p "$DEPS/prefix/imgui/backends"
  cp "$src"/imgui*.cpp "$src"/imgui*.h "$src"/imconfig.h "$src"/imstb_*.h "$DEPS/prefix/imgui/"
  mkdir -p "$DEPS/prefix/imgui/misc/freetype"
  cp "$src"/misc/freetype/imgui_freetype.cpp "$src"/misc/freetype/imgui_freetype.h "$DEPS/prefix/imgui/misc/freetype/"
  cp "$src"/backends/imgui_impl_sdl*.cpp "$src"/backends/imgui_impl_sdl*.h \
     "$src"/backends/imgui_impl_opengl3*.cpp "$src"/backends/imgui_impl_opengl3*.h "$DEPS/prefix/imgui/backends/"
  touch "$(stamp imgui)"
}

build_recast() {
  [[ -f "$(stamp recastnavigation)" ]] && return
  local src; src="$(fetch_source recastnavigation)"
  echo "web-deps: building Recast/Detour from $src"
  rm -rf "$DEPS/build/recast"
  emcmake cmake -S "$src" -B "$DEPS/build/recast" "${EMCMAKE_FLAGS[@]}" -DRECASTNAVIGATION_DEMO=OFF \
    -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF >"$DEPS/build-recast.log" 2>&1 \
    || { tail -30 "$DEPS/build-recast.log" >&2; exit 1; }
  cmake --build "$DEPS/build/recast" -j"$JOBS" >>"$DEPS/build-recast.log" 2>&1 \
    && cmake --install "$DEPS/build/recast" >>"$DEPS/build-recast.log" 2>&1 \
    || { tail -30 "$DEPS/build-recast.log" >&2; exit 1; }
  touch "$(stamp recastnavigation)"
}

# Only the three libraries the engine's rigid bodies link.
build_bullet() {
  [[ -f "$(stamp bullet)" ]] && return
  local src; src="$(fetch_source bullet)"
  echo "web-deps: building Bullet from $src"
  rm -rf "$DEPS/build/bullet"
  emcmake cmake -S "$src" -B "$DEPS/build/bullet" "${EMCMAKE_FLAGS[@]}" -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_BULLET3=OFF \
    -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF >"$DEPS/build-bullet.log" 2>&1 \
    || { tail -30 "$DEPS/build-bullet.log" >&2; exit 1; }
  cmake --build "$DEPS/build/bullet" -j"$JOBS" --target BulletDynamics BulletCollision LinearMath \
    >>"$DEPS/build-bullet.log" 2>&1 || { tail -30 "$DEPS/build-bullet.log" >&2; exit 1; }
  mkdir -p "$DEPS/prefix/lib" "$DEPS/prefix/include/bullet"
  find "$DEPS/build/bullet" -name 'lib*.a' -exec cp {} "$DEPS/prefix/lib/" \;
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$DEPS/prefix/include/bullet/" \;)
  touch "$(stamp bullet)"
}

build_sdl2
build_freetype
build_imgui
build_recast
build_bullet

# puppeteer-core drives the system's Chromium; it never downloads a browser.
if [[ ! -d "$SPA_ROOT/web/test/node_modules/puppeteer-core" ]]; then
  echo "web-deps: installing puppeteer-core (npm)"
  (cd "$SPA_ROOT/web/test" && npm install --no-audit --no-fund --loglevel=error >/dev/null)
fi
echo "web-deps: ready in $DEPS"
