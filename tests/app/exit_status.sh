#!/usr/bin/env bash
# The game's exit status and message for what only the whole program can
# check: no display for the window, an unknown --scene, --opt=value end to end.
#   exit_status.sh GAME
set -u
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail=0
expect() {  # expect STATUS TEXT -- command...
  local status=$1 text=$2; shift 3
  local out rc
  out=$("$@" 2>&1); rc=$?
  if [ "$rc" -ne "$status" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "FAILED: $* gave $rc: $out (wanted $status and '$text')"; fail=1
  fi
}
expect 1 "no display: use --headless, or run under xvfb-run" -- env -u DISPLAY -u WAYLAND_DISPLAY "$game" --data-dir "$data"
expect 1 "no display: use --headless, or run under xvfb-run" -- env SDL_VIDEODRIVER=offscreen "$game" --data-dir "$data"
expect 2 "pretendplay: --scene: " -- "$game" --headless --quiet --data-dir="$data" --scene=Nowhere
expect 0 "" -- "$game" --headless --quiet --data-dir="$data" --seed=3 --seconds=0.1 --trace="$data/t.jsonl"
expect 0 "" -- "$game" --headless --quiet --data-dir="$data" --seconds=0.1 --trace="$data/t.jsonl"
exit $fail
