# SPDX-License-Identifier: GPL-3.0-or-later
"""The shipped book data/step.dat against the maker's rules: no line repeats a position,
the named openings the maker's table requires are there with their replies, the openings
come up as often as the book must play them, and the book is the one the committed
analysis cache writes."""

import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "book"))
from xqbook.notation import Position, format_move, mirror_move, parse_move  # noqa: E402
from xqbook.report import check_openings  # noqa: E402
from xqbook.shape import SHAPE  # noqa: E402
from xqbook.shares import check as check_shares  # noqa: E402

BOOK = os.environ.get("XQ_BOOK", os.path.join(ROOT, "data", "step.dat"))


def book_lines():
    with open(BOOK, "rb") as file:
        data = file.read()
    lines = []
    for chunk in data.split(bytes([10])):
        lines.append(tuple(tuple(chunk[i : i + 4]) for i in range(0, len(chunk), 4)))
    return lines


class ShippedBookTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.lines = book_lines()

    def test_no_line_repeats_a_position(self):
        for index, line in enumerate(self.lines):
            position = Position.start()
            seen = {position.fen()}
            for ply, move in enumerate(line):
                position = position.play(format_move(move))
                with self.subTest(line=index, ply=ply + 1):
                    self.assertNotIn(position.fen(), seen)
                seen.add(position.fen())

    def test_the_required_openings_are_there_with_their_replies(self):
        failures = check_openings(
            SHAPE, [(line, None, len(line)) for line in self.lines], lambda text: None
        )
        self.assertEqual(failures, [])
        # Every line is stored one way round, red's first piece from the right: 炮二平五,
        # never its mirror image 炮八平五.
        name, moves, _, _ = SHAPE.named_openings()[0]
        self.assertEqual(name, "中炮")
        mirrored = tuple(mirror_move(parse_move(m)) for m in moves)
        self.assertFalse(any(line[: len(mirrored)] == mirrored for line in self.lines))

    def test_the_openings_come_up_as_often_as_the_book_must_play_them(self):
        # The central cannon at least 40 % of the first moves, the four main ones 85 %,
        # no other above 3 %; each main defence against the central cannon at least 2 %
        # of its lines, the screen horses the most; the main replies the most often.
        self.assertEqual(check_shares(self.lines, SHAPE), [])

    def test_the_book_holds_no_fewer_lines_than_the_one_it_replaced(self):
        self.assertGreaterEqual(len(self.lines), 2761)

    def test_no_line_moves_a_king_or_shuffles_a_piece_back(self):
        for index, line in enumerate(self.lines):
            position = Position.start()
            moves = []
            for move in map(format_move, line):
                with self.subTest(line=index, ply=len(moves) + 1):
                    self.assertNotIn(position.piece(move), ("k", "K"))
                    if len(moves) >= 2:
                        self.assertNotEqual(
                            parse_move(moves[-2]),
                            parse_move(move)[2:] + parse_move(move)[:2],
                        )
                moves.append(move)
                position = position.play(move)


class CacheWritesTheBookTest(unittest.TestCase):
    def test_the_noted_lines_of_the_cache_write_the_shipped_book_byte_for_byte(self):
        library = os.environ.get("XQCORE")
        self.assertTrue(library, "XQCORE names the libxqcore.so whose rules check the lines")
        with open(os.path.join(ROOT, "tools", "book", "book_source.txt"), encoding="utf-8") as file:
            lines = int(file.readline())
        with tempfile.TemporaryDirectory() as folder:
            output = os.path.join(folder, "step.dat")
            subprocess.run(
                [
                    sys.executable,
                    "-B",
                    os.path.join(ROOT, "tools", "book", "make_book.py"),
                    library,
                    "--from-cache",
                    "--cache-lines",
                    str(lines),
                    "--quiet",
                    "--output",
                    output,
                    "--source",
                    os.path.join(folder, "source.txt"),
                ],
                check=True,
                stdout=subprocess.DEVNULL,
            )
            with open(output, "rb") as made, open(BOOK, "rb") as shipped:
                self.assertEqual(made.read(), shipped.read())


if __name__ == "__main__":
    unittest.main()
