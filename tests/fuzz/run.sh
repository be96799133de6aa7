#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer over the whole engine) and runs each one for a bounded time
# from the committed corpus with a fixed seed. Any crash, sanitizer report, broken
# invariant, leak or hang fails the run; the input that caused it is kept under
# <build>/fuzz-work/<target>/artifacts/ and named in the output.
#
#   tests/fuzz/run.sh          30 seconds per target (what scripts/test runs)
#   tests/fuzz/run.sh 600      a long run: 10 minutes per target
#
# The build directory is build-fuzz, or $XQ_FUZZ_BUILD_DIR.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds="${1:-30}"
build="${XQ_FUZZ_BUILD_DIR:-build-fuzz}"
targets=(book exports exports_think game_file)

# Coverage feedback everywhere except the files listed in coverage_ignore.txt.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
flags+=" -fsanitize-coverage-ignorelist=$PWD/tests/fuzz/coverage_ignore.txt"
cmake -S . -B "$build" -G Ninja -Wno-dev \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DXQ_BUILD_WINDOW=OFF -DXQ_BUILD_FUZZERS=ON -DXQ_WERROR=ON >/dev/null
# The build does not track the ignore list: rebuild everything when it has changed.
stamp="$build/coverage_ignore.stamp"
if [ ! -e "$stamp" ] || [ tests/fuzz/coverage_ignore.txt -nt "$stamp" ]; then
  cmake --build "$build" --target clean >/dev/null
  touch "$stamp"
fi
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

# The search on two threads, whatever the machine: the fuzzer's coverage counters are
# shared by every thread, so each further thread slows a think down instead of speeding
# it up (on 15 threads one think took more than the 30 s a unit may take).
export XQCORE_THREADS=2
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

failed=0
for target in "${targets[@]}"; do
  work="$build/fuzz-work/$target"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts"
  # New inputs go to the scratch corpus; the committed corpus is only read.
  status=0
  "$build/tests/fuzz/fuzz_$target" -seed=1 -max_total_time="$seconds" -timeout=30 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
    "$work/corpus" "tests/fuzz/corpus/$target" >"$work/log" 2>&1 || status=$?
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)"
  if [ "$status" -ne 0 ]; then
    failed=1
    echo "fuzz $target: FAILED (exit $status) after ${runs:-?} executions"
    tail -n 40 "$work/log"
    ls "$work/artifacts"/* 2>/dev/null | sed 's/^/  input: /'
  else
    echo "fuzz $target: ${runs:-?} executions in ${seconds} s, no finding"
  fi
done
exit "$failed"
