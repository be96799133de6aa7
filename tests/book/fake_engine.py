# SPDX-License-Identifier: GPL-3.0-or-later
"""A stand-in for the variant engine, spoken to over UCI like the real one: in any
position it offers the side to move's pawn steps, left to right, 5 centipawns apart
(MultiPV and searchmoves as asked). It lets the maker's growth loop run in a test in
seconds."""

import os
import sys

sys.path.insert(
    0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "book")
)
from xqbook.notation import Position, format_move  # noqa: E402


def pawn_steps(position):
    """The side to move's pawns one row forward, where that square is empty."""
    letter, step = ("P", 1) if position.red_to_move else ("p", -1)
    moves = []
    for (column, row), piece in sorted(position.board.items()):
        target = (column, row + step)
        if piece == letter and 0 <= target[1] <= 9 and target not in position.board:
            moves.append(format_move((column, row) + target))
    return moves


def main():
    position, multipv = Position.start(), 1
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "uci":
            print("uciok", flush=True)
        elif words[0] == "isready":
            print("readyok", flush=True)
        elif words[:3] == ["setoption", "name", "MultiPV"]:
            multipv = int(words[4])
        elif words[:2] == ["position", "fen"]:
            position = Position.from_fen(" ".join(words[2:4]))
        elif words[0] == "go":
            depth = int(words[2])
            moves = pawn_steps(position)
            if "searchmoves" in words:
                moves = [m for m in moves if m in words[words.index("searchmoves") + 1 :]]
            for index, move in enumerate(moves[:multipv]):
                print(f"info depth {depth} multipv {index + 1} score cp {-5 * index} pv {move}")
            print(f"bestmove {moves[0] if moves else '(none)'}", flush=True)
        elif words[0] == "quit":
            return


if __name__ == "__main__":
    main()
