#!/usr/bin/env bash
# Plays one whole level per seed in the native simulator and in the simulator built for
# WebAssembly (under Node), printing the game's state after every step of scripts/demo.sim,
# and checks that both builds print byte-identical lines.
#   scripts/compare-wasm-sim.sh [FIRST [LAST]]    seeds FIRST..LAST (default 1..50)
# Needs build/release/sim and build/web/sim.js (cmake --build --preset release / web).
# Exits 1 when any seed differs.
set -euo pipefail
cd "$(dirname "$0")/.."

first=${1:-1}
last=${2:-$first}
[ $# -eq 0 ] && last=50
native=build/release/sim
wasm=build/web/sim.js
for f in "$native" "$wasm"; do
  if [ ! -f "$f" ]; then
    echo "compare-wasm-sim: $f is missing; build the release and web presets first" >&2
    exit 2
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The state after every step, so a divergence shows where it starts.
awk '{ print } /^(frames|seconds) / { print "state" }' scripts/demo.sim >"$work/level.sim"

run_seed() {
  local seed=$1
  mkdir -p "$work/$seed"
  "$native" --store "$work/$seed/native.txt" --seed "$seed" --date 2026-12-23 \
    --script "$work/level.sim" >"$work/$seed/native.out"
  node "$wasm" --store "$work/$seed/wasm.txt" --seed "$seed" --date 2026-12-23 \
    --script "$work/level.sim" >"$work/$seed/wasm.out"
}

jobs_max=${JOBS:-4}
for seed in $(seq "$first" "$last"); do
  run_seed "$seed" &
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do
    wait -n
  done
done
wait

matched=0
total=0
for seed in $(seq "$first" "$last"); do
  total=$((total + 1))
  if cmp -s "$work/$seed/native.out" "$work/$seed/wasm.out"; then
    matched=$((matched + 1))
  else
    line=$( (cmp "$work/$seed/native.out" "$work/$seed/wasm.out" || true) |
      sed -n 's/.* line \([0-9]*\).*/\1/p')
    echo "seed $seed: the builds differ from state line ${line:-?} on"
  fi
done
echo "wasm-vs-native: $matched of $total seeds give identical state lines"
[ "$matched" -eq "$total" ]
