#!/usr/bin/env bash
# End-to-end, with real clicks (xdotool) in the real xqboard under Xvfb:
#  1. The computer takes the person's king. While its piece still glides, the person
#     picks up the king's sprite and drops it on the next square: the refusal box opens,
#     the glide ends meanwhile and the loss is reported in a second box. Once both are
#     closed the person moves in the new game and the computer answers.
#  2. A game file with a ply the engine refuses is opened through the real open dialog:
#     one box, and after it the board is exactly as before; the game goes on.
# Both positions are set up by opening game files through the dialog, as a person would.
# Usage: boxes_test.sh XQBOARD XQPLAYPROBE WORK_DIR
set -euo pipefail
xqboard="$1"
probe="$2"
work="$3"
mkdir -p "$work"
rm -f "$work"/display "$work"/*.png
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

source "$here/../support/xvfb.sh"
start_display "$work"
start_xqboard "$xqboard" "$work"
source "$here/play_helpers.sh"
sleep 1

# Red's king can be taken: red's advisor stands in front of it and black's cannon on
# (4, 3) behind the red soldier it took; red (the person) is to move.
printf '0\r\n4\r\n0001\r\n7747\r\n5041\r\n4743\r\n' >"$work/king.txt"
# The first ply moves a piece from an empty square.
printf '0\r\n2\r\n0000\r\n1111\r\n' >"$work/refused.txt"

# Opens a file through 游戏 → 打开 and the open dialog's name field.
open_file() {
  xdotool mousemove --window "$window" 24 $((menu / 2)) click 1
  sleep 0.5
  xdotool mousemove --window "$window" 40 $((menu + 36)) click 1
  local dialog
  dialog="$(find_window 打开 10)" ||
    fail "the open dialog did not appear"
  sleep 0.5
  xdotool type --delay 10 "$(typed_path "$1")"
  sleep 0.3
  xdotool key Return
  sleep 1
}

# 1. The chariot from engine (0, 1) to (0, 2) is answered by the cannon taking the king;
# at once the person clicks the king (engine (4, 0)) and the square beside it. The
# clicks are handled as soon as the computer has moved, while its piece glides.
open_file "$work/king.txt"
[ -z "$(boxes)" ] || fail "the game file with the king position was refused"
shot king-loaded
click_square 0 8
sleep 0.3
# One xdotool call, so that the three clicks wait together while the computer thinks.
xdotool mousemove --window "$window" "$(cx 0)" $(($(cx 7) + menu)) click 1 \
  mousemove --window "$window" "$(cx 4)" $(($(cx 9) + menu)) click 1 \
  mousemove --window "$window" "$(cx 5)" $(($(cx 9) + menu)) click 1
sleep 2.5
shot two-boxes
count="$(boxes | wc -l)"
[ "$count" -eq 2 ] || fail "expected the refusal and the loss boxes, found $count"
close_boxes
shot new-game
play 1 1 9 2 7

# 2. The refused file leaves the game as it was, and it goes on.
shot kept-before
open_file "$work/refused.txt"
count="$(boxes | wc -l)"
[ "$count" -eq 1 ] || fail "expected one box for the refused file, found $count"
shot refused-box
close_boxes
shot kept-after
changed="$("$probe" diff "$work/kept-before.png" "$work/kept-after.png")"
[ -z "$changed" ] || fail "the refused file changed the board: $changed"
# The red chariot from engine (0, 0) to (0, 1), where no black piece can reach it yet.
play 2 0 9 0 8
echo "screenshots: $work"
