# SPDX-License-Identifier: GPL-3.0-or-later
"""The replay check: every line is played through our own libxqcore.so's exports before
it is written, and cut where our rules refuse a move."""

import ctypes
import os
import tempfile

from .notation import Position

# Kinds by our piece number (0-15) and by the engine's FEN letter.
OUR_KINDS = "RRNNCCBBAAKPPPPP"


class Rules:
    """Replays lines through libxqcore.so's exports."""

    def __init__(self, path):
        # The library reads the book from the current directory when it is loaded;
        # load it from an empty folder so that an old book plays no part.
        here = os.getcwd()
        with tempfile.TemporaryDirectory() as empty:
            os.chdir(empty)
            try:
                self.lib = ctypes.CDLL(os.path.abspath(os.path.join(here, path)))
            finally:
                os.chdir(here)
        byte = ctypes.c_ubyte
        self.lib.restart.restype = None
        self.lib.restart.argtypes = []
        self.lib.movechessbylocation.restype = byte
        self.lib.movechessbylocation.argtypes = [byte] * 5
        self.lib.getwinner.restype = byte
        self.lib.getwinner.argtypes = []
        self.lib.getboardbylocation.restype = byte
        self.lib.getboardbylocation.argtypes = [byte, byte]

    def start_board(self):
        self.lib.restart()
        return {(c, r): self.lib.getboardbylocation(c, r) for c in range(9) for r in range(10)}

    def playable_prefix(self, line):
        """How many moves of the line our rules accept in a row, stopping before a
        refused move or after a move that captures a king."""
        self.lib.restart()
        for ply, move in enumerate(line):
            if self.lib.movechessbylocation(ply % 2, *move) != 1:
                return ply
            if self.lib.getwinner() != 255:
                return ply
        return len(line)


def check_coordinates(rules):
    """Checks that file a-i / rank 1-10 of the engine's start position is our column 0-8
    / row 0-9, with red (side 0) at the bottom."""
    theirs = {
        square: (0 if piece.isupper() else 1, piece.upper())
        for square, piece in Position.start().board.items()
    }
    ours = {}
    for square, code in rules.start_board().items():
        if code != 255:
            ours[square] = (code // 20, OUR_KINDS[code % 20])
    if ours != theirs:
        raise SystemExit("the engine's start position does not map onto ours")
