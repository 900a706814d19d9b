#!/usr/bin/env bash
# Configures and builds the converter into build/ (or the folder given as $BUILD_DIR); $TARGET
# builds that target alone. Further arguments go to cmake's configuration.
#
# $RAV_BUILD picks the kind of build:
#   dev      (the default) Release optimisation, each file on its own: after a change only the files
#            that changed are compiled and the programs linked again, in seconds. Every test runs here.
#   release  the build a packager makes, `cmake -DCMAKE_BUILD_TYPE=Release`: the programs are also
#            optimised across files when they are linked. Speed is measured on this one.
#   pgo      release, also optimised with a profile of real conversions: an instrumented
#            ravconv-cli (in <build>/profile-build/) converts a few dumps with every version, and
#            the programs are compiled with the counts it left in <build>/profile/. The profile is
#            made once per build folder and kept; RAV_PGO=retrain makes it anew. GCC only.
# $BUILD_TYPE overrides the CMake build type (the sanitizer builds use Debug).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_dir=${BUILD_DIR:-build}
build_type=${BUILD_TYPE:-Release}
kind=${RAV_BUILD:-dev}
jobs=${JOBS:-$(nproc)}
generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi

mkdir -p "$build_dir"
build_path=$(cd "$build_dir" && pwd)
# Flags a profile-guided build left in the folder's cache are cleared by the other kinds.
flags=(-DCMAKE_CXX_FLAGS= -DCMAKE_EXE_LINKER_FLAGS=)
case "$kind" in
  dev) flags+=(-DCMAKE_INTERPROCEDURAL_OPTIMIZATION=OFF) ;;
  release) flags+=(-UCMAKE_INTERPROCEDURAL_OPTIMIZATION) ;;
  pgo)
    profile=$build_path/profile
    if [ "${RAV_PGO:-}" = retrain ] || [ ! -f "$profile/trained" ]; then
      train_build=$build_path/profile-build
      # Object paths below each build folder are the same, so the counts of one build find their
      # place in the other.
      cmake -S . -B "$train_build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DRAV_WITH_QT=OFF \
        -DRAV_WITH_BENCH=OFF -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=OFF \
        "-DCMAKE_CXX_FLAGS=-fprofile-generate=\"$profile\" -fprofile-prefix-path=\"$train_build\" -fprofile-update=atomic" \
        -DCMAKE_EXE_LINKER_FLAGS=-fprofile-generate >/dev/null
      cmake --build "$train_build" --target ravconv-cli --parallel "$jobs"
      rm -rf "$profile"
      training=$(mktemp -d)
      # Two dumps whose bytes run through every value, one whole and one short, with each version.
      pattern=$(for i in $(seq 0 255); do printf '\\%03o' $(((i * 131 + 7) & 255)); done)
      for _ in $(seq 32); do printf "$pattern"; done >"$training/whole.eep"
      head -c 1000 "$training/whole.eep" >"$training/short.bin"
      while read -r version; do
        (cd "$training" && "$train_build/ravconv-cli" --sw "$version" whole.eep short.bin >/dev/null 2>&1)
      done < <(awk '/^[^#]/ { print $1 }' "$root/resources/versions.txt")
      rm -rf "$training"
      touch "$profile/trained"
      # Objects built with an older profile would keep it: build them all again.
      if [ -f "$build_path/CMakeCache.txt" ]; then cmake --build "$build_path" --target clean >/dev/null; fi
    fi
    # Functions the runs never reached are optimised as usual, and so are those changed since. The
    # folders are quoted: a path may hold blanks.
    flags=("-DCMAKE_CXX_FLAGS=-fprofile-use=\"$profile\" -fprofile-prefix-path=\"$build_path\" \
-fprofile-partial-training -Wno-missing-profile -Wno-coverage-mismatch" -DCMAKE_EXE_LINKER_FLAGS=
      -UCMAKE_INTERPROCEDURAL_OPTIMIZATION)
    ;;
  *) echo "build.sh: RAV_BUILD is dev, release or pgo, not '$kind'" >&2; exit 2 ;;
esac

cmake -S "$root" -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE="$build_type" "${flags[@]}" "$@"
cmake --build "$build_dir" --parallel "$jobs" ${TARGET:+--target "$TARGET"}
