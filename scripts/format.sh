#!/usr/bin/env bash
# Formats the C++ sources of the tree with the project's .clang-format, or
# with --check only reports the files that differ from it (and fails then).
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: scripts/format.sh [--check]

Formats every C++ source and header of the checkout in place with
clang-format 14 and the project's .clang-format.

  --check   change nothing; list the files whose formatting differs and
            fail when there is one
  --help    print this text
USAGE
}

check=0
case "${1:-}" in
  -h | --help) usage; exit 0 ;;
  --check) check=1 ;;
  "") ;;
  *) usage >&2; exit 2 ;;
esac

cd "$(dirname "$0")/.."

formatter=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null && "$candidate" --version | grep -q 'version 14\.'; then
    formatter=$candidate
    break
  fi
done
if [ -z "$formatter" ]; then
  echo "clang-format 14 is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi

# The sources git knows, else every source outside the build folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print)
fi

if ((check)); then
  differ=()
  for f in "${files[@]}"; do
    [ -f "$f" ] || continue
    "$formatter" --style=file "$f" | cmp -s - "$f" || differ+=("$f")
  done
  if ((${#differ[@]})); then
    echo "Formatting differs from .clang-format (fix with scripts/format.sh):" >&2
    printf '  %s\n' "${differ[@]}" >&2
    exit 1
  fi
  echo "Formatting: ${#files[@]} files as .clang-format wants them."
else
  existing=()
  for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done
  "$formatter" --style=file -i "${existing[@]}"
fi
