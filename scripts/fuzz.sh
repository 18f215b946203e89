#!/usr/bin/env bash
# Runs the fuzz targets of build/fuzz, each for a budget, and prints per target the inputs it ran
# and its findings (crashes, leaks, timeouts, running out of memory).
#
#   scripts/fuzz.sh [--runs N | --seconds S] [--jobs J] [--fork F] [TARGET...]
#
# --runs N: N inputs per target (default 1000000); --seconds S: S seconds per target instead;
# --jobs J: targets run side by side (default 1); --fork F: each target runs in libFuzzer's fork
# mode, F processes sharing its budget (for the targets that read whole content folders, a few
# hundred inputs a second each, 10^6 inputs take hours on one core). Without TARGETs, all of them.
# Each target starts from its committed seeds (fuzz/corpus/<target>, never changed); a run by
# inputs keeps what it learns in build/fuzz/corpus/<target> for the next, a run by seconds starts
# afresh. The input of a finding is written to build/fuzz/findings/<target>/ and the log to
# build/fuzz/logs/<target>.log.
# Exit status 1 when any target has a finding.
set -euo pipefail

cd "$(dirname "$0")/.."
runs=1000000
seconds=""
jobs=1
fork=""
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --fork) fork="$2"; shift 2 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi

build=build/fuzz
mkdir -p "$build/logs"

run_one() {
  local target="$1" program="$build/fuzz/fuzz_$1"
  if [ ! -x "$program" ]; then
    echo "fuzz.sh: $program is not built (make build-fuzz)" >&2
    return 1
  fi
  local budget=(-runs="$runs") learned="$build/corpus/$target"
  if [ -n "$seconds" ]; then
    budget=(-max_total_time="$seconds")
    learned="$build/scratch/$target"
    rm -rf "$learned"
  fi
  # In fork mode libFuzzer goes on past timeouts and running out of memory unless told not to; each
  # is a finding here, as without fork mode.
  [ -n "$fork" ] && budget+=(-fork="$fork" -ignore_timeouts=0 -ignore_ooms=0)
  rm -rf "$build/findings/$target"
  mkdir -p "$learned" "$build/findings/$target"
  "$program" "${budget[@]}" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target/" "$learned" "fuzz/corpus/$target" \
    >"$build/logs/$target.log" 2>&1 || true
  local inputs findings
  # libFuzzer may print its final stats more than once (as the budget ends and at exit): the last counts.
  # In fork mode only the parent's progress lines (#N: ...) give the inputs of all its processes.
  inputs=$(grep -oE '^stat::number_of_executed_units: [0-9]+' "$build/logs/$target.log" | tail -1 | grep -oE '[0-9]+$' ||
           grep -oE '^#[0-9]+' "$build/logs/$target.log" | tail -1 | tr -d '#' || echo 0)
  findings=$(find "$build/findings/$target" -type f | wc -l)
  printf '%-14s %10s inputs  %s findings\n' "$target" "${inputs:-0}" "$findings"
}
export -f run_one
export build runs seconds fork

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}' | tee "$build/logs/summary.txt"
! grep -qvE ' 0 findings$' "$build/logs/summary.txt"
