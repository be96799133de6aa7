#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: starts the real xqboard from its build folder under Xvfb, finds its
# window with xdotool, checks its size and the drawn board and pieces on a screenshot,
# then closes it as its close box would and expects the program to end cleanly.
# Usage: window_test.sh XQBOARD XQPROBE WORK_DIR
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e.sh"

echo "window $window: $(xdotool getwindowgeometry "$window" | tr '\n' ' ')"

"$probe" check "$window" "$work/xqboard.png"
echo "screenshot: $work/xqboard.png"

close_window "$window"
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
