#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiles the whole game for Windows with MinGW-w64 and checks it under wine:
#   - xqboard.exe lies beside xqcore.dll, step.dat and xqcore.hlp and imports only DLLs
#     that every Windows has, besides the engine (the C and C++ runtimes are static);
#   - the toolkit's Win32 pieces pass their probe (xqwin32probe.exe) under wine;
#   - the end-to-end scripts of tests/e2e play in xqboard.exe under wine on Xvfb with
#     real clicks, as they do in the Linux build;
#   - at the screen's scales 100, 125, 150, 175 and 200 % the window is 575 x 442 times
#     the scale and a move clicked at the scaled squares is answered (scaled_test.sh);
#   - the board area of the window under wine is the Linux window's to the pixel, in the
#     starting position, after a game file's plies and with a piece picked up (only the
#     speed buttons' captions, the move log and the panel's border lines may differ: the
#     system's text rendering, frames and colours).
# Usage: check_game.sh [mingw build folder] [Linux build folder]
# (defaults build-mingw and build; the Linux build gives the screenshot probes and is
# configured if it is not yet).
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
build_dir="${1:-$source_dir/build-mingw}"
linux_build_dir="${2:-$source_dir/build}"

source "$source_dir/tests/windows/builds.sh"
configure_mingw_build
cmake --build "$build_dir" --target xqboard xqwin32probe -j "$(nproc)" > /dev/null

game="$build_dir/window"
for file in xqboard.exe xqcore.dll step.dat xqcore.hlp; do
  [ -f "$game/$file" ] || { echo "$game/$file is missing" >&2; exit 1; }
done
echo "xqboard.exe, xqcore.dll, step.dat and xqcore.hlp lie together in $game"

# Only system DLLs that every Windows since Vista has, and the engine beside it.
system_dlls="ADVAPI32.DLL COMCTL32.DLL COMDLG32.DLL GDI32.DLL GDIPLUS.DLL KERNEL32.DLL
  MSIMG32.DLL MSVCRT.DLL OLE32.DLL SHELL32.DLL SHLWAPI.DLL USER32.DLL"
imports="$(x86_64-w64-mingw32-objdump -p "$game/xqboard.exe" |
  awk '/DLL Name:/ {print toupper($3)}' | sort)"
for dll in $imports; do
  if [ "$dll" != XQCORE.DLL ] && ! grep -qw "$dll" <<< "$system_dlls"; then
    echo "xqboard.exe imports $dll, which is not a system DLL:" $imports >&2
    exit 1
  fi
done
grep -qx XQCORE.DLL <<< "$imports" || { echo "xqboard.exe does not import xqcore.dll" >&2; exit 1; }
echo "xqboard.exe: imports only" $imports

source "$source_dir/tests/windows/wine_prefix.sh"
link_chinese_fonts

# The Linux build's probes read the screenshots.
configure_linux_build
cmake --build "$linux_build_dir" --target xqboard xqprobe xqplayprobe > /dev/null
probes="$linux_build_dir/tests/e2e"

# The probe of the Win32 pieces, on a display of its own with a window manager.
work="$build_dir/windows-checks"
rm -rf "$work"
mkdir -p "$work/probe"
source "$source_dir/tests/support/xvfb.sh"
trap 'stop_app_and_display; stop_wine' EXIT
start_display "$work/probe"
cp "$build_dir/tests/windows/xqwin32probe.exe" "$source_dir/window/help/xqcore.hlp" "$work/probe/"
if ! (cd "$work/probe" && "$source_dir/tests/windows/wine_game.sh" xqwin32probe.exe xqcore.hlp \
  > probe.txt 2> wine.log); then
  cat "$work/probe/probe.txt" >&2
  echo "xqwin32probe.exe failed under wine (log: $work/probe/wine.log)" >&2
  exit 1
fi
echo "xqwin32probe.exe under wine: $(tail -1 "$work/probe/probe.txt")"
stop_app_and_display
xvfb=""

# The end-to-end scripts, starting the Windows game through wine from its own folder
# (XQ_GAME, XQ_GAME_RUNNER) and typing file names as wine's dialog takes them.
run_e2e() {
  local name="$1" script="$2" probe="$3"
  shift 3
  if ! XQ_GAME="$game/xqboard.exe" XQ_GAME_RUNNER="$source_dir/tests/windows/wine_game.sh" \
    XQ_TYPED_PATH=windows bash "$source_dir/tests/e2e/$script" "$game/xqboard.exe" \
    "$probes/$probe" "$work/$name" "$@" > "$work/$name.log" 2>&1; then
    cat "$work/$name.log" >&2
    echo "$script under wine: FAILED (log: $work/$name.log)" >&2
    exit 1
  fi
  echo "$script $* under wine: passed"
}
run_e2e window window_test.sh xqprobe
run_e2e play play_test.sh xqplayprobe
run_e2e glide glide_test.sh xqplayprobe
run_e2e hints_dots hints_test.sh xqplayprobe dots
run_e2e hints_ring hints_test.sh xqplayprobe ring
run_e2e boxes boxes_test.sh xqplayprobe
run_e2e save save_test.sh xqplayprobe

# The window at the screen's scales 100 to 200 %, a move clicked at the scaled squares.
if ! bash "$source_dir/tests/windows/scaled_test.sh" "$game/xqboard.exe" "$probes/xqplayprobe" \
  "$work/scaled" > "$work/scaled.log" 2>&1; then
  cat "$work/scaled.log" >&2
  echo "scaled_test.sh under wine: FAILED (log: $work/scaled.log)" >&2
  exit 1
fi
sed 's/^/scaled_test.sh: /' "$work/scaled.log"

# The board area, pixel by pixel: the same states in the Linux window and under wine.
linux_game="$linux_build_dir/window/xqboard"
if ! bash "$source_dir/tests/e2e/board_shots.sh" "$linux_game" "$probes/xqplayprobe" \
  "$work/shots-linux" > "$work/shots-linux.log" 2>&1; then
  cat "$work/shots-linux.log" >&2
  echo "board_shots.sh in the Linux window: FAILED" >&2
  exit 1
fi
run_e2e shots-wine board_shots.sh xqplayprobe
for state in start moves held; do
  if ! "$probes/xqplayprobe" compare "$work/shots-linux/$state.png" "$work/shots-wine/$state.png" \
    "$work/shots-$state-differences.png" > "$work/shots-$state.txt"; then
    cat "$work/shots-$state.txt" >&2
    echo "the board area differs between Linux and wine in '$state'" \
      "(the differing pixels: $work/shots-$state-differences.png)" >&2
    exit 1
  fi
  echo "board area under wine, '$state': as on Linux;" \
    "$(grep -v '^board' "$work/shots-$state.txt" | tr '\n' ';' | sed 's/;$//; s/;/; /g')"
done
