#!/usr/bin/env bash
# Soak: the headless bot plays SOAK_MINUTES (60) minutes of game time at full speed, tiring a
# while into each run so that runs end and continues are offered, shopping after each run (the
# chest box opens a mystery box) and racing every fifth game against a second bot game over a
# local relay, with a local score server. The game's report counts what it went through and
# samples the scene's components and its resident memory once a minute of game time.
# Bars: resident memory at the end within 5 % of after the first minute; the object count flat
# (the mean of the last ten samples within 5 % of the mean of the ten after the first minute); no error line in the log; every listed
# thing reached at least once; no stall.
set -euo pipefail
cd "$(dirname "$0")/../.."
minutes=${SOAK_MINUTES:-60}
bin=build/bench
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"

# A server's first line names its address (started here, not in a subshell, so that cleanup
# knows its process).
address_of() {
  for _ in $(seq 100); do
    grep -q '^listening on' "$1" 2>/dev/null && break
    sleep 0.1
  done
  sed -n 's/^listening on \([0-9.]*:[0-9]*\).*/\1/p' "$1" | head -1
}
"$bin/dashra-score-server" --listen 127.0.0.1:0 --database "$work/scores.sqlite" --schedule content/online/schedule.json \
  --store-url https://store.example --rate 0 >"$work/scores.out" 2>"$work/scores.log" &
pids+=($!)
"$bin/dashra-relay" --listen 127.0.0.1:0 >"$work/relay.out" 2>"$work/relay.log" &
pids+=($!)
scores=$(address_of "$work/scores.out")
relay=$(address_of "$work/relay.out")
connect=(--set "scoreServerUrl=http://$scores" --set "relayHost=${relay%:*}" --set "relayPort=${relay##*:}"
         --set browserCommand=true)

"$bin/dashra" --headless --bot --profile opponent --frames 2000000000 "${connect[@]}" --set botRace=1 \
  >/dev/null 2>"$work/opponent.log" &
pids+=($!)

frames=$((minutes * 3600))
start=$(date +%s.%N)
status=0
"$bin/dashra" --headless --bot --profile soak --seed 18 --frames "$frames" --report "$work/soak.json" \
  "${connect[@]}" --set botTireSeconds=20 --set botShop=true --set botRaceEvery=5 --set reportMemory=true \
  >/dev/null 2>"$work/soak.log" || status=$?
# awk, which every Debian system has (bc is not among the packages install-deps.sh installs).
wall=$(awk -v start="$start" -v end="$(date +%s.%N)" 'BEGIN { printf "%.3f", end - start }')

python3 - "$work/soak.json" "$work/soak.log" "$minutes" "$wall" "$status" <<'PY'
import json, sys
report_path, log_path, minutes, wall, status = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5])
try:
    r = json.load(open(report_path))
except Exception as e:
    r = None
errors = [l.rstrip() for l in open(log_path, errors="replace") if "error" in l.lower()]
print(f"## Soak: {minutes} minutes of game time\n")
print(f"`dashra --headless --bot` on release build, {minutes * 3600} frames of 1/60 s, in {wall:.0f} s of wall time: "
      "the bot tires 20 s into each stretch of play (runs end, continues are taken when the keys suffice), "
      "buys one thing it can afford after each run (the chest box first, which opens a mystery box) and races every "
      "fifth game against a second bot game over a local relay; a local score server answers the boards.\n")
ok = status == 0 and r is not None
bars = []
if r is None:
    print(f"No report (exit status {status}).\n")
else:
    counts = dict(r["counts"])
    counts["runsStarted"] = r["runsStarted"]
    print("| reached | times |\n|---|---|")
    for k in ["runsStarted", "sceneChanges", "balloonRides", "bonusRoads", "continues", "purchases",
              "mysteryBoxesOpened", "racesStarted"]:
        print(f"| {k} | {counts[k]} |")
        if counts[k] < 1:
            ok = False; bars.append(f"{k} never reached")
    s = r["samples"]
    first = next((x for x in s if x["gameSeconds"] >= 60), None)
    last = s[-1]
    comps = [x["components"] for x in s if x["gameSeconds"] >= 60]
    print()
    print("| sampled | after the first minute | at the end | smallest – largest after the first minute |\n|---|---|---|---|")
    print(f"| resident memory (KiB) | {first['residentKiB']} | {last['residentKiB']} | "
          f"{min(x['residentKiB'] for x in s if x['gameSeconds'] >= 60)} – {max(x['residentKiB'] for x in s)} |")
    print(f"| scene components | {first['components']} | {last['components']} | {min(comps)} – {max(comps)} |")
    print(f"\n{len(s)} samples, one per minute of game time; play {r['playSeconds']:.0f} s; stall: {r['stuck']}; "
          f"error lines in the log: {len(errors)}.\n")
    # The object count moves with what is on screen: the mean of the last ten samples against the
    # mean of the ten after the first minute.
    after = [x for x in s if x["gameSeconds"] >= 60]
    mean = lambda xs: sum(x["components"] for x in xs) / len(xs)
    grow = last["residentKiB"] / first["residentKiB"] - 1
    cgrow = mean(after[-10:]) / mean(after[:10]) - 1
    print(f"Scene components, mean of the first ten samples after the first minute {mean(after[:10]):.0f}, "
          f"of the last ten {mean(after[-10:]):.0f} ({cgrow:+.1%}); resident memory {grow:+.1%}.\n")
    if abs(grow) > 0.05: ok = False; bars.append(f"memory moved {grow:+.1%}")
    if abs(cgrow) > 0.05: ok = False; bars.append(f"components moved {cgrow:+.1%}")
    if r["stuck"] is not None: ok = False; bars.append("a run stood still")
for e in errors[:5]:
    print(f"    {e}")
if errors: ok = False; bars.append(f"{len(errors)} error lines")
print("Bar: resident memory at the end within 5 % of after the first minute, scene components (the means of ten "
      "samples) within 5 %, no error line, "
      f"every listed thing reached, no stall, exit 0 (was {status}).\n")
print("**PASS**" if ok else "**FAIL**: " + "; ".join(bars))
sys.exit(0 if ok else 1)
PY
