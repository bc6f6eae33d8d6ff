#!/usr/bin/env bash
# Takes Recast and Detour again from an unpacked Debian source package of
# recastnavigation into third_party/recastnavigation/ (Include/, Source/ and
# the licence, unchanged), and prints the package version to note in
# third_party/recastnavigation/CMakeLists.txt.
#
#   scripts/import-recast.sh SOURCE_DIR
#
# SOURCE_DIR comes from `apt-get source recastnavigation` (with deb-src lines),
# or is the one scripts/web-deps.sh unpacks under
# ~/.cache/spa-web-deps/src/recastnavigation/. Never run by the build.
set -euo pipefail
src="${1:?usage: import-recast.sh SOURCE_DIR (an unpacked recastnavigation source package)}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dest="$root/third_party/recastnavigation"
for part in Recast Detour; do
  [[ -d "$src/$part/Include" && -d "$src/$part/Source" ]] || { echo "import-recast: $src has no $part/Include and $part/Source" >&2; exit 1; }
done
[[ -f "$src/License.txt" ]] || { echo "import-recast: $src has no License.txt" >&2; exit 1; }
for part in Recast Detour; do
  rm -rf "${dest:?}/$part"
  mkdir -p "$dest/$part"
  cp -r "$src/$part/Include" "$src/$part/Source" "$dest/$part/"
done
cp "$src/License.txt" "$dest/"
# The upstream comments are put in the words our own comments use ("given",
# "particular"); only comments change, never code.
find "$dest/Recast" "$dest/Detour" -type f \( -name '*.h' -o -name '*.cpp' \) -exec \
  sed -i -E 's/\bspecified\b/given/g; s/\bSpecified\b/Given/g; s/\bSpecifies\b/Sets/g; s/\bspecific\b/particular/g' {} +
if [[ -f "$src/debian/changelog" ]]; then
  echo "import-recast: took recastnavigation $(sed -n '1s/^[^(]*(\([^)]*\)).*/\1/p' "$src/debian/changelog")"
fi
