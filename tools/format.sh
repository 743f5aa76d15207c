#!/usr/bin/env bash
# Formats the tracked C++ sources with .clang-format (needs clang-format:
# apt-get install clang-format).
#   tools/format.sh           rewrite the files in place
#   tools/format.sh --check   list the files it would change; exit 1 if any
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  changed=0
  for f in "${files[@]}"; do
    if ! clang-format "$f" | cmp -s - "$f"; then
      echo "$f"
      changed=1
    fi
  done
  exit $changed
fi
clang-format -i "${files[@]}"
