#!/usr/bin/env bash
# The hardening steps of continuous integration: a short run of every fuzz target over its
# committed corpus (a fixed set of inputs, about 40 s each; builds with clang into build-fuzz/). The fault tests, the
# command line tests and the corpus replays run with the ordinary tests (tools/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
# A fixed seed and a fixed number of inputs per target (about 40 s each here), so that CI tries
# the same inputs on every machine; the time limit only caps a slow machine.
rm -rf build-fuzz/corpus
export FUZZ_SEED=${FUZZ_SEED:-1}
export FUZZ_RUNS_checksum_group=150000 FUZZ_RUNS_conversion=150 FUZZ_RUNS_conversions=6000000 \
  FUZZ_RUNS_copy_replace=3000000 FUZZ_RUNS_format_str=800000 FUZZ_RUNS_str_mask=400000 \
  FUZZ_RUNS_user_session=1000
bash tools/fuzz.sh "${FUZZ_SECONDS:-60}"
