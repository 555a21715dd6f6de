#!/usr/bin/env bash
# Builds the layout benchmark in release mode and runs it; the table at the end sums
# up the cases S, M, L and XL. Installs Debian's German word list (wngerman) when it
# is missing. Extra arguments go to the benchmark (e.g. --benchmark_filter=L/).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-bench}"

"$root/scripts/deps.sh" bench

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMOR_BUILD_BENCH=ON \
  -DVELMOR_BUILD_UI=OFF -DVELMOR_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target velmor_bench
"$build/bin/velmor_bench" "$@"
