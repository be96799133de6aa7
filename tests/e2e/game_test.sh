#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: a whole game in the real xqboard under Xvfb, played to its result by real
# clicks (xdotool). A second engine (xqreferee) keeps the same game and chooses the
# person's moves at a higher strength than the window's computer. Each turn:
#   - the screenshot's board (red, black or empty on all 90 squares) must be the
#     referee's;
#   - the person's move is made by a click on the piece, the pointer carried in small
#     steps, a click on the target;
#   - the computer's answer is read from the screenshots once its glide has ended (one
#     black piece gone from a square and standing on another, both squares marked) and
#     must be a move the referee accepts;
#   - the move log, holding more lines than it shows, has no scroll bar.
# The game ends when a king is taken, or as a draw when the record is full (200 plies):
# one message box, and after it the new game's starting position. A game still going
# after MOVES moves of the person's (the engines can shuffle pieces to and fro for long)
# is ended with 认输, whose box is the result then.
# Usage: game_test.sh XQBOARD XQPLAYPROBE WORK_DIR XQREFEREE [LEVEL] [MOVES]
# (LEVEL: the referee's strength, 7 unless given; MOVES: 60 unless given).
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# Before the game is started from its folder: the referee and the folder with the book.
referee="$(realpath "$4")"
game_folder="$(cd "$(dirname "${XQ_GAME:-$1}")" && pwd)"
source "$here/../support/e2e.sh"
source "$here/play_helpers.sh"
level="${e2e_args[1]:-7}"
bound="${e2e_args[2]:-60}"

# The referee reads the opening book from the game's own folder, as the game does.
coproc REFEREE { cd "$game_folder" && exec "$referee"; }
referee_pid=$REFEREE_PID
trap 'kill "$referee_pid" 2>/dev/null || true; stop_app_and_display' EXIT
ask() {
  echo "$*" >&"${REFEREE[1]}"
  read -r answer <&"${REFEREE[0]}" || fail "the referee did not answer '$*'"
}
ask level "$level"
ask board
start="$answer"

# Polls the screenshot NAME until its board is EXPECTED, for up to SECONDS.
wait_for_board() {
  local name="$1" expected="$2" seconds="$3" seen=""
  for _ in $(seq $((seconds * 5))); do
    shot "$name"
    seen="$("$probe" board "$work/$name.png")"
    [ "$seen" = "$expected" ] && return 0
    sleep 0.2
  done
  fail "$name: the board shows $seen, expected $expected"
}
# Polls for one message box, for up to SECONDS.
wait_for_box() {
  for _ in $(seq $(($1 * 5))); do
    [ -n "$(boxes)" ] && return 0
    sleep 0.2
  done
  fail "$2: no message box"
}
# The screen square of board index I (0-89, row by row from the top left).
square_of() { echo "$(($1 % 9)) $(($1 / 9))"; }

# After the person's ply (the board EXPECTED), polls the screenshot NAME until the
# computer's piece has glided: exactly one square turned from b to empty and one from
# empty or r to b, both marked, the same in two shots in a row. Sets `from` and `to`
# (board indices) and `seen`, the board.
wait_for_answer() {
  local name="$1" expected="$2" last="" i changes
  for _ in $(seq 150); do
    shot "$name"
    seen="$("$probe" board "$work/$name.png")"
    from=""
    to=""
    changes=0
    for ((i = 0; i < 90; i++)); do
      [ "${seen:i:1}" = "${expected:i:1}" ] && continue
      changes=$((changes + 1))
      case "${expected:i:1}${seen:i:1}" in
        b.) from=$i ;;
        .b | rb) to=$i ;;
      esac
    done
    if [ "$changes" -eq 2 ] && [ -n "$from" ] && [ -n "$to" ] && [ "$seen" = "$last" ] &&
      [ "$(square "$name" $(square_of "$from"))" = "empty marked" ] &&
      [ "$(square "$name" $(square_of "$to"))" = "black marked" ]; then
      return 0
    fi
    [ -n "$(boxes)" ] && return 0
    last="$seen"
    sleep 0.2
  done
  fail "$name: no answer of the computer's could be read (the board shows $seen)"
}

expected="$start"
wait_for_board start "$expected" 10
result=""
for n in $(seq 1 "$bound"); do
  ask think 0
  read -r fc fr tc tr winner <<<"$answer"
  [ -n "$winner" ] || fail "move $n: the referee answered '$answer'"
  ask board
  after_person="$answer"
  # The piece on engine (fc, fr) to (tc, tr); red plays at the bottom.
  x=$(cx "$fc"); y=$(cx $((9 - fr))); tx=$(cx "$tc"); ty=$(cx $((9 - tr)))
  carry "$x" "$y" "$tx" "$ty" 8 0.02
  if [ "$winner" = 0 ]; then
    # The person took the black king: the box at once.
    wait_for_box 10 "move $n, the black king taken"
    shot "won"
    close_one_box "the win"
    result="won in $n moves"
    break
  fi
  wait_for_answer "move$n" "$after_person"
  if [ -n "$(boxes)" ]; then
    # The computer's glide ended the game (the referee's moves are legal, so no
    # refusal): its ply filled the record, or it took the red king.
    shot "ended"
    close_one_box "the end of the game"
    if [ "$n" -eq 100 ]; then
      result="drawn with the record full after 100 moves"
    else
      result="lost in $n moves"
    fi
    break
  fi
  read -r bc br <<<"$(square_of "$from")"
  read -r dc dr <<<"$(square_of "$to")"
  ask move 1 "$bc" $((9 - br)) "$dc" $((9 - dr))
  read -r played winner <<<"$answer"
  [ "$played" = 1 ] || fail "move $n: the computer's ($bc, $br) to ($dc, $dr) on the screen is no move of the game"
  ask board
  expected="$answer"
  [ "$seen" = "$expected" ] || fail "move $n: the board shows $seen, the referee has $expected"
  echo "move $n: red ($fc, $fr) to ($tc, $tr), black ($bc, $((9 - br))) to ($dc, $((9 - dr)))"
  # By now the log holds more lines than it shows, and still has no scroll bar.
  if [ "$n" -eq 8 ]; then
    bar="$("$probe" logbar "$work/move$n.png")"
    [ "$bar" = 0 ] || fail "move $n: the move log shows a scroll bar ($bar pixels)"
  fi
  if [ "$winner" = 1 ]; then
    wait_for_box 10 "move $n, the red king taken"
    shot "lost"
    close_one_box "the loss"
    result="lost in $n moves"
    break
  fi
done
if [ -z "$result" ]; then
  # 认输, the speed button at (483, 34).
  click_at 513 44
  wait_for_box 10 "认输 after $bound moves"
  shot "resigned"
  close_one_box "the resignation"
  result="resigned after $bound moves"
fi
[ -z "$(boxes)" ] || fail "a box is left after the result"
# A new game follows the result: the starting position, the person to move.
wait_for_board new-game "$start" 10
bar="$("$probe" logbar "$work/new-game.png")"
[ "$bar" = 0 ] || fail "the new game's empty log shows a scroll bar ($bar pixels)"
echo "the game: $result; then a new game"
echo "screenshots: $work"
