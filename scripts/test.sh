#!/usr/bin/env bash
# Sets everything up and runs every test: installs missing packages, builds
# with AddressSanitizer + UndefinedBehaviorSanitizer and warnings as errors,
# and runs the whole CTest suite (GUI tests offscreen, each test in its own
# sandbox installation).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

build=${BUILD_DIR:-build/test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DECR_SANITIZE=ON -DECR_WERROR=ON -DECR_BUILD_BENCH=OFF
cmake --build "$build" -j "${JOBS:-2}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure -j "${JOBS:-2}" --timeout 300
