# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the Windows checks: the two builds they use, configured alike by every check
# (they share the MinGW build folder, so different options would reconfigure it each
# time). Needs `source_dir`, `build_dir` (MinGW) and `linux_build_dir`.

# configure_mingw_build: the whole game cross-compiled with MinGW-w64, Release, warnings
# as errors, configured as the README's command does: no unit tests (a cross build's
# default; they need GoogleTest and the Linux toolkit's widget set).
configure_mingw_build() {
  cmake -S "$source_dir" -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DXQ_BUILD_WINDOW=ON -DXQ_WERROR=ON > /dev/null
}

# configure_linux_build: the normal build, for the Linux programs the checks compare
# with or read screenshots by; configured by its preset if it is not yet.
configure_linux_build() {
  [ -f "$linux_build_dir/CMakeCache.txt" ] ||
    (cd "$source_dir" && cmake --preset default > /dev/null)
}
