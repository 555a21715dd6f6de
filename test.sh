#!/usr/bin/env bash
# Installs missing Debian packages, checks the formatting of the C++ sources, builds
# everything with warnings as errors and runs every test: the normal build (with the
# browser tests of the online page), the same under AddressSanitizer and UBSan, and
# the tests that run on several threads under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
jobs=$(nproc)

# The tree is formatted with the project's .clang-format; a deviation fails at once.
# (Files deleted in the work tree but not yet in git are skipped.)
sources=()
while IFS= read -r -d '' f; do
  [ -e "$f" ] && sources+=("$f")
done < <(git ls-files -z -- '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"

common=(-G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DVELMOR_BUILD_TESTS=ON -DVELMOR_BUILD_FUZZ=ON)

cmake -S . -B build "${common[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMOR_BUILD_UI=ON \
  -DVELMOR_BUILD_BENCH=ON -DVELMOR_BROWSER_TESTS=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The browser tests ran with the normal build already.
cmake -S . -B build-asan "${common[@]}" -DCMAKE_BUILD_TYPE=Debug -DVELMOR_SANITIZE=ON \
  -DVELMOR_BUILD_UI=ON -DVELMOR_BUILD_BENCH=OFF -DVELMOR_BROWSER_TESTS=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

# ThreadSanitizer: only the executable of the tests labelled "threads".
cmake -S . -B build-tsan "${common[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMOR_TSAN=ON \
  -DVELMOR_BUILD_UI=OFF -DVELMOR_BUILD_BENCH=OFF -DVELMOR_BROWSER_TESTS=OFF >/dev/null
cmake --build build-tsan -j "$jobs" --target core_thread_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build-tsan -L threads --output-on-failure -j "$jobs"
