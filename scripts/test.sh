#!/usr/bin/env bash
# Builds and runs every test twice: an optimised build, then one under AddressSanitizer and
# UndefinedBehaviorSanitizer where any report fails the run; then the store's tests alone under
# ThreadSanitizer, since the store writes on a thread of its own. Then the browser game: built for
# WebAssembly, its simulator checked against the native one on a few seeds, and the page
# played end to end in headless Chromium. BR_SKIP_WEB=1 leaves the browser part out.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
jobs=$(nproc)

for preset in release asan tsan; do
  echo "== $preset =="
  cmake --preset "$preset" -DBR_WERROR="$werror" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

if [ "${BR_SKIP_WEB:-}" = 1 ]; then
  exit 0
fi
echo "== web =="
JOBS="$jobs" ./scripts/build-web.sh
./scripts/compare-wasm-sim.sh 1 4
node --test tests/web/
