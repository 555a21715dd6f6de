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
. "$(dirname "$0")/xsitzung.sh"
x_tools Xvfb openbox xdotool xprop xwininfo
x_start 1280x800x24
openbox >"$scratch/openbox.log" 2>&1 &
pids+=($!)
sleep 1
x_velmor "$velmor"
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
