#!/usr/bin/env bash
# Scenario lines that cannot be carried out: each is one line of error naming
# the script's line, exit status 2, and nothing written outside the
# screenshots folder.
#   bad_lines.sh GAME CONTENT
set -u
game=$1 content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run/shots"
cases=(
  'tap #Foo[]'
  'tap #Foo[abc]'
  'tap #Foo[-1]'
  'tap #Foo[99999999999999999999999]'
  'expect #Foo[x] exists false'
  'expect #Foo[1e3] active true'
  'screenshot ../escape.png'
  "screenshot $work/absolute.png"
  'screenshot shots/../../escape2.png'
  'screenshot ""'
)
failed=0
for line in "${cases[@]}"; do
  printf 'wait 0.1\n%s\n' "$line" >"$work/bad.scenario"
  out=$(cd "$work/run" && "$game" --headless --quiet --content "$content" --data-dir "$work/data" \
        --screenshots "$work/run/shots" --script "$work/bad.scenario" 2>&1)
  status=$?
  lines=$(printf '%s\n' "$out" | grep -c .)
  if [ $status -ne 2 ] || [ "$lines" -ne 1 ] || ! grep -q "bad.scenario:2: " <<<"$out"; then
    echo "FAIL: '$line' gave status $status and $lines line(s): $out"
    failed=1
  else
    echo "ok: '$line' -> $out"
  fi
done
for escaped in "$work/escape.png" "$work/absolute.png" "$work/escape2.png" "$work/run/escape.png"; do
  if [ -e "$escaped" ]; then echo "FAIL: $escaped was written"; failed=1; fi
done
# A plain name still lands in the screenshots folder.
printf 'wait 0.1\nscreenshot inside.png\n' >"$work/good.scenario"
(cd "$work/run" && "$game" --headless --quiet --content "$content" --data-dir "$work/data" \
   --screenshots "$work/run/shots" --script "$work/good.scenario") || failed=1
[ -s "$work/run/shots/inside.png" ] || { echo "FAIL: shots/inside.png was not written"; failed=1; }
exit $failed
