#!/usr/bin/env bash
# The hardening steps of continuous integration: a short run of every fuzz target over its
# committed corpus (about 50 s each; builds with clang into build-fuzz/). The fault tests, the
# command line tests and the corpus replays run with the ordinary tests (tools/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/fuzz.sh "${FUZZ_SECONDS:-50}"
