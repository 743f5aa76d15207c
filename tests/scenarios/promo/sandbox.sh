# Sourced by the promotion scripts (with $game, $sandbox and $here set): starts
# the services sandbox on a free loopback port for one fresh folder $data,
# stopped and removed on exit, and sets $base. `fail TEXT` ends the script;
# `run SCENARIO TRACE` is one headless launch in the data folder $data/game.
name=$(basename "$0" .sh)
data=$(mktemp -d)
"$sandbox" --port 0 --port-file "$data/port" >/dev/null &
sandbox_pid=$!
trap 'kill $sandbox_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$data"' EXIT
for _ in $(seq 100); do [ -s "$data/port" ] && break; sleep 0.05; done
[ -s "$data/port" ] || { echo "$name: the sandbox did not start"; exit 1; }
base="http://127.0.0.1:$(cat "$data/port")"
fail() { echo "$name: $*"; exit 1; }
run() {  # run SCENARIO TRACE
  "$game" --headless --quiet --script "$here/$1" --data-dir "$data/game" --trace "$data/$2" --services "$base" \
      >"$data/$2.out" 2>&1 || { cat "$data/$2.out"; fail "$1 failed"; }
}
