#!/usr/bin/env bash
# Installs what building, testing and running the suite needs on Debian 12,
# when it is missing. Needs root (or sudo) only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins fonts-dejavu-core
  libgtest-dev libbenchmark-dev libpugixml-dev
  # The fuzz targets (clang with its libFuzzer runtime) and the format check.
  clang libclang-rt-14-dev clang-format
)

usage() {
  cat <<USAGE
Usage: scripts/setup.sh

Installs the Debian 12 packages the suite needs for building, testing and
running, when they are missing (with sudo unless run as root):
  ${packages[*]}
USAGE
}

case "${1:-}" in
  -h | --help) usage; exit 0 ;;
  "") ;;
  *) usage >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
