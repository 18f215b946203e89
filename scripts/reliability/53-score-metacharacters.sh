#!/usr/bin/env bash
# SQL metacharacters, NUL and unicode in every text field of a post, on SQLite and on a throwaway
# PostgreSQL: stored and returned byte for byte, or refused.
# One Markdown section on standard output; exits non-zero when the bar fails. Run from the
# repository root after `make build-bench` (bench/reliability_score.cpp does the measuring).
set -euo pipefail
exec build/bench/bench/reliability_score metacharacters
