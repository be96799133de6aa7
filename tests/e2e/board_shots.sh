#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshots of the real xqboard under Xvfb in three fixed states, for comparing the
# window of one build with another's pixel by pixel (tests/windows/check_game.sh compares
# the Linux window with the Windows one under wine):
#   start.png  the starting position, nothing held;
#   moves.png  a game file of four plies opened through the menu and the file dialog
#              (a capture, and a recapture whose squares are marked), red to move;
#   held.png   the same with the red cannon (on the central file) picked up by a click:
#              its move dots.
# The pointer rests outside the window for the first two and on the cannon for the third.
# Usage: board_shots.sh XQBOARD XQPLAYPROBE WORK_DIR
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../support/e2e.sh"
source "$here/play_helpers.sh"

# The red cannon takes the black horse over the black cannon; the black chariot takes it.
printf '0\r\n4\r\n7242\r\n7967\r\n1219\r\n0919\r\n' >"$work/moves.txt"

# Polls until the window's board is WANTED (a board line of xqplayprobe), or, given
# "changed FROM", until it differs from FROM; then until two shots in a row are equal,
# pixel by pixel (the window has finished painting). Saves the last as NAME.png.
settled() {
  local name="$1" wanted="$2" from="${3:-}" seen
  for _ in $(seq 50); do
    shot "$name"
    seen="$("$probe" board "$work/$name.png")"
    if { [ "$wanted" = changed ] && [ "$seen" != "$from" ]; } || [ "$seen" = "$wanted" ]; then
      for _ in $(seq 20); do
        sleep 0.3
        shot "$name-again"
        if [ -z "$("$probe" diff "$work/$name.png" "$work/$name-again.png")" ] &&
          "$probe" compare "$work/$name.png" "$work/$name-again.png" >/dev/null; then
          rm -f "$work/$name-again.png"
          return 0
        fi
        mv "$work/$name-again.png" "$work/$name.png"
      done
      fail "$name: the window does not stop changing"
    fi
    sleep 0.2
  done
  fail "$name: the board shows $seen"
}

start_board="bbbbbbbbb..........b.....b.b.b.b.b.b..................r.r.r.r.r.r.....r..........rrrrrrrrr"
xdotool mousemove 1000 700
settled start "$start_board"
open_file "$work/moves.txt"
xdotool mousemove 1000 700
settled moves changed "$start_board"
moved="$("$probe" board "$work/moves.png")"
click_square 4 7
settled held "$moved"
dots="$("$probe" dots "$work/held.png" | tr '\n' ' ')"
[ -n "$dots" ] || fail "the cannon picked up shows no move dots"
echo "start, moves and held: $work ($moved; dots on $dots)"
