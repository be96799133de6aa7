# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end tests that play in the real window with real clicks
# (xdotool), after tests/support/e2e.sh has started the game (`window`, `menu`, `probe`
# = xqplayprobe, `work`, fail, close_window). Screen squares count columns from the
# left and rows from the top of the board.

# Panel pixel (x, y) in the window.
point() { xdotool mousemove --window "$window" "$1" $(($2 + menu)); }
click_at() {
  point "$1" "$2"
  sleep 0.1
  xdotool click 1
  sleep 0.2
}
# The centre of a piece standing on screen square (c, r), in panel pixels.
cx() { echo $((43 * $1 + 26)); }
# A click on the piece or cell of screen square (c, r), at once.
click_square() {
  point "$(cx "$1")" "$(cx "$2")"
  xdotool click 1
}

shot() { "$probe" shot "$window" "$work/$1.png"; }
square() { "$probe" square "$work/$1.png" "$2" "$3"; }

# The message boxes shown now (their window ids).
boxes() { xdotool search --onlyvisible --name '^信息$' 2>/dev/null || true; }
# Closes the message boxes one by one, the one on top first, as their close boxes
# would; a box that a closed one lets through comes next.
close_boxes() {
  local box
  for _ in $(seq 5); do
    box="$(boxes | tail -n1)"
    [ -n "$box" ] || return 0
    close_window "$box"
    sleep 0.7
  done
  [ -z "$(boxes)" ] || fail "a message box does not close"
}
# Closes the one message box open now; fails unless exactly one is open.
close_one_box() {
  local open
  open="$(boxes)"
  [ "$(echo "$open" | grep -c .)" -eq 1 ] || fail "$1: expected one message box, found: $open"
  close_window "$open"
  sleep 0.7
}


# A human move between screen squares, then the computer's answer: the red piece stands
# on its new square and one black piece has moved, both of its squares marked.
play() {
  local n=$1 fc=$2 fr=$3 tc=$4 tr=$5
  local x y tx ty
  x=$(cx "$fc"); y=$(cx "$fr"); tx=$(cx "$tc"); ty=$(cx "$tr")
  shot "before$n"
  [ "$(square "before$n" "$fc" "$fr")" = red ] || fail "move $n: no red piece on ($fc, $fr)"
  click_at "$x" "$y"
  for i in $(seq 1 12); do
    point $((x + (tx - x) * i / 12)) $((y + (ty - y) * i / 12))
    sleep 0.03
  done
  click_at "$tx" "$ty"
  [ -z "$(boxes)" ] || fail "move $n was refused with a message box"
  # The computer answers at once; its piece glides for about a second.
  sleep 2.5
  shot "after$n"
  [ "$(square "after$n" "$fc" "$fr")" = empty ] || fail "move $n: ($fc, $fr) is not empty"
  [ "$(square "after$n" "$tc" "$tr")" = red ] || fail "move $n: the red piece is not on ($tc, $tr)"

  local changed from="" to=""
  changed="$("$probe" diff "$work/before$n.png" "$work/after$n.png" | grep -v -x -e "$fc $fr" -e "$tc $tr" || true)"
  echo "move $n: ($fc, $fr) to ($tc, $tr); the computer's squares: $(echo "$changed" | tr '\n' ' ')"
  while read -r c r; do
    [ -n "$c" ] || continue
    case "$(square "after$n" "$c" "$r")" in
      "empty marked") from="$c $r" ;;
      "black marked") to="$c $r" ;;
    esac
  done <<<"$changed"
  [ -n "$from" ] || fail "move $n: no black piece left a square, or its square is not marked"
  [ -n "$to" ] || fail "move $n: no black piece reached a new square, or its square is not marked"
  echo "move $n: the computer moved from ($from) to ($to), both squares marked"
}
