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
# A person's move from panel pixel (x, y) to (tx, ty): a click on the piece, the pointer
# carried there in STEPS small steps of PAUSE seconds, a click on the target.
carry() {
  local x=$1 y=$2 tx=$3 ty=$4 steps=$5 pause=$6 i
  click_at "$x" "$y"
  for i in $(seq 1 "$steps"); do
    point $((x + (tx - x) * i / steps)) $((y + (ty - y) * i / steps))
    sleep "$pause"
  done
  click_at "$tx" "$ty"
}
# A click on the piece or cell of screen square (c, r), at once.
click_square() {
  point "$(cx "$1")" "$(cx "$2")"
  xdotool click 1
}

shot() { "$probe" shot "$window" "$work/$1.png"; }
square() { "$probe" square "$work/$1.png" "$2" "$3"; }

# The message boxes shown now (their window ids).
boxes() { xdotool search --onlyvisible --name '^信息$' 2>/dev/null || true; }
# Polls until the box with id BOX has gone, for up to 10 s.
wait_gone() {
  for _ in $(seq 50); do
    boxes | grep -qx "$1" || return 0
    sleep 0.2
  done
  fail "the message box $1 does not close"
}
# Closes the message boxes one by one, the one on top first, as their close boxes
# would; a box that a closed one lets through comes next.
close_boxes() {
  local box
  for _ in $(seq 5); do
    box="$(boxes | tail -n1)"
    [ -n "$box" ] || return 0
    close_window "$box"
    wait_gone "$box"
  done
  [ -z "$(boxes)" ] || fail "a message box does not close"
}
# Closes the one message box open now, waiting up to 10 s for it to open; fails unless
# exactly one is open then.
close_one_box() {
  local open=""
  for _ in $(seq 50); do
    open="$(boxes)"
    [ -n "$open" ] && break
    sleep 0.2
  done
  [ "$(echo "$open" | grep -c .)" -eq 1 ] || fail "$1: expected one message box, found: $open"
  close_window "$open"
  wait_gone "$open"
}
# Polls until exactly one message box is open and has stayed the same for a second (a
# box the program withdraws gives way to the next within that time); fails after 15 s.
wait_settled_box() {
  local open last="" since=0
  for i in $(seq 75); do
    open="$(boxes)"
    if [ "$(echo "$open" | grep -c .)" -eq 1 ]; then
      [ "$open" = "$last" ] || since=$i
      last="$open"
      [ $((i - since)) -ge 5 ] && return 0
    else
      last=""
    fi
    sleep 0.2
  done
  fail "$1: no single message box settled (open: $(boxes | tr '\n' ' '))"
}
# Polls the screenshot NAME until screen square (c, r) is WHAT ("black marked", ...),
# for up to SECONDS.
wait_square() {
  local name="$1" c="$2" r="$3" what="$4"
  for _ in $(seq $(($5 * 5))); do
    shot "$name"
    [ "$(square "$name" "$c" "$r")" = "$what" ] && return 0
    sleep 0.2
  done
  fail "$name: ($c, $r) is $(square "$name" "$c" "$r"), not $what"
}
# Polls until two screenshots a quarter second apart show the same board, for up to
# 10 s, and keeps the last as NAME: the glide's last ticks mark the target square
# before the sprite has settled on it, which a loaded machine stretches out.
wait_still() {
  shot "$1"
  for _ in $(seq 40); do
    sleep 0.25
    "$probe" shot "$window" "$work/$1-next.png"
    [ -z "$("$probe" diff "$work/$1.png" "$work/$1-next.png")" ] && return 0
    mv "$work/$1-next.png" "$work/$1.png"
  done
  fail "$1: the board did not settle within 10 s"
}

# A human move between screen squares, then the computer's answer: the red piece stands
# on its new square and one black piece has moved, both of its squares marked.
play() {
  local n=$1 fc=$2 fr=$3 tc=$4 tr=$5
  local x y tx ty
  x=$(cx "$fc"); y=$(cx "$fr"); tx=$(cx "$tc"); ty=$(cx "$tr")
  # A new game may still be on its way after a box.
  wait_square "before$n" "$fc" "$fr" red 10
  carry "$x" "$y" "$tx" "$ty" 12 0.03
  [ -z "$(boxes)" ] || fail "move $n was refused with a message box"
  # The computer answers at once; its piece glides for about a second. Polled until the
  # red piece stands on its square and a black one has left a marked square for another
  # marked one, for up to 20 s.
  local changed from to problem
  for _ in $(seq 100); do
    shot "after$n"
    from=""
    to=""
    changed=""
    problem=""
    if [ "$(square "after$n" "$fc" "$fr")" != empty ]; then
      problem="($fc, $fr) is not empty"
    elif [ "$(square "after$n" "$tc" "$tr")" != red ]; then
      problem="the red piece is not on ($tc, $tr)"
    else
      changed="$("$probe" diff "$work/before$n.png" "$work/after$n.png" | grep -v -x -e "$fc $fr" -e "$tc $tr" || true)"
      while read -r c r; do
        [ -n "$c" ] || continue
        case "$(square "after$n" "$c" "$r")" in
          "empty marked") from="$c $r" ;;
          "black marked") to="$c $r" ;;
        esac
      done <<<"$changed"
      [ -n "$from" ] || problem="no black piece left a square, or its square is not marked"
      [ -n "$to" ] || problem="no black piece reached a new square, or its square is not marked"
    fi
    [ -z "$problem" ] && break
    [ -z "$(boxes)" ] || fail "move $n: a message box opened during the answer"
    sleep 0.2
  done
  [ -z "$problem" ] || fail "move $n: $problem"
  echo "move $n: ($fc, $fr) to ($tc, $tr); the computer's squares: $(echo "$changed" | tr '\n' ' ')"
  echo "move $n: the computer moved from ($from) to ($to), both squares marked"
  wait_still "settled$n"
}
