#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: the window at a scale factor that makes it nearly as tall as the screen,
# under a window manager (openbox) that frames it only after it has been shown. The
# window and its title bar must end up wholly on the screen, its title bar and its bottom
# row of pieces included.
# Usage: placement_test.sh XQBOARD WORK_DIR
set -euo pipefail
xqboard="$1"
work="$2"
mkdir -p "$work"
rm -f "$work"/display
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

wm=""
stop_all() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  stop_app_and_display
}
trap stop_all EXIT

start_display "$work"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
# The window manager has taken the screen once it has set its check window on the root.
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || {
  echo "FAIL: openbox did not start"
  cat "$work/openbox.log"
  exit 1
}

# 575 x 460 at 1.5 is 863 x 690 pixels of a 768 pixel high screen: with a title bar
# the window fits only near the top.
export QT_SCALE_FACTOR=1.5
start_game "$xqboard" "$work"

# The window's own edges (xwininfo) and the top of its title bar, from the frame the
# window manager states (_NET_FRAME_EXTENTS: left, right, top, bottom); empty while the
# window has no frame yet. (The frame's one-pixel side borders may round past the
# screen's edge at this scale; the title bar and the window itself must not.)
framed_edges() {
  local X Y Width Height extents
  extents="$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ,)"
  [ -n "$extents" ] || return 0
  eval "$(xwininfo -id "$window" |
    sed -n 's/^ *Absolute upper-left \([XY]\): *\(-\{0,1\}[0-9]*\)$/\1=\2/p;
            s/^ *\(Width\|Height\): *\([0-9]*\)$/\1=\2/p')"
  set -- $extents
  echo "$X $((Y - $3)) $((X + Width)) $((Y + Height)) title=$3"
}
on_screen() {
  local edges
  edges="$(framed_edges)"
  [ -n "$edges" ] || return 1
  set -- $edges
  [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ "$3" -le 1024 ] && [ "$4" -le 768 ]
}
# The frame comes a moment after the window is shown, and the window is moved after it.
for _ in $(seq 50); do
  on_screen && break
  sleep 0.1
done
echo "window left, title bar top, window right, bottom: $(framed_edges)"
on_screen || { echo "FAIL: the window and its title bar do not lie wholly on the 1024 x 768 screen"; exit 1; }
echo "ok"
