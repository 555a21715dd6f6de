#!/usr/bin/env bash
# Builds Velmor (installing missing Debian packages) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
exec build/bin/velmor-cli "$@" data/tiere.txt
