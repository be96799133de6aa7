// SPDX-License-Identifier: GPL-3.0-or-later
// How many threads the search runs on: the count XQCORE_THREADS asks for, else the
// processors the process may use, up to the count beyond which more threads stop paying.
#pragma once

namespace xq {

constexpr int kMaxSearchThreads = 64;

// The default's cap. The search's threads share the children of a few nodes (the root and
// the line of first children below it), and a think at level 7 rarely has work for more
// than eight at once: measured side by side on a 15-processor machine, eight threads ran
// the bench 3.6 times as fast as one and fifteen no faster, while on positions from random
// play (short thinks, many captures) four already gave most of it and the threads past
// eight only cost their waking. A user may still ask for more (XQCORE_THREADS).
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
