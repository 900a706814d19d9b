#!/usr/bin/env bash
# Fails when a source includes a header from a floor it must not stand on: base/ at the ground,
# runtime/ over it, elements/ and ui/ side by side (ui/platform/ over base/ only), schemas/ over
# those, app/ on top. The window backends in ui/platform/qt/ and ui/platform/headless/ stand on the
# platform's core; the core never knows them, nor does anything below app/, which picks one.
set -euo pipefail
cd "$(dirname "$0")/.."

# The floor a path lies on.
floor() {
  case "$1" in
    ui/platform/qt/*) echo ui/platform/qt ;;
    ui/platform/headless/*) echo ui/platform/headless ;;
    ui/platform/*) echo ui/platform ;;
    ui/elements/*) echo ui/elements ;;
    */*) echo "${1%%/*}" ;;
    *) echo "" ;;
  esac
}

# The floors a source on `$1` may include from.
allowed() {
  case "$1" in
    base) echo "base" ;;
    runtime) echo "base runtime" ;;
    elements) echo "base runtime elements" ;;
    ui/platform) echo "base ui/platform" ;;
    ui/platform/qt) echo "base ui/platform ui/platform/qt" ;;
    ui/platform/headless) echo "base ui/platform ui/platform/headless" ;;
    ui/elements) echo "base runtime ui/platform ui/elements" ;;
    schemas) echo "base runtime elements ui/platform ui/elements schemas" ;;
    *) echo "" ;;
  esac
}

# The project's headers, included in quotes or, as the include path allows, in angle brackets.
includes() {
  sed -n -e 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' \
    -e 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\(\(base\|runtime\|elements\|ui\|schemas\|app\)\/[^>]*\)>.*/\1/p' "$1"
}

status=0
while IFS= read -r file; do
  floors=$(allowed "$(floor "$file")")
  [ -n "$floors" ] || continue
  while IFS= read -r included; do
    ok=no
    for allowedFloor in $floors; do
      if [ "$(floor "$included")" = "$allowedFloor" ]; then ok=yes; fi
    done
    if [ "$ok" = no ]; then
      echo "$file includes $included"
      status=1
    fi
  done < <(includes "$file")
done < <(find base runtime elements ui schemas -name '*.h' -o -name '*.cpp' | sort)
exit $status
