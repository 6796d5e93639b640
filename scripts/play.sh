#!/usr/bin/env bash
# Builds the game and plays it. Until the desktop window lands, this runs the headless
# simulator through a level and says so.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target sim

store="${BR_STORE:-${XDG_DATA_HOME:-$HOME/.local/share}/burger-rush/prefs.txt}"
echo "No game window yet: running the headless simulator (store: $store)."
exec ./build/release/sim --store "$store" --seed "${BR_SEED:-1}" --date "$(date +%F)" \
  --script scripts/demo.sim
