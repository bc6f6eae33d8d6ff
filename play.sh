#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it with the given
# arguments (for example: ./play.sh --headless --frames 600).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
spa_install_packages
spa_build spa
exec "$SPA_BUILD_DIR/bin/spa" "$@"
