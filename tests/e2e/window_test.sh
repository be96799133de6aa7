#!/usr/bin/env bash
# End-to-end: starts the real xqboard from its build folder under Xvfb, finds its
# window with xdotool, checks its size and the drawn board and pieces on a screenshot,
# then closes it as its close box would and expects the program to end cleanly.
# Usage: window_test.sh XQBOARD XQPROBE WORK_DIR
set -euo pipefail
xqboard="$1"
probe="$2"
work="$3"
mkdir -p "$work"
rm -f "$work/display" "$work/xqboard.png"

app=""
xvfb=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT

# Xvfb chooses a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY

# The program runs from its own folder, where the book and the help file lie.
cd "$(dirname "$xqboard")"
QT_QPA_PLATFORM=xcb "./$(basename "$xqboard")" >"$work/xqboard.log" 2>&1 &
app=$!

window="$(timeout 30 xdotool search --sync --onlyvisible --name '^Qivora$' | head -n1)" || true
if [ -z "$window" ]; then
  echo "no window titled Qivora appeared"
  cat "$work/xqboard.log"
  exit 1
fi
echo "window $window: $(xdotool getwindowgeometry "$window" | tr '\n' ' ')"

"$probe" check "$window" "$work/xqboard.png"
echo "screenshot: $work/xqboard.png"

"$probe" close "$window"
for _ in $(seq 100); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then
  echo "xqboard did not end after its window was closed"
  exit 1
fi
status=0
wait "$app" || status=$?
app=""
echo "xqboard ended with status $status"
[ "$status" -eq 0 ]
