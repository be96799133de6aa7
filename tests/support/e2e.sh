# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced first by every end-to-end script, called as SCRIPT XQBOARD PROBE WORK_DIR
# [MORE...]: sets `xqboard`, `probe` and `work` (emptied of the last run's display
# number, pictures and files), starts a display of the test's own and the game on it
# (start_game, xvfb.sh), and defines the helpers every script uses. The rest of the
# arguments stay in `e2e_args`.
set -euo pipefail
xqboard="$1"
probe="$2"
work="$3"
e2e_args=("${@:4}")
mkdir -p "$work"
rm -f "$work"/display "$work"/*.png "$work"/*.txt

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

fail() {
  echo "FAIL: $*"
  exit 1
}

# Closes a window as its close box would (WM_DELETE_WINDOW), through the probe: no key
# that a window manager might take for itself.
close_window() { "$probe" close "$1"; }

start_display "$work"
start_game "$xqboard" "$work"
# The height of the menu bar: the client area is 575 x 442 under it.
menu="$(( $(xdotool getwindowgeometry --shell "$window" | sed -n 's/^HEIGHT=//p') - 442 ))"

# choose_file ITEM_Y TITLE PATH: names PATH in the file dialog titled TITLE that the
# item of 游戏 ITEM_Y pixels below the menu bar opens, through the dialog's name field.
# A menu that had not opened when its item was clicked is closed and the two clicks are
# made again; the name field's completion list can take keys typed while it opens on a
# loaded machine, so while the dialog stays open the name is typed again (and a warning
# about a name cut short is closed first). Each wait is a poll with a bound.
choose_file() {
  local item_y="$1" title="$2" path="$3" dialogs opened=""
  for _ in 1 2 3; do
    xdotool mousemove --window "$window" 24 $((menu / 2)) click 1
    sleep 0.5
    xdotool mousemove --window "$window" 40 $((menu + item_y)) click 1
    find_window "$title" 5 >/dev/null && { opened=1; break; }
    xdotool key Escape
    sleep 0.3
  done
  [ -n "$opened" ] || fail "the $title dialog did not appear"
  for _ in 1 2 3; do
    sleep 0.5
    xdotool key ctrl+a
    xdotool type --delay 10 "$(typed_path "$path")"
    sleep 0.5
    xdotool key Return
    for _ in $(seq 25); do
      sleep 0.2
      dialogs="$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null || true)"
      [ -n "$dialogs" ] || return 0
      # Two windows of that title: the dialog and its warning; the warning goes.
      if [ "$(echo "$dialogs" | grep -c .)" -gt 1 ]; then
        close_window "$(echo "$dialogs" | tail -n1)"
        break
      fi
    done
  done
  fail "the $title dialog did not take $path"
}
# open_file PATH: opens a game file through 游戏 → 打开.
open_file() { choose_file 36 打开 "$1"; }
# save_file PATH: saves the game through 游戏 → 保存.
save_file() { choose_file 50 另存为 "$1"; }
