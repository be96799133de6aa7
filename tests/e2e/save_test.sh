#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end, in the real xqboard under Xvfb with real clicks: a save that cannot be made
# leaves what was under the name exactly as it was and says why in the error box, and
# the game goes on. Each save goes through the real save dialog:
#  1. onto a named pipe: refused, and it is still a pipe;
#  2. over a game file on a full disk (a small tmpfs filled up): the old file kept whole,
#     nothing left beside it;
#  3. over a game file on a read-only disk (a tmpfs remounted read-only): the old file
#     kept.
# After each box the person moves and the computer answers; at the end a save into the
# work folder writes the whole game. 2 and 3 mount their disks, so they run only as root
# (the disks are unmounted on exit); otherwise the test says that it skipped them.
# Usage: save_test.sh XQBOARD XQPLAYPROBE WORK_DIR
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../support/e2e.sh"
source "$here/play_helpers.sh"

mounted=()
unmount_disks() {
  local disk
  for disk in "${mounted[@]}"; do umount "$disk" 2>/dev/null || true; done
}
trap 'stop_app_and_display; unmount_disks' EXIT

# The default error box, captioned with the program's title.
error_boxes() { xdotool search --onlyvisible --name '^中国象棋$' 2>/dev/null || true; }

# expect_error_box NAME: waits up to 10 s for the one error box, shoots it as NAME.png
# and closes it; no box of another kind may be open.
expect_error_box() {
  local open=""
  for _ in $(seq 50); do
    open="$(error_boxes)"
    [ -n "$open" ] && break
    sleep 0.2
  done
  [ "$(echo "$open" | grep -c .)" -eq 1 ] || fail "$1: expected one error box, found: '$open'"
  [ -z "$(boxes)" ] || fail "$1: an information box is open as well"
  sleep 0.3
  "$probe" shot "$open" "$work/$1.png"
  close_window "$open"
  for _ in $(seq 50); do
    error_boxes | grep -qx "$open" || return 0
    sleep 0.2
  done
  fail "$1: the error box does not close"
}

# The file a failed save must leave as it was: a game file saved earlier.
printf '1\r\n2\r\n1927\r\n1022\r\n' >"$work/old.game"

# 1. A named pipe. Were it opened for writing the game would hang, since no reader
#    comes; it must be refused untouched.
rm -f "$work/pipe" "$work/game.txt"
mkfifo "$work/pipe"
sleep 1
save_file "$work/pipe"
expect_error_box pipe-box
[ -p "$work/pipe" ] || fail "the named pipe was replaced"
! ls -A "$work" | grep -q 'xqboard-' || fail "a failed save left a file: $(ls -A "$work" | grep 'xqboard-')"
play 1 1 9 2 7
moves=1

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED the full and the read-only disk: mounting them needs root"
else
  # 2. A full disk: the old game file, then a filler that takes every block left.
  mkdir -p "$work/full"
  mount -t tmpfs -o size=16k tmpfs "$work/full"
  mounted+=("$work/full")
  cp "$work/old.game" "$work/full/keep.txt"
  dd if=/dev/zero of="$work/full/filler" bs=4k 2>/dev/null || true
  save_file "$work/full/keep.txt"
  expect_error_box full-disk-box
  cmp -s "$work/full/keep.txt" "$work/old.game" || fail "the file on the full disk changed"
  [ "$(ls -A "$work/full" | tr '\n' ' ')" = "filler keep.txt " ] ||
    fail "a failed save left files on the full disk: $(ls -A "$work/full" | tr '\n' ' ')"
  play 2 7 9 6 7

  # 3. A read-only disk holding the old game file.
  mkdir -p "$work/read-only"
  mount -t tmpfs -o size=64k tmpfs "$work/read-only"
  mounted+=("$work/read-only")
  cp "$work/old.game" "$work/read-only/keep.txt"
  mount -o remount,ro "$work/read-only"
  save_file "$work/read-only/keep.txt"
  expect_error_box read-only-box
  cmp -s "$work/read-only/keep.txt" "$work/old.game" || fail "the read-only file changed"
  play 3 0 9 0 8
  moves=3
fi

# The game went on: a save that can be made writes it whole, without a box.
save_file "$work/game.txt"
sleep 1
[ -z "$(error_boxes)$(boxes)" ] || fail "the save into the work folder showed a box"
[ -f "$work/game.txt" ] || fail "the game was not saved"
[ "$(sed -n 2p "$work/game.txt" | tr -d '\r')" = "$((2 * moves))" ] ||
  fail "the saved game does not hold the $((2 * moves)) plies played: $(tr '\r\n' ' ' <"$work/game.txt")"
echo "screenshots: $work"
