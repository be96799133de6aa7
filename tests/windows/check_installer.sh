#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Packages the Windows build (after check_game.sh has built it) and checks what a
# Windows player downloads:
#   - xqboard-<version>-win64.exe (NSIS) and xqboard-<version>-win64.zip are made, the
#     .zip holding the game's four files and its licence in one folder;
#   - the installer's script is Chinese alone: Simplified Chinese its only language, every
#     prompt of its own in Chinese;
#   - the installer imports only system DLLs;
#   - under wine, a silent install (/S) puts the files below Program Files, the Start
#     menu entries "中国象棋" and "卸载中国象棋" and the uninstaller's entry among the
#     system's programs;
#   - with the installed folder deleted by hand (its uninstaller gone, its registration
#     left), a second silent install drops the stale registration and installs; that
#     game starts from the installed folder and plays (the end-to-end window and play
#     checks), plays a whole game by clicks to its result (game_test.sh), and at 125,
#     150 and 175 % is as wide as the scale asks and answers a move (scaled_test.sh);
#   - the silent uninstall leaves nothing behind: no folder, no entry, no registry key.
# Usage: check_installer.sh [mingw build folder] [Linux build folder]
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
build_dir="${1:-$source_dir/build-mingw}"
linux_build_dir="${2:-$source_dir/build}"

# Up to date (the build configures again when a CMake file has changed).
cmake --build "$build_dir" --target xqboard > /dev/null
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")"
name="xqboard-$version-win64"
rm -f "$build_dir/$name.exe" "$build_dir/$name.zip"
(cd "$build_dir" && cpack -G "NSIS;ZIP" > cpack.log 2>&1) ||
  { cat "$build_dir/cpack.log" >&2; exit 1; }
installer="$build_dir/$name.exe"
[ -f "$installer" ] && [ -f "$build_dir/$name.zip" ] ||
  { echo "cpack made no $name.exe or .zip" >&2; exit 1; }
listed="$(unzip -Z1 "$build_dir/$name.zip" | sort | tr '\n' ' ')"
expected="$name/ $name/LICENSE.txt $name/step.dat $name/xqboard.exe $name/xqcore.dll $name/xqcore.hlp "
[ "$listed" = "$expected" ] || [ "$listed" = "${expected#"$name/ "}" ] ||
  { echo "$name.zip holds: $listed" >&2; exit 1; }
echo "$name.exe ($(du -k "$installer" | cut -f1) KB) and $name.zip: the game's four files and LICENSE.txt"

# The script CPack wrote from packaging/nsis/NSIS.template.in.
script="$build_dir/_CPack_Packages/win64/NSIS/project.nsi"
languages="$(grep -o '^ *!insertmacro MUI_LANGUAGE "[A-Za-z]*"' "$script" | cut -d'"' -f2 | tr '\n' ' ')"
[ "$languages" = "SimpChinese " ] ||
  { echo "the installer's languages are not Simplified Chinese alone: $languages" >&2; exit 1; }
# Every message box's text (continued lines joined) holds Chinese.
english="$(perl -0ne 's/\\\n\s*/ /g;
  while (/MessageBox\s+\S+\s+"([^"]*)"/g) { print "$1\n" unless $1 =~ /[^\x00-\x7f]/ }' "$script")"
[ -z "$english" ] || { echo "the installer asks in English: $english" >&2; exit 1; }
grep -q '^ *BrandingText .*"[^"]*[^ -~]' "$script" ||
  { echo "the installer's pages are signed in English: $(grep BrandingText "$script")" >&2; exit 1; }
prompts="$(grep -c 'MessageBox' "$script")"
[ "$prompts" -ge 2 ] || { echo "the installer's script has no prompts of its own" >&2; exit 1; }
echo "the installer's script: Simplified Chinese alone, its $prompts prompts in Chinese"

system_dlls="ADVAPI32.DLL COMCTL32.DLL GDI32.DLL KERNEL32.DLL OLE32.DLL SHELL32.DLL
  SHLWAPI.DLL USER32.DLL VERSION.DLL"
imports="$(x86_64-w64-mingw32-objdump -p "$installer" | awk '/DLL Name:/ {print toupper($3)}' | sort)"
for dll in $imports; do
  grep -qw "$dll" <<< "$system_dlls" ||
    { echo "the installer imports $dll, not a system DLL:" $imports >&2; exit 1; }
done
echo "the installer imports only" $imports

source "$source_dir/tests/windows/wine_prefix.sh"
program_files="$("$wine" cmd /c 'echo %ProgramW6432%' 2> /dev/null | tr -d '\r')"
# Wine's own winepath.exe (Debian's wine64 has no winepath command of its own).
folder="$("$wine" winepath -u "$program_files\\xqboard" 2> /dev/null)"
start_menu="$("$wine" winepath -u "$("$wine" cmd /c 'echo %ProgramData%' 2> /dev/null | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs" 2> /dev/null)"
[ -n "$folder" ] && [ -n "$start_menu" ] ||
  { echo "wine's winepath gave no Unix name for Program Files or the Start menu" >&2; exit 1; }
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\xqboard'
registered() { "$wine" reg query "$uninstall_key" > /dev/null 2>&1; }

# installed WHEN: the game's files, its two Start menu entries and the registration.
installed() {
  for file in xqboard.exe xqcore.dll step.dat xqcore.hlp LICENSE.txt Uninstall.exe; do
    [ -f "$folder/$file" ] || { echo "$1: no $folder/$file" >&2; exit 1; }
  done
  for link in 中国象棋 卸载中国象棋; do
    [ -n "$(find "$start_menu" -name "$link.lnk")" ] ||
      { echo "$1: no Start menu entry $link" >&2; exit 1; }
  done
  registered || { echo "$1: the uninstaller is not registered" >&2; exit 1; }
}
"$wine" "$installer" /S || { echo "the silent install exited with $?" >&2; exit 1; }
installed "after the install"
entry="$(find "$start_menu" -name '中国象棋.lnk' | head -n1)"
# reg query prints in the console's code page; an export is UTF-16.
rm -f "$WINEPREFIX/drive_c/xqboard-uninstall.reg"
"$wine" reg export "$uninstall_key" 'C:\xqboard-uninstall.reg' /y > /dev/null 2>&1
iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/xqboard-uninstall.reg" |
  grep -q '"DisplayName"="中国象棋"' ||
  { echo "the uninstaller's entry is not named 中国象棋" >&2; exit 1; }
rm -f "$WINEPREFIX/drive_c/xqboard-uninstall.reg"
echo "installed: $folder, the entry ${entry#"$start_menu/"} and its uninstaller's, registered"

# The folder deleted by hand: the registration names an uninstaller that is gone.
rm -rf "$folder"
"$wine" "$installer" /S ||
  { echo "the silent install over a deleted folder exited with $?" >&2; exit 1; }
installed "after the install over a deleted folder"
echo "the folder deleted by hand, a second silent install: installed again"

# The installed game starts from its folder, closes cleanly, and plays by real clicks.
restart_wine_server
cmake --build "$linux_build_dir" --target xqprobe xqplayprobe xqreferee > /dev/null
mkdir -p "$build_dir/windows-checks"
for check in window_test.sh:xqprobe play_test.sh:xqplayprobe game_test.sh:xqplayprobe; do
  script="${check%%:*}"
  log="$build_dir/windows-checks/installed-${script%.sh}.log"
  extra=()
  [ "$script" = game_test.sh ] && extra=("$linux_build_dir/tests/e2e/xqreferee")
  if ! XQ_GAME="$folder/xqboard.exe" XQ_GAME_RUNNER="$source_dir/tests/windows/wine_game.sh" \
    XQ_TYPED_PATH=windows bash "$source_dir/tests/e2e/$script" "$folder/xqboard.exe" \
    "$linux_build_dir/tests/e2e/${check#*:}" "$build_dir/windows-checks/installed-${script%.sh}" \
    "${extra[@]}" > "$log" 2>&1; then
    cat "$log" >&2
    echo "the installed game failed $script" >&2
    exit 1
  fi
done
# The installed game at 125, 150 and 175 %.
log="$build_dir/windows-checks/installed-scaled.log"
if ! bash "$source_dir/tests/windows/scaled_test.sh" "$folder/xqboard.exe" \
  "$linux_build_dir/tests/e2e/xqplayprobe" "$build_dir/windows-checks/installed-scaled" \
  120 144 168 > "$log" 2>&1; then
  cat "$log" >&2
  echo "the installed game failed scaled_test.sh" >&2
  exit 1
fi
sed 's/^/the installed game at /' "$log"
echo "the installed game shows its window, closes, plays two moves," \
  "and plays a whole game by clicks: $(grep '^the game:' "$build_dir/windows-checks/installed-game_test.log")"

"$wine" "$folder/Uninstall.exe" /S
# The uninstaller copies itself away and returns at once; its copy removes the folder
# first and the Start menu entry and the registry keys after it. Wait for all of it.
left_behind() {
  if [ -e "$folder" ]; then
    echo "$folder is left:" $(ls -A "$folder")
  elif [ -n "$(find "$start_menu" -name '中国象棋*')" ]; then
    echo "the Start menu entry is left"
  elif registered; then
    echo "the uninstaller is still registered"
  elif "$wine" reg query 'HKLM\Software\xqboard' > /dev/null 2>&1; then
    echo 'HKLM\Software\xqboard is left'
  fi
}
for _ in $(seq 60); do
  left="$(left_behind)"
  [ -n "$left" ] || break
  sleep 0.5
done
[ -z "$left" ] || { echo "after the uninstall: $left" >&2; exit 1; }
echo "uninstalled: nothing left"
