# SPDX-License-Identifier: GPL-3.0-or-later
"""The analysis cache: every search's result by position, depth, MultiPV count and engine
options, kept in a text file (tools/book/analysis.txt) that is appended and flushed after
every search, so that the maker can stop at any moment and resume."""

import os
import threading
from typing import NamedTuple

from .notation import parse_move

ENGINE_OPTIONS = (("UCI_Variant", "xiangqi"), ("Threads", "1"), ("Hash", "64"))
OPTIONS_TAG = "xiangqi,threads=1,hash=64"  # a cache entry made with other options is not used

CACHE_HEADER = (
    "# Analysis cache of tools/book/make_book.py: one search a line, appended as it ends.\n"
    "# FEN (board, side to move) <TAB> depth <TAB> MultiPV <TAB> engine options <TAB>\n"
    "# seconds <TAB> move:score for each line the engine reported, best first\n"
    "# (score in centipawns for the side to move, a mate in n as +-(100000 - n);\n"
    "# '-' when the side to move has no move) <TAB> '.' (a record without it was cut short).\n"
)


class Search(NamedTuple):
    """A search the tree needs: the ply of its position, the position (FEN), the depth,
    the MultiPV count, and the one root move it is restricted to ("" for none)."""

    ply: int
    fen: str
    depth: int
    multipv: int
    only: str = ""


class Result(NamedTuple):
    """One line the engine reported: its score for the side to move (a mate in n as
    +-(MATE - n)) and its first move."""

    score: int
    move: str


def options_tag(only=""):
    """The engine options of a search, with the one root move it was restricted to."""
    return OPTIONS_TAG + (f",searchmoves={only}" if only else "")


def format_record(fen, depth, multipv, seconds, results, only=""):
    entries = " ".join(f"{move}:{score}" for score, move in results) or "-"
    return f"{fen}\t{depth}\t{multipv}\t{options_tag(only)}\t{seconds:.2f}\t{entries}\t.\n"


def parse_record(line):
    """(key, seconds, results) of a cache line, or None when it is not a whole record."""
    fields = line.rstrip("\n").split("\t")
    if len(fields) != 7 or fields[6] != ".":
        return None  # a record ends in a tab and a full stop: this one was cut short
    fen, depth, multipv, options, seconds, entries, _ = fields
    try:
        key = (fen, int(depth), int(multipv), options)
        results = []
        if entries != "-":
            for entry in entries.split(" "):
                move, score = entry.split(":")
                parse_move(move)
                results.append(Result(int(score), move))
        return key, float(seconds), results
    except ValueError:
        return None


class Cache:
    """Search results by (FEN, depth, MultiPV, options), read from and appended to a text
    file. A record cut short (the maker stopped while writing it) is skipped, and the
    next record starts on a line of its own."""

    def __init__(self, path=None, max_lines=None):
        self.path = path
        self.results = {}
        self.seconds = 0.0
        self.lines_read = 0  # whole lines, so that the same records can be read again
        self.lock = threading.Lock()
        if path and os.path.exists(path):
            with open(path, encoding="utf-8") as file:
                for line in file:
                    if not line.endswith("\n") or self.lines_read == max_lines:
                        break  # being written, or past the lines asked for
                    self.lines_read += 1
                    if line.startswith("#"):
                        continue
                    record = parse_record(line)
                    if record is None:
                        continue
                    key, seconds, results = record
                    if key not in self.results:
                        self.seconds += seconds
                    self.results[key] = results

    def get(self, fen, depth, multipv, only=""):
        return self.results.get((fen, depth, multipv, options_tag(only)))

    def add(self, fen, depth, multipv, seconds, results, only=""):
        record = format_record(fen, depth, multipv, seconds, results, only)
        with self.lock:
            self.results[(fen, depth, multipv, options_tag(only))] = [
                Result(*result) for result in results
            ]
            self.seconds += seconds
            if not self.path:
                return
            new = not os.path.exists(self.path) or os.path.getsize(self.path) == 0
            with open(self.path, "a+b") as file:
                if new:
                    file.write(CACHE_HEADER.encode())
                else:
                    file.seek(-1, os.SEEK_END)
                    if file.read(1) != b"\n":
                        file.write(b"\n")
                file.write(record.encode())
                file.flush()
                os.fsync(file.fileno())
