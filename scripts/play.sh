#!/usr/bin/env bash
# Builds the game and plays it: in a window where there is a display, otherwise the headless
# simulator plays one level on a throw-away store and says so.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target sim burger

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x build/release/burger ]; then
  exec ./build/release/burger
fi

store_dir=$(mktemp -d)
trap 'rm -rf "$store_dir"' EXIT
echo "No display: the headless simulator plays one level (scripts/demo.sim)."
./build/release/sim --store "$store_dir/prefs.txt" --seed 1 --date "$(date +%F)" \
  --script scripts/demo.sim | tail -n 1
echo "Level played headless. Run ./scripts/play.sh where there is a display to play in a window."
