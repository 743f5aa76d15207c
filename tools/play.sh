#!/usr/bin/env bash
# Installs what the game needs, builds it and opens it in a window.
# Options after the script name go to the game (e.g. --headless --seconds 10).
#   --with-services   also starts the services sandbox on a free port of
#                     127.0.0.1, points the game at it and prints the address
#                     of its page (what the game sent, newest first)
set -euo pipefail
cd "$(dirname "$0")/.."
with_services=0
args=()
for a in "$@"; do
  if [ "$a" = "--with-services" ]; then with_services=1; else args+=("$a"); fi
done
bash tools/install-deps.sh
build=$(bash tools/configure.sh)  # the folder and flags tools/test.sh uses too
cmake --build "$build" -j "$(nproc)" --target pretendplay pretendplay-services
if [ $with_services -eq 0 ]; then exec "./$build/app/pretendplay" ${args[@]+"${args[@]}"}; fi

state=$(mktemp -d)
"./$build/sandbox/pretendplay-services" --port 0 --port-file "$state/port" >/dev/null &
sandbox_pid=$!
trap 'kill $sandbox_pid 2>/dev/null; wait $sandbox_pid 2>/dev/null; rm -rf "$state"' EXIT
for _ in $(seq 100); do [ -s "$state/port" ] && break; sleep 0.05; done
[ -s "$state/port" ] || { echo "play.sh: the services sandbox did not start" >&2; exit 1; }
base="http://127.0.0.1:$(cat "$state/port")"
echo "play.sh: the services sandbox's page: $base/"
"./$build/app/pretendplay" --services "$base" ${args[@]+"${args[@]}"}
