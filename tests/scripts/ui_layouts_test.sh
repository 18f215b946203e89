#!/usr/bin/env bash
# The UI layouts are written by content/ui/tools/build_layouts.py: the committed JSON must be what
# the generator writes, or the next regeneration silently drops whatever was edited by hand.
# Usage: ui_layouts_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp -r "$source_dir/content/ui" "$scratch/ui"
# The generator writes beside its own folder, so the copy is rewritten, not the source tree.
python3 "$scratch/ui/tools/build_layouts.py" >/dev/null
rm -rf "$scratch/ui/tools/__pycache__"
if ! diff -r "$source_dir/content/ui" "$scratch/ui" --exclude=__pycache__ >"$scratch/diff.txt"; then
  echo "content/ui differs from what content/ui/tools/build_layouts.py writes:" >&2
  head -n 60 "$scratch/diff.txt" >&2
  exit 1
fi
