#!/usr/bin/env bash
# Fails when a source includes a header from a floor it must not stand on: base/ at the ground,
# runtime/ over it, elements/ and ui/ side by side (ui/platform/ over base/ only), schemas/ over
# those, app/ on top.
set -euo pipefail
cd "$(dirname "$0")/.."
allowed() {
  case "$1" in
    base/*) echo "base" ;;
    runtime/*) echo "base runtime" ;;
    elements/*) echo "base runtime elements" ;;
    ui/platform/*) echo "base ui/platform" ;;
    ui/elements/*) echo "base runtime ui/platform ui/elements" ;;
    schemas/*) echo "base runtime elements ui/platform ui/elements schemas" ;;
    *) echo "" ;;
  esac
}
status=0
while IFS= read -r file; do
  floors=$(allowed "$file")
  [ -n "$floors" ] || continue
  while IFS= read -r included; do
    ok=no
    for floor in $floors; do
      case "$included" in "$floor"/*) ok=yes ;; esac
    done
    if [ "$ok" = no ]; then
      echo "$file includes $included"
      status=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find base runtime elements ui schemas -name '*.h' -o -name '*.cpp' | sort)
exit $status
