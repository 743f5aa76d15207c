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
# Screenshot names stay inside their folder even through links placed there.
shots="$data/shots"; mkdir -p "$shots" "$data/elsewhere"
echo keep >"$data/outside.png"
ln -s "$data/outside.png" "$shots/linked.png"
ln -s "$data/elsewhere" "$shots/away"
printf 'screenshot linked.png\n' >"$data/linked.scenario"
printf 'screenshot away/x.png\n' >"$data/away.scenario"
content=$(dirname "$0")/../fixtures/minimal
expect 0 "" -- "$game" --headless --quiet --content "$content" --data-dir="$data" --screenshots "$shots" --script "$data/linked.scenario"
if ! grep -qx keep "$data/outside.png" || [ -L "$shots/linked.png" ] || [ ! -s "$shots/linked.png" ]; then
  echo "FAILED: a screenshot wrote through a link"; fail=1
fi
expect 2 "goes through a link out of" -- "$game" --headless --quiet --content "$content" --data-dir="$data" --screenshots "$shots" --script "$data/away.scenario"
[ -e "$data/elsewhere/x.png" ] && { echo "FAILED: a screenshot left its folder through a linked folder"; fail=1; }
# A new data folder is the player's own whatever the umask.
(umask 000; "$game" --headless --quiet --content "$content" --data-dir "$data/fresh" --seconds 0.1) >/dev/null 2>&1
mode=$(stat -c %a "$data/fresh")
[ "$mode" = 700 ] || { echo "FAILED: a new data folder is $mode, not 700"; fail=1; }
loose=$(find "$data/fresh" -type f ! -perm 600)
[ -z "$loose" ] || { echo "FAILED: data files readable by others: $loose"; fail=1; }
[ -n "$(find "$data/fresh" -type f)" ] || { echo "FAILED: the data folder holds no file to check"; fail=1; }
# What a killed write left (FILE.tmp beside the intact FILE) is gone at the next start.
mkdir -p "$data/left/cache"
echo '{"a":1}' >"$data/left/cache/remote_settings.json"
echo '{"a"' >"$data/left/cache/remote_settings.json.tmp"
echo part >"$data/left/prefs.json.tmp"
"$game" --headless --quiet --content "$content" --data-dir "$data/left" --seconds 0.1 >/dev/null 2>&1
[ -z "$(find "$data/left" -name '*.tmp')" ] || { echo "FAILED: abandoned writes stayed: $(find "$data/left" -name '*.tmp')"; fail=1; }
grep -q '"a":1' "$data/left/cache/remote_settings.json" || { echo "FAILED: the intact file went with its leftover"; fail=1; }
exit $fail
