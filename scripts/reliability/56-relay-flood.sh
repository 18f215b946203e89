#!/usr/bin/env bash
# The relay's races beside a flood of garbage from 300 loopback addresses: frames delivered and
# their age, and the flooders cut off, refused when they come back, or let go.
# One Markdown section on standard output; exits non-zero when the bar fails. Run from the
# repository root after `make build-bench` (bench/reliability_relay.cpp does the measuring).
set -euo pipefail
exec build/bench/bench/reliability_relay
