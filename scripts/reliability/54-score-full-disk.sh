#!/usr/bin/env bash
# The score server on SQLite with a full disk: posts refused with 507, the file intact, and every
# accepted post kept once room is made. The file lives on a small tmpfs of its own (mounted here
# when run as root), grown afterwards; without the right to mount, a file-size limit on the server
# stands for the full disk.
# One Markdown section on standard output; exits non-zero when the bar fails. Run from the
# repository root after `make build-bench` (bench/reliability_score.cpp does the measuring).
set -euo pipefail
program=build/bench/bench/reliability_score
dir=$(mktemp -d /tmp/dashra-full-disk.XXXXXX)
if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=4m dashra-full-disk "$dir" 2>/dev/null; then
  trap 'umount "$dir"; rmdir "$dir"' EXIT
  "$program" full-disk "$dir" "mount -o remount,size=256m $dir"
else
  rmdir "$dir"
  "$program" full-disk
fi
