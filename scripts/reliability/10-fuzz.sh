#!/usr/bin/env bash
# Fuzzing: make fuzz's run (scripts/fuzz.sh) of every target for FUZZ_RUNS (10^6) inputs, one target
# after another, each in libFuzzer's fork mode over FUZZ_FORK processes (all cores), tabulated per
# target. Bar: every target ran 10^6 inputs with no finding (a smaller FUZZ_RUNS gives the table but
# cannot pass).
set -uo pipefail
cd "$(dirname "$0")/../.."
runs=${FUZZ_RUNS:-1000000}
start=$(date +%s)
fork=${FUZZ_FORK:-$(nproc)}
./scripts/fuzz.sh --runs "$runs" --fork "$fork" >/dev/null 2>&1
minutes=$((($(date +%s) - start + 59) / 60))
summary=build/fuzz/logs/summary.txt
echo "## Fuzzing: $runs inputs per target"
echo
echo "\`scripts/fuzz.sh --runs $runs --fork $fork\` on the fuzz build (clang, libFuzzer, ASan and UBSan): each"
echo "target from its committed seeds and what earlier runs learned, in fork mode over $fork processes; a crash,"
echo "leak, timeout (30 s) or more than 2 GiB of memory is a finding. $minutes minutes of wall time."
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
