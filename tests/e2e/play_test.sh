#!/usr/bin/env bash
# End-to-end: plays two moves in the real xqboard under Xvfb with real clicks
# (xdotool): each time a click picks a red piece up, the pointer carries it in small
# steps, a click drops it. After each move the screenshot must show the red piece on
# its new square and the computer's answer: one black piece gone from its square and
# standing on another, with the last-move marks at both corners of its squares.
# Usage: play_test.sh XQBOARD XQPLAYPROBE WORK_DIR
set -euo pipefail
xqboard="$1"
probe="$2"
work="$3"
mkdir -p "$work"
rm -f "$work"/display "$work"/*.png

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

start_display "$work"

start_xqboard "$xqboard" "$work"
height="$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^HEIGHT=//p')"
menu=$((height - 442))
echo "window $window, menu bar $menu pixels"
sleep 1

fail() {
  echo "FAIL: $*"
  exit 1
}

# Panel pixel (x, y) in the window.
point() { xdotool mousemove --window "$window" "$1" $(($2 + menu)); }
click_at() {
  point "$1" "$2"
  sleep 0.1
  xdotool click 1
  sleep 0.2
}
# The centre of a piece standing on screen square (c, r).
cx() { echo $((43 * $1 + 26)); }

shot() { "$probe" shot "$window" "$work/$1.png"; }
square() { "$probe" square "$work/$1.png" "$2" "$3"; }

# A human move between screen squares, then the computer's answer.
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
  if xdotool search --onlyvisible --name '^信息$' >/dev/null 2>&1; then
    fail "move $n was refused with a message box"
  fi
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

# The red horse from engine (1, 0) to (2, 2); a soldier from (6, 3) to (6, 4), which no
# black ply can block or take in between. Screen rows count from the top.
play 1 1 9 2 7
play 2 6 6 6 5
echo "screenshots: $work"
