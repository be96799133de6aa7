#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiles the engine library for Windows with MinGW-w64 and checks it:
#   - xqcore.dll exports exactly the eight functions and imports only system DLLs;
#   - under wine, the transcript program loads it as a game does and prints the same
#     transcript as the Linux build of that program prints from libxqcore.so;
#   - under wine, xqbench.exe counts the bench signature.
# Usage: check_dll.sh [mingw build folder] [Linux build folder]
# (defaults build-mingw and build; the Linux build is configured if it is not yet).
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
build_dir="${1:-$source_dir/build-mingw}"
linux_build_dir="${2:-$source_dir/build}"

source "$source_dir/tests/windows/builds.sh"
configure_mingw_build
cmake --build "$build_dir" --target xqcore xqbench xqtranscript -j "$(nproc)" > /dev/null

dll="$build_dir/engine/xqcore.dll"
exported="$(x86_64-w64-mingw32-objdump -p "$dll" |
  sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | awk '/\]/ && NR > 1 {print $NF}' | sort)"
expected="$(printf '%s\n' backstep getboardbylocation getlastmotion getwinner \
  movechessbylocation restart setsearchdep think | sort)"
if [ "$exported" != "$expected" ]; then
  echo "xqcore.dll exports differ from the eight expected names:" >&2
  diff <(echo "$expected") <(echo "$exported") >&2 || true
  exit 1
fi
echo "xqcore.dll: exactly the eight exports"

# Only DLLs that every Windows has: the MinGW runtimes (libgcc, libstdc++, winpthread)
# are linked in statically.
imported="$(x86_64-w64-mingw32-objdump -p "$dll" | awk '/DLL Name:/ {print toupper($3)}' | sort)"
expected_imports="$(printf '%s\n' KERNEL32.DLL MSVCRT.DLL)"
if [ "$imported" != "$expected_imports" ]; then
  echo "xqcore.dll imports other DLLs than KERNEL32 and msvcrt:" >&2
  diff <(echo "$expected_imports") <(echo "$imported") >&2 || true
  exit 1
fi
echo "xqcore.dll: imports only $(echo $imported)"

# The transcript from libxqcore.so, each run in a folder of its own (the program writes
# its book step.dat into the current directory, where the library reads it).
configure_linux_build
cmake --build "$linux_build_dir" --target xqtranscript xqcore > /dev/null
linux_run="$build_dir/transcript-linux"
windows_run="$build_dir/transcript-windows"
rm -rf "$linux_run" "$windows_run"
mkdir -p "$linux_run" "$windows_run"
cp "$linux_build_dir/tests/windows/xqtranscript" "$linux_build_dir/engine/libxqcore.so" "$linux_run/"
(cd "$linux_run" && ./xqtranscript ./libxqcore.so > transcript.txt)

# The same program for Windows under wine, beside xqcore.dll as a game would have it.
# wine's first start sets up its prefix (slow), so the prefix is kept in the build folder
# and one wine server serves every run below.
source "$source_dir/tests/windows/wine_prefix.sh"
cp "$build_dir/tests/windows/xqtranscript.exe" "$dll" "$windows_run/"
if ! (cd "$windows_run" && "$wine" xqtranscript.exe > transcript.txt 2> wine.log); then
  echo "xqtranscript.exe failed under wine (log: $windows_run/wine.log)" >&2
  exit 1
fi
if ! diff "$linux_run/transcript.txt" "$windows_run/transcript.txt" > "$build_dir/transcript.diff"; then
  echo "xqcore.dll and libxqcore.so give different transcripts:" >&2
  head -40 "$build_dir/transcript.diff" >&2
  exit 1
fi
echo "xqcore.dll under wine: the same transcript as libxqcore.so" \
  "($(wc -l < "$windows_run/transcript.txt") lines)"

# The bench signature, as the test xqbench_signature checks it on Linux.
signature="$(sed -n 's/.*NAME xqbench_signature .*--expect \([0-9]*\).*/\1/p' "$source_dir/tests/bench/CMakeLists.txt")"
if ! "$wine" "$build_dir/bench/xqbench.exe" --expect "$signature" > "$build_dir/xqbench.txt" \
  2> "$build_dir/xqbench-wine.log"; then
  echo "xqbench.exe under wine: not the signature $signature" >&2
  cat "$build_dir/xqbench.txt" >&2
  exit 1
fi
echo "xqbench.exe under wine: $(tail -1 "$build_dir/xqbench.txt")"
