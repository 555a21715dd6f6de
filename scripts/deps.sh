#!/usr/bin/env bash
# Installs the Debian packages of the groups named, when missing:
#   run      building and running the program
#   test     building and running every test (run, GoogleTest, Google Benchmark, since
#            the default build compiles the benchmark, clang for the second compiler's
#            build, Node.js and Chromium for the browser tests, clang-format, appstreamcli
#            for the AppStream file, DejaVu Sans for the window test without Liberation
#            Sans, and the tools for looking at screenshots, printed pages and windows
#            without a display, with a window manager and xdotool to drive it; strace
#            for the kill test's kills at each rename)
#   bench    the benchmark and its German word list (with run)
#   package  what cpack needs for the Debian package, and what makes the help page's
#            pictures (Chromium for the pages, poppler-utils for the PDF)
# Several groups may be given, e.g. `scripts/deps.sh run package`.
set -euo pipefail

run=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev qt6-translations-l10n libicu-dev libcli11-dev libcsv-dev
  nlohmann-json3-dev fonts-liberation libhyphen-dev hyphen-de)
test=("${run[@]}" libgtest-dev libgmock-dev libbenchmark-dev clang xvfb xauth openbox x11-utils
  xdotool fonts-dejavu-core chromium imagemagick poppler-utils clang-format appstream strace
  icewm adwaita-qt6)
bench=("${run[@]}" libbenchmark-dev wngerman)
package=(dpkg-dev file chromium poppler-utils)

if [ $# -eq 0 ]; then
  echo "Aufruf: scripts/deps.sh GRUPPE... (run, test, bench, package)" >&2
  exit 2
fi
packages=()
node=false
for group in "$@"; do
  case "$group" in
    run) packages+=("${run[@]}") ;;
    test)
      packages+=("${test[@]}")
      node=true
      ;;
    bench) packages+=("${bench[@]}") ;;
    package) packages+=("${package[@]}") ;;
    *)
      echo "scripts/deps.sh: unbekannte Gruppe \"$group\" (run, test, bench, package)" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js for the browser tests; a Node.js from elsewhere (with its own npm) is fine.
$node && ! command -v npm >/dev/null 2>&1 && missing+=(nodejs npm)
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installiere fehlende Pakete: ${missing[*]}"
as_root=("$(dirname "$0")/as-root.sh")
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
