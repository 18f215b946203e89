#!/usr/bin/env bash
# A PostgreSQL restart amid posts: what the clients were answered, how soon posts are kept again,
# and that no post answered Done is lost.
# One Markdown section on standard output; exits non-zero when the bar fails. Run from the
# repository root after `make build-bench` (bench/reliability_score.cpp does the measuring).
set -euo pipefail
exec build/bench/bench/reliability_score postgres-restart
