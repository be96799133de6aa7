#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the installed launcher, as the menu entry names it, under Xvfb from a folder
# that holds no book, and checks that the game window comes up in a process that runs
# the installed program with the installed engine library, from the folder that holds
# step.dat (the engine reads its book from the current directory when it is loaded),
# that its window class is the one the menu entry names, and that, started where the
# session names no runtime folder (as root's often does), it runs with a private one of
# its own and Qt prints no warning about it. Then closes the program by its process id.
# Usage: launcher_test.sh STAGE PREFIX WORK_DIR
set -euo pipefail
stage="$1" prefix="$2" work="$3"
private="$stage$prefix/lib/xqboard"
entry="$stage$prefix/share/applications/xqboard.desktop"
rm -rf "$work"
mkdir -p "$work/elsewhere" "$work/tmp"

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

launcher="$stage$(sed -n 's/^Exec=//p' "$entry")"
[ -x "$launcher" ] || { echo "FAIL: the menu entry's Exec is no installed launcher: $launcher"; exit 1; }

start_display "$work"

cd "$work/elsewhere"
env -u XDG_RUNTIME_DIR TMPDIR="$work/tmp" QT_QPA_PLATFORM=xcb "$launcher" >"$work/xqboard.log" 2>&1 &
app=$!

wait_for_window "$work/xqboard.log"
pid="$(xdotool getwindowpid "$window")"
echo "window $window of process $pid: $(xdotool getwindowgeometry "$window" | tr '\n' ' ')"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# The launcher hands its own process over to the program.
[ "$pid" = "$app" ] || fail "the window belongs to process $pid, the launcher was $app"
exe="$(readlink "/proc/$pid/exe")"
cwd="$(readlink "/proc/$pid/cwd")"
echo "program: $exe"
echo "working directory: $cwd"
[ "$exe" = "$(readlink -f "$private/xqboard")" ] || fail "the process runs $exe, not the installed program"
[ "$cwd" = "$(readlink -f "$private")" ] || fail "the program runs in $cwd, not in its private folder"
[ -f "/proc/$pid/cwd/step.dat" ] || fail "no step.dat in the program's working directory"
engine="$(grep -o '/[^ ]*libxqcore\.so$' "/proc/$pid/maps" | sort -u)"
echo "engine library: $engine"
[ "$engine" = "$(readlink -f "$private/libxqcore.so")" ] || fail "the engine library loaded is '$engine'"
# A task bar shows the menu entry's name and icon for the window whose class the entry
# names (StartupWMClass): WM_CLASS holds the instance and then the class.
wm_class="$(xprop -id "$window" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p')"
startup_class="$(sed -n 's/^StartupWMClass=//p' "$entry")"
echo "window class: $wm_class, the entry's StartupWMClass: $startup_class"
[ -n "$wm_class" ] && [ "$wm_class" = "$startup_class" ] ||
  fail "the window's class '$wm_class' is not the entry's StartupWMClass '$startup_class'"

# The runtime folder the launcher named, private to this user.
runtime="$(tr '\0' '\n' <"/proc/$pid/environ" | sed -n 's/^XDG_RUNTIME_DIR=//p')"
echo "runtime folder: $runtime"
[ "$runtime" = "$work/tmp/runtime-$(id -un)" ] || fail "the program's XDG_RUNTIME_DIR is '$runtime'"
[ "$(stat -c '%a %U' "$runtime" 2>&1)" = "700 $(id -un)" ] ||
  fail "the runtime folder is $(stat -c '%a %U' "$runtime" 2>&1)"
grep -q 'XDG_RUNTIME_DIR' "$work/xqboard.log" && fail "Qt warns about the runtime folder"

kill -TERM "$pid"
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  fail "xqboard $pid did not end on SIGTERM"
else
  app=""
fi
[ "$failures" -eq 0 ] || { cat "$work/xqboard.log"; exit 1; }
echo "the installed launcher started the game from its private folder with the book"
