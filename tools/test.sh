#!/usr/bin/env bash
# Installs what the project needs, builds it and runs every test.
#   tools/test.sh              normal build in build/
#   tools/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
# Either first checks that every C++ source is formatted (tools/format.sh --check).
# The normal run also builds the web version (tools/web.sh) for the browser tests;
# PP_WEB=0 leaves it out (the browser tests then skip).
set -euo pipefail
cd "$(dirname "$0")/.."

web=${PP_WEB:-1}
[ "${1:-}" = "--sanitize" ] && web=0
if [ "$web" = 1 ]; then bash tools/install-deps.sh --web; else bash tools/install-deps.sh; fi

# Unformatted sources fail the run before anything is built (tools/format.sh rewrites them).
if ! unformatted=$(bash tools/format.sh --check); then
  echo "tools/test.sh: these sources are not formatted with .clang-format (run tools/format.sh):" >&2
  echo "$unformatted" >&2
  exit 1
fi

# The folder and flags tools/play.sh uses too (tools/configure.sh); CI sets
# PP_WERROR=ON, so warnings are errors there.
build=$(bash tools/configure.sh "${1:-}")
jobs=$(nproc)

cmake --build "$build" -j "$jobs"
if [ "$web" = 1 ]; then PP_JOBS=$jobs bash tools/web.sh; fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
# Third-party leaks seen only when the window runs under the sanitizers (libdbus, Mesa).
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure -j "$jobs"
