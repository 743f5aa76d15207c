#!/usr/bin/env bash
# The self-promotion window across two launches against the services sandbox
# on a free loopback port: with "showAds" it shows one made-up app whose play
# and OK buttons both open that app's store page (the trace shows the two
# addresses); with "showAds" off it stays shut.
#   self_promo.sh GAME SANDBOX
set -u
game=$1 sandbox=$2
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d)
"$sandbox" --port 0 --port-file "$data/port" >/dev/null &
sandbox_pid=$!
trap 'kill $sandbox_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$data"' EXIT
for _ in $(seq 100); do [ -s "$data/port" ] && break; sleep 0.05; done
[ -s "$data/port" ] || { echo "self_promo: the sandbox did not start"; exit 1; }
base="http://127.0.0.1:$(cat "$data/port")"
fail() { echo "self_promo: $*"; exit 1; }
run() {  # run SCENARIO TRACE
  "$game" --headless --quiet --script "$here/$1" --data-dir "$data/game" --trace "$data/$2" --services "$base" \
      >"$data/$2.out" 2>&1 || { cat "$data/$2.out"; fail "$1 failed"; }
}
run self_promo.scenario shown.jsonl
urls=$(grep -o "\"event\":\"url\",\"url\":\"[^\"]*\"" "$data/shown.jsonl")
[ "$(echo "$urls" | grep -c "$base/store/apps/details?id=org.pretendplay.")" = 2 ] || fail "the buttons opened: $urls"
[ "$(echo "$urls" | sort -u | wc -l)" = 1 ] || fail "the two buttons opened different pages: $urls"
[ -s "$data/game/cache/Vudo730_SelfCrossPromo.json" ] || fail "no cached descriptor"
run self_promo_hidden.scenario hidden.jsonl
echo "self_promo: shown with its store page, hidden without showAds"
