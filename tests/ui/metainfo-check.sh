#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the AppStream file there: exactly
# one in share/metainfo, valid for appstreamcli, its desktop entry installed beside it.
#   tests/ui/metainfo-check.sh BUILD_DIR
set -euo pipefail
build=$1
if ! command -v appstreamcli >/dev/null 2>&1; then
  echo "appstreamcli fehlt: scripts/deps.sh test" >&2
  exit 1
fi
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

shopt -s nullglob
files=("$prefix"/share/metainfo/*.metainfo.xml)
if [ ${#files[@]} -ne 1 ]; then
  echo "share/metainfo: ${#files[@]} AppStream files instead of one" >&2
  exit 1
fi
metainfo=${files[0]}
appstreamcli validate --no-net "$metainfo"

# The id names the file, and the desktop entry it launches is installed.
id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || {
  echo "$(basename "$metainfo") does not carry the id $id" >&2
  exit 1
}
desktop=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[ -f "$prefix/share/applications/$desktop" ] || {
  echo "the desktop entry $desktop is not installed" >&2
  exit 1
}
grep -q '<content_rating type="oars-1.1"' "$metainfo"
# The description names the outputs beyond text and HTML; a screenshot and the release
# of this version are listed.
for word in PDF ipuz Lösungswort kompakt; do
  grep -q "$word" "$metainfo" || {
    echo "the description does not name $word" >&2
    exit 1
  }
done
grep -q '<screenshot type="default">' "$metainfo"
version=$(sed -n 's/^project(Velmor VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
grep -q "<release version=\"$version\"" "$metainfo" || {
  echo "no release $version" >&2
  exit 1
}
echo "AppStream: $id, $desktop"
