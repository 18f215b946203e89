#!/usr/bin/env bash
# Fuzzing: make fuzz's run (scripts/fuzz.sh) of every target for FUZZ_RUNS (10^6) inputs, FUZZ_JOBS
# (1) targets side by side, tabulated per target. Bar: every target ran 10^6 inputs with no finding
# (a smaller FUZZ_RUNS gives the table but cannot pass).
set -uo pipefail
cd "$(dirname "$0")/../.."
runs=${FUZZ_RUNS:-1000000}
start=$(date +%s)
./scripts/fuzz.sh --runs "$runs" --jobs "${FUZZ_JOBS:-1}" >/dev/null 2>&1
minutes=$((($(date +%s) - start + 59) / 60))
summary=build/fuzz/logs/summary.txt
echo "## Fuzzing: $runs inputs per target"
echo
echo "\`scripts/fuzz.sh --runs $runs\` (what \`make fuzz\` runs) on the fuzz build (clang, libFuzzer, ASan and"
echo "UBSan): each target from its committed seeds and what earlier runs learned; a crash, leak, timeout (30 s) or"
echo "more than 2 GiB of memory is a finding. $minutes minutes of wall time."
echo
echo "| target | inputs | findings |"
echo "|---|---|---|"
status=0
count=0
while read -r target inputs _ findings _; do
  echo "| $target | $inputs | $findings |"
  count=$((count + 1))
  if [ "$findings" != 0 ] || [ "$inputs" -lt 1000000 ]; then status=1; fi
done < <(sort "$summary" 2>/dev/null)
targets=$(ls -d fuzz/corpus/*/ | wc -l)
[ "$count" -eq "$targets" ] || status=1
echo
echo "Bar: each of the $targets targets reaches 1000000 inputs with no finding ($count reported)."
echo
if [ $status -eq 0 ]; then
  echo "**PASS**"
elif [ "$runs" -lt 1000000 ]; then
  echo "**FAIL**: a budget of $runs inputs per target is below the bar"
else
  echo "**FAIL**"
fi
exit $status
