#!/usr/bin/env bash
# Installs what the game needs, builds it and opens it in a window.
# Options after the script name go to the game (e.g. --headless --seconds 10).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target pretendplay
exec ./build/app/pretendplay "$@"
