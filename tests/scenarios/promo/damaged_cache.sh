#!/usr/bin/env bash
# The native tile's and the self-promotion's cached descriptors damaged
# (truncated, garbage, empty) between launches: the next launch online
# downloads and stores a good descriptor again, and both show an app.
#   damaged_cache.sh GAME SANDBOX
set -u
. "$(dirname "$0")/../sandbox.sh"
sandbox_script damaged_cache "$@"
files="Vudo730_NativeAds.json Vudo730_SelfCrossPromo.json"
run_game damaged_cache.scenario first.jsonl
for f in $files; do grep -q '"Version"' "$data/game/cache/$f" || fail "the first launch cached no $f"; done
for damage in truncate garbage empty; do
  for f in $files; do
    p=$data/game/cache/$f
    case $damage in
      truncate) head -c 40 "$p" >"$p.cut" && mv "$p.cut" "$p" ;;
      garbage) printf '\x89\x00{[not json' >"$p" ;;
      empty) : >"$p" ;;
    esac
  done
  run_game damaged_cache.scenario "$damage.jsonl"
  for f in $files; do grep -q '"Version"' "$data/game/cache/$f" || fail "a $damage $f was not repaired"; done
done
echo "damaged_cache: truncated, garbage and empty caches repaired"
