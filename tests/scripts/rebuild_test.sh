#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What scripts/play builds on every run: once the game is built, building it again has
# nothing to do (no copy of the engine library, no link), so a second start is quick
# and quiet.
# Usage: rebuild_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake="$1" build="$2"
"$cmake" --build "$build" --target xqboard >/dev/null
second="$("$cmake" --build "$build" --target xqboard)"
# The globs' re-check runs on every build and changes nothing unless a file came or went.
steps="$(grep '^\[' <<<"$second" | grep -v 'Re-checking globbed directories' || true)"
if [ -n "$steps" ] || ! grep -q 'no work to do' <<<"$second"; then
  echo "FAIL: building the game a second time still does:"
  echo "$second"
  exit 1
fi
echo "a second build of the game has nothing to do"
