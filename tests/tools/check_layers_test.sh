#!/usr/bin/env bash
# Plants includes into a copy of the sources and expects tools/check-layers.sh to refuse exactly
# the ones that break a floor, naming the file and the header; the copy as it is must pass.
# Called as: check_layers_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1 work=$2
rm -rf "$work"
mkdir -p "$work/tools"
cp -r "$source_dir"/{base,runtime,elements,ui,schemas} "$work"/
cp "$source_dir/tools/check-layers.sh" "$work/tools/"
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

if ! report=$(bash "$work/tools/check-layers.sh"); then
  fail "the unchanged sources are refused: $report"
fi

# Each row: the file, the line added to it, the header it names, and whether the check must pass.
cases=(
  'ui/platform/control.cpp|#include "ui/platform/qt/qt_backend.h"|ui/platform/qt/qt_backend.h|refused'
  'ui/platform/control.cpp|#include "ui/platform/headless/headless_backend.h"|ui/platform/headless/headless_backend.h|refused'
  'ui/platform/control.h|#include <ui/platform/qt/qt_backend.h>|ui/platform/qt/qt_backend.h|refused'
  'ui/platform/focus.cpp|  #  include "ui/platform/qt/fonts.h"|ui/platform/qt/fonts.h|refused'
  'ui/platform/headless/headless_backend.cpp|#include "ui/platform/qt/qt_backend.h"|ui/platform/qt/qt_backend.h|refused'
  'ui/elements/win.cpp|#include "ui/platform/headless/headless_backend.h"|ui/platform/headless/headless_backend.h|refused'
  'schemas/sw_group.cpp|#include "ui/platform/qt/qt_backend.h"|ui/platform/qt/qt_backend.h|refused'
  'base/text.cpp|#include "runtime/link.h"|runtime/link.h|refused'
  'ui/platform/control.cpp|#include "ui/elements/win.h"|ui/elements/win.h|refused'
  'ui/platform/qt/fonts.cpp|#include "ui/platform/control.h"|ui/platform/control.h|passes'
  'ui/platform/headless/headless_backend.cpp|#include "base/text.h"|base/text.h|passes'
  'ui/elements/win.cpp|#include <string>|string|passes'
)
for row in "${cases[@]}"; do
  IFS='|' read -r file line header expected <<<"$row"
  cp "$work/$file" "$work/unchanged"
  printf '%s\n' "$line" >>"$work/$file"
  if report=$(bash "$work/tools/check-layers.sh"); then result=passes; else result=refused; fi
  mv "$work/unchanged" "$work/$file"
  if [ "$result" != "$expected" ]; then
    fail "$file with '$line': $result, expected $expected ($report)"
  elif [ "$expected" = refused ] && [ "$report" != "$file includes $header" ]; then
    fail "$file with '$line' is refused with: $report"
  fi
done
exit $failed
