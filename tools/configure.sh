#!/usr/bin/env bash
# Configures the build folder that tools/play.sh and tools/test.sh share, with
# the same flags for both, so running one after the other builds once; prints
# the folder's name.
#   tools/configure.sh              build/: RelWithDebInfo, the shared precompiled header
#   tools/configure.sh --sanitize   build-asan/: Debug, AddressSanitizer + UBSan
# PP_WERROR=ON in the environment turns warnings into errors (CI sets it; a
# user's build only warns, since another compiler may warn where GCC 12 does not).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  flags=(-DCMAKE_BUILD_TYPE=Debug -DPP_SANITIZE=ON -DPP_BENCH=OFF)
fi
flags+=(-DPP_PCH=ON "-DPP_WERROR=${PP_WERROR:-OFF}")
cmake -S . -B "$build" "${flags[@]}" >/dev/null
echo "$build"
