#!/usr/bin/env bash
# Installs what the project needs, builds it and runs every test.
#   tools/test.sh              normal build in build/
#   tools/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
# The normal run also builds the web version (tools/web.sh) for the browser tests;
# PP_WEB=0 leaves it out (the browser tests then skip).
set -euo pipefail
cd "$(dirname "$0")/.."

web=${PP_WEB:-1}
[ "${1:-}" = "--sanitize" ] && web=0
if [ "$web" = 1 ]; then bash tools/install-deps.sh --web; else bash tools/install-deps.sh; fi

build=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  flags=(-DCMAKE_BUILD_TYPE=Debug -DPP_SANITIZE=ON -DPP_BENCH=OFF)
fi
# Warnings are errors here (and so in CI), not in a plain user build; the
# precompiled header keeps a clean build of everything short.
flags+=(-DPP_WERROR=ON -DPP_PCH=ON)
jobs=$(nproc)

cmake -S . -B "$build" "${flags[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
if [ "$web" = 1 ]; then PP_JOBS=$jobs bash tools/web.sh; fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
# Third-party leaks seen only when the window runs under the sanitizers (libdbus, Mesa).
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure -j "$jobs"
