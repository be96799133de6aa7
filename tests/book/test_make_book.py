# SPDX-License-Identifier: GPL-3.0-or-later
"""The book maker without an engine: its analysis cache, the engine's output it reads,
the Chinese notation of its named openings, and the tree it grows and writes from a
small recorded cache."""

import os
import sys
import tempfile
import unittest
from dataclasses import replace

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "book"))
from xqbook.bookfile import book_bytes, finish  # noqa: E402
from xqbook.cache import CACHE_HEADER, OPTIONS_TAG, Cache, Search, format_record  # noqa: E402
from xqbook.engine import parse_search_output  # noqa: E402
from xqbook.growth import run_growth  # noqa: E402
from xqbook.notation import (  # noqa: E402
    START_FEN,
    Position,
    canonical,
    chinese_line,
    chinese_text,
    chinese_text_line,
    format_move,
    parse_move,
    position_after,
)
from xqbook.shape import SHAPE, Opening, Share  # noqa: E402
from xqbook.tree import Line, grow, sound_move  # noqa: E402


class CacheTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.path = os.path.join(folder.name, "analysis.txt")

    def test_results_come_back_after_a_reload(self):
        cache = Cache(self.path)
        cache.add(START_FEN, 16, 1, 2.5, [(59, "g4g5")])
        cache.add(START_FEN, 12, 3, 1.0, [(40, "h3e3"), (35, "g4g5"), (-99998, "b3b10")])
        mated = position_after(["h3e3"]).fen()
        cache.add(mated, 16, 1, 0.5, [])

        again = Cache(self.path)
        self.assertEqual(again.get(START_FEN, 16, 1), [(59, "g4g5")])
        self.assertEqual(
            again.get(START_FEN, 12, 3), [(40, "h3e3"), (35, "g4g5"), (-99998, "b3b10")]
        )
        self.assertEqual(again.get(mated, 16, 1), [])  # searched: no move
        self.assertIsNone(again.get(START_FEN, 14, 1))  # never searched
        self.assertAlmostEqual(again.seconds, 4.0)
        with open(self.path, encoding="utf-8") as file:
            self.assertTrue(file.readline().startswith("#"))

    def test_a_record_cut_short_is_skipped_and_the_next_starts_a_line(self):
        cache = Cache(self.path)
        cache.add(START_FEN, 16, 1, 2.5, [(59, "g4g5")])
        with open(self.path, "a", encoding="utf-8") as file:
            file.write(
                format_record(position_after(["g4g5"]).fen(), 16, 1, 1.0, [(-50, "h10g8")])[:-20]
            )  # the maker was killed
        resumed = Cache(self.path)
        self.assertIsNone(resumed.get(position_after(["g4g5"]).fen(), 16, 1))
        resumed.add(position_after(["h3e3"]).fen(), 16, 1, 1.0, [(-30, "h10g8")])

        final = Cache(self.path)
        self.assertEqual(final.get(START_FEN, 16, 1), [(59, "g4g5")])
        self.assertEqual(final.get(position_after(["h3e3"]).fen(), 16, 1), [(-30, "h10g8")])
        self.assertEqual(len(final.results), 2)

    def test_a_search_restricted_to_one_move_is_a_record_of_its_own(self):
        cache = Cache(self.path)
        cache.add(START_FEN, 16, 1, 2.5, [(59, "g4g5")])
        cache.add(START_FEN, 16, 1, 3.0, [(20, "h3e3")], "h3e3")
        again = Cache(self.path)
        self.assertEqual(again.get(START_FEN, 16, 1), [(59, "g4g5")])
        self.assertEqual(again.get(START_FEN, 16, 1, "h3e3"), [(20, "h3e3")])
        self.assertIsNone(again.get(START_FEN, 16, 1, "g1e3"))

    def test_only_the_lines_asked_for_are_read(self):
        cache = Cache(self.path)
        cache.add(START_FEN, 16, 1, 2.5, [(59, "g4g5")])
        lines = Cache(self.path).lines_read
        cache.add(position_after(["g4g5"]).fen(), 16, 1, 1.0, [(-50, "h10g8")])
        earlier = Cache(self.path, lines)
        self.assertEqual(earlier.lines_read, lines)
        self.assertEqual(list(earlier.results.values()), [[(59, "g4g5")]])
        self.assertEqual(len(Cache(self.path).results), 2)

    def test_records_of_other_options_or_malformed_are_not_used(self):
        with open(self.path, "w", encoding="utf-8") as file:
            file.write(CACHE_HEADER)
            file.write(
                format_record(START_FEN, 16, 1, 1.0, [(59, "g4g5")]).replace(
                    OPTIONS_TAG, "xiangqi,threads=4,hash=64"
                )
            )
            file.write(f"{START_FEN}\t16\t1\t{OPTIONS_TAG}\t1.0\tg4g5:fifty\n")
            file.write(f"{START_FEN}\t16\t1\t{OPTIONS_TAG}\t1.0\tz9z9:10\n")
            file.write("not a record\n")
        cache = Cache(self.path)
        self.assertIsNone(cache.get(START_FEN, 16, 1))


class EngineOutputTest(unittest.TestCase):
    def test_the_last_complete_depth_is_read_best_first(self):
        output = [
            "info string variant xiangqi",
            "info depth 1 seldepth 1 multipv 1 score cp 80 nodes 40 pv h3e3",
            "info depth 2 seldepth 2 multipv 2 score cp 20 nodes 90 pv g4g5 c7c6",
            "info depth 2 seldepth 2 multipv 1 score cp 40 nodes 90 pv h3e3 h10g8",
            "info depth 3 seldepth 4 multipv 1 score cp 70 lowerbound nodes 300 pv b3e3",
            "info depth 3 currmove h3e3 currmovenumber 1",
            "info depth 3 seldepth 4 multipv 1 score cp 35 nodes 400 pv h3e3 h10g8 h1g3",
            "info depth 3 seldepth 4 multipv 2 score mate -2 nodes 400 pv i1i2 b8b1",
            "bestmove h3e3 ponder h10g8",
            "info depth 9 multipv 1 score cp 999 pv a4a5",  # after bestmove: not read
        ]
        self.assertEqual(parse_search_output(output), [(35, "h3e3"), (-99998, "i1i2")])

    def test_a_mate_for_the_side_to_move_and_no_move(self):
        self.assertEqual(
            parse_search_output(
                ["info depth 5 multipv 1 score mate 3 nodes 9 pv h7h10", "bestmove h7h10"]
            ),
            [(99997, "h7h10")],
        )
        self.assertEqual(parse_search_output(["info depth 0 score mate 0", "bestmove (none)"]), [])


class ChineseNotationTest(unittest.TestCase):
    CASES = [
        ("炮二平五", "h3e3"),
        ("炮二平五 马8进7", "h3e3 h10g8"),
        ("炮二平五 马8进7 马二进三 炮8平9", "h3e3 h10g8 h1g3 h8i8"),  # 三步虎
        ("兵三进一 卒3进1", "g4g5 c7c6"),  # 对兵局
        ("兵三进一 炮8平7", "g4g5 h8g8"),  # 卒底炮
        ("相三进五 象7进5", "g1e3 g10e8"),
        ("仕四进五 士4进5", "f1e2 d10e9"),
        ("马二进三 车9进1 车一平二 车9平4", "h1g3 i10i9 i1h1 i9d9"),
        ("炮二退一 炮8进4", "h3h2 h8h4"),
        ("马二进一 马8进9 马一退二", "h1i3 h10i8 i3h1"),
        ("炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3 车二进六 马7进6", "h3e3 h10g8 h1g3 i10h10 i1h1 b10c8 h1h7 g8f6"),
    ]

    def test_moves_come_out_as_the_engine_writes_them(self):
        for text, moves in self.CASES:
            with self.subTest(text):
                self.assertEqual(" ".join(chinese_line(text)), moves)

    def test_moves_that_name_no_single_piece_or_leave_the_board_are_refused(self):
        for text in ["炮五平四", "炮二平五 炮8平5 炮五进四 士4进5 炮八平五 马8进7 炮五退一", "马二进五", "兵三进十", "炮2平5", "车一进十"]:
            with self.subTest(text), self.assertRaises(ValueError):
                chinese_line(text)

    def test_moves_are_written_back_as_they_were_read(self):
        for text, moves in self.CASES:
            with self.subTest(text):
                self.assertEqual(chinese_text_line(moves.split()), text)
        for share in SHAPE.shares:
            with self.subTest(share.text):
                self.assertEqual(chinese_text_line(chinese_line(share.text)), share.text)

    def test_two_like_pieces_on_one_file_are_front_and_back(self):
        # Red's chariots both on file 二 (column 7), black's cannons both on file 8.
        position = Position.from_fen("1rbakab2/9/7c1/p1p1p1pcp/9/9/P1P1P1P1P/7R1/7R1/1NBAKABN1 w")
        self.assertEqual(chinese_text(position, "h3h5"), "前车进二")
        self.assertEqual(chinese_text(position, "h2g2"), "后车平三")
        black = Position(position.board, False)
        self.assertEqual(chinese_text(black, "h7h5"), "前炮进2")
        self.assertEqual(chinese_text(black, "h8i8"), "后炮平9")

    def test_every_named_opening_reads_and_starts_on_the_right(self):
        for name, moves, _, _ in SHAPE.named_openings():
            with self.subTest(name):
                line = [parse_move(m) for m in moves]
                self.assertEqual(canonical(line), tuple(line))


class Fixture:
    """A recorded cache built move by move: `own(moves, score, best)` is the search of
    the position after `moves`, `proposals(moves, [(score, move)])` its MultiPV search,
    `value(moves, move, score)` its search restricted to one move."""

    def __init__(self, shape):
        self.shape = shape
        self.cache = Cache()

    def own(self, moves, score, best=None):
        self.cache.add(
            position_after(moves.split()).fen(),
            self.shape.search_depth,
            1,
            1.0,
            [(score, best)] if best else [],
        )

    def value(self, moves, move, score):
        self.cache.add(
            position_after(moves.split()).fen(),
            self.shape.search_depth,
            1,
            1.0,
            [(score, move)],
            move,
        )

    def proposals(self, moves, results):
        ply = len(moves.split())
        self.cache.add(
            position_after(moves.split()).fen(),
            self.shape.candidate_depth,
            self.shape.multipv_at(ply),
            1.0,
            results,
        )

    def line(self, moves, scores, start=0):
        """The own searches along `moves` from ply `start` on: each position's score, and
        the next move of `moves` as its best (after the last move, a central pawn's)."""
        words = moves.split()
        for ply, score in enumerate(scores):
            if ply < start:
                continue
            last = "e4e5" if ply % 2 == 0 else "e7e6"
            self.own(" ".join(words[:ply]), score, words[ply] if ply < len(words) else last)


# A tree small enough to record by hand: two branching plies, lines of 8.
SMALL_TREE = replace(
    SHAPE,
    branch_plies=2,
    target_plies=8,
    min_plies=6,
    multipv=(3, 2),
    margin_cp=(30, 20),
    max_branches=(2, 2),
    line_budget=10,
    shares=(Share("炮二平五", 72),),
    openings=(Opening("中炮", "炮二平五", True, 2), Opening("士角炮", "炮二平四", False, 1)),
)

# Red's central cannon and the elephant, black's two replies to the cannon, each line
# carried on by the engine's best moves to 8 plies.
CANNON_HORSE = "h3e3 h10g8 h1g3 i10h10 i1h1 b10c8 b1c3 h8i8"
CANNON_CANNON = "h3e3 h8e8 h1g3 h10g8 i1h1 i10i9 b1c3 i9d9"
ELEPHANT = "g1e3 h8e8 h1g3 h10g8 i1h1 i10h10 b1c3 b10c8"
ADVISOR_CANNON = "h3f3 h10g8 h1g3 i10h10 i1h1 b10c8 b1c3 h8i8"


def words(key):
    return " ".join(map(format_move, key))


class TreeTest(unittest.TestCase):
    def recorded(self):
        """Start: 炮二平五 40 (the best), 相三进五 30, 炮二平四 -15 (named, but 55 worse).
        After 炮二平五: 马8进7 -35 (the best), 炮8平5 -55. After 相三进五: 炮8平5 -25 and
        马8进7 proposed but not searched."""
        fixture = Fixture(SMALL_TREE)
        fixture.line(CANNON_HORSE, [40, -35, 30, -30, 25, -20, 20, -20, 15])
        fixture.line(CANNON_CANNON, [40, -35, 50, -45, 45, -50, 40, -40, 40])
        fixture.line(ELEPHANT, [40, -25, 20, -20, 30, -25, 20, -20, 25])
        fixture.own("", 40, "h3e3")
        fixture.own("h3e3", -35, "h10g8")
        fixture.value("", "g1e3", 30)
        fixture.value("", "h3f3", -15)
        fixture.value("h3e3", "h8e8", -55)
        fixture.proposals("", [(45, "h3e3"), (40, "g1e3"), (-30, "b1a3")])
        fixture.proposals("h3e3", [(-30, "h10g8"), (-38, "h8e8")])
        fixture.proposals("g1e3", [(-20, "h8e8"), (-25, "h10g8")])
        return fixture

    def grow(self, fixture, missing=None, shape=SMALL_TREE):
        missing = set() if missing is None else missing
        return grow(fixture.cache, shape, shape.branch_plies, shape.target_plies, missing)

    def write(self, fixture, playable=len):
        return [words(key) for key, _, _ in finish(SMALL_TREE, self.grow(fixture), playable)]

    def test_branches_within_the_margin_and_follows_the_best_move_below(self):
        fixture = self.recorded()
        fixture.value("g1e3", "h10g8", -55)  # 30 worse for black than 炮8平5
        missing = set()
        lines = {" ".join(line.moves): line for line in self.grow(fixture, missing)}
        self.assertEqual(set(lines), {CANNON_HORSE, CANNON_CANNON, ELEPHANT})
        self.assertEqual(missing, set())
        self.assertEqual(lines[CANNON_HORSE].losses, [0] * 8)
        self.assertEqual(lines[CANNON_CANNON].losses[:2], [0, 20])
        self.assertEqual(lines[ELEPHANT].losses[:2], [10, 0])
        self.assertEqual(
            sorted(self.write(fixture)), sorted([CANNON_CANNON, CANNON_HORSE, ELEPHANT])
        )

    def test_a_candidate_not_yet_searched_leaves_the_node_to_its_best_move(self):
        fixture = self.recorded()
        missing = set()
        lines = {" ".join(line.moves) for line in self.grow(fixture, missing)}
        self.assertEqual(lines, {CANNON_HORSE, CANNON_CANNON, ELEPHANT})
        self.assertEqual(missing, {Search(1, position_after(["g1e3"]).fen(), 16, 1, "h10g8")})
        # Once it is searched and good enough, it branches; its line grows once its own
        # position is searched.
        fixture.value("g1e3", "h10g8", -30)
        missing.clear()
        self.assertEqual(len(self.grow(fixture, missing)), 4)
        self.assertEqual(missing, {Search(2, position_after(["g1e3", "h10g8"]).fen(), 16, 1)})
        fixture.line(
            "g1e3 h10g8 h1g3 i10h10 i1h1 b10c8 b1c3 h8i8",
            [40, -25, 30, -20, 30, -25, 20, -20, 25],
            start=2,
        )
        self.assertIn(
            "g1e3 h10g8 h1g3 i10h10 i1h1 b10c8 b1c3 h8i8",
            {" ".join(line.moves) for line in self.grow(fixture)},
        )

    def test_the_same_cache_writes_the_same_book(self):
        first = book_bytes(k for k, _, _ in finish(SMALL_TREE, self.grow(self.recorded()), len))
        second = book_bytes(k for k, _, _ in finish(SMALL_TREE, self.grow(self.recorded()), len))
        self.assertEqual(first, second)
        self.assertEqual(len(first), 3 * 8 * 4 + 2)
        self.assertEqual(first[:4], bytes([6, 0, 4, 2]))  # g1e3 sorts first
        self.assertEqual(first[32], 10)

    def test_the_searches_a_node_needs_are_asked_for_breadth_first(self):
        fixture = Fixture(SMALL_TREE)
        missing = set()
        self.assertEqual(self.grow(fixture, missing), [])
        self.assertEqual(missing, {Search(0, START_FEN, 16, 1)})
        fixture.own("", 40, "h3e3")
        missing.clear()
        lines = self.grow(fixture, missing)
        self.assertEqual([line.moves for line in lines], [[]])
        self.assertEqual(
            missing, {Search(0, START_FEN, 12, 3), Search(1, position_after(["h3e3"]).fen(), 16, 1)}
        )

    def test_a_named_system_is_grown_before_the_other_lines(self):
        """Both lines are searched to ply 3; the central cannon's would go on first (it
        weighs more), unless the elephant's line is a named system."""
        fixture = Fixture(SMALL_TREE)
        fixture.line(CANNON_HORSE, [40, -35, 30, -30])
        fixture.line(ELEPHANT, [40, -25, 20, -20], start=1)
        fixture.value("", "g1e3", 30)
        fixture.proposals("", [(45, "h3e3"), (40, "g1e3")])
        fixture.proposals("h3e3", [(-30, "h10g8")])
        fixture.proposals("g1e3", [(-20, "h8e8")])
        after = {
            name: position_after(line.split()[:4]).fen()
            for name, line in (("cannon", CANNON_HORSE), ("elephant", ELEPHANT))
        }

        def first_deep_search(openings):
            missing, order = set(), {}
            shape = replace(SMALL_TREE, openings=openings)
            grow(fixture.cache, shape, shape.branch_plies, shape.target_plies, missing, order)
            deep = [search for search in sorted(missing, key=order.get) if search.ply >= 3]
            return deep[0].fen

        plain = (Opening("中炮", "炮二平五", True, 1), Opening("飞相", "相三进五", False, 1))
        self.assertEqual(first_deep_search(plain), after["cannon"])
        system = plain + (Opening("飞相对左中炮 起马", "相三进五 炮8平5 马二进三", False, 1),)
        self.assertEqual(first_deep_search(system), after["elephant"])
        # Once the system has the line it wants, the usual order holds again.
        fixture.line(ELEPHANT, [40, -25, 20, -20, 30, -25, 20, -20, 25], start=1)
        fixture.proposals("g1e3 h8e8", [(20, "h1g3")])
        self.assertEqual(first_deep_search(system), after["cannon"])

    def test_only_the_proposals_that_may_branch_and_one_more_are_searched(self):
        fixture = self.recorded()
        fixture.value("g1e3", "h10g8", -55)
        # Four proposals within the margin; two may branch at the start, so the fourth
        # (g4g5) is not searched.
        fixture.proposals("", [(45, "h3e3"), (40, "g1e3"), (35, "h1g3"), (30, "g4g5")])
        missing = set()
        self.grow(fixture, missing)
        start = position_after([]).fen()
        self.assertEqual(missing, {Search(0, start, 16, 1, "h1g3")})
        # A search the cache holds counts all the same.
        fixture.value("", "h1g3", 20)
        fixture.value("", "g4g5", 45)
        missing.clear()
        self.grow(fixture, missing)
        self.assertEqual(missing, {Search(1, position_after(["g4g5"]).fen(), 16, 1)})

    def test_a_named_move_may_lose_up_to_the_hard_limit_only(self):
        fixture = self.recorded()
        fixture.value("g1e3", "h10g8", -55)
        fixture.line(ADVISOR_CANNON, [40, 10, 20, -20, 20, -20, 20, -20, 20], start=1)
        fixture.value("", "h3f3", -5)
        lines = {" ".join(line.moves): line for line in self.grow(fixture)}
        self.assertEqual(lines[ADVISOR_CANNON].losses, [45] + [0] * 7)  # outside the margin
        fixture.value("", "h3f3", -15)  # 55 worse
        self.assertNotIn(ADVISOR_CANNON, {" ".join(line.moves) for line in self.grow(fixture)})

    def test_lines_end_in_a_level_position_not_reached_by_a_capture(self):
        fixture = Fixture(SMALL_TREE)
        fixture.proposals("", [(40, "h3e3")])
        fixture.proposals("h3e3", [(-30, "h10g8")])
        line = "h3e3 h10g8 h1g3 i10h10 i1h1 b10c8 g4g5 b8b1"  # the cannon takes the horse
        fixture.line(line, [40, -35, 30, -30, 25, -20, 20, -110, 40])
        self.assertEqual(self.write(fixture), [" ".join(line.split()[:6])])
        # A line is not grown on from a lost position, and nothing level is left of it.
        fixture.line(line, [40, -35, 30, -30, 25, -20, -160, -110, 40])
        self.assertEqual([line.moves for line in self.grow(fixture)], [line.split()[:6]])
        fixture.line(line, [40, -35, 30, -30, 25, -120, -160, -110, 40])
        self.assertEqual(self.write(fixture), [])

    def test_our_rules_cut_a_line_and_lines_inside_others_are_dropped(self):
        fixture = self.recorded()
        fixture.value("g1e3", "h10g8", -55)

        def refuse_ply_8_of_the_horse_line(moves):
            return 7 if words(moves) == CANNON_HORSE else len(moves)

        written = self.write(fixture, refuse_ply_8_of_the_horse_line)
        self.assertEqual(sorted(written), sorted([CANNON_HORSE[:-5], CANNON_CANNON, ELEPHANT]))
        lines = [
            Line(ELEPHANT.split()[:6], [0] * 6, [False] * 6, [0] * 7),
            Line(ELEPHANT.split(), [0] * 8, [False] * 8, [0] * 9),
        ]
        self.assertEqual([words(key) for key, _, _ in finish(SMALL_TREE, lines, len)], [ELEPHANT])

    def test_mirror_images_come_out_once_on_the_right(self):
        fixture = Fixture(SMALL_TREE)
        fixture.line(CANNON_HORSE, [40, -35, 30, -30, 25, -20, 20, -20, 15])
        fixture.own("", 40, "b3e3")  # the engine names the left cannon
        fixture.proposals("h3e3", [(-30, "h10g8")])
        self.assertEqual(self.write(fixture), [CANNON_HORSE])  # before the proposals
        fixture.proposals("", [(40, "b3e3"), (40, "h3e3")])
        fixture.value("", "h3f3", -100)
        self.assertEqual(self.write(fixture), [CANNON_HORSE])

    def test_no_king_move_no_shuffle_and_no_repeated_position(self):
        fixture = Fixture(SMALL_TREE)
        fixture.proposals("", [(40, "h3e3")])
        fixture.proposals("h3e3", [(-30, "h10g8")])
        # Black's rook goes out and would come back: the line stops before it.
        fixture.line("h3e3 h10g8 h1g3 i10i9 i1h1 i9i10", [40, -35, 30, -30, 25, -20, 20])
        self.assertEqual(
            [line.moves for line in self.grow(fixture)],
            [["h3e3", "h10g8", "h1g3", "i10i9", "i1h1"]],
        )
        fixture.line("h3e3 h10g8 h1g3 i10i9 i1h1 e10e9", [40, -35, 30, -30, 25, -20, 20])
        self.assertEqual(
            [line.moves for line in self.grow(fixture)],
            [["h3e3", "h10g8", "h1g3", "i10i9", "i1h1"]],
        )
        start = Position.start()
        self.assertFalse(sound_move([], {position_after(["h3e3"]).fen()}, start, "h3e3"))
        self.assertTrue(sound_move([], {start.fen()}, start, "h3e3"))

    def test_a_line_ends_where_the_best_move_is_no_book_move_and_the_rest_lose_too_much(self):
        # After 炮二平五 the engine's best is black's king move, which no line plays;
        # 马8进7 is the only other candidate, measured against the king move's score.
        for horse, lines in ((-50, [["h3e3"]]), (-35, [CANNON_HORSE.split()])):
            with self.subTest(horse=horse):
                fixture = Fixture(SMALL_TREE)
                fixture.own("", 40, "h3e3")
                fixture.proposals("", [(40, "h3e3")])
                fixture.value("", "h3f3", -100)  # the named 士角炮: too bad to branch
                fixture.own("h3e3", -20, "e10e9")
                fixture.proposals("h3e3", [(-20, "e10e9"), (-35, "h10g8")])
                fixture.value("h3e3", "h10g8", horse)
                fixture.line(CANNON_HORSE, [40, -35, 30, -30, 25, -20, 20, -20, 15], start=2)
                missing = set()
                self.assertEqual([line.moves for line in self.grow(fixture, missing)], lines)
                self.assertEqual(missing, set())

    def test_the_budget_caps_the_branches(self):
        fixture = self.recorded()
        fixture.value("g1e3", "h10g8", -55)
        two_lines = replace(SMALL_TREE, line_budget=2)
        lines = {" ".join(line.moves) for line in self.grow(fixture, shape=two_lines)}
        self.assertEqual(lines, {CANNON_HORSE, ELEPHANT})

    def test_a_node_of_one_line_searches_no_candidates_unless_a_named_move_passes(self):
        fixture = Fixture(SMALL_TREE)
        fixture.line(CANNON_HORSE, [40, -35, 30, -30, 25, -20, 20, -20, 15])
        fixture.line(CANNON_CANNON, [40, -35, 50, -45, 45, -50, 40, -40, 40], start=2)
        fixture.proposals("", [(45, "h3e3")])
        fixture.value("", "h3f3", -60)
        fixture.value("h3e3", "h8e8", -55)
        one_line = replace(SMALL_TREE, line_budget=1)
        missing = set()
        lines = {" ".join(line.moves) for line in self.grow(fixture, missing, one_line)}
        self.assertEqual(lines, {CANNON_HORSE})
        self.assertEqual(missing, set())  # no MultiPV search after 炮二平五
        # A named move 20 worse than the best: a branch beyond the budget.
        named = replace(
            one_line, openings=one_line.openings + (Opening("顺炮", "炮二平五 炮8平5", False, 1),)
        )
        lines = {" ".join(line.moves) for line in self.grow(fixture, missing, named)}
        self.assertEqual(lines, {CANNON_HORSE})
        self.assertEqual(missing, {Search(1, position_after(["h3e3"]).fen(), 12, 2)})
        fixture.proposals("h3e3", [(-30, "h10g8"), (-70, "h8e8")])
        lines = {" ".join(line.moves) for line in self.grow(fixture, shape=named)}
        self.assertEqual(lines, {CANNON_HORSE, CANNON_CANNON})


class GrowthTest(unittest.TestCase):
    def test_two_engines_fill_the_cache_stage_by_stage_and_a_rerun_searches_nothing(self):
        with tempfile.TemporaryDirectory() as folder:
            engine = os.path.join(folder, "engine")
            with open(engine, "w") as file:
                fake = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fake_engine.py")
                file.write(f"#!/bin/sh\nexec '{sys.executable}' -B '{fake}'\n")
            os.chmod(engine, 0o755)
            path = os.path.join(folder, "analysis.txt")
            shape = replace(SMALL_TREE, stages=((1, 4), (2, 6)))
            log = []
            run_growth(Cache(path), shape, engine, 2, log.append)
            cache = Cache(path)
            missing = set()
            lines = grow(cache, shape, 2, 6, missing)
            self.assertEqual(missing, set())
            # Two branches at plies 0 and 1 (the most the tree allows), lines of six.
            self.assertEqual(sorted(len(line.moves) for line in lines), [6] * 4)
            self.assertEqual({line.moves[0] for line in lines}, {"e4e5", "g4g5"})
            searches = [text for text in log if "done" not in text]
            self.assertEqual(len(cache.results), len(searches))  # every search once
            self.assertEqual([text for text in log if "done" in text][-1][:15], "stage (2, 6) do")
            log.clear()
            run_growth(Cache(path), shape, engine, 2, log.append)
            self.assertEqual([text for text in log if "done" not in text], [])

    def test_an_engine_that_cannot_start_stops_the_run(self):
        with tempfile.TemporaryDirectory() as folder:
            shape = replace(SMALL_TREE, stages=((1, 4),))
            missing_engine = os.path.join(folder, "no-such-engine")
            with self.assertRaises(SystemExit) as stopped:
                run_growth(Cache(), shape, missing_engine, 2, lambda text: None)
            self.assertIn("the engine failed", str(stopped.exception))


if __name__ == "__main__":
    unittest.main()
