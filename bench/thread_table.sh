#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The wall time of one xqbench run at each thread count, taken in rounds that visit every
# count in turn, so that a drift in the machine's speed falls on all of them alike; prints
# the median of each count over the rounds, with the load before and after. The time is
# the one xqbench prints for its thinks (summed over the levels it runs).
#
#   bench/thread_table.sh [-n ROUNDS] [-t "1 2 3 4 8 15"] XQBENCH [xqbench options]
#   bench/thread_table.sh -n 7 build/bench/xqbench --levels 7
#   bench/thread_table.sh -n 7 build/bench/xqbench --levels 7 --random 1
set -eu

rounds=5
counts="1 2 3 4 8 15"
while [ $# -gt 0 ]; do
    case $1 in
        -n) rounds=$2; shift 2 ;;
        -t) counts=$2; shift 2 ;;
        *) break ;;
    esac
done
if [ $# -lt 1 ]; then
    echo "usage: $0 [-n ROUNDS] [-t COUNTS] XQBENCH [xqbench options]" >&2
    exit 2
fi
bench=$1
shift

times=$(mktemp)
trap 'rm -f "$times"' EXIT
uptime
i=1
while [ "$i" -le "$rounds" ]; do
    for t in $counts; do
        # shellcheck disable=SC2086 # the bench is a command with its words
        ms=$($bench "$@" --threads "$t" | awk '/^level [0-9]+: nodes/ { sub(/,/, "", $5); s += $5 } END { print s }')
        echo "$t $ms" >>"$times"
    done
    i=$((i + 1))
done
uptime
for t in $counts; do
    awk -v t="$t" '$1 == t { print $2 }' "$times" | sort -n |
        awk -v t="$t" '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "threads %2d  median %6.0f ms  (%d runs)\n", t, m, NR }'
done
