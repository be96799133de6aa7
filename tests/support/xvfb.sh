# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that run the real window under Xvfb: a display of the test's
# own, the game window found by its title, and on exit the program (its process id in
# `app`) and the display stopped.
app=""
xvfb=""
stop_app_and_display() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap stop_app_and_display EXIT

# start_display WORK_DIR [SIZE]: starts Xvfb on a free display (it writes the number to
# fd 3) and points DISPLAY at it; SIZE is the screen's, 1024x768 unless given.
start_display() {
  local work="$1"
  Xvfb -displayfd 3 -screen 0 "${2:-1024x768}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  unset WAYLAND_DISPLAY
}

# find_window TITLE SECONDS: prints the id of a visible window whose title is exactly
# TITLE, polling for up to SECONDS; fails when none appears. Each poll is a search of
# its own: a window that closes while xdotool walks the tree (a menu's popup, say) makes
# that search fail with BadWindow, and the next poll simply looks again.
find_window() {
  local title="$1" id
  for _ in $(seq $(($2 * 10))); do
    id="$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1)" || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# wait_for_window PROGRAM_LOG: sets `window` to the visible game window, waiting up to
# 30 s, or 90 s when the game runs through XQ_GAME_RUNNER (under wine a start can take half
# a minute or more before the window shows, while wine sets its prefix up or the machine is
# busy); without one, shows the program's log and ends the test.
wait_for_window() {
  local seconds=30
  [ -n "${XQ_GAME_RUNNER:-}" ] && seconds=90
  window="$(find_window Qivora "$seconds")" || true
  if [ -z "$window" ]; then
    echo "FAIL: no window titled Qivora appeared"
    cat "$1"
    exit 1
  fi
}

# The program the end-to-end tests start, named in this one place: XQ_GAME (default: the
# program the test was given, the Linux build's xqboard), started from its own folder,
# where the opening book and the help file lie, through XQ_GAME_RUNNER if set (e.g.
# XQ_GAME=build-mingw/window/xqboard.exe XQ_GAME_RUNNER=wine to run the same scripts
# against the Windows build).
#
# start_game PROGRAM WORK_DIR: starts it, logging to WORK_DIR/xqboard.log; sets `app`
# and `window`.
start_game() {
  local program="${XQ_GAME:-$1}"
  cd "$(dirname "$program")"
  QT_QPA_PLATFORM=xcb ${XQ_GAME_RUNNER:-} "./$(basename "$program")" >"$2/xqboard.log" 2>&1 &
  app=$!
  wait_for_window "$2/xqboard.log"
}

# The name of a file as it is typed into the game's file dialog: the path itself, or,
# when the game runs under wine (XQ_TYPED_PATH=windows), the Windows name wine gives it
# on its drive Z:, the root of the Unix file system: wine's dialog would take "/tmp/..."
# for a folder of drive C:. (winepath -w gives the same, but starts a wine process on the
# test's display, which can take the focus from the dialog.)
typed_path() {
  if [ "${XQ_TYPED_PATH:-}" = windows ]; then
    local path="$1"
    printf 'Z:%s' "${path//\//\\}"
  else
    printf '%s' "$1"
  fi
}
