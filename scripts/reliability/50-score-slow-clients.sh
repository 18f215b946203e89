#!/usr/bin/env bash
# The score server beside 1000 clients that send a byte a second: a normal load's latency, and
# when the slow ones are cut off.
# One Markdown section on standard output; exits non-zero when the bar fails. Run from the
# repository root after `make build-bench` (bench/reliability_score.cpp does the measuring).
set -euo pipefail
exec build/bench/bench/reliability_score slow-clients
