#!/usr/bin/env bash
# scripts/play.sh with a stand-in game that asks the score server it was pointed at for /healthz:
# without a score server in the settings, a local one runs while the game runs, keeps its database
# under the player's data folder and is gone when the game quits; with one in the settings (file or
# --set), none is started and the game gets the arguments as they were.
#
#   play_test.sh SCORE_SERVER_PROGRAM
set -euo pipefail
server_program="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
home="$(mktemp -d /tmp/dashra-play-test-XXXXXX)"
trap 'rm -rf "$home"' EXIT
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
export DASHRA_SCORE_SERVER="$server_program" DASHRA_GAME="$home/game"
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# The stand-in game: writes its arguments, and the answer of /healthz at the address it was given.
cat >"$DASHRA_GAME" <<'GAME'
#!/usr/bin/env bash
printf '%s\n' "$@" >"$XDG_DATA_HOME/arguments"
for argument in "$@"; do
  case "$argument" in
    scoreServerUrl=http://127.0.0.1:*)
      port="${argument##*:}"
      echo "$port" >"$XDG_DATA_HOME/port"
      exec 3<>"/dev/tcp/127.0.0.1/$port"
      printf 'GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' >&3
      tail -n 1 <&3 >"$XDG_DATA_HOME/health"
      exec 4<>"/dev/tcp/127.0.0.1/$port"
      printf 'GET /VelmorDashra/Velmor/SQL/ChangeLink.php?index=0 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' >&4
      { grep -i '^location:' <&4 || true; } | tr -d '\r' | sed 's/^[^:]*: *//' >"$XDG_DATA_HOME/location"
      ;;
  esac
done
exit 7
GAME
chmod +x "$DASHRA_GAME"
mkdir -p "$XDG_DATA_HOME"

# No score server in the settings: a local one.
status=0
"$root/scripts/play.sh" --headless || status=$?
[ "$status" = 7 ] || fail "the game's exit status was not passed on (got $status)"
[ "$(cat "$XDG_DATA_HOME/health" 2>/dev/null)" = ok ] || fail "the game could not reach a local score server"
grep -qx -- --headless "$XDG_DATA_HOME/arguments" || fail "the player's arguments were not passed on"
[ -f "$XDG_DATA_HOME/dashra/score-server/scores.sqlite" ] || fail "no database under the data folder"
port="$(cat "$XDG_DATA_HOME/port" 2>/dev/null || echo 1)"
if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then fail "the local score server still runs after the game"; fi
grep -q "stopping on SIGTERM" "$XDG_DATA_HOME/dashra/score-server/server.log" ||
  fail "the local score server was not stopped with SIGTERM"

# The store redirect of the local server leads to the game's storeUrl setting: from --set, then
# from the settings file.
for named in command-line file; do
  rm -f "$XDG_DATA_HOME/location"
  arguments=(--headless)
  if [ "$named" = command-line ]; then
    arguments+=(--set storeUrl=https://shop.example/line)
    want=https://shop.example/line
  else
    mkdir -p "$XDG_CONFIG_HOME/dashra"
    echo '{ "storeUrl": "https://shop.example/file" }' >"$XDG_CONFIG_HOME/dashra/config.json"
    want=https://shop.example/file
  fi
  "$root/scripts/play.sh" "${arguments[@]}" || true
  [ "$(cat "$XDG_DATA_HOME/location" 2>/dev/null)" = "$want" ] ||
    fail "with storeUrl on the $named, the store redirect led to '$(cat "$XDG_DATA_HOME/location" 2>/dev/null)'"
  rm -f "$XDG_CONFIG_HOME/dashra/config.json"
done

# A score server named on the command line, then in the settings file: the game is started as asked.
for named in command-line file; do
  rm -f "$XDG_DATA_HOME/arguments" "$XDG_DATA_HOME/health"
  arguments=(--headless)
  if [ "$named" = command-line ]; then
    arguments+=(--set scoreServerUrl=http://scores.example:8787)
  else
    mkdir -p "$XDG_CONFIG_HOME/dashra"
    echo '{ "scoreServerUrl": "http://scores.example:8787" }' >"$XDG_CONFIG_HOME/dashra/config.json"
  fi
  "$root/scripts/play.sh" "${arguments[@]}" || true
  [ "$(cat "$XDG_DATA_HOME/arguments")" = "$(printf '%s\n' "${arguments[@]}")" ] ||
    fail "with a server named on the $named, the game's arguments were changed"
done

[ "$failures" = 0 ] && echo "play.sh: all checks passed"
exit "$failures"
