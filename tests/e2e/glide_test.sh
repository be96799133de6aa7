#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end, with real clicks (xdotool) in the real xqboard under Xvfb: the moments
# between plies.
#  1. A piece picked up while the computer's piece glides follows only the pointer: the
#     glide ends with the computer's piece on its square, the carried one still under
#     the pointer; the right button puts it back.
#  2. 悔棋 right after a drop, while the answer glides: from the moment the horse is home
#     again the board is the one before the drop, and no sprite moves on.
#  3. 认输 while a piece is carried: after the box the new game holds nothing, and the
#     next click picks up the piece clicked, which then moves.
#  4. A game file that leaves the computer to move (the person plays black, no plies):
#     the computer makes its move at once, and the person answers it.
# Usage: glide_test.sh XQBOARD XQPLAYPROBE WORK_DIR
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../support/e2e.sh"
source "$here/play_helpers.sh"
sleep 1

# Prints the screen squares whose state in SHOT is WHAT ("red marked", ...).
squares_that_are() {
  local c r
  for r in $(seq 0 9); do
    for c in $(seq 0 8); do
      [ "$(square "$1" "$c" "$r")" = "$2" ] && echo "$c $r"
    done
  done
  return 0
}
# Carries the piece on screen square (c, r) to (tc, tr) in small steps, no click.
carry() {
  local x y tx ty
  x=$(cx "$1"); y=$(cx "$2"); tx=$(cx "$3"); ty=$(cx "$4")
  for i in $(seq 1 8); do
    point $((x + (tx - x) * i / 8)) $((y + (ty - y) * i / 8))
    sleep 0.03
  done
}
# A speed button's centre, in panel pixels: 悔棋 (410, 34), 认输 (483, 34).
press_button() {
  point $(($1 + 30)) $(($2 + 10))
  sleep 0.1
  xdotool click 1
}

# 1. The cannon from engine (7, 2) to (4, 2); while the answer glides, the red horse on
# (1, 0) is picked up and carried to the empty screen square (3, 5).
shot start
click_square 7 7
sleep 0.2
carry 7 7 4 7
click_square 4 7
sleep 0.2
[ -z "$(boxes)" ] || fail "the cannon's move was refused"
click_square 1 9
sleep 0.2
carry 1 9 3 5
sleep 2.5
shot carried
[ "$(square carried 1 9)" = empty ] || fail "the horse's square is not empty while it is carried"
[ "$(square carried 3 5)" = red ] || fail "the carried horse is not under the pointer"
[ -n "$(squares_that_are carried "black marked")" ] ||
  fail "the computer's piece did not reach its square"
[ -n "$(squares_that_are carried "empty marked")" ] || fail "the computer's piece did not leave"
xdotool click 3
sleep 0.5
shot put-back
[ "$(square put-back 1 9)" = red ] || fail "the right button did not put the horse back"
[ "$(square put-back 3 5)" = empty ] || fail "the horse stayed on (3, 5)"

# 2. The horse from engine (1, 0) to (2, 2), and 悔棋 at once: the click waits while the
# computer thinks and is handled as its piece starts to glide.
shot before-take-back
click_square 1 9
sleep 0.2
carry 1 9 2 7
click_square 2 7
press_button 410 34
# The horse stands home again once the take-back is handled (at the glide's start); from
# then on no sprite may move: shots through the second the glide would have taken, and
# after it, show the board as it was before the drop.
for _ in $(seq 100); do
  shot taken-back
  [ "$(square taken-back 1 9)" = red ] && [ "$(square taken-back 2 7)" = empty ] && break
  sleep 0.1
done
[ "$(square taken-back 1 9)" = red ] || fail "the horse did not come back home"
for i in $(seq 12) after; do
  shot "after-take-back-$i"
  changed="$("$probe" diff "$work/before-take-back.png" "$work/after-take-back-$i.png")"
  [ -z "$changed" ] || fail "the board moved after the take-back (shot $i) on: $changed"
  [ "$i" = 12 ] && sleep 1.5 || sleep 0.1
done
[ -z "$(boxes)" ] || fail "a box is open after the take-back"

# 3. The horse is carried when 认输 is pressed; in the new game a click on the cannon
# picks the cannon up.
click_square 1 9
sleep 0.2
carry 1 9 3 6
press_button 483 34
sleep 1
close_one_box "the resignation"
click_square 7 7
sleep 0.2
carry 7 7 4 7
shot new-game-carry
[ -z "$(boxes)" ] || fail "the first click of the new game was taken as a drop"
[ "$(square new-game-carry 1 9)" = red ] || fail "the horse is not home in the new game"
[ "$(square new-game-carry 7 7)" = empty ] || fail "the cannon was not picked up"
click_square 4 7
sleep 2.5
[ -z "$(boxes)" ] || fail "the cannon's move in the new game was refused"

# 4. The person plays black and nothing is played yet: the computer opens at once.
printf '1\r\n0\r\n' >"$work/computer-first.txt"
open_file "$work/computer-first.txt"
sleep 2.5
shot computer-moved
[ -z "$(boxes)" ] || fail "the file was refused"
[ "$(squares_that_are computer-moved "red marked" | wc -l)" -eq 1 ] ||
  fail "the computer did not move after the load"
[ "$(squares_that_are computer-moved "empty marked" | wc -l)" -eq 1 ] ||
  fail "the computer's piece did not leave its square"
# Black's soldier on engine (8, 6), screen (8, 6) with black at the bottom, one step on.
click_square 8 6
sleep 0.2
carry 8 6 8 5
click_square 8 5
sleep 2.5
shot answered
[ -z "$(boxes)" ] || fail "the person's answer was refused"
[ "$(square answered 8 6)" = empty ] || fail "black's soldier did not leave (8, 6)"
echo "screenshots: $work"
