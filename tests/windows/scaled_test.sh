#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows game under wine at the screen's scales, with real clicks (xdotool): for
# each resolution (wine's LogPixels in HKCU\Control Panel\Desktop: 96, 120, 144, 168 and
# 192 dpi, that is 100, 125, 150, 175 and 200 %) the window's client area is 575 x 442
# times the scale, and a move clicked at the scaled squares is made and answered: the
# red horse leaves its square for its target, and a black piece leaves a square for
# another. The board is read by xqplayprobe from the shots scaled back to 100 %.
# Needs WINEPREFIX (tests/windows/wine_prefix.sh); sets LogPixels back to 96 at the end.
# Usage: scaled_test.sh XQBOARD.exe XQPLAYPROBE WORK_DIR [DPI...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
game="$1" probe="$2" work="$3"
shift 3
dpis=("$@")
[ ${#dpis[@]} -gt 0 ] || dpis=(96 120 144 168 192)
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
mkdir -p "$work"
source "$here/../support/xvfb.sh"
export XQ_GAME_RUNNER="${XQ_GAME_RUNNER:-$here/wine_game.sh}"

set_dpi() {
  # Right after another program's end the registry may refuse for a moment: tried again.
  local tries=0
  until "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    > "$work/reg.log" 2>&1; do
    tries=$((tries + 1))
    [ "$tries" -lt 5 ] || { echo "FAIL: LogPixels $1 not set:"; cat "$work/reg.log"; exit 1; }
    sleep 1
  done
  # The next program reads the registry as written once the server has started again.
  "$wineserver" -k 2> /dev/null || true
  "$wineserver" -w 2> /dev/null || true
}
finish() {
  stop_app_and_display
  set_dpi 96
}
trap finish EXIT
fail() {
  echo "FAIL at $dpi dpi: $*"
  exit 1
}
# Logical pixels to device pixels at $dpi, rounded as the game rounds.
device() { echo $((($1 * dpi + 48) / 96)); }
scale() { awk "BEGIN { print $dpi / 96 }"; }

# Screen square (c, r)'s centre in the window (the menu bar above the panel).
point() { echo "$(device $((43 * $1 + 26))) $(($(device $((43 * $2 + 26))) + menu))"; }
# shot NAME: the window's shot at the scale, and NAME-100.png, its client area scaled
# back to 100 % for the probe's commands.
shot() {
  "$probe" shot "$window" "$work/$dpi/$1.png"
  "$probe" unscale "$work/$dpi/$1.png" "$(scale)" "$work/$dpi/$1-100.png"
}
square() { "$probe" square "$work/$dpi/$1-100.png" "$2" "$3"; }

for dpi in "${dpis[@]}"; do
  set_dpi "$dpi"
  mkdir -p "$work/$dpi"
  start_display "$work/$dpi" 1600x1200
  start_game "$game" "$work/$dpi"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$WIDTH" -eq "$(device 575)" ] ||
    fail "the window is $WIDTH pixels wide, not 575 x $(scale) = $(device 575)"
  menu=$((HEIGHT - $(device 442)))
  [ "$menu" -gt 0 ] || fail "the window is $HEIGHT high, no room for 442 x $(scale) and the menu bar"
  # The first paint of the board, resampled to the scale, may take a moment.
  for _ in $(seq 50); do
    shot before
    [ "$(square before 1 9)" = red ] && [ "$(square before 2 7)" = empty ] && break
    sleep 0.2
  done
  [ "$(square before 1 9)" = red ] && [ "$(square before 2 7)" = empty ] ||
    fail "the red horse is not read on (1, 9) in the scaled shot ($work/$dpi/before.png)"
  # The red horse from screen square (1, 9) to (2, 7), by two clicks.
  xdotool mousemove --window "$window" $(point 1 9) click 1
  sleep 0.3
  xdotool mousemove --window "$window" $(point 2 7) click 1
  # Answered: the horse on its target, and two more squares changed, the black piece's
  # from and to (the shots of one state are alike to the pixel, scaled back alike).
  answered=""
  for _ in $(seq 100); do
    shot after
    # (The board's lines, thinner once scaled back, tell an empty square from a black
    # piece less surely than the red characters tell a red one: the horse's square is
    # seen to change.)
    all="$("$probe" diff "$work/$dpi/before-100.png" "$work/$dpi/after-100.png")"
    if [ "$(square after 2 7)" = red ] && grep -qx "1 9" <<< "$all"; then
      changed="$(grep -v -x -e "1 9" -e "2 7" <<< "$all" || true)"
      if [ "$(grep -c . <<< "$changed")" -eq 2 ]; then
        answered="the computer's squares: $(tr '\n' ' ' <<< "$changed")"
        break
      fi
    fi
    sleep 0.2
  done
  [ -n "$answered" ] || fail "no move and answer seen (the shots: $work/$dpi)"
  echo "$dpi dpi ($(awk "BEGIN { print $dpi * 100 / 96 }") %): the window is $WIDTH x $HEIGHT;" \
    "the horse moved by clicks at the scaled squares, $answered"
  "$probe" close "$window"
  wait "$app" 2> /dev/null || true
  app=""
  stop_app_and_display
  xvfb=""
done
