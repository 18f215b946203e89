#!/usr/bin/env bash
# The score server against clients announcing a body of a gigabyte: how soon they are refused 413
# and how much of the body they got to send.
# One Markdown section on standard output; exits non-zero when the bar fails. Run from the
# repository root after `make build-bench` (bench/reliability_score.cpp does the measuring).
set -euo pipefail
exec build/bench/bench/reliability_score oversized
