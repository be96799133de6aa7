# SPDX-License-Identifier: GPL-3.0-or-later
"""The book maker: grows the opening tree of data/step.dat with a UCI xiangqi engine,
keeps every search in the analysis cache, checks every line through libxqcore.so and
writes the book. tools/book/make_book.py is its command line; see its help for the
whole method.

Modules, each one concern:
  notation   moves, positions and mirror images; Chinese notation
  shape      the tree's shape (depths, plies, margins, budget and its shares, stages,
             named openings)
  cache      the analysis cache: searches by position, depth, MultiPV and options
  engine     the UCI engine driver and the reading of its output
  tree       the walk of the tree as far as the cache carries it
  replay     the check of lines through libxqcore.so's exports
  bookfile   the lines cut to a sound end and written as step.dat
  report     the figures of a written book and the named openings in it
  shares     how often the book's openings and replies come up, and the shares it must
             reach
  growth     the engines filling the cache stage by stage
  cli        the command line
"""
