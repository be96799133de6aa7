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

# Exec as a menu reads it: the value's escapes (\s, \\ ...) undone, then split into
# arguments at spaces outside double quotes, where a backslash escapes the next
# character. It must be the launcher alone, whatever characters the prefix holds.
entry_value() {
  python3 - "$1" <<'PY'
import re, sys
value = sys.argv[1]
escapes = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}
print(re.sub(r"\\(.)", lambda m: escapes.get(m.group(1), m.group(0)), value), end="")
PY
}
exec_arguments() {
  python3 - "$1" <<'PY'
import sys
line, args, arg, quoted, i, started = sys.argv[1], [], "", False, 0, False
while i < len(line):
    c = line[i]
    if quoted and c == "\\" and i + 1 < len(line):
        arg += line[i + 1]
        i += 1
    elif c == '"':
        quoted, started = not quoted, True
    elif c == " " and not quoted:
        if started:
            args.append(arg)
        arg, started = "", False
    else:
        arg, started = arg + c, True
    i += 1
if started:
    args.append(arg)
print("\n".join(args))
PY
}
exec_line="$(entry_value "$(key Exec)")"
mapfile -t exec_args < <(exec_arguments "$exec_line")
[ "${#exec_args[@]}" -eq 1 ] || fail "Exec '$exec_line' is ${#exec_args[@]} arguments, not the launcher alone"
launcher="${exec_args[0]:-}"
[[ "$launcher" == /* ]] || fail "Exec '$exec_line' is not an absolute path"
[ -x "$stage$launcher" ] || fail "Exec '$exec_line' is not the installed launcher"
path="$(entry_value "$(key Path)")"
[ -f "$stage$path/step.dat" ] || fail "Path '$path' does not hold step.dat"
icon="$(key Icon)"
share="$(dirname "$(dirname "$entry")")"
ls "$stage$share"/icons/hicolor/*/apps/"$icon".png >/dev/null 2>&1 ||
  fail "no hicolor icon named '$icon'"

[ "$failures" -eq 0 ] || exit 1
echo "menu entry $entry: valid, Exec=$exec_line, Path=$path"
