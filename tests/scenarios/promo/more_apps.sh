#!/usr/bin/env bash
# The more-apps page across launches of one installation, against the services
# sandbox on a free loopback port:
#   1. online: descriptor and icons downloaded and cached, the page lists the
#      apps, a tap opens the store page (the trace shows its address);
#   2. offline: the page comes from the cache;
#   3. an equal version and a broken descriptor (truncated, garbage, 100 MB,
#      reset) change no cached byte, log one line each, and the game plays on;
#   4. a newer descriptor whose pictures are broken changes no cached byte;
#   5. a newer descriptor with fewer apps replaces the cache and drops the surplus icon.
#   more_apps.sh GAME SANDBOX
set -u
. "$(dirname "$0")/../sandbox.sh"
sandbox_script more_apps "$@"
cache() { (cd "$data/game/cache" && sha256sum Vudo730_MoreApps.json MoreAppIcon_*.png); }
control() { curl -s -X POST -d "$1" "$base/_control/promo" >/dev/null; }
misbehave() { curl -s -X POST -d "{\"path\": \"/promo/descriptor.json\", \"mode\": \"$1\"}" "$base/_control/misbehave" >/dev/null; }

run_game more_apps_online.scenario online.jsonl
grep -q "\"event\":\"url\",\"url\":\"$base/store/apps/details?id=org.pretendplay.gardenfriends\"" "$data/online.jsonl" \
  || fail "the tap opened no store page"
[ "$(cache | wc -l)" = 4 ] || fail "the cache is not the descriptor and three icons"
good=$(cache)

run_game more_apps_offline.scenario offline.jsonl
[ "$(cache)" = "$good" ] || fail "the offline launch changed the cache"

for broken in equal truncate garbage huge reset; do
  case $broken in
    equal) ;;
    truncate|garbage) control "{\"broken\": \"$broken\", \"version\": 9}" ;;
    huge|reset) control '{"broken": "", "version": 9}'; misbehave $broken ;;
  esac
  run_game more_apps_broken.scenario "$broken.jsonl"
  control '{"broken": "", "version": 1}'; misbehave ""
  [ "$(cache)" = "$good" ] || fail "a $broken descriptor changed the cache"
  n=$(grep -c "\"text\":\"MoreAppsPage: " "$data/$broken.jsonl")
  if [ $broken = equal ]; then want=0; else want=1; fi
  [ "$n" = $want ] || { grep MoreAppsPage "$data/$broken.jsonl"; fail "a $broken descriptor logged $n lines, not $want"; }
done

# A newer descriptor whose pictures are all broken keeps the whole last good copy.
control '{"broken": "bomb", "version": 90}'
run_game more_apps_bomb.scenario bomb.jsonl
control '{"broken": "", "version": 1}'
[ "$(cache)" = "$good" ] || fail "a newer descriptor with broken pictures changed the cache"

control '{"version": 2, "count": 2}'
run_game more_apps_newer.scenario newer.jsonl
[ -e "$data/game/cache/MoreAppIcon_2.png" ] && fail "the surplus icon stayed"
grep -q '"Version": 2' "$data/game/cache/Vudo730_MoreApps.json" || fail "the newer descriptor was not stored"
echo "more_apps: online, offline, broken and newer launches held"
