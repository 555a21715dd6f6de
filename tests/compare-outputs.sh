#!/usr/bin/env bash
# Runs two velmor-cli binaries, an old and a new one, on the same word lists with the
# same settings and compares what they do: stdout, stderr, exit code and every file
# they write, byte for byte. Exits 1 and shows the differences on any mismatch.
#
#   tests/compare-outputs.sh OLD_VELMOR_CLI NEW_VELMOR_CLI
#
# The lists: data/tiere.txt, data/woerter.txt and three drawn from the German word
# list in $VELMOR_WORTLISTE (default /usr/share/dict/ngerman, package wngerman) with
# fixed seeds, as the benchmark's cases M, L and XL are: 150 words of 3 to 12 letters,
# 2000 of 3 to 15, 10000 of 3 to 12, with generated clues. Each binary reads its
# templates from its own folder. The work folder is kept when something differs or
# VELMOR_COMPARE_KEEP is set.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "Aufruf: $0 ALTES_VELMOR_CLI NEUES_VELMOR_CLI" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
absolute() { case "$1" in /*) echo "$1" ;; *) echo "$PWD/$1" ;; esac; }
old=$(absolute "$1")
new=$(absolute "$2")
for bin in "$old" "$new"; do
  [ -x "$bin" ] || { echo "Kein ausführbares velmor-cli: $bin" >&2; exit 2; }
done

wortliste=${VELMOR_WORTLISTE:-/usr/share/dict/ngerman}
if [ ! -r "$wortliste" ] && [ -z "${VELMOR_WORTLISTE:-}" ]; then
  "$root/scripts/deps.sh" bench
fi
[ -r "$wortliste" ] || { echo "Wortliste $wortliste nicht lesbar (Paket wngerman)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/velmor-compare-XXXXXX")
in="$work/listen"
mkdir -p "$in"
cp "$root/data/tiere.txt" "$root/data/woerter.txt" "$in/"

# COUNT words of MIN to MAX letters, drawn with SEED: only words of letters (with
# umlauts and ß), upper-cased and without repeats, as the benchmark takes them.
draw() {
  LC_ALL=C awk -v count="$1" -v min="$2" -v max="$3" -v seed="$4" '
    /^([A-Za-z]|ä|ö|ü|Ä|Ö|Ü|ß)+$/ {
      w = toupper($0)
      gsub(/ä/, "Ä", w); gsub(/ö/, "Ö", w); gsub(/ü/, "Ü", w)
      letters = w
      gsub(/Ä|Ö|Ü|ß/, ".", letters)
      if (length(letters) >= min && length(letters) <= max && !(w in seen)) {
        seen[w] = 1
        words[n++] = w
      }
    }
    END {
      srand(seed)
      for (i = 0; i < count && i < n; i++) {
        j = i + int(rand() * (n - i))
        t = words[i]; words[i] = words[j]; words[j] = t
        printf "%s;Hinweis %d\n", words[i], i + 1
      }
    }' "$wortliste"
}
draw 150 3 12 150 >"$in/m.txt"
draw 2000 3 15 2000 >"$in/l.txt"
draw 10000 3 12 10000 >"$in/xl.txt"

# list: its puzzle size and attempts (the benchmark's for M, L and XL; fewer attempts
# for XL to stay quick).
declare -A size=(
  [tiere]="--breite 20 --hoehe 20 --versuche 10"
  [woerter]="--breite 30 --hoehe 30 --versuche 40"
  [m]="--breite 30 --hoehe 30 --versuche 50"
  [l]="--breite 60 --hoehe 60 --versuche 200"
  [xl]="--breite 90 --hoehe 90 --versuche 20"
)
# name: options; SIZE stands for the list's size and attempts.
settings=(
  "vorgabe:"
  "txt-html-loesung:SIZE --txt raetsel.txt --html raetsel.htm --loesung loesung.txt"
  "online:SIZE --html raetsel.htm --online"
  "freiraum:SIZE --freiraum --txt raetsel.txt --html online.htm --online --loesung loesung.txt"
  "klein:--breite 12 --hoehe 9 --versuche 3 --txt raetsel.txt --html raetsel.htm"
  "schmal-hoch:--breite 13 --hoehe 40 --versuche 2 --freiraum --txt raetsel.txt"
  "gerundet:--breite 14,5 --hoehe 15,5 --versuche 4,9 --loesung loesung.txt"
  "marken:SIZE --loesungswort Rätsel --vorgabe anfang --mehrwort --txt raetsel.txt --html raetsel.htm --loesung loesung.txt --ipuz raetsel.ipuz --bericht bericht.json"
  "zusaetze:SIZE --zuschneiden --umlaute ersetzen --vorgabe 30 --html raetsel.htm --mit-loesung --wortliste --sparsam --einpassen --ipuz raetsel.ipuz --bericht bericht.json --fehlende fehlende.txt"
)

# Runs BINARY in DIR with the options, keeping stdout, stderr and the exit code
# there beside the files it writes.
run() {
  local bin=$1 dir=$2
  shift 2
  mkdir -p "$dir"
  local rc=0
  (cd "$dir" && "$bin" "$@" >stdout 2>stderr) || rc=$?
  echo "$rc" >"$dir/exitcode"
}

# Runs both binaries as case NAME, each in its own folder alt/NAME and neu/NAME.
cases=0
both() {
  local name=$1
  shift
  run "$old" "$work/alt/$name" "$@"
  run "$new" "$work/neu/$name" "$@"
  cases=$((cases + 1))
}

for list in tiere woerter m l xl; do
  for setting in "${settings[@]}"; do
    options=${setting#*:}
    # shellcheck disable=SC2086 # the options are split into words on purpose
    both "$list-${setting%%:*}" ${options/SIZE/${size[$list]}} "$in/$list.txt"
  done
done

# Refused runs and wrong calls: their messages and exit codes.
printf 'Hund;Bester Freund\nKatze ohne Beschreibung\n' >"$in/ohne-semikolon.txt"
both fehler-fehlt "$in/gibt-es-nicht.txt"
both fehler-ohne-semikolon "$in/ohne-semikolon.txt"
both fehler-unbekannt --unbekannt "$in/tiere.txt"
both fehler-online-ohne-html --online "$in/tiere.txt"
both fehler-zu-breit --breite 101 "$in/tiere.txt"
both fehler-zwei-quellen "$in/tiere.txt" "$in/woerter.txt"
both fehler-leerer-pfad --txt "" "$in/tiere.txt"
both fehler-ordner-fehlt --txt fehlt/raetsel.txt "$in/tiere.txt"
both mehr-versuche-als-woerter --versuche 99 "$in/tiere.txt"
both hilfe --help

if diff -r "$work/alt" "$work/neu" >"$work/unterschiede.txt"; then
  echo "Gleich: $cases Fälle (stdout, stderr, Rückgabewert und alle Dateien)."
  if [ -n "${VELMOR_COMPARE_KEEP:-}" ]; then
    echo "Alles in $work (alt/, neu/)."
  else
    rm -rf "$work"
  fi
  exit 0
fi
echo "Unterschiede zwischen $old und $new:" >&2
diff -r -u "$work/alt" "$work/neu" | head -n 200 >&2 || true
echo "Alles in $work (alt/, neu/, unterschiede.txt)." >&2
exit 1
