#!/usr/bin/env bash
# Soak: the built-in player plays many levels in one simulator process built with
# AddressSanitizer and UndefinedBehaviorSanitizer, and the process's resident memory is read at
# every EVERY-th level.
#
#   scripts/soak.sh [LEVELS] [EVERY] [PRESET] [BOUND]
#
# Defaults: 1000 levels, read every 100, the asan preset, a bound of 2048 kB. PRESET release
# measures the game's own memory without the sanitizers' bookkeeping.
#
# Prints "level N: resident K kB" at each reading. Fails when a sanitizer reports anything, when
# the player stops, or when resident memory at the last reading exceeds the first by more than
# BOUND kB: memory that grows level after level is a leak of the kind a leak checker cannot
# see, because the game still holds it. BOUND none only reports the growth. The player buys
# upgrades as it goes, so later levels deal more slices and need more memory at their peak; a
# growth over the bound is where to look, not yet proof of a leak. CI runs 50 levels, read
# every 10, with no bound.
set -euo pipefail
cd "$(dirname "$0")/.."

levels=${1:-1000}
every=${2:-100}
preset=${3:-asan}
max_growth_kb=${4:-2048}

./scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" --target sim

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfifo "$work/levels"

# A small quarantine: the default one keeps 256 MB of freed blocks and fills over hundreds of
# levels, which would swamp the readings. Recently freed blocks are still caught when reused.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:quarantine_size_mb=16
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# One level more than asked, so the last reading is taken while the process is still playing
# rather than while it exits.
"./build/$preset/sim" --store "$work/prefs.txt" --seed 1 --date 2026-12-23 \
  --autoplay "$((levels + 1))" >"$work/levels" 2>"$work/stderr" &
pid=$!

played=0
first_kb=""
last_kb=""
last_level=0
start=$SECONDS
while IFS= read -r line; do
  case "$line" in
    '{"level"'*) played=$((played + 1)) ;;
    *) continue ;;
  esac
  if [ $((played % every)) -eq 0 ] && [ "$played" -le "$levels" ]; then
    # Stopped while it is read, so the figure belongs to the end of this level.
    kill -STOP "$pid" 2>/dev/null || true
    kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo "")
    kill -CONT "$pid" 2>/dev/null || true
    echo "level $played: resident ${kb:-?} kB ($((SECONDS - start)) s)"
    [ -n "$first_kb" ] || first_kb=$kb
    last_kb=$kb
    last_level=$played
  fi
done <"$work/levels"
set +e
wait "$pid"
status=$?
set -e

failed=0
if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/stderr"; then
  echo "sanitizer report:"
  grep -E -A 12 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/stderr" | head -n 40
  failed=1
elif [ "$status" -ne 0 ] || [ "$played" -le "$levels" ]; then
  echo "the simulator stopped after $played levels with status $status:"
  tail -n 20 "$work/stderr"
  failed=1
else
  echo "no sanitizer report in $played levels"
fi
if [ -n "$first_kb" ] && [ -n "$last_kb" ]; then
  growth=$((last_kb - first_kb))
  echo "resident memory grew by $growth kB from level $every to level $last_level (bound $max_growth_kb kB)"
  if [ "$max_growth_kb" != none ] && [ "$growth" -gt "$max_growth_kb" ]; then
    failed=1
  fi
fi
grep -E 'levels per second' "$work/stderr" || true
exit "$failed"
