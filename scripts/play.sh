#!/usr/bin/env bash
# Starts the release build of the game. When neither the settings file nor a --set argument names
# a score server (scoreServerUrl), a local dashra-score-server is started first, in the background,
# with its database under the player's data folder; the game is pointed at it and it is stopped
# (SIGTERM, which lets it finish what it is answering) when the game quits.
#
# Likewise for races: when neither names a relay (relayHost, relayPort), a local dashra-relay is
# started on the game's default address, 127.0.0.1:5055, so the game needs no extra argument. A
# second game started the same way (make play ARGS="--profile b") finds that relay already there
# and races through it; the relay stops with the game that started it.
#
#   scripts/play.sh [game arguments ...]
#
# The local server's store redirect (what the rate box opens) leads to the game's setting storeUrl:
# a --set storeUrl=... argument, else the settings file's, else DASHRA_STORE_URL, else the
# setting's default. DASHRA_GAME, DASHRA_SCORE_SERVER and DASHRA_RELAY name other programs than the
# release build's.
set -euo pipefail
cd "$(dirname "$0")/.."
game="${DASHRA_GAME:-./build/release/dashra}"
server="${DASHRA_SCORE_SERVER:-./build/release/dashra-score-server}"
relay="${DASHRA_RELAY:-./build/release/dashra-relay}"

config="${XDG_CONFIG_HOME:-$HOME/.config}/dashra/config.json"
named=no
relay_named=no
if [ -f "$config" ] && grep -q '"scoreServerUrl"' "$config"; then named=yes; fi
if [ -f "$config" ] && grep -qE '"relay(Host|Port)"' "$config"; then relay_named=yes; fi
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
    relayHost=* | relayPort=*) relay_named=yes ;;
    storeUrl=*) store="${argument#storeUrl=}" ;;
  esac
done

relay_pid=""
stop_relay() {
  if [ -n "$relay_pid" ]; then
    kill -TERM "$relay_pid" 2>/dev/null || true
    wait "$relay_pid" 2>/dev/null || true
  fi
}
if [ "$relay_named" = no ] && [ -x "$relay" ]; then
  relay_data="${XDG_DATA_HOME:-$HOME/.local/share}/dashra/relay"
  mkdir -p "$relay_data"
  relay_output="$relay_data/listening.$$"
  : >"$relay_output"
  "$relay" --listen 127.0.0.1:5055 >"$relay_output" 2>>"$relay_data/relay.log" &
  relay_pid=$!
  for _ in $(seq 50); do
    if grep -q '^listening on ' "$relay_output"; then break; fi
    if ! kill -0 "$relay_pid" 2>/dev/null; then
      # The address is taken: most likely the relay of another game started here, which this
      # game then races through.
      echo "play: a relay already listens on 127.0.0.1:5055 (or it could not start; see $relay_data/relay.log)"
      wait "$relay_pid" 2>/dev/null || true
      relay_pid=""
      break
    fi
    sleep 0.1
  done
  rm -f "$relay_output"
  if [ -n "$relay_pid" ]; then echo "play: local race relay at 127.0.0.1:5055"; fi
fi

if [ "$named" = yes ]; then
  trap stop_relay EXIT
  status=0
  "$game" "$@" || status=$?
  exit "$status"
fi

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
  stop_relay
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
