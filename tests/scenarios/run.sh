#!/usr/bin/env bash
# Runs scenarios headless, one after the other, in one fresh data folder (so a
# later scenario is a later launch of the same installation).
#   run.sh GAME SCENARIO [--then SCENARIO]... [--expect-fail LINE] [--window]
#          [--sandbox CONFIG] [-- extra game options...]
# --window runs it in the game's window (under xvfb-run when there is no display).
# --sandbox starts the services sandbox (built beside the game) on a free
# loopback port with the settings file CONFIG, for every launch, and points
# the game's services at it.
set -u
game=$1; shift
scenarios=("$1"); shift
expect_fail=""
mode=(--headless)
sandbox_config=""
while [ $# -gt 0 ]; do
  case "$1" in
    --then) scenarios+=("$2"); shift 2 ;;
    --expect-fail) expect_fail=$2; shift 2 ;;
    --window) mode=(); shift ;;
    --sandbox) sandbox_config=$2; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
. "$(dirname "$0")/sandbox.sh"
data=$(mktemp -d) cleanup=$data
services=()
if [ -n "$sandbox_config" ]; then
  start_sandbox "$(basename "${scenarios[0]}")" "$(dirname "$game")/../sandbox/pretendplay-services" "$data" \
      --config "$sandbox_config"
  services=(--services "$base")
fi
for scenario in "${scenarios[@]}"; do
  launch=("$game" "${mode[@]}")
  if [ ${#mode[@]} -eq 0 ]; then
    # Under AddressSanitizer the GL driver is preloaded: SDL unloads it when the
    # video stops, and the leak checker could not name its frames otherwise.
    asan=$(ldd "$game" | awk '/libasan/ {print $3}')
    dri=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
    if [ -n "$asan" ] && [ -f "$dri" ]; then launch=(env LD_PRELOAD="$asan $dri" "${launch[@]}"); fi
    if [ -z "${DISPLAY:-}" ]; then launch=(xvfb-run -a "${launch[@]}"); fi
  fi
  out=$("${launch[@]}" --quiet --script "$scenario" --data-dir "$data" --trace "$data/trace.jsonl" "${services[@]}" "$@" 2>&1)
  status=$?
  echo "$out"
  if [ -n "$expect_fail" ]; then
    if [ $status -eq 0 ]; then echo "expected the scenario to fail"; exit 1; fi
    if ! grep -q "$(basename "$scenario"):$expect_fail:" <<<"$out"; then echo "expected a failure naming line $expect_fail"; exit 1; fi
    exit 0
  fi
  [ $status -eq 0 ] || exit $status
done
exit 0
