#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The board area of the page, pixel by pixel, against the Linux window: the three states
# of tests/e2e/board_shots.sh (the start, a game file opened, a piece held with its move
# dots) shot in the real xqboard under Xvfb and in the page in chromium
# (tests/web/board_shots.js), compared by the Linux build's xqplayprobe.
# Usage: check_board.sh [WEB_BUILD_DIR] [LINUX_BUILD_DIR]  (defaults build-web and build)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
web_build="$(cd "${1:-$source_dir/build-web}" && pwd)"
linux_build="$(cd "${2:-$source_dir/build}" && pwd)"

cmake --build "$linux_build" --target xqboard xqplayprobe > /dev/null
work="$(mktemp -d "${TMPDIR:-/tmp}/xqweb-board.XXXXXX")"
probe="$linux_build/tests/e2e/xqplayprobe"

if ! bash "$source_dir/tests/e2e/board_shots.sh" "$linux_build/window/xqboard" "$probe" \
  "$work/linux" > "$work/linux.log" 2>&1; then
  cat "$work/linux.log" >&2
  echo "board_shots.sh in the Linux window: FAILED" >&2
  exit 1
fi
if ! node "$here/board_shots.js" "$web_build/site" "$work/web" > "$work/web.log" 2>&1; then
  cat "$work/web.log" >&2
  echo "board_shots.js in the page: FAILED" >&2
  exit 1
fi
for state in start moves held; do
  if ! "$probe" compare "$work/linux/$state.png" "$work/web/$state.png" \
    "$work/$state-differences.png" > "$work/$state.txt"; then
    cat "$work/$state.txt" >&2
    echo "the board area differs between the Linux window and the page in '$state'" \
      "(the differing pixels: $work/$state-differences.png)" >&2
    exit 1
  fi
  echo "board area in the page, '$state': as in the Linux window;" \
    "$(grep -v '^board' "$work/$state.txt" | tr '\n' ';' | sed 's/;$//; s/;/; /g')"
done
