#!/usr/bin/env bash
# Builds the Debian package quillmark_1.1.0_amd64.deb with CPack: the program
# and what `cmake --install` puts beside it, its Depends computed from the
# binary by dpkg-shlibdeps plus the fonts it asks for; then runs lintian on it.
# Usage: scripts/package.sh [build-dir]
#   build-dir defaults to build-package, a Release build of the program alone;
#   an existing build folder (e.g. build) is packaged as it is configured.
# The package is left in the build folder; its path is printed last.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh package
dir=${1:-build-package}
if [ "$dir" = build-package ]; then
  bash scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=Release -DQUILLMARK_TESTS=OFF -DQUILLMARK_BENCH=OFF
else
  cmake --build "$dir" --target quillmark
fi
(cd "$dir" && cpack -G DEB >cpack.log 2>&1) || { cat "$dir/cpack.log" >&2; exit 1; }
deb=$dir/quillmark_1.1.0_amd64.deb
[ -f "$deb" ] || { echo "package: CPack made no $deb; see $dir/cpack.log" >&2; exit 1; }
# Errors fail the build; warnings and notes are shown.
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "$deb"
