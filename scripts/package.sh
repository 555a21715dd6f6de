#!/usr/bin/env bash
# Builds the Debian package in build-deb/ (installing what cpack needs, and what
# makes the help page's pictures) and, with
# `install`, installs it with apt-get: directly as root, else through sudo
# (scripts/as-root.sh, as scripts/deps.sh does).
#   scripts/package.sh [install]
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  "" | install) ;;
  *)
    echo "Aufruf: scripts/package.sh [install]" >&2
    exit 2
    ;;
esac
scripts/deps.sh run package
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMOR_BUILD_TESTS=OFF \
  -DVELMOR_BUILD_BENCH=OFF -DVELMOR_BUILD_FUZZ=OFF >/dev/null
cmake --build build-deb
# The help page's pictures, which the package carries.
cmake --build build-deb --target docs
rm -f build-deb/velmor_*.deb
(cd build-deb && cpack -G DEB >/dev/null)
deb=$(ls build-deb/velmor_*.deb)
echo "Paket: $deb"
[ "${1:-}" = install ] || exit 0
scripts/as-root.sh apt-get install -y "./$deb"
