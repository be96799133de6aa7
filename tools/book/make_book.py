#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the opening book data/step.dat.

The book is a tree grown from the start position with a general xiangqi engine spoken
to over UCI (Debian's fairy-stockfish). Its shape (the names below) is the value SHAPE
in xqbook/shape.py:

- Every node of the tree is searched on its own at search_depth (16); its best move is
  the move a line plays there unless the node branches.
- Up to ply branch_plies, and at every node on the way of a named opening, a node
  branches: a wider MultiPV search at candidate_depth proposes moves, of which as many
  as may branch there and one more become candidates; the engine's own best move and
  the named openings' moves join them, every candidate gets its own search at
  search_depth from the node, restricted to that move (searchmoves), so that all are
  scored at the same depth from the same position, and every candidate
  within margin_cp[ply] of the best becomes a branch (named moves within max_loss_cp). The
  margin narrows with the ply; a budget of lines (line_budget), split among the branches,
  keeps the book in size. The share table (shares) says how often the main openings and
  replies should come up: where it lists a position, each listed move gets its percentage
  of that position's budget and the others share the rest; elsewhere the split is even.
  The probe draws every matching line with the same chance, so a move's share of the lines
  is how often the computer plays it. A node whose budget is one line does not branch and
  so needs no candidate searches; named moves branch beyond the budget.
- Below that, and wherever a node's candidates are not all searched yet, a line goes on
  with the engine's best move only, up to target_plies.
- A line never repeats a position, never moves a king, and never takes back its own
  side's previous move (a piece shuffled back and forth is no opening). A line stops
  where the score leaves +-stop_cp and is cut back, when it is written, to its last
  position within +-end_cp that was not reached by a capture (the exchange would not be
  over); a line shorter than min_plies after that is dropped.

Every search result goes into the analysis cache (tools/book/analysis.txt), a text file
keyed by position, depth, MultiPV count and engine options, appended and flushed after
every search. A run can be stopped at any moment and resumed. The book is a function of
the cache alone: lines are written only as far as every move in them is verified, so a
tree that is still growing gives a smaller, sound book, and a rerun with --from-cache
writes the same step.dat byte for byte without the engine. Every search starts from a
cleared hash on one thread at a fixed depth, so it depends only on its position.

The growth goes in stages, breadth first (stages): the first plies branch and the lines
reach a playable length before the deeper plies branch. Within a stage the named systems
(named openings beyond ply 2) come first, up to the replies the table wants of them.

A line and its left-right mirror image are the same line to the book's probe, so every
line is kept in one orientation only (the one whose first move that is not its own
mirror image starts further right from red's side: "炮二平五", not "炮八平五"). Every
line is replayed through our own libxqcore.so before it is written, and cut where our
rules refuse a move.

Writing the book prints its figures and the shares of its first moves, of the replies to
the main first moves and of the defences against the central cannon (xqbook/shares.py),
and fails when the shares the book must reach are missed. The format of step.dat is
described in xqbook/bookfile.py.

Usage:
  make_book.py LIBXQCORE                 grow the tree (resuming from the cache), then write
  make_book.py LIBXQCORE --from-cache    write the book from the cache alone, no engine
  make_book.py --grow-only [--workers 2] grow only (no library needed)
Writing the book also notes in tools/book/book_source.txt how many lines of the cache it
was written from; --cache-lines N reads only that many, so the shipped book can be
written again while the cache grows on.
Python 3 standard library only; the code is the package xqbook beside this file.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xqbook.cli import main  # noqa: E402

if __name__ == "__main__":
    main(description=__doc__)
