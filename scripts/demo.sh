#!/usr/bin/env bash
# Sets everything up and lays out the sample installation: installs missing
# packages, builds the suite, and writes the sample installation (registry
# hives included) below one folder, ~/ecrtl40-demo unless another is given.
# The suite's programs are started from here once they exist; until then the
# script ends with the installation laid out and says where it is.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

build=${BUILD_DIR:-build/demo}
prefix=${1:-$HOME/ecrtl40-demo}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DECR_BUILD_TESTS=OFF -DECR_BUILD_BENCH=OFF
cmake --build "$build" -j "${JOBS:-2}"

"$build/bin/ecrtl40-setup" --prefix "$prefix"
echo
echo "Sample installation ready in $prefix."
echo "Programs run against it with: export ECRTL40_PREFIX=$prefix"
