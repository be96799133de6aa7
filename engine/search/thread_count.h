// SPDX-License-Identifier: GPL-3.0-or-later
// How many threads the search runs on: the count XQCORE_THREADS asks for, else the
// processors the process may use, up to the count beyond which more threads stop paying.
#pragma once

namespace xq {

constexpr int kMaxSearchThreads = 64;

// The default's cap. The search's threads share the children of a few nodes (the root, the
// line of first children below it and the root children still searched), and a think at
// level 7 rarely has work for more than eight at once. On a 15-processor machine with
// little else running (xqbench --levels 7, load 1 to 5) eight threads ran the bench in 0.27
// of one thread's time and fifteen in 0.27 too; on positions from random play (--random 1:
// short thinks, many captures) four took 0.40, eight 0.32 to 0.35 and fifteen no less.
// With the machine busy (load 15 to 17, bench/thread_table.sh), the threads past eight are
// the first made to wait for a processor, and a child one of them holds holds up the
// children settled after it: on the random-play positions fifteen threads took 1.3 times
// as long as eight. A user may still ask for more (XQCORE_THREADS).
constexpr int kDefaultThreadCap = 8;

// What XQCORE_THREADS's text asks for: a count from 1 to kMaxSearchThreads written as
// decimal digits (spaces around them allowed), or 0 for the default: for no text, "0",
// "auto" in any case, and for anything else (a sign, a fraction, other text, a number out
// of range), which is ignored.
int threadsAsked(const char* text);

// The default for a process that may use `processors` processors: all of them, up to
// kDefaultThreadCap, and at least 1.
int defaultSearchThreads(int processors);

// The count for the engine: the one `text` (XQCORE_THREADS's) asks for, else the default
// for the processors the process may use.
int searchThreadsFor(const char* text);

}  // namespace xq
