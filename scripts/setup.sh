# shellcheck shell=bash
# Shared set-up for ./play.sh and ./test.sh: install what is missing, then
# configure and build. Sourced, not run: the callers decide what comes after.
#
# SPA_BUILD_DIR overrides the build directory (default: build/ in the repo).

SPA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SPA_BUILD_DIR="${SPA_BUILD_DIR:-$SPA_ROOT/build}"

# Debian 12 packages. The Mesa drivers give a GL context under Xvfb
# (llvmpipe); xauth is what xvfb-run needs to hand out a display.
SPA_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev libsdl2-dev libepoxy-dev libimgui-dev libfreetype-dev fonts-dejavu-core
  libopenal-dev libbullet-dev nlohmann-json3-dev libtweeny-dev libstb-dev libboost-dev
  libtinygltf-dev
  # msgfmt compiles the message catalogues (content/po) in the build.
  gettext
  # The balance lab: the game as a Python module, its tables, charts and
  # scale-out (Debian's Python, /usr/bin/python3).
  pybind11-dev python3-dev python3-pandas python3-matplotlib python3-distributed
  libgl1-mesa-dri libglx-mesa0
  xvfb xauth xdotool imagemagick
  # The second compiler, libFuzzer and the sanitizers' runtimes (clang's
  # come in libclang-rt-14-dev; llvm-14 brings llvm-symbolizer for readable
  # reports); /usr/bin/time and python3 for the soak's memory and checks.
  clang libclang-rt-14-dev llvm-14 time python3
  # The install and package checks: the menu entry's and the metadata's
  # validators, lintian over the .deb (dpkg-dev's dpkg-shlibdeps works out
  # its dependencies), and glslang's validator for the shaders as GLSL ES.
  desktop-file-utils appstream lintian dpkg-dev glslang-tools
)

# Only for making content again, never for building or playing (so the
# install below leaves them out): sox synthesises and encodes the sound clips
# (scripts/make-clips.sh); its Vorbis writer is in libsox-fmt-base. The game
# decodes the shipped clips with stb_vorbis (libstb-dev, above) and plays them
# through OpenAL Soft (libopenal-dev).
# fonttools and Noto CJK cut the committed CJK font subset
# (tools/fonts/make-cjk-subset.py).
SPA_CONTENT_PACKAGES=(sox libsox-fmt-base python3-fonttools fonts-noto-cjk)

# Only for the browser build and its test (scripts/web-deps.sh installs them
# when missing; ./play.sh and ./test.sh never need them): Emscripten with the
# acorn module its optimiser loads, Chromium for the headless browser test,
# dpkg-dev to unpack the Debian source packages the web libraries are built from.
SPA_WEB_PACKAGES=(emscripten node-acorn chromium dpkg-dev)

# Prints the packages of SPA_PACKAGES that dpkg does not report as installed.
spa_missing_packages() {
  local pkg status
  for pkg in "${SPA_PACKAGES[@]}"; do
    status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
    if [[ "$status" != "install ok installed" ]]; then
      printf '%s\n' "$pkg"
    fi
  done
}

# Installs only what is missing, so a machine that has everything needs no
# network and no root.
spa_install_packages() {
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "setup: dpkg-query not found; this script expects Debian 12. Install the packages listed in scripts/setup.sh by hand." >&2
    return 1
  fi
  local missing
  mapfile -t missing < <(spa_missing_packages)
  if [[ ${#missing[@]} -eq 0 ]]; then
    return 0
  fi
  echo "setup: installing ${missing[*]}"
  local -a asroot=()
  if [[ "$(id -u)" -ne 0 ]]; then
    if command -v sudo >/dev/null 2>&1; then
      asroot=(sudo)
    else
      echo "setup: missing packages (${missing[*]}) and not root, and sudo is not available." >&2
      echo "setup: as root run: apt-get update && apt-get install ${missing[*]}" >&2
      return 1
    fi
  fi
  "${asroot[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${asroot[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Configures once (RelWithDebInfo, Ninja) and builds the given targets (all
# when none are given).
spa_build() {
  if [[ ! -f "$SPA_BUILD_DIR/build.ninja" ]]; then
    cmake -S "$SPA_ROOT" -B "$SPA_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  if [[ $# -gt 0 ]]; then
    cmake --build "$SPA_BUILD_DIR" --target "$@"
  else
    cmake --build "$SPA_BUILD_DIR"
  fi
}
