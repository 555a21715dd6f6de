# The common part of the window manager checks, sourced by them: the tools they need,
# a scratch folder removed at the end with every process started, an X server of its
# own, the program with a home of its own, and waiting for windows and states.

# Exits 77 (skipped) when one of the tools is missing.
x_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || {
      echo "$tool fehlt: scripts/deps.sh test" >&2
      exit 77
    }
  done
}

scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# Starts Xvfb with a screen of SIZE (e.g. 1366x768x24) and points DISPLAY at it.
x_start() {
  exec 3>"$scratch/display"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$scratch/display")"
}

# Starts the program with settings and caches in the scratch folder.
x_velmor() {
  HOME=$scratch XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache \
    QT_QPA_PLATFORM=xcb "$1" >"$scratch/velmor.log" 2>&1 &
  pids+=($!)
}

# The id of the window named NAME, waited for up to five seconds; xdotool's search
# takes the options in the array x_search first.
x_search=()
window() {
  for _ in $(seq 50); do
    id=$(xdotool search "${x_search[@]}" --name "^$1\$" 2>/dev/null | head -n1) && [ -n "$id" ] && {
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
