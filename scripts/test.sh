#!/usr/bin/env bash
# Sets everything up and runs every check (what CI runs):
#  1. formatting against .clang-format (check only);
#  2. the whole suite built with AddressSanitizer + UndefinedBehaviorSanitizer
#     and warnings as errors, the benchmarks included so that they keep
#     building, and every test run (GUI tests offscreen, each test in its own
#     sandbox installation);
#  3. the platform, runtime and program-definition tests, which hold every
#     test of threaded code (worker threads, shared INI cache and language
#     texts, the opener's reaper thread), built and run with ThreadSanitizer;
#  4. the libFuzzer targets built with clang and run once over their seed
#     corpora.
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: scripts/test.sh

Installs missing packages (scripts/setup.sh), then checks the formatting,
builds with AddressSanitizer + UndefinedBehaviorSanitizer and runs every
test, builds and runs the platform, runtime and program-definition tests
(every threaded test among them) with ThreadSanitizer, and builds
the fuzz targets and runs each over its seed corpus once.

Environment:
  BUILD_DIR  build folder of the main run (default build/test); the
             ThreadSanitizer and fuzz builds go to BUILD_DIR-tsan and
             BUILD_DIR-fuzz
  JOBS       parallel jobs for building and testing (default 2)
USAGE
}

case "${1:-}" in
  -h | --help) usage; exit 0 ;;
  "") ;;
  *) usage >&2; exit 2 ;;
esac

cd "$(dirname "$0")/.."
scripts/setup.sh

build=${BUILD_DIR:-build/test}
jobs=${JOBS:-2}
export QT_QPA_PLATFORM=offscreen

step() { printf '\n=== %s\n' "$*"; }

step "Formatting"
scripts/format.sh --check

step "Build with AddressSanitizer + UndefinedBehaviorSanitizer, benchmarks included"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DECR_SANITIZE=ON -DECR_WERROR=ON -DECR_BUILD_BENCH=ON
cmake --build "$build" -j "$jobs"

step "Tests"
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
  ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300

step "Platform, runtime and definition tests with ThreadSanitizer"
# The platform, runtime and program-definition tests hold every test that
# starts threads (the progress runner's workers, the opener's reaper thread,
# concurrent INI, path, text and definition readers). The GUI tests stay out, as the Qt libraries are
# not built with ThreadSanitizer; the programs not built here show up as
# *_NOT_BUILT entries, which are skipped.
cmake -S . -B "$build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DECR_TSAN=ON -DECR_WERROR=ON -DECR_BUILD_BENCH=OFF
cmake --build "$build-tsan" -j "$jobs" --target platform_tests regcore_tests regcore_core_tests \
  tl40ini_tests
TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1} \
  ctest --test-dir "$build-tsan" --output-on-failure -j "$jobs" --timeout 300 -E '_NOT_BUILT$'

step "Fuzz targets with clang, once over their seed corpora"
CC=clang CXX=clang++ cmake -S . -B "$build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DECR_BUILD_FUZZ=ON -DECR_BUILD_TESTS=OFF -DECR_BUILD_BENCH=OFF
# Each target with its seed corpus and dictionary (none: "-").
fuzzers=(
  "csv_reader_fuzz fuzz/corpus/csv -"
  "lang_reader_fuzz fuzz/corpus/lang fuzz/lang.dict"
  "model_ini_fuzz fuzz/corpus/model-ini fuzz/model_ini.dict"
  "pgmfile_reader_fuzz fuzz/corpus/pgmfile -"
  "pgmedit_loader_fuzz fuzz/corpus/pgmedit -"
  "csv_convert_fuzz fuzz/corpus/csv-convert -"
  "csvwide_fuzz fuzz/corpus/csvwide -"
)
targets=()
for f in "${fuzzers[@]}"; do targets+=("${f%% *}"); done
# A new target without a line above would rot unseen.
for source in fuzz/*_fuzz.cpp; do
  name=$(basename "$source" .cpp)
  [[ " ${targets[*]} " == *" $name "* ]] || { echo "scripts/test.sh: add $name to its fuzz targets" >&2; exit 1; }
done
cmake --build "$build-fuzz" -j "$jobs" --target "${targets[@]}"
for f in "${fuzzers[@]}"; do
  read -r target corpus dict <<<"$f"
  options=(-runs=0)
  [ "$dict" = "-" ] || options+=("-dict=$dict")
  "$build-fuzz/bin/$target" "${options[@]}" "$corpus"
done

step "All checks passed"
