# The services sandbox beside the game, for the scenario scripts that run it
# themselves. Sourced:   . "$(dirname "$0")/../sandbox.sh"
#
#   start_sandbox NAME SANDBOX FOLDER [sandbox options...]
#       starts SANDBOX on a free loopback port (its port file in FOLDER), waits
#       for it, and sets sandbox_pid and base (http://127.0.0.1:PORT); when it
#       does not start within 5 s the script ends with "NAME: the sandbox did
#       not start".
#   stop_sandbox
#
# When the script exits, the sandbox and the process in game_pid (when set)
# are stopped and the folder in cleanup (when set) is removed.
sandbox_pid="" game_pid="" cleanup=""
trap 'kill $sandbox_pid $game_pid 2>/dev/null; wait 2>/dev/null; [ -n "$cleanup" ] && rm -rf "$cleanup"' EXIT

start_sandbox() {
  local name=$1 bin=$2 folder=$3
  shift 3
  rm -f "$folder/sandbox.port"
  "$bin" --port 0 --port-file "$folder/sandbox.port" "$@" >/dev/null &
  sandbox_pid=$!
  for _ in $(seq 100); do [ -s "$folder/sandbox.port" ] && break; sleep 0.05; done
  [ -s "$folder/sandbox.port" ] || { echo "$name: the sandbox did not start"; exit 1; }
  base="http://127.0.0.1:$(cat "$folder/sandbox.port")"
}

stop_sandbox() {
  kill $sandbox_pid 2>/dev/null
  wait $sandbox_pid 2>/dev/null
  sandbox_pid=""
}
