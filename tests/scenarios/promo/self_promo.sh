#!/usr/bin/env bash
# The self-promotion window across two launches against the services sandbox
# on a free loopback port: with "showAds" it shows one made-up app whose play
# and OK buttons both open that app's store page (the trace shows the two
# addresses); with "showAds" off it stays shut.
#   self_promo.sh GAME SANDBOX
set -u
game=$1 sandbox=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/sandbox.sh"
run self_promo.scenario shown.jsonl
urls=$(grep -o "\"event\":\"url\",\"url\":\"[^\"]*\"" "$data/shown.jsonl")
[ "$(echo "$urls" | grep -c "$base/store/apps/details?id=org.pretendplay.")" = 2 ] || fail "the buttons opened: $urls"
[ "$(echo "$urls" | sort -u | wc -l)" = 1 ] || fail "the two buttons opened different pages: $urls"
[ -s "$data/game/Vudo730_SelfCrossPromo.json" ] || fail "no cached descriptor"
run self_promo_hidden.scenario hidden.jsonl
echo "self_promo: shown with its store page, hidden without showAds"
