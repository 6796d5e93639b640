#!/usr/bin/env bash
# Fuzzes the preference file decoder and the simulator's command reader with libFuzzer, under
# AddressSanitizer and UndefinedBehaviorSanitizer.
#
#   scripts/fuzz.sh [SECONDS] [FUZZER...]
#
# Runs each fuzzer (default: all three) for SECONDS (default 60) and prints one summary line per
# fuzzer with its executions. The corpora grow in build/fuzz/corpus/ from run to run; an input
# that crashes, hangs or trips a sanitizer is kept in build/fuzz/findings/ and fails the run.
# For a long run: scripts/fuzz.sh 3600 StoreEntriesFuzz
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
fuzzers=("$@")
[ ${#fuzzers[@]} -gt 0 ] || fuzzers=(StoreFileFuzz StoreEntriesFuzz SimCommandsFuzz)

./scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target sim "${fuzzers[@]}"

build=build/fuzz
mkdir -p "$build/corpus" "$build/findings"

# The seeds: files the game itself wrote, and the scripts the project plays.
seed_store() {
  local store="$build/seed-store.txt"
  if [ ! -s "$store" ]; then
    rm -f "$store"
    "$build/sim" --store "$store" --seed 1 --date 2026-12-23 --script scripts/demo.sim >/dev/null
  fi
  echo "$store"
}
seed() {
  local corpus="$build/corpus/$1"
  [ -d "$corpus" ] && return
  mkdir -p "$corpus"
  case "$1" in
    StoreFileFuzz) cp "$(seed_store)" "$corpus/game-store" ;;
    # Only the entry lines: the fuzzer adds the version line and the closing line itself.
    StoreEntriesFuzz) sed '1d;$d' "$(seed_store)" >"$corpus/game-entries" ;;
    SimCommandsFuzz) cp scripts/demo.sim docs/*.sim tests/app/*.sim "$corpus/" ;;
  esac
}

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
status=0
summary=()
for f in "${fuzzers[@]}"; do
  seed "$f"
  log="$build/findings/$f.log"
  echo "== $f for ${seconds} s"
  set +e
  "$build/$f" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$f-" "$build/corpus/$f" >"$log" 2>&1
  rc=$?
  set -e
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  corpus=$(find "$build/corpus/$f" -type f | wc -l)
  if [ "$rc" -eq 0 ]; then
    summary+=("$f: ${runs:-?} executions in ${seconds} s, corpus $corpus inputs, no finding")
  else
    status=1
    summary+=("$f: FINDING after ${runs:-?} executions (exit $rc); see $log and $build/findings/")
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$log" | head -n 5 || true
  fi
done
printf '%s\n' "${summary[@]}"
exit "$status"
