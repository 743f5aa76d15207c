#!/usr/bin/env bash
# Hostile servers: for each misbehaviour of the sandbox (stall, reset, garbage,
# a 100 MB body, an HTTP error) a launch plays against it; it must crash
# nothing and lose no cached setting or queued event: once the sandbox is
# healthy again, the events of the hostile launch arrive, once each.
#   hostile.sh GAME SANDBOX
set -u
game=$1 sandbox=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../sandbox.sh"
root=$(mktemp -d) cleanup=$root
echo '{"remote": {"updateCounter": 3, "showAds": true}}' >"$root/config.json"

for mode in stall reset garbage huge error; do
  data="$root/$mode"
  mkdir -p "$data"
  name="hostile ($mode)"
  start_sandbox "$name" "$sandbox" "$data" --config "$root/config.json"
  run() {
    "$game" --headless --quiet --script "$here/$1.scenario" --data-dir "$data/game" --trace "$data/$1.jsonl" \
        --services "$base" || fail "$1 failed"
  }
  run hostile_first
  curl -s -X POST -d "{\"path\": \"*\", \"mode\": \"$mode\"}" "$base/_control/misbehave" >/dev/null
  run hostile_play
  grep -q '"event":"response".*/remote-settings"' "$data/hostile_play.jsonl" ||
    [ "$mode" = stall ] || fail "the remote settings request got no outcome"
  queued=$(jq -r 'select(.event=="analytics" and .service=="appmetrica") | .id' "$data/hostile_play.jsonl")
  curl -s -X POST -d '{"path": "*", "mode": ""}' "$base/_control/misbehave" >/dev/null
  run hostile_healed
  received=$(curl -s "$base/api/received")
  for id in $queued; do
    n=$(jq --arg id "$id" '[.appmetrica[] | select(.id==$id)] | length' <<<"$received")
    [ "$n" = 1 ] || fail "event $id of the hostile launch arrived $n times"
  done
  stop_sandbox
  echo "hostile ($mode): $(wc -w <<<"$queued") queued events arrived once each afterwards"
done
