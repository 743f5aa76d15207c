#!/usr/bin/env bash
# A child's random play by hand, many seeds: 60 s of play per seed in each room (panel open), headless,
# with expect no-errors and expect bodies-in-view; prints each failing seed and "sweep-done".
#   tools/play_sweep.sh GAME OUTDIR "1 2 3 ..." ROOM...   e.g. tools/play_sweep.sh build/app/pretendplay /tmp/sweep "$(seq 1 20)" 13.Toys
game=$1; out=$2; seeds=$3; shift 3
mkdir -p "$out"
for room in "$@"; do
  for seed in $seeds; do
    s="$out/${room// /_}_$seed.scenario"
    cat > "$s" <<EOS
set pref int PrivacyPolicy 1
wait 4.3
load $room
wait 0.5
tap #IconButton
wait 0.3
play 60 $seed 180,0,1920,1080
wait 3
expect no-errors
expect bodies-in-view
EOS
    d=$(mktemp -d)
    if ! r=$("$game" --headless --quiet --script "$s" --data-dir "$d" --screenshots "$out" 2>&1); then
      echo "FAIL $room $seed: $(echo "$r" | tail -5 | tr '\n' ' ')"
    fi
    rm -rf "$d"
  done
done
echo sweep-done
