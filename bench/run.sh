#!/usr/bin/env bash
# Builds the layout benchmark in release mode and runs it; the table at the end sums
# up the cases S, M, L and XL. Installs Debian's German word list (wngerman) when it
# is missing. Extra arguments go to the benchmark (e.g. --benchmark_filter=L/).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-bench}"

if ! dpkg-query -W -f='${Status}' wngerman 2>/dev/null | grep -q "install ok installed"; then
  echo "Installiere wngerman"
  if [ "$(id -u)" -eq 0 ]; then
    as_root=()
  elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "Bitte als root ausführen oder sudo installieren: apt-get install wngerman" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y --no-install-recommends wngerman
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMOR_BUILD_BENCH=ON \
  -DVELMOR_BUILD_UI=OFF -DVELMOR_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target velmor_bench
"$build/bin/velmor_bench" "$@"
