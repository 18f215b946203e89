#!/usr/bin/env bash
# Profile crash safety: KILLS (1000) SIGKILLs of the release game at random moments of its runs,
# purchases and reward payouts, the store read back after each (scripts/reliability/kills.py).
set -euo pipefail
cd "$(dirname "$0")/../.."
exec python3 scripts/reliability/kills.py --game build/bench/dashra --kills "${KILLS:-1000}" --markdown
