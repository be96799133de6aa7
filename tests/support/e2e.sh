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
