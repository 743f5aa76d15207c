#!/usr/bin/env bash
# Runs scenarios headless, one after the other, in one fresh data folder (so a
# later scenario is a later launch of the same installation).
#   run.sh GAME SCENARIO [--then SCENARIO]... [--expect-fail LINE] [--window] [-- extra game options...]
# --window runs it in the game's window (under xvfb-run when there is no display).
set -u
game=$1; shift
scenarios=("$1"); shift
expect_fail=""
mode=(--headless)
while [ $# -gt 0 ]; do
  case "$1" in
    --then) scenarios+=("$2"); shift 2 ;;
    --expect-fail) expect_fail=$2; shift 2 ;;
    --window) mode=(); shift ;;
    --) shift; break ;;
    *) break ;;
  esac
done
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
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
  out=$("${launch[@]}" --quiet --script "$scenario" --data-dir "$data" --trace "$data/trace.jsonl" "$@" 2>&1)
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
