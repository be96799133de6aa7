#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Times two builds of the bench in alternation, A B A B ..., and prints each run's CPU and
# wall seconds and peak memory (as /usr/bin/time -v gives them for the whole process),
# then the median of the A/B ratios taken pair by pair. Pairing keeps the ratio sound
# while the machine's speed drifts; quote the medians, with the load (uptime) beside them.
#
#   bench/pair_timing.sh [-n PAIRS] A/xqbench B/xqbench [xqbench options]
#   bench/pair_timing.sh -n 5 build/bench/xqbench ../base/build/bench/xqbench --levels 7 --threads 1
#
# A and B are split into words, so each may carry arguments of its own, such as the
# library xqexportbench is to load:
#   bench/pair_timing.sh -n 5 "build/bench/xqexportbench build/engine/libxqcore.so" \
#       "build/bench/xqexportbench ../plain/build/engine/libxqcore.so"
set -eu

pairs=5
if [ "${1:-}" = "-n" ]; then
    pairs=$2
    shift 2
fi
if [ $# -lt 2 ]; then
    echo "usage: $0 [-n PAIRS] A B [xqbench options]" >&2
    exit 2
fi
a=$1
b=$2
shift 2
[ -x /usr/bin/time ] || { echo "$0: needs GNU time at /usr/bin/time (Debian: time)" >&2; exit 2; }

log=$(mktemp)
trap 'rm -f "$log"' EXIT

# One run: "cpu wall peakKiB" of the whole process, from /usr/bin/time -v.
run() {
    /usr/bin/time -v "$@" >/dev/null 2>"$log" || { cat "$log" >&2; exit 1; }
    awk -F': ' '
        /User time/ { user = $2 }
        /System time/ { sys = $2 }
        /Elapsed \(wall clock\)/ { n = split($2, p, ":"); wall = 0; for (i = 1; i <= n; ++i) wall = wall * 60 + p[i] }
        /Maximum resident/ { peak = $2 }
        END { printf "%.3f %.3f %d\n", user + sys, wall, peak }' "$log"
}

uptime
ratios=$(mktemp)
trap 'rm -f "$log" "$ratios"' EXIT
i=1
while [ "$i" -le "$pairs" ]; do
    # shellcheck disable=SC2086 # A and B are commands with their words
    ra=$(run $a "$@")
    # shellcheck disable=SC2086
    rb=$(run $b "$@")
    echo "pair $i  A cpu/wall/peakKiB $ra  B $rb"
    echo "$ra $rb" | awk '{ printf "%.4f %.4f\n", $1 / $4, $2 / $5 }' >>"$ratios"
    i=$((i + 1))
done
uptime
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "A/B cpu  median $(cut -d' ' -f1 "$ratios" | median)"
echo "A/B wall median $(cut -d' ' -f2 "$ratios" | median)"
