#!/usr/bin/env bash
# A session in the window recorded with --record, then replayed headless from
# the recording: the replay reaches the same trace, frame numbers included, and
# leaves every printed object exactly where the session left it. The session
# must hold a focus change (which the replay hears in the frame it came in).
#   record_replay.sh GAME SCENARIO [extra game options...]
set -u
game=$1 scenario=$2; shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
launch=("$game")
asan=$(ldd "$game" | awk '/libasan/ {print $3}')
dri=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
if [ -n "$asan" ] && [ -f "$dri" ]; then launch=(env LD_PRELOAD="$asan $dri" "${launch[@]}"); fi
if [ -z "${DISPLAY:-}" ]; then launch=(xvfb-run -a "${launch[@]}"); fi

"${launch[@]}" --quiet --script "$scenario" --record "$work/recorded.scenario" --trace "$work/play.jsonl" \
  --data-dir "$work/play" "$@" >"$work/play.out" || { echo "the recorded session failed"; cat "$work/play.out"; exit 1; }
grep -q '^# pretendplay recording' "$work/recorded.scenario" || { echo "no recording"; exit 1; }
grep -Eq '^(press|move|release|key back)' "$work/recorded.scenario" || { echo "the recording holds no input"; exit 1; }
grep -Eq '^focus (lost|gained)' "$work/recorded.scenario" || { echo "the recording holds no focus change"; exit 1; }

# The replay: the recording, then the session's own prints.
cp "$work/recorded.scenario" "$work/replay.scenario"
grep '^print ' "$scenario" >>"$work/replay.scenario"
"$game" --headless --quiet --script "$work/replay.scenario" --trace "$work/replay.jsonl" --data-dir "$work/replay" "$@" \
  >"$work/replay.out" || { echo "the replay failed"; cat "$work/replay.out"; exit 1; }

failed=0
# The window opens a sound device (or says it cannot); headless runs have none.
# Analytics events carry an id drawn at random for each, so ids are left out; files
# written into the data folder are named from the run's own folder.
same() { grep -v '"text":"Audio: ' "$1" | sed -E 's/"id":"[0-9a-f]+"/"id":""/; s#'"$work"'/(play|replay)/#DATA/#g'; }
if ! diff <(same "$work/play.jsonl") <(same "$work/replay.jsonl"); then
  echo "the replay's trace differs from the session's"; failed=1
fi
if ! diff <(grep -v 'expectations held' "$work/play.out") <(grep -v 'expectations held' "$work/replay.out"); then
  echo "the replay left objects elsewhere"; failed=1
fi
[ $failed -eq 0 ] && echo "replayed $(grep -c . "$work/recorded.scenario") recorded lines to the same trace and the same objects"
exit $failed
