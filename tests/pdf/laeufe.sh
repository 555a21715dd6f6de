#!/bin/sh
# velmor-cli --pdf in processes of its own: the same puzzle gives the same bytes in
# every process (Qt salts its hash tables per process), with the creation date taken
# from SOURCE_DATE_EPOCH when it is set, in UTC whatever the local time zone; and a run
# leaves nothing in the temporary folder (Qt's runtime folder without XDG_RUNTIME_DIR)
# nor touches the caller's runtime folder.
#
#   laeufe.sh VELMOR_CLI WORTLISTE
set -u
cli=$1
liste=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
passed=0
failed=0
check() {  # NAME CONDITION...
  name=$1
  shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FEHLER: $name" >&2; fi
}
pdf() {  # FILE, then variables for the run
  out=$1
  shift
  env "$@" "$cli" --versuche 1 --loesungswort ABC --pdf "$out" "$liste" >/dev/null 2>&1
}
date_of() { head -c 1000 "$1" | grep -a -o '/CreationDate ([^)]*)'; }

# Two fonts, embedded in a random order before: six processes, all alike.
for i in 1 2 3 4 5 6; do pdf "gleich$i.pdf" SOURCE_DATE_EPOCH=1700000000 TZ=CET-1; done
for i in 2 3 4 5 6; do check "Lauf $i gleicht Lauf 1" cmp -s gleich1.pdf "gleich$i.pdf"; done
check "Datum aus SOURCE_DATE_EPOCH, UTC" \
  [ "$(date_of gleich1.pdf)" = "/CreationDate (D:20231114221320+00'00')" ]
pdf utc.pdf SOURCE_DATE_EPOCH=1700000000 TZ=UTC0
check "Datum in UTC" [ "$(date_of utc.pdf)" = "/CreationDate (D:20231114221320Z)" ]
if command -v pdfinfo >/dev/null; then
  check "pdfinfo liest das Datum" sh -c 'pdfinfo gleich1.pdf | grep -q "2023"'
fi
# Without it (or with a value that is no number of seconds) the date of the run.
today=$(TZ=UTC0 date +%Y%m%d)
pdf heute.pdf TZ=UTC0 SOURCE_DATE_EPOCH=gestern
check "ohne gültiges SOURCE_DATE_EPOCH das heutige Datum" \
  sh -c "head -c 1000 heute.pdf | grep -a -q '/CreationDate (D:$today'"

# Nothing left behind, with and without a runtime folder of the caller's.
mkdir tmp laufzeit
chmod 700 laufzeit
pdf leer.pdf -u XDG_RUNTIME_DIR TMPDIR="$work/tmp"
check "ohne XDG_RUNTIME_DIR bleibt der temporäre Ordner leer" [ -z "$(ls -A tmp)" ]
check "das PDF ohne XDG_RUNTIME_DIR" [ -s leer.pdf ]
pdf eigen.pdf XDG_RUNTIME_DIR="$work/laufzeit" TMPDIR="$work/tmp"
check "der Laufzeitordner des Aufrufers bleibt, wie er war" \
  sh -c '[ -d laufzeit ] && [ -z "$(ls -A laufzeit)" ] && [ -z "$(ls -A tmp)" ]'

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
