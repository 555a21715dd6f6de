#!/usr/bin/env bash
# Builds the Debian package in build-deb/ (installing what cpack needs) and, with
# `install`, installs it with apt-get: directly as root, else through sudo, as
# scripts/deps.sh does.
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
rm -f build-deb/velmor_*.deb
(cd build-deb && cpack -G DEB >/dev/null)
deb=$(ls build-deb/velmor_*.deb)
echo "Paket: $deb"
[ "${1:-}" = install ] || exit 0
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "Bitte als root ausführen oder sudo installieren: apt-get install ./$deb" >&2
  exit 1
fi
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y "./$deb"
