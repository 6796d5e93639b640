#!/usr/bin/env bash
# Soak: the built-in player plays many levels in one simulator process built with
# AddressSanitizer and UndefinedBehaviorSanitizer, and the process's resident memory is read at
# every EVERY-th level.
#
#   scripts/soak.sh [LEVELS] [EVERY] [PRESET] [BOUND] [WARMUP]
#
# Defaults: 1000 levels, read every 100, the asan preset, a bound of 2048 kB, a warm-up of 100
# levels. PRESET release measures the game's own memory without the sanitizers' bookkeeping.
#
# The warm-up plays WARMUP levels from a fresh install in a process of its own, buying the
# cheapest upgrade it can afford as a player would (100 levels reach about 31 of each, 44
# slices a level). The soak then goes on from that store with the upgrades held
# (`sim --autoplay --upgrades none`): every level deals as many slices as the first, so memory
# that grows from reading to reading is held by the game, not needed by a bigger burger.
# Everything else the player does stays: daily rewards, chests, and a new day with a relaunch
# every fifth level.
#
# Prints "level N: resident K kB" at each reading. Fails when a sanitizer reports anything, when
# the player stops, or when resident memory at the last reading exceeds the first by more than
# BOUND kB: memory that grows level after level is a leak of the kind a leak checker cannot
# see, because the game still holds it. BOUND none only reports the growth. CI runs 50 levels
# after a warm-up of 20, read every 10, with no bound.
set -euo pipefail
cd "$(dirname "$0")/.."

levels=${1:-1000}
every=${2:-100}
preset=${3:-asan}
max_growth_kb=${4:-2048}
warmup=${5:-100}

./scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" --target sim

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfifo "$work/levels"

# A small quarantine: the default one keeps 256 MB of freed blocks and fills over hundreds of
# levels, which would swamp the readings. Recently freed blocks are still caught when reused.
# With it the sanitized process holds about 70 MB more than a release one (the quarantine,
# shadow memory, the allocator's per-size caches, stored stack traces), all of it filled within
# the first hundred levels. The allocator hands idle pages back to the system every few seconds,
# so sanitized readings move by some hundred kB either way with the moment they are taken;
# release readings do not.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:quarantine_size_mb=16
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
sim="./build/$preset/sim"
first_day=2026-12-23
if [ "$warmup" -gt 0 ]; then
  warmup_start=$SECONDS
  if ! "$sim" --store "$work/prefs.txt" --seed 1 --date "$first_day" --autoplay "$warmup" \
    >"$work/warmup" 2>"$work/stderr"; then
    echo "the warm-up of $warmup levels failed:"
    tail -n 40 "$work/stderr"
    exit 1
  fi
  echo "warm-up: $warmup levels in $((SECONDS - warmup_start)) s, then $(grep -o '"upgrades":{[^}]*}' "$work/warmup" | tail -n 1)"
fi
# The warm-up moved the date a day every fifth level; the soak starts later than all of them.
day=$(date -u -d "$first_day + $warmup days" +%F)
# One level more than asked, so the last reading is taken while the process is still playing
# rather than while it exits.
"$sim" --store "$work/prefs.txt" --seed 2 --date "$day" --upgrades none \
  --autoplay "$((levels + 1))" >"$work/levels" 2>>"$work/stderr" &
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
