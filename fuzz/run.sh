#!/usr/bin/env bash
# Builds the fuzz targets for libFuzzer with clang (core and output instrumented,
# AddressSanitizer and UBSan) and fuzzes each target in turn for SECONDS seconds, or
# only TARGET:
#
#   fuzz/run.sh SECONDS [wortliste|lauf]
#
# clang and its runtime libraries are installed with apt-get when missing. The build
# folder is $VELMOR_FUZZ_BUILD (default build-fuzz/). The corpus grows in
# <build>/corpus/<target>/, seeded from fuzz/corpus/<target>/ and data/*.txt; an
# input that breaks a rule or trips a sanitizer is kept in <build>/funde/ and ends
# that target's run. VELMOR_FUZZ_JOBS=N fuzzes in N processes at once (libFuzzer's
# -fork). Exits 1 when there is one, naming the files and how to replay
# them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
targets=(wortliste lauf)

if [ $# -lt 1 ] || [ $# -gt 2 ] || ! [[ "$1" =~ ^[1-9][0-9]*$ ]]; then
  echo "Aufruf: fuzz/run.sh SEKUNDEN [wortliste|lauf]" >&2
  exit 2
fi
seconds=$1
if [ $# -eq 2 ]; then
  case " ${targets[*]} " in
    *" $2 "*) targets=("$2") ;;
    *)
      echo "fuzz/run.sh: unbekanntes Ziel \"$2\" (${targets[*]})" >&2
      exit 2
      ;;
  esac
fi

"$root/scripts/deps.sh" run
missing=()
for p in clang libclang-rt-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installiere fehlende Pakete: ${missing[*]}"
  "$root/scripts/as-root.sh" apt-get update -qq
  "$root/scripts/as-root.sh" apt-get install -y --no-install-recommends "${missing[@]}"
fi

build=${VELMOR_FUZZ_BUILD:-$root/build-fuzz}
jobs=${VELMOR_FUZZ_JOBS:-0}  # libFuzzer's -fork=0: one process
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMOR_FUZZ_ENGINE=ON -DVELMOR_BUILD_UI=OFF -DVELMOR_BUILD_TESTS=OFF \
  -DVELMOR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

mkdir -p "$build/funde"
# The targets' scratch folders live in memory where there is such a folder: several
# times as many runs per second as on a disk.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
found=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  cp "$root/fuzz/corpus/$target"/* "$corpus/"
  for f in "$root"/data/*.txt; do
    [ "$(basename "$f")" = CMakeLists.txt ] || cp "$f" "$corpus/"
  done
  echo "== $target: $seconds s"
  before=$(ls "$build/funde" | wc -l)
  # A finding ends the target's run; the next target still runs.
  "$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
    -fork="$jobs" -artifact_prefix="$build/funde/$target-" "$corpus" 2>"$build/$target.log" ||
    true
  tail -n 12 "$build/$target.log"
  if [ "$(ls "$build/funde" | wc -l)" -gt "$before" ]; then found+=("$target"); fi
done

if [ ${#found[@]} -gt 0 ]; then
  echo "Funde (${found[*]}), nachzuspielen mit $build/bin/fuzz_ZIEL DATEI:" >&2
  ls -1 "$build/funde" >&2
  exit 1
fi
echo "Keine Funde."
