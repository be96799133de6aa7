#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed menu entry validates, shows "中国象棋" among the board games, and
# points at the installed launcher, icon and the folder that holds the book.
# Usage: desktop_test.sh STAGE ENTRY (ENTRY is the entry's path below the stage)
set -euo pipefail
stage="$1" entry="$2"
file="$stage$entry"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

[ -f "$file" ] || { echo "FAIL: no menu entry $file"; exit 1; }
desktop-file-validate "$file" || fail "desktop-file-validate rejects $file"

key() { sed -n "s/^$1=//p" "$file"; }
[ "$(key Name)" = "中国象棋" ] || fail "Name is '$(key Name)'"
[ "$(key Type)" = "Application" ] || fail "Type is '$(key Type)'"
# The comment is Chinese: it holds characters of the CJK block.
LC_ALL=C.UTF-8 grep -qP '^Comment=.*[\x{4e00}-\x{9fff}]' "$file" || fail "Comment is not Chinese: '$(key Comment)'"
categories=";$(key Categories)"
for category in Game BoardGame; do
  [[ "$categories" == *";$category;"* ]] || fail "Categories '$(key Categories)' lacks $category"
done

exec_line="$(key Exec)"
[[ "$exec_line" == /* ]] || fail "Exec '$exec_line' is not an absolute path"
[ -x "$stage$exec_line" ] || fail "Exec '$exec_line' is not the installed launcher"
path="$(key Path)"
[ -f "$stage$path/step.dat" ] || fail "Path '$path' does not hold step.dat"
icon="$(key Icon)"
share="$(dirname "$(dirname "$entry")")"
ls "$stage$share"/icons/hicolor/*/apps/"$icon".png >/dev/null 2>&1 ||
  fail "no hicolor icon named '$icon'"

[ "$failures" -eq 0 ] || exit 1
echo "menu entry $entry: valid, Exec=$exec_line, Path=$path"
