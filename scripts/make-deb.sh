#!/usr/bin/env bash
# Builds the game (the shared set-up of play.sh and test.sh) and makes its
# Debian package with CPack, then runs lintian over it. The package lands in
# the build directory as spa_VERSION_ARCH.deb; install it with
#   sudo apt-get install ./build/spa_*.deb
# Exit status: lintian's (0: no errors).
set -euo pipefail
source "$(dirname "$0")/setup.sh"
spa_install_packages
spa_build spa spa-save spa_packaging_docs
cd "$SPA_BUILD_DIR"
rm -f spa_*.deb
cpack -G DEB
deb="$(ls spa_*.deb)"
echo "make-deb: $SPA_BUILD_DIR/$deb"
lintian "$deb"
