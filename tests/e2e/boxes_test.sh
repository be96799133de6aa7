#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end, with real clicks (xdotool) in the real xqboard under Xvfb:
#  1. The computer takes the person's king. While its piece still glides, the person
#     picks up the king's sprite and drops it on the next square: the refusal box
#     opens, the glide ends meanwhile, and the loss is reported only once the refusal
#     is closed, alone. Then the person moves in the new game and the computer answers.
#  2. The same capture, and 游戏 → 新建 while the piece glides: the question is
#     withdrawn when the glide ends the game, and the loss is the one box left.
#  3. A game file with a ply the engine refuses is opened through the real open dialog:
#     one box, and after it the board is exactly as before; the game goes on.
# The positions are set up by opening game files through the dialog, as a person would.
# Usage: boxes_test.sh XQBOARD XQPLAYPROBE WORK_DIR
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../support/e2e.sh"
source "$here/play_helpers.sh"
sleep 1

# Red's king can be taken: red's advisor stands in front of it and black's cannon on
# (4, 3) behind the red soldier it took; red (the person) is to move.
printf '0\r\n4\r\n0001\r\n7747\r\n5041\r\n4743\r\n' >"$work/king.txt"
# The first ply moves a piece from an empty square.
printf '0\r\n2\r\n0000\r\n1111\r\n' >"$work/refused.txt"

# The chariot from engine (0, 1) to (0, 2) is answered by the cannon taking the king.
# One xdotool call, so that its clicks wait together while the computer thinks and are
# handled as soon as it has moved, while its piece glides.
chariot_then() {
  click_square 0 8
  sleep 0.3
  xdotool mousemove --window "$window" "$(cx 0)" $(($(cx 7) + menu)) click 1 "$@"
}

# 1. At once the person clicks the king (engine (4, 0)) and the square beside it.
open_file "$work/king.txt"
# The position stands when black's cannon, the file's last ply, stands marked on (4, 6).
wait_square king-loaded 4 6 "black marked" 10
[ -z "$(boxes)" ] || fail "the game file with the king position was refused"
chariot_then \
  mousemove --window "$window" "$(cx 4)" $(($(cx 9) + menu)) click 1 \
  mousemove --window "$window" "$(cx 5)" $(($(cx 9) + menu)) click 1
# The glide has ended when the cannon stands marked on the king's square; a loss
# reported too early would open its box at that moment: half a second for it to show.
wait_square glide-ended 4 9 "black marked" 20
sleep 0.5
shot refusal-alone
[ "$(boxes | grep -c .)" -eq 1 ] || fail "not the refusal alone after the glide: $(boxes | tr '\n' ' ')"
close_one_box "the refusal, while the glide has ended"
shot loss-alone
close_one_box "the loss, after the refusal"
[ -z "$(boxes)" ] || fail "a box is left after the loss"
shot new-game
play 1 1 9 2 7

# 2. 游戏 → 新建 while the cannon glides: the question goes when the game ends.
open_file "$work/king.txt"
wait_square king-loaded-again 4 6 "black marked" 10
chariot_then \
  mousemove --window "$window" 24 $((menu / 2)) click 1 \
  sleep 0.4 \
  mousemove --window "$window" 40 $((menu + 14)) click 1
wait_square question-glide-ended 4 9 "black marked" 20
# The question goes and the loss takes its place: one box, the same for a second.
wait_settled_box "the loss, the question withdrawn"
shot question-withdrawn
close_one_box "the loss, the question withdrawn"
[ -z "$(boxes)" ] || fail "the question is still open after the game ended"
play 3 1 9 2 7

# 3. The refused file leaves the game as it was, and it goes on. The computer's piece
# may still be gliding the last pixels to its square after its marks are seen: the
# board is taken once two shots a fifth of a second apart agree.
shot kept-before
for _ in $(seq 25); do
  sleep 0.2
  shot kept-settled
  [ -z "$("$probe" diff "$work/kept-before.png" "$work/kept-settled.png")" ] && break
  mv "$work/kept-settled.png" "$work/kept-before.png"
done
open_file "$work/refused.txt"
shot refused-box
close_one_box "the refused file"
shot kept-after
changed="$("$probe" diff "$work/kept-before.png" "$work/kept-after.png")"
[ -z "$changed" ] || fail "the refused file changed the board: $changed"
# The red chariot from engine (0, 0) to (0, 1), where no black piece can reach it yet.
play 4 0 9 0 8
echo "screenshots: $work"
