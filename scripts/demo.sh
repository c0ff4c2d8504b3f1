#!/usr/bin/env bash
# Sets everything up and lays out the sample installation: installs missing
# packages, builds the suite, and writes the sample installation (registry
# hives included) below one folder, ~/ecrtl40-demo unless another is given.
# The suite's programs are started from here once they exist; until then the
# script ends with the installation laid out and says where it is.
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: scripts/demo.sh [FOLDER]

Installs missing packages, builds the suite (in build/demo of the checkout,
or BUILD_DIR) and lays the sample installation out in FOLDER (default
~/ecrtl40-demo). A relative FOLDER is taken from the folder you run the
script in. Data already in FOLDER is kept.

Environment:
  BUILD_DIR  build folder (default build/demo, inside the checkout)
  JOBS       parallel build jobs (default 2)
USAGE
}

case "${1:-}" in
  -h | --help) usage; exit 0 ;;
  -*) usage >&2; exit 2 ;;
esac
if (($# > 1)); then
  usage >&2
  exit 2
fi

# The folder is the user's: resolve it before moving into the checkout.
prefix=${1:-$HOME/ecrtl40-demo}
case "$prefix" in
  /*) ;;
  *) prefix="$PWD/$prefix" ;;
esac

cd "$(dirname "$0")/.."

scripts/setup.sh

build=${BUILD_DIR:-build/demo}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DECR_BUILD_TESTS=OFF -DECR_BUILD_BENCH=OFF
cmake --build "$build" -j "${JOBS:-2}"

"$build/bin/ecrtl40-setup" --prefix "$prefix"
echo
echo "Sample installation ready in $prefix."
echo "Programs run against it with: export ECRTL40_PREFIX=$prefix"
