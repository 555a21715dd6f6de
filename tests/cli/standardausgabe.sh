#!/bin/sh
# velmor-cli's own stdout as an output: a write that fails (a full device, a closed
# stdout) ends with a message and exit 1 and changes no file; an output into stdout
# (--txt /dev/stdout) follows the result lines, whether stdout is a file, a file
# opened for appending or a pipe.
#
#   standardausgabe.sh VELMOR_CLI WORTLISTE
set -u
cli=$1
liste=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
passed=0
failed=0
ok=1
fail() {
  echo "FEHLER: $*" >&2
  ok=0
}
# Each case runs between begin and end; it passes when none of its checks failed.
begin() { ok=1; }
end() { if [ "$ok" -eq 1 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi; }

# Refused: how stdout is given, then the arguments.
for case in "full|run" "closed|run" "full|help" "closed|help"; do
  how=${case%%|*}
  what=${case#*|}
  if [ "$what" = help ]; then set -- --help; else set -- --versuche 1 --txt aus.txt "$liste"; fi
  begin
  rm -f aus.txt
  if [ "$how" = full ]; then "$cli" "$@" >/dev/full 2>err.txt; else "$cli" "$@" >&- 2>err.txt; fi
  code=$?
  [ "$code" -eq 1 ] || fail "$case: Rückgabewert $code statt 1"
  grep -q "^Die Standardausgabe kann nicht geschrieben werden" err.txt || fail "$case: keine Meldung: $(cat err.txt)"
  [ ! -e aus.txt ] || fail "$case: aus.txt wurde geschrieben"
  end
done

# Into stdout: the result lines, then the text puzzle.
"$cli" --versuche 1 --txt raetsel.txt "$liste" >zeilen.txt 2>/dev/null || exit 1
cat zeilen.txt raetsel.txt >erwartet.txt
begin
"$cli" --versuche 1 --txt /dev/stdout "$liste" >datei.txt 2>/dev/null || fail "> datei"
cmp -s erwartet.txt datei.txt || fail "--txt /dev/stdout > datei: $(head -c 200 datei.txt)"
end
begin
echo alt >angehaengt.txt
"$cli" --versuche 1 --txt /dev/stdout "$liste" >>angehaengt.txt 2>/dev/null || fail ">> datei"
{ echo alt; cat erwartet.txt; } | cmp -s - angehaengt.txt || fail "--txt /dev/stdout >> datei"
end
begin
"$cli" --versuche 1 --txt /dev/stdout "$liste" 2>/dev/null | cat >rohr.txt
cmp -s erwartet.txt rohr.txt || fail "--txt /dev/stdout | cat"
end
begin
"$cli" --versuche 1 --txt datei2.txt "$liste" >datei2.txt 2>/dev/null || fail "--txt X > X"
cmp -s erwartet.txt datei2.txt || fail "--txt datei > dieselbe Datei"
end

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
