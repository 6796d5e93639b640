#!/usr/bin/env bash
# Prints what a player downloads on the first visit to the built site (scripts/build-web.sh):
# each file raw and gzipped (level 9, as a static host compresses), and the gzipped total.
set -euo pipefail
cd "$(dirname "$0")/../build/web/site"
total=0
for f in *; do
  size=$(gzip -9c "$f" | wc -c)
  printf '%-16s %9d bytes raw %9d gzipped\n' "$f" "$(stat -c %s "$f")" "$size"
  total=$((total + size))
done
printf 'total gzipped: %d bytes (%d KB)\n' "$total" "$((total / 1000))"
