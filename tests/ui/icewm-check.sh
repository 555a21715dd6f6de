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
. "$(dirname "$0")/xsitzung.sh"
x_tools Xvfb icewm xdotool xprop xwininfo
x_start 1366x768x24
# icewm's defaults: its settings from a home of its own.
HOME=$scratch icewm >"$scratch/icewm.log" 2>&1 &
pids+=($!)
sleep 1
x_velmor "$velmor"
x_search=(--onlyvisible)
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
