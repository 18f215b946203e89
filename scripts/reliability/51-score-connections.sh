#!/usr/bin/env bash
# The score server with 10 000 silent connections open: a normal load's latency beside them, and
# the connection cap refusing clients beyond it.
# One Markdown section on standard output; exits non-zero when the bar fails. Run from the
# repository root after `make build-bench` (bench/reliability_score.cpp does the measuring).
set -euo pipefail
exec build/bench/bench/reliability_score connections
