#!/usr/bin/env bash
# Runs a command as root: directly when we are root, else through sudo; without sudo
# it says what to run and exits 1. Used for apt-get by deps.sh and package.sh.
#   scripts/as-root.sh COMMAND [ARG...]
set -euo pipefail
if [ "$(id -u)" -eq 0 ]; then
  exec env DEBIAN_FRONTEND=noninteractive "$@"
elif command -v sudo >/dev/null 2>&1; then
  exec sudo env DEBIAN_FRONTEND=noninteractive "$@"
fi
echo "Dafür braucht es root: bitte als root ausführen oder sudo installieren ($*)" >&2
exit 1
