#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed tree: the program, its engine library, the book and the help file
# together in the private folder; the program finds the library through $ORIGIN; the
# launcher in games/; the icons in the hicolor theme at their real sizes.
# Usage: layout_test.sh STAGE PREFIX SOURCE_DIR
set -euo pipefail
stage="$1" prefix="$2" source="$3"
root="$stage$prefix"
private="$root/lib/xqboard"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

[ -x "$private/xqboard" ] || fail "no program $private/xqboard"
[ -f "$private/libxqcore.so" ] || fail "no engine library $private/libxqcore.so"
[ -x "$root/games/xqboard" ] || fail "no launcher $root/games/xqboard"
# The data are installed as they are in the source tree.
cmp -s "$source/data/step.dat" "$private/step.dat" || fail "step.dat differs from data/step.dat"
cmp -s "$source/window/help/xqcore.hlp" "$private/xqcore.hlp" ||
  fail "xqcore.hlp differs from window/help/xqcore.hlp"

if [ -x "$private/xqboard" ]; then
  dynamic="$(readelf -d "$private/xqboard")"
  grep -q 'NEEDED.*\[libxqcore\.so\]' <<<"$dynamic" || fail "xqboard does not name libxqcore.so"
  grep -Eq '(RUNPATH|RPATH).*\[\$ORIGIN\]$' <<<"$dynamic" ||
    fail "xqboard's run path is not \$ORIGIN: $(grep -E 'RUNPATH|RPATH' <<<"$dynamic" || echo none)"
  # Nothing of the build tree is needed: the loader resolves every library from the
  # private folder or the system.
  resolved="$(cd / && ldd "$private/xqboard")"
  grep -q "libxqcore.so => $private/libxqcore.so" <<<"$resolved" ||
    fail "libxqcore.so is not resolved beside the program: $(grep xqcore <<<"$resolved")"
  grep -q 'not found' <<<"$resolved" && fail "unresolved libraries: $(grep 'not found' <<<"$resolved")"
fi
if [ -f "$private/libxqcore.so" ]; then
  exports="$(nm -D --defined-only "$private/libxqcore.so" | awk '$2 == "T" {print $3}' | sort | tr '\n' ' ')"
  [ "$exports" = "backstep getboardbylocation getlastmotion getwinner movechessbylocation restart setsearchdep think " ] ||
    fail "installed libxqcore.so exports: $exports"
fi

icons=0
for source_icon in "$source"/window/art/icon-*.png; do
  size="${source_icon##*icon-}"
  size="${size%.png}"
  icon="$root/share/icons/hicolor/${size}x${size}/apps/xqboard.png"
  icons=$((icons + 1))
  if [ ! -f "$icon" ]; then
    fail "no icon $icon"
  elif ! file "$icon" | grep -q "PNG image data, $size x $size"; then
    fail "icon $icon is not a $size x $size PNG: $(file -b "$icon")"
  fi
done
[ "$icons" -gt 0 ] || fail "no icons in window/art"

[ "$failures" -eq 0 ] || exit 1
echo "installed layout below $root is complete ($icons icons)"
