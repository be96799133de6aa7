#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/setup's groups, read with --list (nothing installed): each package in one
# group, the game's group holding what builds and runs the game and no test tool, every
# name a Debian package; a group it does not know refused. Then scripts/play, in a copy
# of the scripts on a machine with nothing installed (dpkg-query, apt-get and sudo
# stand-ins on PATH, and a cmake that fails, so the play stops after the setup), asks
# apt for exactly the game's group, and with everything there asks apt for nothing.
# Usage: setup_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir="$1" work="$2"
setup="$source_dir/scripts/setup"
rm -rf "$work"
mkdir -p "$work"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mapfile -t groups < <("$setup" --groups)
echo "groups: ${groups[*]}"
for group in game package test; do
  printf '%s\n' "${groups[@]}" | grep -qx "$group" || fail "no group $group"
done

# Each package in one group only: the list is the one place that names it.
for group in "${groups[@]}"; do "$setup" --list "$group"; done | sort | uniq -d >"$work/twice"
[ ! -s "$work/twice" ] || fail "named by more than one group: $(xargs <"$work/twice")"
# Without a group: every group's packages.
diff <(for group in "${groups[@]}"; do "$setup" --list "$group"; done | sort) \
  <("$setup" --list | sort) >/dev/null || fail "--list without a group is not every group's packages"

game="$("$setup" --list game)"
echo "game: $(xargs <<<"$game")"
# What configuring and building the game alone needs, and what the window needs at run
# time (the platform plugins, its two faces, Qt's Chinese texts).
for package in cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins \
  fonts-arphic-ukai fonts-wqy-microhei qt6-translations-l10n; do
  grep -qx "$package" <<<"$game" || fail "the game's group lacks $package"
done
# The tests' tool chain stays out of it, and is in scripts/test's setup.
everything="$("$setup" --list)"
for package in libgtest-dev xvfb xdotool clang wine64 g++-mingw-w64-x86-64 nsis lintian \
  clang-format black flake8; do
  grep -qx "$package" <<<"$game" && fail "the game's group holds the test tool $package"
  grep -qx "$package" <<<"$everything" || fail "no group holds $package"
done
# Every name is a Debian package (installed here, or known to apt).
for package in $everything; do
  dpkg-query -W "$package" >/dev/null 2>&1 || apt-cache show "$package" >/dev/null 2>&1 ||
    fail "$package is no Debian package"
done

# A group or option it does not know: refused, with the known groups named.
for args in "nope" "--list nope" "game nope" "--bogus"; do
  # shellcheck disable=SC2086
  if "$setup" $args >"$work/refused.out" 2>"$work/refused.err"; then
    fail "scripts/setup $args succeeded"
  fi
  grep -q 'groups: .*game' "$work/refused.err" || fail "scripts/setup $args does not name the groups"
  [ ! -s "$work/refused.out" ] || fail "scripts/setup $args printed packages"
done

# scripts/play in a copy of the scripts, with stand-ins for the package tools.
tree="$work/tree"
mkdir -p "$tree/packaging" "$work/bin"
cp -r "$source_dir/scripts" "$tree/"
cp "$source_dir/packaging/runtime_dir.sh" "$tree/packaging/"
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
# Every package is missing, unless $XQ_TEST_INSTALLED says all are there.
[ -n "${XQ_TEST_INSTALLED:-}" ] && { printf 'install ok installed'; exit 0; }
exit 1
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
echo "$*" >>"$XQ_TEST_APT_LOG"
STUB
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
printf '#!/bin/sh\necho "cmake stand-in: $*"\nexit 1\n' >"$work/bin/cmake"
chmod +x "$work/bin"/*

play() {
  rm -f "$work/apt.log"
  touch "$work/apt.log"
  DISPLAY=:99 PATH="$work/bin:$PATH" XQ_TEST_APT_LOG="$work/apt.log" "$@" \
    "$tree/scripts/play" >"$work/play.log" 2>&1 && fail "scripts/play went on past the failed cmake"
  grep -q 'cmake stand-in: --preset game' "$work/play.log" ||
    fail "scripts/play did not configure the preset game: $(cat "$work/play.log")"
}

play env
asked="$(sed -n 's/^install -y -q --no-install-recommends //p' "$work/apt.log" | tr ' ' '\n')"
echo "scripts/play asked apt for: $(xargs <<<"$asked")"
[ "$(head -1 "$work/apt.log")" = "update -q" ] || fail "apt-get update did not come first: $(cat "$work/apt.log")"
[ "$(sort <<<"$asked")" = "$(sort <<<"$game")" ] ||
  fail "scripts/play asked apt for '$(xargs <<<"$asked")', the game's group is '$(xargs <<<"$game")'"

play env XQ_TEST_INSTALLED=1
[ ! -s "$work/apt.log" ] || fail "with everything installed scripts/play still called apt-get: $(cat "$work/apt.log")"

[ "$failures" -eq 0 ] || exit 1
echo "scripts/setup's groups are sound, and scripts/play asks apt for the game's group alone"
