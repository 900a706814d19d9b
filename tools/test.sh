#!/usr/bin/env bash
# Builds the converter and runs every test. With --sanitize the build goes to build-asan/
# and runs under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--sanitize" ]; then
  BUILD_DIR=${BUILD_DIR:-build-asan} BUILD_TYPE=Debug bash tools/build.sh -DRAV_SANITIZE=ON -DRAV_WITH_BENCH=OFF
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ctest --test-dir "${BUILD_DIR:-build-asan}" --output-on-failure -j "$(nproc)"
else
  bash tools/build.sh
  ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
fi
