#!/usr/bin/env bash
# Builds Velmor (installing missing Debian packages) and starts its windows.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh run
# Only the program: the tests, the benchmark and the fuzz targets are ./test.sh's (same
# build folder).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMOR_BUILD_UI=ON \
  -DVELMOR_BUILD_TESTS=OFF -DVELMOR_BUILD_BENCH=OFF -DVELMOR_BUILD_FUZZ=OFF >/dev/null
cmake --build build

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  cat >&2 <<'TEXT'
Velmor ist gebaut, aber es ist keine grafische Anzeige vorhanden
(weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt), daher kann das Fenster nicht erscheinen.

So geht es trotzdem:
  - in einer grafischen Sitzung (Desktop) erneut ./velmor.sh aufrufen,
  - per SSH mit Weiterleitung der Anzeige anmelden (ssh -X) und erneut aufrufen,
  - in einer virtuellen Anzeige starten (xvfb-run kommt mit dem Paket xvfb:
    apt-get install xvfb als root, sonst mit sudo davor):
        xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/velmor
  - oder ohne Fenster die Befehlszeile nutzen:
        build/bin/velmor-cli --txt raetsel.txt --html raetsel.htm data/tiere.txt
        (build/bin/velmor-cli --help erklärt alle Optionen)
TEXT
  exit 1
fi
exec build/bin/velmor
