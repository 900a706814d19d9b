#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each for a while (default 60 s)
# over its committed corpus (fuzz/corpus/<target>/). New inputs found go to build-fuzz/corpus/.
# Any crash makes the script fail; the crashing input is left in build-fuzz/crashes/.
# FUZZ_SEED and FUZZ_RUNS_<target> (e.g. FUZZ_RUNS_str_mask=800000) fix the inputs tried. Once the
# fault is fixed, commit that input into fuzz/corpus/<target>/: every ordinary build replays the
# corpus as the test FuzzCorpus.<target>, so it stays a regression test.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRAV_FUZZ=ON -DRAV_WITH_QT=OFF -DRAV_WITH_BENCH=OFF
cmake --build build-fuzz --parallel "$(nproc)" --target $(cd fuzz && ls *_fuzz.cpp | sed 's/_fuzz.cpp//; s/^/fuzz_/')
# Absolute paths: the whole-conversion target moves the current folder, as the open dialog does.
top=$(pwd)
mkdir -p build-fuzz/crashes
for source in fuzz/*_fuzz.cpp; do
  name=$(basename "$source" _fuzz.cpp)
  work=$top/build-fuzz/corpus/$name
  mkdir -p "$work" "fuzz/corpus/$name"
  # FUZZ_SEED and FUZZ_RUNS_<target> make a run repeatable: the same inputs on every machine.
  extra=()
  if [ -n "${FUZZ_SEED:-}" ]; then extra+=(-seed="$FUZZ_SEED"); fi
  runs_var=FUZZ_RUNS_$name
  if [ -n "${!runs_var:-}" ]; then extra+=(-runs="${!runs_var}"); fi
  echo "== fuzz_$name for at most ${seconds}s ${extra[*]}"
  "$top/build-fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "${extra[@]}" \
    -artifact_prefix="$top/build-fuzz/crashes/$name-" "$work" "$top/fuzz/corpus/$name"
done
