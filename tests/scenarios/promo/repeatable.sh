#!/usr/bin/env bash
# Two headless runs with the same seed and clock, from the same data folder,
# write byte-identical traces: the promotions' picks (tile, picture
# promotion) and the queued analytics events' ids come from the seed. A
# third run with another seed picks and numbers from another sequence. The
# caches are filled first, online; the compared runs are offline.
#   repeatable.sh GAME SANDBOX
set -u
. "$(dirname "$0")/../sandbox.sh"
sandbox_script repeatable "$@"
run_game repeat_fill.scenario fill.jsonl
stop_sandbox
play() {  # play SEED TRACE: the offline run in a copy of the filled folder
  rm -rf "$data/play" && cp -a "$data/game" "$data/play"
  "$game" --headless --quiet --script "$here/repeat_play.scenario" --data-dir "$data/play" --trace "$data/$2" \
      --seed "$1" --clock 2024-03-03T10:05:07 >"$data/$2.out" 2>&1 || { cat "$data/$2.out"; fail "the run with seed $1 failed"; }
}
play 7 first.jsonl
play 7 second.jsonl
play 8 other.jsonl
picks=$(grep -c '"event":"promo"' "$data/first.jsonl")
[ "$picks" -ge 6 ] || fail "the run traced $picks promotion picks"
grep -q '"event":"analytics"' "$data/first.jsonl" || fail "the run queued no analytics event"
cmp -s "$data/first.jsonl" "$data/second.jsonl" || {
  diff "$data/first.jsonl" "$data/second.jsonl" | head -6
  fail "two runs with the same seed and clock wrote different traces"
}
cmp -s "$data/first.jsonl" "$data/other.jsonl" && fail "another seed wrote the same trace"
echo "repeatable: two runs with seed 7 wrote the same $(wc -l <"$data/first.jsonl") trace lines, seed 8 others"
