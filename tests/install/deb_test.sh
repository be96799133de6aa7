#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb with cpack and checks its control data (name, version, the run-time
# dependencies, a description with its Chinese summary) and its contents: the installed
# layout below /usr, the book as shipped, a menu entry that validates and names the
# packaged launcher and folder, the copyright file (GPL-3+) and changelog, the manual
# page with this version, the AppStream metainfo, no maintainer scripts, no error or
# warning from lintian, and among its notes (-I --pedantic) none about hardening: the
# program and the engine library are built with Debian's hardening flags.
# Usage: deb_test.sh CPACK BUILD_DIR WORK_DIR VERSION SOURCE_DIR
set -euo pipefail
cpack="$1" build="$2" work="$3" version="$4" source="$5"
rm -rf "$work"
mkdir -p "$work"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }

debs=("$work"/xqboard_*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: cpack made no single xqboard_*.deb"; ls "$work"; exit 1; }
deb="${debs[0]}"
echo "package: $(basename "$deb")"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
field() { dpkg-deb -f "$deb" "$1"; }

dpkg-deb -I "$deb"
[ "$(field Package)" = "xqboard" ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project's is $version"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
grep -q '中国象棋' <<<"$(field Description)" || fail "the description has no Chinese summary"

# Package names in a relation field, without versions and alternatives' bars.
names() { tr ',|' '\n\n' <<<"$1" | sed 's/(.*)//; s/^ *//; s/ *$//; s/:any$//' | grep -v '^$' | sort -u; }
depends="$(names "$(field Depends)")"
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins \
  fonts-arphic-ukai fonts-wqy-microhei; do
  grep -qx "$package" <<<"$depends" || fail "Depends does not name $package"
done
grep -qx qt6-translations-l10n <<<"$(names "$(field Recommends)")" ||
  fail "Recommends does not name qt6-translations-l10n"
# Every package named is a real Debian package: this machine has them all installed.
for package in $depends $(names "$(field Recommends)"); do
  dpkg-query -W "$package" >/dev/null 2>&1 || fail "$package is no installed Debian package"
done

contents="$(dpkg-deb -c "$deb" | awk '{print $NF}')"
for path in ./usr/games/xqboard ./usr/lib/xqboard/xqboard ./usr/lib/xqboard/libxqcore.so \
  ./usr/lib/xqboard/step.dat ./usr/lib/xqboard/xqcore.hlp \
  ./usr/share/applications/xqboard.desktop; do
  grep -qx "$path" <<<"$contents" || fail "the package does not hold $path"
done
for source_icon in "$source"/window/art/icon-*.png; do
  size="${source_icon##*icon-}"
  size="${size%.png}"
  grep -qx "./usr/share/icons/hicolor/${size}x${size}/apps/xqboard.png" <<<"$contents" ||
    fail "the package holds no ${size}x${size} icon"
done
stray="$(grep -v -e '^\./usr/' -e '^\./$' -e '^\./usr$' <<<"$contents" || true)"
[ -z "$stray" ] || fail "files outside /usr: $stray"

dpkg-deb -x "$deb" "$work/root"
cmp -s "$source/data/step.dat" "$work/root/usr/lib/xqboard/step.dat" || fail "the packaged step.dat differs"
entry="$work/root/usr/share/applications/xqboard.desktop"
desktop-file-validate "$entry" || fail "the packaged menu entry does not validate"
grep -qx 'Exec=/usr/games/xqboard' "$entry" || fail "the packaged entry's Exec: $(grep '^Exec' "$entry")"
grep -qx 'Path=/usr/lib/xqboard' "$entry" || fail "the packaged entry's Path: $(grep '^Path' "$entry")"
# The launcher and the program are executable by everyone.
dpkg-deb -c "$deb" | grep -E ' \./usr/(games|lib/xqboard)/xqboard$' | grep -qv '^-rwxr-xr-x' &&
  fail "launcher or program not mode 755"

# The files Debian keeps for every package, the manual page, and the metainfo software
# centres list.
for path in ./usr/share/doc/xqboard/copyright ./usr/share/doc/xqboard/changelog.gz \
  ./usr/share/man/man6/xqboard.6.gz ./usr/share/metainfo/xqboard.metainfo.xml; do
  grep -qx "$path" <<<"$contents" || fail "the package does not hold $path"
done
# The copyright file grants the GPL, version 3 or later, and names Debian's copy of it.
copyright="$work/root/usr/share/doc/xqboard/copyright"
grep -qx 'License: GPL-3+' "$copyright" || fail "the copyright file does not name GPL-3+"
grep -q '/usr/share/common-licenses/GPL-3' "$copyright" || fail "the copyright file does not name the GPL's text"
# The package's changelog starts with this version.
zcat "$work/root/usr/share/doc/xqboard/changelog.gz" | head -1 | grep -q "^xqboard ($version) " ||
  fail "the changelog's first entry: $(zcat "$work/root/usr/share/doc/xqboard/changelog.gz" | head -1)"
# The manual page's header names this version and the date of its release in
# CHANGELOG.md, both written by the build, not by hand.
release_date="$(sed -n "s/^## ${version//./\\.} (\([0-9-]*\))\$/\1/p" "$source/CHANGELOG.md")"
[ -n "$release_date" ] || fail "CHANGELOG.md has no heading for $version"
man_header="$(zcat "$work/root/usr/share/man/man6/xqboard.6.gz" | grep -m1 '^\.TH ' || true)"
[ "$man_header" = ".TH XQBOARD 6 $release_date \"xqboard $version\" \"Games\"" ] ||
  fail "the manual page's header is '$man_header'"
bash "$source/tests/install/metainfo_test.sh" "$work/root/usr/share/metainfo/xqboard.metainfo.xml" \
  "$entry" "$version" || fail "the packaged metainfo"
# No maintainer scripts: the engine library is private to the program, so nothing runs
# ldconfig, and nothing else needs doing on install or removal.
control_files="$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | xargs)"
[ "$control_files" = "control md5sums" ] || fail "control files besides control and md5sums: $control_files"

# Debian's own checker accepts the package: no errors and no warnings. The notes left
# (level "info") are listed in the README with the reason each stays.
if lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>"$work/lintian.err"; then
  echo "lintian: no errors or warnings$( [ -s "$work/lintian.txt" ] && printf ', it says:\n%s' "$(cat "$work/lintian.txt")")"
else
  fail "lintian finds errors or warnings in the package:"
  cat "$work/lintian.txt" "$work/lintian.err"
fi

# The binaries are hardened as Debian builds its own: lintian's hardening checks, at
# every level, find nothing (the one note it cannot decide is overridden, with its
# reason, in the package), and the binaries and the build show each flag.
lintian -I --pedantic --tag-display-limit 0 "$deb" >"$work/lintian-pedantic.txt" 2>&1 || true
hardening="$(grep -E ': hardening-' "$work/lintian-pedantic.txt" || true)"
[ -z "$hardening" ] || fail "lintian finds the binaries unhardened:
$hardening"
for binary in xqboard libxqcore.so; do
  file="$work/root/usr/lib/xqboard/$binary"
  grep -q BIND_NOW <<<"$(readelf -d "$file")" || fail "$binary is not linked with -z now"
  grep -q GNU_RELRO <<<"$(readelf -lW "$file")" || fail "$binary has no relro segment"
  grep -q __stack_chk_fail <<<"$(readelf -sW --dyn-syms "$file")" || fail "$binary has no stack protector"
done
# Fortification leaves no mark where no call has a size the compiler knows: the build's
# compile commands show it.
unfortified="$(python3 -c '
import json, sys
for entry in json.load(open(sys.argv[1])):
    if "-D_FORTIFY_SOURCE=2" not in entry["command"]:
        print(entry["file"])' "$build/compile_commands.json")"
[ -z "$unfortified" ] || fail "compiled without -D_FORTIFY_SOURCE=2: $unfortified"

[ "$failures" -eq 0 ] || exit 1
echo "the package names its run-time dependencies and holds the installed game"
