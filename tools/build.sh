#!/usr/bin/env bash
# Configures and builds the converter into build/ (or the folder given as $BUILD_DIR); $TARGET
# builds that target alone.
#
# A Release build is optimised with a profile of real conversions: an instrumented ravconv-cli
# (in <build>/profile-build/) converts a few dumps with every version, and the real build is
# compiled with the counts those runs left in <build>/profile/ and optimised across files when the
# programs are linked (the counts tell which links' routines are worth inlining). The profile is
# made once per build folder and kept; RAV_PGO=retrain makes it anew (after large changes: functions
# changed since then are compiled as without a profile), RAV_PGO=off builds without one.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_dir=${BUILD_DIR:-build}
build_type=${BUILD_TYPE:-Release}
pgo=${RAV_PGO:-on}
jobs=${JOBS:-$(nproc)}
generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi

mkdir -p "$build_dir"
build_path=$(cd "$build_dir" && pwd)
profile_flags=()
# The profile flags are GCC's.
if [ "$build_type" = Release ] && [ "$pgo" != off ] && "${CXX:-c++}" -v 2>&1 | grep -q '^gcc version'; then
  profile=$build_path/profile
  if [ "$pgo" = retrain ] || [ ! -f "$profile/trained" ]; then
    train_build=$build_path/profile-build
    # Object paths below each build folder are the same, so the counts of one build find their
    # place in the other.
    cmake -S . -B "$train_build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DRAV_WITH_QT=OFF \
      -DRAV_WITH_BENCH=OFF \
      "-DCMAKE_CXX_FLAGS=-fprofile-generate=\"$profile\" -fprofile-prefix-path=\"$train_build\" -fprofile-update=atomic" \
      -DCMAKE_EXE_LINKER_FLAGS=-fprofile-generate >/dev/null
    cmake --build "$train_build" --target ravconv-cli --parallel "$jobs"
    rm -rf "$profile"
    training=$(mktemp -d)
    # Two dumps whose bytes run through every value, one whole and one short, with each version.
    pattern=$(for i in $(seq 0 255); do printf '\\%03o' $(((i * 131 + 7) & 255)); done)
    for _ in $(seq 32); do printf "$pattern"; done >"$training/whole.eep"
    head -c 1000 "$training/whole.eep" >"$training/short.bin"
    for version in 01.03.09 01.04.02 01.04.03; do
      (cd "$training" && "$train_build/ravconv-cli" --sw "$version" whole.eep short.bin >/dev/null 2>&1)
    done
    rm -rf "$training"
    touch "$profile/trained"
    # Objects built with an older profile would keep it: build them all again.
    if [ -f "$build_path/CMakeCache.txt" ]; then cmake --build "$build_path" --target clean >/dev/null; fi
  fi
  # Functions the runs never reached are optimised as usual, and so are those changed since.
  # The folders are quoted: a path may hold blanks. A program is optimised at link time as one
  # unit, so that a routine may be inlined wherever it is called: a link's routines and the
  # elements they reach lie in different files.
  profile_flags=("-DCMAKE_CXX_FLAGS=-fprofile-use=\"$profile\" -fprofile-prefix-path=\"$build_path\" \
-fprofile-partial-training -Wno-missing-profile -Wno-coverage-mismatch -flto=auto" \
    "-DCMAKE_EXE_LINKER_FLAGS=-flto=auto -flto-partition=one")
else
  profile_flags=(-DCMAKE_CXX_FLAGS= -DCMAKE_EXE_LINKER_FLAGS=)
fi

cmake -S "$root" -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE="$build_type" "${profile_flags[@]}" "$@"
cmake --build "$build_dir" --parallel "$jobs" ${TARGET:+--target "$TARGET"}
