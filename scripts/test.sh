#!/usr/bin/env bash
# Builds and runs every test twice: an optimised build, then one under AddressSanitizer and
# UndefinedBehaviorSanitizer where any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
jobs=$(nproc)

for preset in release asan; do
  echo "== $preset =="
  cmake --preset "$preset" -DBR_WERROR="$werror" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
