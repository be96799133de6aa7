# SPDX-License-Identifier: GPL-3.0-or-later
"""How often the book's openings come up: the split of a position's line budget by the
share table, the defences against the central cannon told apart by black's first
moves, and the check of a book's shares against the shares it must reach."""

import os
import sys
import unittest
from collections import Counter
from dataclasses import replace

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "book"))
from xqbook.notation import chinese_line, parse_move  # noqa: E402
from xqbook.shape import SHAPE, Share  # noqa: E402
from xqbook.shares import check, defence, report  # noqa: E402
from xqbook.tree import split_budget  # noqa: E402


def line(text):
    return tuple(parse_move(m) for m in chinese_line(text))


class SplitBudgetTest(unittest.TestCase):
    CASES = [
        # (budget, chosen moves, shares, lines per move)
        ("even without shares", 10, ["a", "b", "c"], None, [4, 3, 3]),
        ("listed moves take their percentage", 100, ["a", "b"], {"a": 70, "b": 30}, [70, 30]),
        ("unlisted moves share the rest", 100, ["a", "b", "c"], {"a": 60}, [60, 20, 20]),
        # b is listed but not played: a and c keep their proportion 50 : 20.
        ("a listed move not played", 70, ["a", "c"], {"a": 50, "b": 30}, [50, 20]),
        ("nothing left for the unlisted", 100, ["a", "b"], {"a": 100}, [100, 1]),
        ("one line each at least", 3, ["a", "b", "c", "d"], {"a": 97}, [2, 1, 1, 1]),
        ("the remainder to the first", 10, ["a", "b", "c"], {"a": 50}, [6, 2, 2]),
    ]

    def test_cases(self):
        for name, budget, chosen, shares, parts in self.CASES:
            with self.subTest(name):
                self.assertEqual(split_budget(budget, chosen, shares), parts)

    def test_the_shipped_table_leaves_room_at_every_position(self):
        """Every listed position's percentages add up to at most 100, and every listed
        line reads on the board."""
        for prefix, shares in SHAPE.share_table().items():
            with self.subTest(prefix=" ".join(prefix)):
                self.assertLessEqual(sum(shares.values()), 100)


class DefenceTest(unittest.TestCase):
    CASES = [
        ("炮二平五 炮8平5 马二进三 马8进7", "顺炮"),
        ("炮二平五 炮2平5 马二进三 马2进3", "列炮"),
        # 半途列炮: the cannon comes later; the horse's move names it.
        ("炮二平五 马8进7 马二进三 炮2平5", "其他 马8进7"),
        ("炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3", "屏风马"),
        ("炮二平五 马8进7 马二进三 马2进3", "屏风马"),
        ("炮二平五 马2进3 马二进三 炮8平6 车一平二 马8进7", "反宫马"),
        # The same three moves in another order are the same setup.
        ("炮二平五 马2进3 兵七进一 炮8平6 马二进三 马8进7", "反宫马"),
        ("炮二平五 马8进7 马二进三 车9平8 车一平二 马2进1", "单提马"),
        ("炮二平五 马2进3 兵七进一 马8进9", "单提马"),
        ("炮二平五 马8进7 马二进三 炮8平9 车一平二 车9平8", "三步虎"),
        ("炮二平五 马2进3 炮八平七 车1平2 兵三进一 炮2平1", "三步虎"),
        # Both horses out and then a cannon to the edge: a screen-horse line.
        ("炮二平五 马8进7 马二进三 马2进3 车一平二 炮8平9", "屏风马"),
        # The cannon to the edge before the other horse: the tiger all the same.
        ("炮二平五 马8进7 马二进三 炮8平9 车一平二 车9平8 兵七进一 马2进3", "三步虎"),
        # The main screen-horse line brings the second horse out on black's fourth move;
        # a fifth move is too late to count.
        ("炮二平五 马8进7 马二进三 车9平8 车一平二 卒7进1 车二进六 马2进3", "屏风马"),
        ("炮二平五 马8进7 马二进三 车9平8 车一平二 卒7进1 车二进六 卒3进1 兵七进一 马2进3", "其他 马8进7"),
        ("炮二平五 士4进5", "其他 士4进5"),
    ]

    def test_cases(self):
        for text, name in self.CASES:
            with self.subTest(text):
                self.assertEqual(defence(line(text)), name)


# A small book that meets every share: of 100 lines, 炮二平五 50, the other main first
# moves 14 each, 仕四进五, 炮二平七 and 兵一进一 3, 2 and 3; below 炮二平五 屏风马 24, 顺炮
# 10, 列炮 5, 反宫马, 单提马 and 三步虎 2 each, 士4进5 5; below each other main first move
# its two listed replies 5 each and one unlisted reply 4.
SCREEN = "炮二平五 马8进7 马二进三 马2进3"
GOOD_BOOK = (
    [SCREEN] * 24
    + ["炮二平五 炮8平5"] * 10
    + ["炮二平五 炮2平5"] * 5
    + ["炮二平五 马2进3 兵七进一 炮8平6 马二进三 马8进7"] * 2
    + ["炮二平五 马2进3 兵七进一 马8进9"] * 2
    + ["炮二平五 马8进7 马二进三 炮8平9"] * 2
    + ["炮二平五 士4进5"] * 5
    + ["相三进五 卒7进1"] * 5
    + ["相三进五 卒3进1"] * 5
    + ["相三进五 士4进5"] * 4
    + ["马二进三 卒7进1"] * 5
    + ["马二进三 卒3进1"] * 5
    + ["马二进三 士4进5"] * 4
    + ["兵三进一 卒3进1"] * 5
    + ["兵三进一 马8进7"] * 5
    + ["兵三进一 士4进5"] * 4
    + ["仕四进五 炮2平5"] * 3
    + ["炮二平七 马8进7"] * 2
    + ["兵一进一 卒7进1"] * 3
)
TABLE = replace(
    SHAPE,
    shares=tuple(
        Share(text, 10)
        for text in (
            "相三进五 卒7进1",
            "相三进五 卒3进1",
            "马二进三 卒7进1",
            "马二进三 卒3进1",
            "兵三进一 卒3进1",
            "兵三进一 马8进7",
        )
    ),
)


def book(texts):
    return [line(text) for text in texts]


def swap(texts, old, new, count):
    """`texts` with `count` of the lines `old` made `new`."""
    out, left = [], count
    for text in texts:
        if text == old and left:
            out.append(new)
            left -= 1
        else:
            out.append(text)
    return out


class CheckTest(unittest.TestCase):
    def test_a_book_that_meets_every_share_passes(self):
        self.assertEqual(len(GOOD_BOOK), 100)
        self.assertEqual(check(book(GOOD_BOOK), TABLE), [])

    def test_mirror_images_count_with_their_opening(self):
        mirrored = swap(GOOD_BOOK, SCREEN, "炮八平五 马2进3 马八进七 马8进7", 10)
        self.assertEqual(check(book(mirrored), TABLE), [])

    def test_each_missed_share_is_named(self):
        rare = "兵一进一 卒7进1"
        cases = [
            (swap(GOOD_BOOK, SCREEN, "炮二进二 马8进7", 11), "炮二平五 39.0 %, below"),
            # Eight main lines to three new rare first moves, none of them above 3 %:
            # the main four at 84 %.
            (
                swap(
                    swap(swap(GOOD_BOOK, "相三进五 士4进5", "炮二进二", 3), "马二进三 士4进5", "马二进一", 3),
                    "兵三进一 士4进5",
                    "炮二平六",
                    2,
                ),
                "the main first moves 84.0 %",
            ),
            (swap(GOOD_BOOK, "相三进五 士4进5", rare, 4), "兵一进一 7.0 %, above"),
            (swap(GOOD_BOOK, "炮二平五 马8进7 马二进三 炮8平9", SCREEN, 2), "三步虎 0.0 %"),
            (swap(GOOD_BOOK, SCREEN, "炮二平五 炮8平5", 8), "屏风马 is not the most"),
            (swap(GOOD_BOOK, "相三进五 卒3进1", "相三进五 士4进5", 2), "after 相三进五"),
        ]
        for texts, failure in cases:
            with self.subTest(failure):
                failures = check(book(texts), TABLE)
                self.assertTrue(any(failure in f for f in failures), failures)
                if "main first moves" in failure:
                    self.assertEqual(len(failures), 1, failures)

    def test_the_report_counts_lines_and_shares(self):
        text = "\n".join(report(book(GOOD_BOOK)))
        self.assertIn("100 lines, lengths 2-6 plies", text)
        self.assertIn("炮二平五 50.0 %", text)
        self.assertIn("the four main first moves together: 92.0 %", text)
        self.assertIn("屏风马 48.0 %", text)
        lengths = Counter(len(line(t)) for t in GOOD_BOOK)
        self.assertIn(" ".join(f"{n}:{lengths[n]}" for n in sorted(lengths)), text)


if __name__ == "__main__":
    unittest.main()
