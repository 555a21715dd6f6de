#!/usr/bin/env bash
# Installs missing Debian packages and the locked npm packages of the tests, checks the
# formatting of the C++ sources and builds and tests everything with warnings as
# errors: the normal build (RelWithDebInfo, with the JavaScript unit tests, the browser
# tests and the ipuz reader), the Release build that the package ships, a clang build,
# AddressSanitizer with UBSan, and the tests of everything that runs on several threads
# under ThreadSanitizer. Independent of the caller's locale and environment (it passes
# under `env -i`); the time of every phase is printed at its end.
set -euo pipefail
cd "$(dirname "$0")"
start=$SECONDS
phase_start=$SECONDS
phase() {
  printf '== %s fertig nach %d s (gesamt %d s)\n' "$1" $((SECONDS - phase_start)) $((SECONDS - start))
  phase_start=$SECONDS
}

scripts/deps.sh test
# The only downloads of the tests: the npm packages of their lock files (nothing when
# node_modules holds them already). The tests themselves only check that they are there.
for dir in tests/browser tests/ipuz; do
  sh tests/npm-ci.sh "$dir"
done
phase "Pakete"
jobs=$(nproc)

# The tree is formatted with the project's .clang-format; a deviation fails at once.
# (Files deleted in the work tree but not yet in git are skipped.)
sources=()
while IFS= read -r -d '' f; do
  [ -e "$f" ] && sources+=("$f")
done < <(git ls-files -z -- '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"
phase "Formatierung"

common=(-G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DVELMOR_BUILD_TESTS=ON -DVELMOR_BUILD_FUZZ=ON)
configure() { cmake -S . "$@" "${common[@]}" >/dev/null; }

configure -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMOR_BUILD_UI=ON \
  -DVELMOR_BUILD_BENCH=ON -DVELMOR_BROWSER_TESTS=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
# The help page's pictures, made from the sample list by the program as built.
cmake --build build --target docs
phase "Normaler Bau (RelWithDebInfo) mit allen Tests und den Bildern der Hilfeseite"

# The build the package ships: the optimiser sees more, so GCC warns about more. The
# browser tests and the slow kill test already ran above.
configure -B build-release -DCMAKE_BUILD_TYPE=Release -DVELMOR_BUILD_UI=ON \
  -DVELMOR_BUILD_BENCH=ON -DVELMOR_BROWSER_TESTS=OFF
cmake --build build-release -j "$jobs"
ctest --test-dir build-release --output-on-failure -j "$jobs" -LE slow
phase "Release-Bau"

# clang (installed by scripts/deps.sh test): another compiler's warnings and errors,
# and the compiler of the libFuzzer build (fuzz/run.sh), which must keep building.
CC=clang CXX=clang++ configure -B build-clang -DCMAKE_BUILD_TYPE=Release \
  -DVELMOR_BUILD_UI=ON -DVELMOR_BUILD_BENCH=ON -DVELMOR_BROWSER_TESTS=OFF
cmake --build build-clang -j "$jobs"
ctest --test-dir build-clang --output-on-failure -j "$jobs" -LE slow
phase "clang-Bau"

# The browser tests, the ipuz reader and the slow kill test ran with the normal build.
configure -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVELMOR_SANITIZE=ON \
  -DVELMOR_BUILD_UI=ON -DVELMOR_BUILD_BENCH=OFF -DVELMOR_BROWSER_TESTS=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
phase "AddressSanitizer/UBSan"

# ThreadSanitizer: only the executable of the tests labelled "threads".
configure -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMOR_TSAN=ON \
  -DVELMOR_BUILD_UI=OFF -DVELMOR_BUILD_BENCH=OFF -DVELMOR_BROWSER_TESTS=OFF
cmake --build build-tsan -j "$jobs" --target core_thread_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build-tsan -L threads --output-on-failure -j "$jobs"
phase "ThreadSanitizer"
echo "Alle Prüfungen bestanden."
