#!/usr/bin/env bash
# Builds the converter and runs every test. With --sanitize the build goes to build-asan/
# and runs under AddressSanitizer and UndefinedBehaviorSanitizer. With --thread the sessions that
# run side by side in threads, and the command line's workers, are built into build-tsan/ and run
# under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--sanitize" ]; then
  BUILD_DIR=${BUILD_DIR:-build-asan} BUILD_TYPE=Debug bash tools/build.sh -DRAV_SANITIZE=ON -DRAV_WITH_BENCH=OFF
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ctest --test-dir "${BUILD_DIR:-build-asan}" --output-on-failure -j "$(nproc)"
elif [ "${1:-}" = "--thread" ]; then
  build_dir=${BUILD_DIR:-build-tsan}
  generator=()
  if command -v ninja >/dev/null; then generator=(-G Ninja); fi
  cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAV_THREAD_SANITIZE=ON \
    -DRAV_WITH_QT=OFF -DRAV_WITH_BENCH=OFF
  cmake --build "$build_dir" --target concurrent_sessions_test batch_test --parallel "${JOBS:-$(nproc)}"
  export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
  "$build_dir/tests/app/e2e/concurrent_sessions_test"
  "$build_dir/tests/app/cli/batch_test"
else
  bash tools/build.sh
  ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
fi
