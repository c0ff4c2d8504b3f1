#!/usr/bin/env bash
# Sets everything up and starts the suite on a sample installation: installs
# missing packages, builds the suite, writes the sample installation (registry
# hives included) below one folder, ~/ecrtl40-demo unless another is given,
# and opens the program editor on the sample store's department file.
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: scripts/demo.sh [FOLDER]

Installs missing packages, builds the suite (in build/demo of the checkout,
or BUILD_DIR), lays the sample installation out in FOLDER (default
~/ecrtl40-demo) and opens the program editor on the department file of the
sample store. A relative FOLDER is taken from the folder you run the script
in. Data already in FOLDER is kept, so your edits survive the next run.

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
if (($# == 0)) && [ -z "${HOME:-}" ]; then
  echo "demo.sh: HOME is not set; give the folder for the sample installation" >&2
  usage >&2
  exit 2
fi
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

export ECRTL40_PREFIX="$prefix"
mainte="$prefix/common-appdata/Orven/ECRTL40/DATABASE/S001/M001/MAINTE"
echo
echo "Sample installation ready in $prefix. The programs run against it with"
echo "  export ECRTL40_PREFIX=$prefix"
echo "  $build/bin/pgmedit $mainte/FILE021P.TXT   # the price file"
echo "  $build/bin/taxset -T                      # the tax table"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display to open a window on; start the programs above from a desktop session."
  exit 0
fi
echo "Opening the program editor on the department file..."
exec "$build/bin/pgmedit" "$mainte/FILE020P.TXT"
