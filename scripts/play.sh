#!/usr/bin/env bash
# Starts the release build of the game. When neither the settings file nor a --set argument names
# a score server (scoreServerUrl), a local dashra-score-server is started first, in the background,
# with its database under the player's data folder; the game is pointed at it and it is stopped
# (SIGTERM, which lets it finish what it is answering) when the game quits.
#
#   scripts/play.sh [game arguments ...]
#
# The local server's store redirect (what the rate box opens) leads to the game's setting storeUrl:
# a --set storeUrl=... argument, else the settings file's, else DASHRA_STORE_URL, else the
# setting's default. DASHRA_GAME and DASHRA_SCORE_SERVER name other programs than the release
# build's.
set -euo pipefail
cd "$(dirname "$0")/.."
game="${DASHRA_GAME:-./build/release/dashra}"
server="${DASHRA_SCORE_SERVER:-./build/release/dashra-score-server}"

config="${XDG_CONFIG_HOME:-$HOME/.config}/dashra/config.json"
named=no
if [ -f "$config" ] && grep -q '"scoreServerUrl"' "$config"; then named=yes; fi
store="${DASHRA_STORE_URL:-http://127.0.0.1:8787/store}"
if [ -f "$config" ]; then
  from_file=$(python3 -c 'import json,sys
try:
    value = json.load(open(sys.argv[1])).get("storeUrl")
    print(value if isinstance(value, str) else "")
except Exception:
    print("")' "$config" 2>/dev/null || true)
  if [ -n "$from_file" ]; then store="$from_file"; fi
fi
for argument in "$@"; do
  case "$argument" in
    scoreServerUrl=*) named=yes ;;
    storeUrl=*) store="${argument#storeUrl=}" ;;
  esac
done
if [ "$named" = yes ]; then exec "$game" "$@"; fi

data="${XDG_DATA_HOME:-$HOME/.local/share}/dashra/score-server"
mkdir -p "$data"
output="$data/listening"
: >"$output"
# Port 0: the server picks a free loopback port and says which on its first line.
"$server" --listen 127.0.0.1:0 --database "$data/scores.sqlite" --schedule content/online/schedule.json \
  --store-url "$store" >"$output" 2>>"$data/server.log" &
server_pid=$!
stop_server() {
  kill -TERM "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
}
trap stop_server EXIT

line=""
for _ in $(seq 300); do
  line=$(head -n 1 "$output")
  case "$line" in listening\ on\ *:*) break ;; esac
  if ! kill -0 "$server_pid" 2>/dev/null; then
    echo "play: the local score server did not start; its log is $data/server.log:" >&2
    tail -n 5 "$data/server.log" >&2
    exit 1
  fi
  sleep 0.1
done
case "$line" in
  listening\ on\ *:*) ;;
  *)
    echo "play: the local score server did not say where it listens within 30 s" >&2
    exit 1
    ;;
esac
address="http://${line#listening on }"
echo "play: local score server at $address (database $data/scores.sqlite)"
status=0
"$game" --set "scoreServerUrl=$address" "$@" || status=$?
exit "$status"
