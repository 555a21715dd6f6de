#!/usr/bin/env bash
# Makes the pictures of the help page and the README from a word list, with the
# program as it is built: the windows (from their widgets, on the offscreen
# platform), the page for printing and the page for solving online (headless
# Chromium) and the first page of the PDF and of a Schwedenrätsel's PDF (pdftoppm).
#   docs/bilder.sh PROGRAMMORDNER FENSTERBILDER WORTLISTE ZIELORDNER
# PROGRAMMORDNER holds velmor-cli with its templates, FENSTERBILDER is the
# velmor-fensterbilder tool. Nothing outside ZIELORDNER is changed: the run has a home,
# a configuration and a browser profile of its own.
set -euo pipefail
if [ $# -ne 4 ]; then
  echo "Aufruf: docs/bilder.sh PROGRAMMORDNER FENSTERBILDER WORTLISTE ZIELORDNER" >&2
  exit 2
fi
bin=$1
fensterbilder=$2
liste=$3
out=$4
for tool in chromium pdftoppm; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "docs/bilder.sh: $tool fehlt (scripts/deps.sh test)" >&2
    exit 1
  }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out" "$work/home"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export LANG=C.UTF-8 SOURCE_DATE_EPOCH=0

QT_QPA_PLATFORM=offscreen "$fensterbilder" "$bin" "$liste" "$out"

cli=$bin/velmor-cli
"$cli" --html "$work/druck.htm" --mit-loesung --einpassen "$liste" >/dev/null
"$cli" --html "$work/online.htm" --online "$liste" >/dev/null
"$cli" --loesungswort Tiger --html "$work/loesungswort.htm" --pdf "$work/tiere.pdf" "$liste" \
  >/dev/null
"$cli" --schwedenraetsel --breite 14 --hoehe 14 --pdf "$work/schweden.pdf" "$liste" \
  >/dev/null 2>&1

# One page in a window of the given size, after its scripts have run.
shot() {
  chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --no-first-run \
    --user-data-dir="$work/chromium" --virtual-time-budget=3000 --window-size="$2" \
    --screenshot="$3" "file://$1" >/dev/null 2>&1
  [ -s "$3" ] || {
    echo "docs/bilder.sh: Chromium hat $3 nicht geschrieben" >&2
    exit 1
  }
}
shot "$work/druck.htm" 900,1250 "$out/druckseite.png"
shot "$work/online.htm" 1200,820 "$out/online.png"
shot "$work/loesungswort.htm" 900,1000 "$out/loesungswort.png"
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$work/tiere.pdf" "$out/pdf-seite"
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$work/schweden.pdf" "$out/schweden"
echo "Bilder in $out: $(cd "$out" && ls -- *.png | tr '\n' ' ')"
