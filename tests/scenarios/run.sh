#!/usr/bin/env bash
# Runs one scenario headless in a fresh data folder.
#   run.sh GAME SCENARIO [--expect-fail LINE] [extra game options...]
set -u
game=$1; scenario=$2; shift 2
expect_fail=""
if [ "${1:-}" = "--expect-fail" ]; then expect_fail=$2; shift 2; fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out=$("$game" --headless --quiet --script "$scenario" --data-dir "$data" --trace "$data/trace.jsonl" "$@" 2>&1)
status=$?
echo "$out"
if [ -n "$expect_fail" ]; then
  if [ $status -eq 0 ]; then echo "expected the scenario to fail"; exit 1; fi
  if ! grep -q "$(basename "$scenario"):$expect_fail:" <<<"$out"; then echo "expected a failure naming line $expect_fail"; exit 1; fi
  exit 0
fi
exit $status
