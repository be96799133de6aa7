#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: plays two moves in the real xqboard under Xvfb with real clicks
# (xdotool): each time a click picks a red piece up, the pointer carries it in small
# steps, a click drops it. After each move the screenshot must show the red piece on
# its new square and the computer's answer: one black piece gone from its square and
# standing on another, with the last-move marks at both corners of its squares.
# Usage: play_test.sh XQBOARD XQPLAYPROBE WORK_DIR
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../support/e2e.sh"
source "$here/play_helpers.sh"
echo "window $window, menu bar $menu pixels"
sleep 1

# The red horse from engine (1, 0) to (2, 2); a soldier from (6, 3) to (6, 4), which no
# black ply can block or take in between. Screen rows count from the top.
play 1 1 9 2 7
play 2 6 6 6 5
echo "screenshots: $work"
