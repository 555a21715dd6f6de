#!/usr/bin/env bash
# The windows under icewm on a 1366 x 768 screen: Xvfb with icewm runs velmor; the
# solution window, the progress window ("Form1") and an Info popup stay out of the
# taskbar, where icewm puts every window that demands attention, and "Velmor - Weitere
# Einstellungen" opens with its whole frame on the screen.
#   tests/ui/icewm-check.sh VELMOR DATA_DIR
set -euo pipefail
export LC_ALL=C.UTF-8
velmor=$1
data=$2
for tool in Xvfb icewm xdotool xprop xwininfo; do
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
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$scratch/display")"
# icewm's defaults: its settings from a home of its own.
HOME=$scratch icewm >"$scratch/icewm.log" 2>&1 &
pids+=($!)
sleep 1
HOME=$scratch XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache \
  QT_QPA_PLATFORM=xcb "$velmor" >"$scratch/velmor.log" 2>&1 &
pids+=($!)

window() {
  for _ in $(seq 50); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) && [ -n "$id" ] && {
      echo "$id"
      return
    }
    sleep 0.1
  done
  echo "window \"$1\" missing" >&2
  exit 1
}
expect() {
  local what=$1
  shift
  for _ in $(seq 50); do "$@" && return; sleep 0.1; done
  echo "not so: $what" >&2
  exit 1
}
mapped() { xwininfo -id "$1" | grep -q "Map State: IsViewable"; }
# Out of icewm's taskbar: skip-taskbar and no demand for attention (icewm shows a
# flashing button for a raised window that demands it, skip-taskbar or not).
out_of_taskbar() {
  local state
  state=$(xprop -id "$1" _NET_WM_STATE)
  grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$state" && ! grep -q DEMANDS_ATTENTION <<<"$state"
}
# The window's frame (with the title bar icewm puts around it) on the screen.
frame_on_screen() {
  local X Y WIDTH HEIGHT WINDOW SCREEN left right top bottom
  eval "$(xdotool getwindowgeometry --shell "$1")"
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS |
    sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)/\1 \2 \3 \4/p')
  [ -n "${top:-}" ] || return 1
  [ $((X - left)) -ge 0 ] && [ $((Y - top)) -ge 0 ] &&
    [ $((X + WIDTH + right)) -le 1366 ] && [ $((Y + HEIGHT + bottom)) -le 768 ]
}

settings=$(window "Velmor - Einstellungen")
solution=$(window "Velmor - Lösung")
expect "solution window shown" mapped "$solution"
xdotool windowactivate --sync "$settings"
sleep 0.5
expect "solution window out of the taskbar" out_of_taskbar "$solution"

# Extras → Weitere Einstellungen…, then Abbrechen by Escape.
xdotool key alt+e w
extras=$(window "Velmor - Weitere Einstellungen")
expect "Weitere Einstellungen with its frame on the screen" frame_on_screen "$extras"
# The Info popup of the first group (Leere Ränder, eine Datei, PDF, PDF der Lösung,
# Rätselbild, Lösungsbild, ipuz, Bericht, then Info); the popup has the program's name
# as its title.
xdotool key Tab Tab Tab Tab Tab Tab Tab Tab space
popup=
titled_velmor() {
  local id
  for id in $(xdotool search --onlyvisible --classname velmor 2>/dev/null); do
    [ "$(xdotool getwindowname "$id")" = "Velmor" ] && popup=$id && return
  done
  return 1
}
expect "Info popup shown" titled_velmor
expect "Info popup out of the taskbar" out_of_taskbar "$popup"
xdotool key Escape
sleep 0.3
xdotool key Escape

# The size search on the larger list shows the progress window for a while.
xdotool windowactivate --sync "$settings"
xdotool key Tab space Tab space Tab Tab
xdotool type --delay 5 "$data/woerter.txt"
xdotool key alt+e p
progress=$(window "Form1")
expect "progress window out of the taskbar" out_of_taskbar "$progress"
expect "solution window still out of the taskbar" out_of_taskbar "$solution"
echo "icewm: solution window, progress window and Info popup out of the taskbar,"
echo "Weitere Einstellungen on the screen"
