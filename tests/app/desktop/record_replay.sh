#!/usr/bin/env bash
# Plays a whole level in the desktop window under a virtual display while recording it, then
# replays the recording headless: the replay must end on the same frame with the same store
# file as the window did. Exit 77 (skipped) where there is no Xvfb or xdotool.
set -euo pipefail
burger=$1
sim=$2
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is missing (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

tmp=$(mktemp -d)
xvfb_pid=""
burger_pid=""
cleanup() {
  [ -n "$burger_pid" ] && kill "$burger_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 600x1000x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$tmp/display")"
export XDG_DATA_HOME="$tmp/data"

# Under the sanitizers, D-Bus and the GL driver behind SDL leave allocations at exit that are
# none of the game's; the headless tests check the game's own memory.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  "$burger" --record "$tmp/session.sim" >"$tmp/burger.log" 2>&1 &
burger_pid=$!
wid=$(timeout 20 xdotool search --sync --name 'Burger Rush' | head -1)
xdotool windowmove "$wid" 0 0
sleep 1
at() { xdotool mousemove --window "$wid" "$1" "$2"; }

# The title screen's Play button, then taps on the sweeping slices until the stacking is
# over, a finger held through the ride, rapid taps in the boost, and time for the result.
at 270 600; xdotool click 1
sleep 1
for _ in $(seq 30); do at 270 650; xdotool click 1; sleep 0.3; done
sleep 4
at 150 700; xdotool mousedown 1
sleep 3
at 400 700
sleep 30
xdotool mouseup 1
for _ in $(seq 80); do at 270 650; xdotool click 1; sleep 0.12; done
# A slow machine draws few frames a second and the game then runs behind the clock: wait for
# the win to reach the store, a little longer for its coins, and give up after two minutes.
store="$XDG_DATA_HOME/burger-rush/prefs.txt"
for _ in $(seq 120); do
  grep -q '^i 5:Level 1$' "$store" 2>/dev/null && break
  sleep 1
done
sleep 5
# SDL turns the termination signal into a quit, so the recording is closed properly.
kill -TERM "$burger_pid"
status=0
wait "$burger_pid" || status=$?
burger_pid=""
cat "$tmp/burger.log"
if [ "$status" -ne 0 ]; then
  echo "FAIL: the game exited with status $status"
  exit 1
fi

seed=$(grep -o -- '--seed [0-9]*' "$tmp/session.sim" | head -1 | cut -d' ' -f2)
date=$(grep -o -- '--date [0-9-]*' "$tmp/session.sim" | head -1 | cut -d' ' -f2)
# A fresh install leaves no store to start from; the window then started on none too.
if [ -f "$tmp/session.sim.prefs" ]; then cp "$tmp/session.sim.prefs" "$tmp/replay.txt"; fi
"$sim" --store "$tmp/replay.txt" --seed "$seed" --date "$date" --script "$tmp/session.sim" \
  >"$tmp/replay.out" 2>"$tmp/replay.err"
if [ -s "$tmp/replay.err" ]; then
  echo "FAIL: the replay had something to say:"; cat "$tmp/replay.err"; exit 1
fi
state=$(tail -1 "$tmp/replay.out")
steps=$(grep -c '^step ' "$tmp/session.sim")
echo "recorded $steps frames; replayed to: ${state:0:200}"
case "$state" in
  *"\"frame\":$steps,"*) ;;
  *) echo "FAIL: the replay did not end on frame $steps"; exit 1 ;;
esac
case "$state" in
  *'"Level":1,'*) ;;
  *) echo "FAIL: the recorded level was not won"; exit 1 ;;
esac
if ! cmp "$tmp/data/burger-rush/prefs.txt" "$tmp/replay.txt"; then
  echo "FAIL: the replay's store differs from the window's"
  diff "$tmp/data/burger-rush/prefs.txt" "$tmp/replay.txt" || true
  exit 1
fi
echo "the replay ends where the window ended"
