#!/bin/sh
# Installs the packages of DIR's package-lock.json into DIR/node_modules, unless they
# are there in their locked versions already (then nothing is downloaded). ./test.sh
# runs it in its set-up step; with --check it only tells whether they are there (exit
# 1 and what to run when not), which is what the tests do before they start. Two
# installs at the same time are serialised by a lock.
#   npm-ci.sh [--check] DIR [NODE [NPM]]
set -eu
check=false
if [ "${1:-}" = "--check" ]; then
  check=true
  shift
fi
cd "$1"
node=${2:-node}
npm=${3:-npm}
exec 9<package-lock.json
flock 9
if "$node" -e '
  const fs = require("fs");
  const lock = JSON.parse(fs.readFileSync("package-lock.json", "utf8"));
  for (const [dir, entry] of Object.entries(lock.packages)) {
    if (!dir) continue;
    let installed;
    try {
      installed = JSON.parse(fs.readFileSync(dir + "/package.json", "utf8")).version;
    } catch {
      process.exit(1);
    }
    if (installed !== entry.version) process.exit(1);
  }'; then
  echo "node_modules entspricht package-lock.json"
  exit 0
fi
if $check; then
  echo "$PWD/node_modules fehlt oder entspricht nicht package-lock.json;" \
    "./test.sh installiert die Pakete, allein: sh tests/npm-ci.sh tests/${PWD##*/tests/}" >&2
  exit 1
fi
"$npm" ci --no-audit --no-fund
