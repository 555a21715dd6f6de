#!/usr/bin/env bash
# Kills velmor-cli with SIGKILL at random moments of a large run, and (with strace)
# right at each link and rename that puts an output in place, and checks what is
# left: every output is either its old file or the complete new one, nothing of the
# program's own in $TMPDIR or the cache folder, and beside the outputs at most one
# hidden staging file ".velmor-*" of a run killed between giving its new file a
# hidden name and renaming it over the target (no file system replaces a file by an
# unnamed one): a complete new file, which the next run that writes there removes.
# After the kills one uninterrupted run must leave nothing at all.
#
#   tests/kill-runs.sh [VELMOR_CLI]      (default build/bin/velmor-cli)
#
# The run: 100 × 100, 32767 entries generated with a fixed seed, with --txt, --html
# --online and --loesung, whose files exist with old content before every run. One
# uninterrupted run first gives the new files (the layout is deterministic) and the
# moments to aim at: half of the kills fall anywhere in a run, half around the
# writing of the outputs. VELMOR_KILLS sets the number of kills (default 36),
# VELMOR_KILL_SEED the seed of the moments (printed). The work folder is kept when
# something is wrong.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cli=${1:-$root/build/bin/velmor-cli}
case "$cli" in /*) ;; *) cli="$PWD/$cli" ;; esac
[ -x "$cli" ] || { echo "Kein ausführbares velmor-cli: $cli" >&2; exit 2; }
kills=${VELMOR_KILLS:-36}
seed=${VELMOR_KILL_SEED:-$(($$ % 32768))}
RANDOM=$seed

work=$(mktemp -d "${TMPDIR:-/tmp}/velmor-kill-XXXXXX")
faults=()
cleanup() {
  if [ ${#faults[@]} -eq 0 ]; then rm -rf "$work"; else echo "Arbeitsordner: $work" >&2; fi
}
trap cleanup EXIT
mkdir "$work/out" "$work/tmp" "$work/cache" "$work/neu"

# 32767 entries of 3 to 12 letters from a fixed Lehmer sequence (exact in awk's
# doubles, the same with every awk).
awk -v n=32767 'BEGIN {
  x = 20240; split("ABCDEFGHIJKLMNOPRSTUWZAEEEINNRRSST", letters, ""); k = length(letters)
  for (i = 1; i <= n; i++) {
    x = (x * 48271) % 2147483647; len = 3 + x % 10; w = ""
    for (j = 0; j < len; j++) { x = (x * 48271) % 2147483647; w = w letters[1 + x % k] }
    printf "%s;Hinweis %d\n", w, i
  }
}' >"$work/liste.txt"
cp "$work/liste.txt" "$work/liste.orig"

targets=(loesung.txt raetsel.txt raetsel.htm nr.gif nu.gif)
args=(--breite 100 --hoehe 100 --versuche 20 --txt out/raetsel.txt --html out/raetsel.htm
  --online --loesung out/loesung.txt liste.txt)

old_outputs() {
  for t in "${targets[@]}"; do printf 'alt %s\n' "$t" >"$work/out/$t"; done
}
# Starts velmor-cli in the background with TMPDIR and the cache folder in the work
# folder; $! is velmor-cli itself (exec).
start_run() {
  (cd "$work" && TMPDIR="$work/tmp" XDG_CACHE_HOME="$work/cache" exec "$cli" "${args[@]}") \
    >"$work/stdout" 2>"$work/stderr" &
}
# Files that are not outputs: anything in tmp/ and cache/, anything else in out/.
leftovers() {
  (
    cd "$work"
    find tmp cache -mindepth 1
    find out -mindepth 1 | grep -vxF -f <(printf 'out/%s\n' "${targets[@]}") || true
  ) | sort
}
# The leftovers that are not a staging file of a killed run: a complete new output
# under a hidden staging name, at most one (a run places one file at a time).
# Prints one line per leftover: "staged" for such a staging file, else its name.
unexpected() {
  local f t ok seen=0
  while IFS= read -r f; do
    [ -n "$f" ] || continue
    ok=
    if [[ $f =~ ^out/\.velmor-[A-Za-z0-9]{8}$ ]] && ((seen == 0)); then
      for t in "${targets[@]}"; do cmp -s "$work/$f" "$work/neu/$t" && ok=1 && break; done
    fi
    if [ -n "$ok" ]; then seen=1 && echo staged; else echo "$f"; fi
  done <<<"$(leftovers)"
}
now_ns() { date +%s%N; }

# The uninterrupted run.
old_outputs
t0=$(now_ns)
start_run
rc=0
wait $! || rc=$?
t1=$(now_ns)
if [ $rc -ne 0 ]; then
  echo "Der ununterbrochene Lauf endet mit $rc:" >&2
  cat "$work/stderr" >&2
  faults+=("ununterbrochener Lauf")
  exit 1
fi
for t in "${targets[@]}"; do cp "$work/out/$t" "$work/neu/$t"; done
rest=$(leftovers)
[ -z "$rest" ] || faults+=("nach dem ununterbrochenen Lauf übrig: $rest")
# The outputs' modification times mark the writing.
mtimes=$(for t in "${targets[@]}"; do stat -c %.9Y "$work/out/$t" | tr -d .; done | sort -n)
first=$(($(head -n 1 <<<"$mtimes") - t0))
last=$(($(tail -n 1 <<<"$mtimes") - t0))
run_us=$(((t1 - t0) / 1000))
write_from_us=$((first / 1000 - 30000 > 0 ? first / 1000 - 30000 : 0))
write_to_us=$((last / 1000 + 30000))
echo "Ununterbrochener Lauf: $((run_us / 1000)) ms, Ausgaben geschrieben nach" \
  "$((first / 1000000)) bis $((last / 1000000)) ms; $kills Abbrüche, Startwert $seed"

# Checks the outputs after run $1 ($2: where): each old or new. Counts the sets.
check_outputs() {
  local where=$1 t f
  news=0 olds=0
  for t in "${targets[@]}"; do
    f="$work/out/$t"
    if [ ! -f "$f" ]; then
      faults+=("$where: $t fehlt")
    elif cmp -s "$f" "$work/neu/$t"; then
      news=$((news + 1))
    elif [ "$(cat "$f")" = "alt $t" ]; then
      olds=$((olds + 1))
    else
      faults+=("$where: $t ist weder die alte noch die neue Datei ($(stat -c %s "$f") Bytes)")
    fi
  done
}
# Checks the leftovers after a run; a staging file of a killed run stays for the
# next run to remove, anything else is a fault and is removed.
staged_runs=0
check_left() {
  local list rest
  list=$(unexpected)
  grep -qx staged <<<"$list" && staged_runs=$((staged_runs + 1))
  rest=$(grep -vx -e staged -e '' <<<"$list" | tr '\n' ' ' || true)
  if [ -n "$rest" ]; then
    faults+=("$1: übrig: $rest")
    (cd "$work" && find tmp cache -mindepth 1 -delete && find out -mindepth 1 -name '.*' -delete)
  fi
}

killed=0 unchanged=0 complete=0 mixed=0
t_start=$(now_ns)
for ((i = 1; i <= kills; i++)); do
  old_outputs
  if ((i % 2)); then
    lo=0 hi=$((run_us * 105 / 100))
  else
    lo=$write_from_us hi=$write_to_us
  fi
  delay_us=$((lo + RANDOM * (hi - lo) / 32767))
  start_run
  pid=$!
  sleep "$((delay_us / 1000000)).$(printf %06d $((delay_us % 1000000)))"
  kill -KILL "$pid" 2>/dev/null || true
  rc=0
  { wait "$pid"; } 2>/dev/null || rc=$?  # without the shell's "Killed" line
  where="Abbruch $i nach $((delay_us / 1000)) ms"
  case $rc in
    137) killed=$((killed + 1)) ;;
    0) ;;
    *) faults+=("$where: velmor-cli endet mit $rc: $(head -c 300 "$work/stderr")") ;;
  esac

  check_outputs "$where"
  if [ $news -eq ${#targets[@]} ]; then
    complete=$((complete + 1))
  elif [ $olds -eq ${#targets[@]} ]; then
    unchanged=$((unchanged + 1))
    [ $rc -ne 0 ] || faults+=("$where: Erfolg gemeldet, aber nichts geschrieben")
  else
    mixed=$((mixed + 1))
  fi
  check_left "$where"
done
t_end=$(now_ns)
echo "$kills Abbrüche in $(((t_end - t_start) / 1000000)) ms ($killed mitten im Lauf):" \
  "$unchanged ließen die alten Dateien, $complete schrieben alle neu, $mixed teils alt, teils neu"

# Kills right at the n-th link (before the new file gets its hidden name) and at the
# n-th rename (with the hidden name in place): the first n-1 outputs are new, the
# others old. strace kills the run as it enters the call.
if command -v strace >/dev/null && strace -qq -o /dev/null true 2>/dev/null; then
  injected=0
  for call in linkat rename,renameat,renameat2; do
    for ((n = 1; n <= ${#targets[@]}; n++)); do
      old_outputs
      where="Abbruch bei Aufruf $n von ${call%%,*}"
      rc=0
      { (cd "$work" && TMPDIR="$work/tmp" XDG_CACHE_HOME="$work/cache" exec strace -f -qq \
        -o /dev/null -e trace="$call" -e inject="$call:signal=SIGKILL:when=$n" \
        "$cli" "${args[@]}") >"$work/stdout" 2>"$work/stderr"; } 2>/dev/null || rc=$?
      [ $rc -eq 137 ] || faults+=("$where: velmor-cli endet mit $rc: $(head -c 300 "$work/stderr")")
      injected=$((injected + 1))
      check_outputs "$where"
      for ((i = 0; i < ${#targets[@]}; i++)); do
        t=${targets[i]}
        if ((i < n - 1)); then
          cmp -s "$work/out/$t" "$work/neu/$t" || faults+=("$where: $t ist nicht neu")
        else
          [ "$(cat "$work/out/$t")" = "alt $t" ] || faults+=("$where: $t ist nicht alt")
        fi
      done
      check_left "$where"
    done
  done
  echo "$injected Abbrüche beim Verknüpfen und Umbenennen"
else
  echo "strace fehlt oder darf nicht verfolgen: keine Abbrüche beim Umbenennen"
fi

# One uninterrupted run removes the staging files that the kills left.
old_outputs
start_run
rc=0
wait $! || rc=$?
[ $rc -eq 0 ] || faults+=("letzter Lauf endet mit $rc: $(head -c 300 "$work/stderr")")
check_outputs "letzter Lauf"
[ $news -eq ${#targets[@]} ] || faults+=("letzter Lauf: nicht alle Ausgaben neu")
rest=$(leftovers)
[ -z "$rest" ] || faults+=("nach dem letzten Lauf übrig: $(tr '\n' ' ' <<<"$rest")")
echo "$staged_runs Hilfsdateien abgebrochener Läufe blieben bis zum nächsten Lauf"
cmp -s "$work/liste.txt" "$work/liste.orig" || faults+=("die Quelldatei wurde verändert")
if [ ${#faults[@]} -gt 0 ]; then
  printf '%s\n' "${faults[@]}" >&2
  exit 1
fi
echo "Jede Ausgabe alt oder vollständig neu, nach dem letzten Lauf nichts übrig."
