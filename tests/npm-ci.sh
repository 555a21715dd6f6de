#!/bin/sh
# Installs the packages of DIR's package-lock.json into DIR/node_modules, unless they
# are there in their locked versions already (then nothing is downloaded). Several
# builds' ctest may run this at the same time: the lock lets one install at a time.
#   npm-ci.sh DIR [NODE [NPM]]
set -eu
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
"$npm" ci --no-audit --no-fund
