#!/usr/bin/env bash
# The game killed (SIGKILL) at varied moments while a newer descriptor, with
# its apps in another order and one app fewer, replaces the more-apps cache.
# After each kill, and the next launch (offline), the data folder holds the
# whole old cache or the whole new one: the descriptor as served, every icon
# the picture of the app at its place in that descriptor, no surplus icon and
# no partial file.
#   kill_cache.sh GAME SANDBOX
set -u
game=$1 sandbox=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/sandbox.sh"
control() { curl -s -X POST -d "$1" "$base/$2" >/dev/null; }
launch() {  # launch SCENARIO: one headless launch in the data folder
  "$game" --headless --quiet --script "$here/$1" --data-dir "$data/game" --services "$base" >"$data/out" 2>&1
}

# The old cache: three apps.
launch kill_launch.scenario || { cat "$data/out"; fail "the first launch failed"; }
cp -a "$data/game" "$data/old"
old=$(cat "$data/game/Vudo730_MoreApps.json")
[ -s "$data/game/MoreAppIcon_2.png" ] || fail "the first launch cached no third icon"

# The new one: two apps, starting at the second; icons slowed down so that
# kills land inside the replacement.
control '{"version": 2, "count": 2, "shift": 1}' _control/promo
control '{"path": "/promo/apps/icon", "mode": "delay", "seconds": 0.15}' _control/misbehave
new=$(curl -s "$base/promo/apps/descriptor.json")
icon() { curl -s "$base/promo/apps/icon/$1.png" | sha256sum; }

# Which cache the folder holds, after the next launch has opened it.
holds() {
  local d=$data/game
  ls "$d" | grep -E '\.(new|pending|tmp)$' && { echo "partial files left"; return 1; }
  local text
  text=$(cat "$d/Vudo730_MoreApps.json") || return 1
  if [ "$text" = "$old" ]; then
    for i in 0 1 2; do
      cmp -s "$d/MoreAppIcon_$i.png" "$data/old/MoreAppIcon_$i.png" || { echo "old icon $i changed"; return 1; }
    done
    echo old
  elif [ "$text" = "$new" ]; then
    for i in 0 1; do
      [ "$(sha256sum <"$d/MoreAppIcon_$i.png")" = "$(icon $((i + 1)))" ] || { echo "new icon $i is not app $((i + 1))"; return 1; }
    done
    [ -e "$d/MoreAppIcon_2.png" ] && { echo "the surplus icon stayed"; return 1; }
    echo new
  else
    echo "a descriptor that is neither"; return 1
  fi
}

# One whole replacing launch, timed: the kills fall at tenths of it.
rm -rf "$data/game" && cp -a "$data/old" "$data/game"
start=$(date +%s%N)
launch kill_launch.scenario || { cat "$data/out"; fail "the replacing launch failed"; }
whole=$((($(date +%s%N) - start) / 1000000))
state=$(holds) || fail "the whole launch: $state"
[ "$state" = new ] || fail "the whole launch kept the old cache"

# A replacing launch killed at a moment: "ms:N" after its start, or "when:RE:N" N ms after a file
# matching RE first shows in the data folder (so some kills land inside the replacement on any machine,
# however slow).
seen=""
kill_at() {
  rm -rf "$data/game" && cp -a "$data/old" "$data/game"
  "$game" --headless --quiet --script "$here/kill_launch.scenario" --data-dir "$data/game" --services "$base" \
      >"$data/out" 2>&1 &
  local pid=$! moment=$1 ms
  case "$moment" in
    ms:*) ms=${moment#ms:} ;;
    when:*)
      local re=${moment#when:}
      ms=${re##*:} re=${re%:*}
      for _ in $(seq 3000); do
        ls "$data/game" 2>/dev/null | grep -qE "$re" && break
        kill -0 $pid 2>/dev/null || break
        sleep 0.005
      done ;;
  esac
  sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
  kill -KILL $pid 2>/dev/null
  wait $pid 2>/dev/null
  # Killed while fetching the new icons or moving them in?
  local mid=""
  ls "$data/game" | grep -qE '\.(new|pending)$' && mid=" (mid-way)"
  launch kill_check.scenario || { cat "$data/out"; fail "the launch after a kill at $moment failed"; }
  local state
  state=$(holds) || fail "killed at $moment: $state"
  seen="$seen $moment=$state$mid"
}
for tenth in 1 2 3 4 5 6 7 8 9; do kill_at "ms:$((whole * tenth / 10))"; done
for moment in 'when:\.new$:0' 'when:\.new$:100' 'when:\.pending$:0'; do kill_at "$moment"; done
echo "kill_cache: a launch of $whole ms killed at$seen"
# Some kill must have landed inside the replacement, or the test proved nothing.
case "$seen" in *mid-way*) ;; *) fail "no kill landed inside the replacement" ;; esac
