# The services sandbox beside the game, for the scenario scripts that run it
# themselves. Sourced:   . "$(dirname "$0")/../sandbox.sh"
#
#   sandbox_script NAME GAME SANDBOX [sandbox options...]
#       the common start of such a script: sets name, game, sandbox, here (the
#       script's folder) and data (a fresh folder, removed on exit), and starts
#       the sandbox with its port file in data.
#   start_sandbox NAME SANDBOX FOLDER [sandbox options...]
#       starts SANDBOX on a free loopback port (its port file in FOLDER), waits
#       for it, and sets sandbox_pid and base (http://127.0.0.1:PORT); when it
#       does not start within 5 s the script ends with "NAME: the sandbox did
#       not start".
#   stop_sandbox
#   fail TEXT...          "NAME: TEXT", and the script ends with 1
#   run_game SCENARIO TRACE
#       one headless launch of here/SCENARIO against the sandbox in data/game,
#       its trace in data/TRACE; on failure its output is shown and the script fails.
#
# When the script exits, the sandbox and the process in game_pid (when set)
# are stopped and the folder in cleanup (when set) is removed.
sandbox_pid="" game_pid="" cleanup="" name=$(basename "$0" .sh)
trap 'kill $sandbox_pid $game_pid 2>/dev/null; wait 2>/dev/null; [ -n "$cleanup" ] && rm -rf "$cleanup"' EXIT

start_sandbox() {
  local who=$1 bin=$2 folder=$3
  shift 3
  rm -f "$folder/sandbox.port"
  "$bin" --port 0 --port-file "$folder/sandbox.port" "$@" >/dev/null &
  sandbox_pid=$!
  for _ in $(seq 100); do [ -s "$folder/sandbox.port" ] && break; sleep 0.05; done
  [ -s "$folder/sandbox.port" ] || { echo "$who: the sandbox did not start"; exit 1; }
  base="http://127.0.0.1:$(cat "$folder/sandbox.port")"
}

stop_sandbox() {
  kill $sandbox_pid 2>/dev/null
  wait $sandbox_pid 2>/dev/null
  sandbox_pid=""
}

sandbox_script() {
  name=$1 game=$2 sandbox=$3
  shift 3
  here=$(cd "$(dirname "$0")" && pwd)
  data=$(mktemp -d) cleanup=$data
  start_sandbox "$name" "$sandbox" "$data" "$@"
}

fail() {
  echo "$name: $*"
  exit 1
}

run_game() {
  "$game" --headless --quiet --script "$here/$1" --data-dir "$data/game" --trace "$data/$2" --services "$base" \
      >"$data/$2.out" 2>&1 || { cat "$data/$2.out"; fail "$1 failed"; }
}
