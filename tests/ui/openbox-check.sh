#!/usr/bin/env bash
# The windows under a real window manager: Xvfb with openbox runs velmor on
# data/tiere.txt; the solution window must stay out of the taskbar, go with the
# settings window when that is minimised and come back mapped when it is restored,
# also after the window manager minimised the solution window itself; Ctrl+L leads
# there from the settings window, and Save As leaves the focus there.
#   tests/ui/openbox-check.sh VELMOR DATA_DIR
set -euo pipefail
# Window titles are matched as UTF-8 ("Velmor - Lösung"): under a caller's C or POSIX
# locale Qt writes the old title property in another encoding than xdotool reads.
# C.UTF-8 is part of every Debian's libc.
export LC_ALL=C.UTF-8
velmor=$1
data=$2
for tool in Xvfb openbox xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "$tool fehlt: scripts/deps.sh test" >&2
    exit 77
  }
done

scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$scratch/display")"
openbox >"$scratch/openbox.log" 2>&1 &
pids+=($!)
sleep 1
HOME=$scratch XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache \
  QT_QPA_PLATFORM=xcb "$velmor" >"$scratch/velmor.log" 2>&1 &
pids+=($!)

window() {
  for _ in $(seq 50); do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | head -n1) && [ -n "$id" ] && {
      echo "$id"
      return
    }
    sleep 0.1
  done
  echo "window \"$1\" missing" >&2
  exit 1
}
# Waits until `check` holds, for up to five seconds.
expect() {
  local what=$1
  shift
  for _ in $(seq 50); do "$@" && return; sleep 0.1; done
  echo "not so: $what" >&2
  exit 1
}
mapped() { xwininfo -id "$1" | grep -q "Map State: IsViewable"; }
unmapped() { xwininfo -id "$1" | grep -q "Map State: IsUnMapped"; }
iconic() { xprop -id "$1" WM_STATE | grep -q "window state: Iconic"; }
normal() { xprop -id "$1" WM_STATE | grep -q "window state: Normal"; }
skips_taskbar() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR; }
# Confirms the open message box, if any ("Alle Wörter verwendet!" comes before the
# result); true once the result "Fertig!" has been confirmed.
confirmed=false
confirm_boxes() {
  local id
  for id in $(xdotool search --onlyvisible --name '^(Velmor|Fertig!)$' 2>/dev/null); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q DIALOG || continue
    [ "$(xdotool getwindowname "$id")" = "Fertig!" ] && confirmed=true
    xdotool windowactivate --sync "$id" key Return
  done
  $confirmed
}

settings=$(window "Velmor - Einstellungen")
solution=$(window "Velmor - Lösung")
expect "solution window shown" mapped "$solution"
expect "solution window out of the taskbar" skips_taskbar "$solution"

# A run on tiere.txt without outputs: both check boxes off, the source typed, Start.
xdotool windowactivate --sync "$settings"
xdotool key Tab space Tab space Tab Tab
xdotool type --delay 5 "$data/tiere.txt"
xdotool key alt+s
expect "the result message" confirm_boxes
sleep 0.5

# By keyboard alone to the solution window (Ctrl+L) and its Save As (Alt+S): the name
# is used as typed, and the focus stays in the solution window, so that the next
# Alt+S is Save As again and starts no run.
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
saved() { [ -s "$scratch/loesung.txt" ]; }
xdotool windowactivate --sync "$settings"
xdotool key ctrl+l
expect "solution window active after Ctrl+L" active "$solution"
xdotool key alt+s
dialog=$(window "Lösung speichern unter ...")
expect "save dialog active" active "$dialog"
xdotool type --delay 5 "$scratch/loesung.txt"
xdotool key Return
expect "solution saved" saved
expect "focus back in the solution window after Save As" active "$solution"
xdotool key alt+s
dialog=$(window "Lösung speichern unter ...")
expect "save dialog again" active "$dialog"
xdotool key Escape
expect "focus back in the solution window after a cancelled Save As" active "$solution"
xdotool windowactivate --sync "$settings"

xdotool windowminimize "$settings"
expect "settings window minimised" iconic "$settings"
expect "solution window gone with it" unmapped "$solution"
xdotool windowactivate "$settings"
expect "settings window restored" normal "$settings"
expect "solution window back" mapped "$solution"
expect "solution window still out of the taskbar" skips_taskbar "$solution"

# Minimised by the window manager alone: the settings window goes too, and both return.
xdotool windowminimize "$solution"
expect "settings window minimised along" iconic "$settings"
expect "solution window hidden" unmapped "$solution"
xdotool windowactivate "$settings"
expect "solution window back again" mapped "$solution"
expect "and out of the taskbar" skips_taskbar "$solution"
echo "openbox: solution window out of the taskbar, minimised and restored with the settings window,"
echo "reached by Ctrl+L, keeps the focus after Save As"
