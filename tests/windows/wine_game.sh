#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under wine on the current X display, with a window manager:
# without one, wine waits about 2 s for every window that closes (each message box).
# The end-to-end scripts start the game through this (XQ_GAME_RUNNER), from the game's
# own folder. The window manager ends with the display.
#   wine_game.sh PROGRAM.exe [ARGS...]
set -euo pipefail
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; then
  openbox --sm-disable > /dev/null 2>&1 &
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
    sleep 0.1
  done
fi
exec /usr/lib/wine/wine64 "$@"
