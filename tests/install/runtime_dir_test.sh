#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# xq_runtime_dir (packaging/runtime_dir.sh), run by POSIX sh as the launcher runs it:
# where the session names no runtime folder it makes a private one and names it, and it
# names none that another could reach: a folder open to others, a symbolic link, one of
# another user (checked as root, who can make one), or anything that is no folder.
# Usage: runtime_dir_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir="$1" work="$2"
rm -rf "$work"
mkdir -p "$work"
user="$(id -un)"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run CASE [VAR=VALUE...]: the value xq_runtime_dir leaves in XDG_RUNTIME_DIR ("unset"
# when none), with TMPDIR the case's own folder.
run() {
  local case="$1"
  shift
  env -u XDG_RUNTIME_DIR TMPDIR="$work/$case" "$@" sh -c \
    '. "$1"; xq_runtime_dir; printf "%s" "${XDG_RUNTIME_DIR-unset}"' sh \
    "$source_dir/packaging/runtime_dir.sh"
}

# No folder yet: made private (700, ours) and named.
mkdir -p "$work/fresh"
got="$(run fresh)"
[ "$got" = "$work/fresh/runtime-$user" ] || fail "fresh: XDG_RUNTIME_DIR is '$got'"
[ "$(stat -c '%a %U' "$work/fresh/runtime-$user")" = "700 $user" ] ||
  fail "fresh: the folder is $(stat -c '%a %U' "$work/fresh/runtime-$user")"
# Made before and still private: named again.
got="$(run fresh)"
[ "$got" = "$work/fresh/runtime-$user" ] || fail "second start: XDG_RUNTIME_DIR is '$got'"

# The session's own folder is kept, and nothing is made.
mkdir -p "$work/session"
got="$(run session XDG_RUNTIME_DIR=/run/user/4242)"
[ "$got" = /run/user/4242 ] || fail "session: XDG_RUNTIME_DIR became '$got'"
[ ! -e "$work/session/runtime-$user" ] || fail "session: a folder was made though one was named"

# Not private: each is left alone and not named.
mkdir -p "$work/open/runtime-$user" && chmod 755 "$work/open/runtime-$user"
mkdir -p "$work/link" "$work/elsewhere" && chmod 700 "$work/elsewhere" &&
  ln -s "$work/elsewhere" "$work/link/runtime-$user"
mkdir -p "$work/file" && touch "$work/file/runtime-$user"
cases=(open link file)
if [ "$(id -u)" -eq 0 ]; then
  mkdir -p "$work/theirs/runtime-$user" && chmod 700 "$work/theirs/runtime-$user" &&
    chown nobody "$work/theirs/runtime-$user"
  cases+=(theirs)
fi
for case in "${cases[@]}"; do
  got="$(run "$case")"
  [ "$got" = unset ] || fail "$case: XDG_RUNTIME_DIR named '$got'"
done
[ "$(stat -c %a "$work/open/runtime-$user")" = 755 ] || fail "open: the folder's mode was changed"

[ "$failures" -eq 0 ] || exit 1
echo "a private runtime folder where the session has none, and none another could reach (${cases[*]} refused)"
