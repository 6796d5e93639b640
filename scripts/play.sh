#!/usr/bin/env bash
# Builds the game and plays it: in a window where there is a display, otherwise headless in
# the simulator, which plays a scripted session and says so.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target sim burger

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x build/release/burger ]; then
  exec ./build/release/burger
fi

store="${BR_STORE:-${XDG_DATA_HOME:-$HOME/.local/share}/burger-rush/prefs.txt}"
echo "No display: playing a level headless in the simulator (store: $store)."
exec ./build/release/sim --store "$store" --seed "${BR_SEED:-$RANDOM}" --date "$(date +%F)" \
  --script scripts/demo.sim
