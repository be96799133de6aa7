#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: the board's hints in the real xqboard under Xvfb, found in screenshots.
#   dots: a click picks the red horse up and dots stand on its two targets; the right
#         button puts it back and the dots go; the red cannon's pick-up shows its twelve
#         targets, the black horse it could take among them; the drop takes them away.
#   ring: no ring at the start; a game file opened through the menu and the file dialog
#         leaves the person in check from a cannon, and the ring stands around their
#         king at the bottom: red's, or black's when the file has the person play black.
# Usage: hints_test.sh XQBOARD XQPLAYPROBE WORK_DIR dots|ring
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../support/e2e.sh"
# The shared helpers: point, cx, shot, wait_square.
source "$here/play_helpers.sh"
mode="${e2e_args[0]}"
sleep 1

# A click on screen square (c, r) with button B (1 unless given), given time to show:
# this script's own, in place of the shared one, for the right button.
click_square() {
  point "$(cx "$1")" "$(cx "$2")"
  sleep 0.1
  xdotool click "${3:-1}"
  sleep 0.4
}
# The squares with dots, or with the ring, on one line.
found() { "$probe" "$1" "$work/$2.png" | tr '\n' ' ' | sed 's/ $//'; }
# Polls the screenshot NAME for up to 10 s until the squares with WHAT are EXPECTED.
expect() {
  local what=$1 name=$2 expected=$3 seen=""
  for _ in $(seq 50); do
    shot "$name"
    seen="$(found "$what" "$name")"
    [ "$seen" = "$expected" ] && break
    sleep 0.2
  done
  [ "$seen" = "$expected" ] || fail "$name: $what on '$seen', expected '$expected'"
  echo "$name: $what on '${seen}'"
}


# Red to move, in check: red's central soldier crosses the river and steps aside,
# black's cannon comes to the central file behind its soldier.
printf '0\r\n6\r\n4344\r\n1927\r\n4445\r\n7987\r\n4535\r\n7747\r\n' >"$work/red.txt"
# Black to move, in check (the person plays black): black's central soldier crosses
# and steps aside while red's chariots wait, then red's cannon comes to the centre.
printf '1\r\n7\r\n0001\r\n4645\r\n8081\r\n4544\r\n0102\r\n4434\r\n7242\r\n' >"$work/black.txt"

case "$mode" in
  dots)
    expect dots start ""
    click_square 1 9
    expect dots horse "0 7 2 7"
    click_square 1 9 3
    expect dots put_back ""
    click_square 1 7
    expect dots cannon "1 0 1 3 1 4 1 5 1 6 0 7 2 7 3 7 4 7 5 7 6 7 1 8"
    for i in $(seq 1 6); do
      point $(($(cx 1) + i * (($(cx 4) - $(cx 1)) / 6))) "$(cx 7)"
      sleep 0.03
    done
    click_square 4 7
    if xdotool search --onlyvisible --name '^信息$' >/dev/null 2>&1; then
      fail "the cannon's move was refused"
    fi
    expect dots dropped ""
    ;;
  ring)
    expect ring start ""
    # Each file's position stands once its last ply (the cannon to the central file,
    # screen square (4, 2)) is marked; then the ring is polled for.
    open_file "$work/red.txt"
    wait_square red_loaded 4 2 "black marked" 10
    expect ring red_below "4 9"
    open_file "$work/black.txt"
    wait_square black_loaded 4 2 "red marked" 10
    expect ring black_below "4 9"
    ;;
  *)
    fail "unknown mode $mode"
    ;;
esac
echo "screenshots: $work"
