#!/usr/bin/env bash
# Events made offline are sent after the network returns, once each, also
# across a restart: the first launch plays offline and is killed (kill -9)
# after its events are queued; two later launches run online against the same
# sandbox. The collector must hold every event of the first launch exactly
# once, in the order they were made.
#   analytics_restart.sh GAME SANDBOX
set -u
. "$(dirname "$0")/../sandbox.sh"
sandbox_script analytics_restart "$@"

"$game" --headless --quiet --script "$here/offline_play.scenario" --data-dir "$data/game" \
    --trace "$data/first.jsonl" --services "$base" &
game_pid=$!
# Killed once the bathroom's start is queued (the scenario would wait 600 s more).
for _ in $(seq 400); do grep -q '"name":"BathRoom Start"' "$data/first.jsonl" 2>/dev/null && break; sleep 0.05; done
sleep 0.2
kill -9 $game_pid 2>/dev/null; wait $game_pid 2>/dev/null; game_pid=""
grep -q '"name":"BathRoom Start"' "$data/first.jsonl" || fail "the offline launch queued no bathroom start"
grep -q '"event":"request".*"/collect/' "$data/first.jsonl" && fail "the offline launch sent something"
queued=$(jq -r 'select(.event=="analytics") | .id' "$data/first.jsonl")
[ -n "$queued" ] || fail "nothing was queued offline"

for launch in again later; do
  "$game" --headless --quiet --script "$here/online_$launch.scenario" --data-dir "$data/game" \
      --trace "$data/$launch.jsonl" --services "$base" || fail "the launch online_$launch failed"
done

received=$(curl -s "$base/api/received")
for id in $queued; do
  n=$(jq --arg id "$id" '[.[][] | select(.id==$id)] | length' <<<"$received")
  [ "$n" = 1 ] || fail "event $id of the offline launch arrived $n times"
done
# In the order they were made: the kitchen's start before the bathroom's.
order=$(jq -r '.appmetrica[].name' <<<"$received" | grep -E '^(Kitchen|BathRoom) Start$' | uniq | tr '\n' ',')
[ "$order" = "Kitchen Start,BathRoom Start," ] || fail "appmetrica received the level starts as $order"
total=$(jq '[.[][]] | length' <<<"$received")
unique=$(jq '[.[][] | .id] | unique | length' <<<"$received")
[ "$total" = "$unique" ] || fail "$total events arrived, but only $unique different ones"
# The page lists them newest first.
page=$(curl -s "$base/")
kitchen=$(grep -bo 'Kitchen Start</b>' <<<"$page" | head -1 | cut -d: -f1)
bath=$(grep -bo 'BathRoom Start</b>' <<<"$page" | head -1 | cut -d: -f1)
[ -n "$kitchen" ] && [ -n "$bath" ] && [ "$bath" -lt "$kitchen" ] || fail "the page does not list the bathroom's start above the kitchen's"
echo "analytics_restart: $(wc -w <<<"$queued") offline events arrived once each, in order ($total events in all)"
