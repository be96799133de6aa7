#!/usr/bin/env bash
# Cross-compiles the engine library for Windows with MinGW-w64 and checks that
# xqcore.dll exports exactly the eight functions.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
build_dir="${1:-$source_dir/build-mingw}"

cmake -S "$source_dir" -B "$build_dir" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DXQ_BUILD_WINDOW=OFF -DXQ_BUILD_TESTS=OFF > /dev/null
cmake --build "$build_dir" --target xqcore -j "$(nproc)" > /dev/null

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
