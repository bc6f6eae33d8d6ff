#!/usr/bin/env bash
# Installs the game's Debian package into a clean Debian 12 root and plays it
# there: debootstrap makes the root, the package goes in with
#   apt-get install ./spa_VERSION_ARCH.deb
# inside chroot (so apt resolves the dependencies from the archive, and the
# build tree is out of reach), then `spa --version`, the menu entry and a
# short headless run are checked. Needs root and the network (the Debian
# archive); takes a few minutes, so it is not part of ./test.sh or CI.
#
#   scripts/deb-install-test.sh [ROOT_DIR]   (default: build/deb-install-root)
# Exit status 0 when every check passed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/setup.sh"
if [[ "$(id -u)" -ne 0 ]]; then
  echo "deb-install-test: needs root (debootstrap and chroot)" >&2
  exit 2
fi
root="${1:-$SPA_BUILD_DIR/deb-install-root}"
mirror="${SPA_DEBIAN_MIRROR:-http://deb.debian.org/debian}"

command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap
"$here/make-deb.sh"
deb="$(ls "$SPA_BUILD_DIR"/spa_*.deb)"

# A fresh root every time: a clean machine, not the last run's.
if mountpoint -q "$root/proc"; then umount "$root/proc"; fi
rm -rf "$root"
debootstrap --variant=minbase bookworm "$root" "$mirror"
cleanup() { if mountpoint -q "$root/proc"; then umount "$root/proc"; fi; }
trap cleanup EXIT
mount -t proc proc "$root/proc"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }
in_root apt-get update -q
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "/tmp/$(basename "$deb")"

failed=0
check() {  # check WHAT COMMAND...: runs COMMAND, says what passed or failed
  local what="$1"; shift
  if "$@"; then echo "deb-install-test: ok: $what"; else echo "deb-install-test: FAILED: $what" >&2; failed=1; fi
}
version="$(in_root spa --version || true)"
check "spa --version prints \"$version\"" test "$version" = "spa $(dpkg-deb --field "$deb" Version)"
check "the menu entry is installed" test -f "$root/usr/share/applications/com.spastudio.spa.desktop"
check "the menu entry's command is on PATH" in_root sh -c 'command -v "$(sed -n "s/^Exec=//p" /usr/share/applications/com.spastudio.spa.desktop)"'
check "the menu entry's icon is installed" test -f "$root/usr/share/icons/hicolor/256x256/apps/com.spastudio.spa.png"
check "a headless run plays 60 frames" in_root env ALSOFT_DRIVERS=null spa --headless --frames 60 --data-dir /tmp/spa-data
check "the run wrote its save" test -f "$root/tmp/spa-data/Data/PlayerData.dat"
exit "$failed"
