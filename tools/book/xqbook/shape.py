# SPDX-License-Identifier: GPL-3.0-or-later
"""The tree's shape: how deep every node is searched, which plies branch and how widely,
how long lines grow and where they end, the budget of lines and its shares, the stages
of growth and the named openings. One value, TreeShape, holds it all and is passed to
whatever walks, grows or writes the tree; SHAPE is the shape of the shipped book, and a
test or an experiment passes a shape of its own (dataclasses.replace(SHAPE, ...))."""

from dataclasses import dataclass
from typing import NamedTuple

from .notation import chinese_line


class Opening(NamedTuple):
    """A named opening: its name, its moves in Chinese notation from the start (red's
    pieces on the right-hand side, as the book keeps them), whether the shipped book must
    hold it, and how many different replies the book must hold after it."""

    name: str
    text: str
    required: bool
    replies: int


class NamedOpening(NamedTuple):
    """A named opening with its moves as the engine writes them."""

    name: str
    moves: list
    required: bool
    replies: int


# The named openings. Their moves join the candidates wherever they pass; each is still
# verified like every other move.
OPENINGS = (
    # red's first moves
    Opening("中炮", "炮二平五", True, 4),
    Opening("飞相", "相三进五", True, 2),
    Opening("仙人指路", "兵三进一", True, 2),
    Opening("起马", "马二进三", True, 2),
    Opening("过宫炮", "炮二平六", False, 1),
    Opening("士角炮", "炮二平四", False, 1),
    Opening("金钩炮", "炮二平七", False, 1),
    Opening("边马", "马二进一", False, 1),
    Opening("龟背炮", "炮二退一", False, 1),
    Opening("巡河炮", "炮二进二", False, 1),
    # against the central cannon
    Opening("中炮对屏风马", "炮二平五 马8进7", True, 1),
    Opening("中炮对屏风马 马2进3", "炮二平五 马2进3", False, 1),
    Opening("顺炮", "炮二平五 炮8平5", True, 1),
    Opening("列炮", "炮二平五 炮2平5", False, 1),
    Opening("中炮对进7卒", "炮二平五 卒7进1", False, 1),
    Opening("中炮对进3卒", "炮二平五 卒3进1", False, 1),
    Opening("中炮对屏风马 先跳两马", "炮二平五 马8进7 马二进三 马2进3", False, 1),
    Opening("中炮对反宫马", "炮二平五 马2进3 马二进三 炮8平6", False, 1),
    Opening("中炮对单提马", "炮二平五 马8进7 马二进三 马2进1", False, 1),
    Opening("中炮对三步虎", "炮二平五 马8进7 马二进三 炮8平9", False, 1),
    Opening("中炮直车对屏风马", "炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3", False, 2),
    Opening("中炮进七兵对屏风马", "炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3 兵七进一", False, 1),
    Opening("中炮进三兵对屏风马", "炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3 兵三进一", False, 1),
    Opening("中炮过河车对屏风马", "炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3 车二进六", False, 1),
    Opening("中炮巡河车对屏风马", "炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3 车二进四", False, 1),
    Opening("中炮巡河炮对屏风马", "炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3 炮八进二", False, 1),
    Opening("五七炮对屏风马", "炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3 炮八平七", False, 1),
    Opening("五六炮对屏风马", "炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3 炮八平六", False, 1),
    Opening("中炮过河车对屏风马 平炮兑车", "炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3 兵七进一 卒7进1 车二进六 炮8平9", False, 1),
    Opening("中炮过河车对屏风马 左马盘河", "炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3 兵七进一 卒7进1 车二进六 马7进6", False, 1),
    Opening("顺炮直车对横车", "炮二平五 炮8平5 马二进三 马8进7 车一平二 车9进1", False, 1),
    Opening("列炮 马2进3", "炮二平五 炮2平5 马二进三 马2进3", False, 1),
    # against the elephant opening
    Opening("飞相对左中炮", "相三进五 炮8平5", False, 1),
    Opening("飞相对右中炮", "相三进五 炮2平5", False, 1),
    Opening("飞相对进3卒", "相三进五 卒3进1", False, 1),
    Opening("飞相对进7卒", "相三进五 卒7进1", False, 1),
    Opening("飞相对过宫炮", "相三进五 炮8平4", False, 1),
    Opening("飞相对起马", "相三进五 马8进7", False, 1),
    # against the pawn opening
    Opening("仙人指路对卒底炮", "兵三进一 炮8平7", False, 1),
    Opening("对兵局", "兵三进一 卒3进1", True, 1),
    Opening("仙人指路对飞象 象3进5", "兵三进一 象3进5", False, 1),
    Opening("仙人指路对飞象 象7进5", "兵三进一 象7进5", False, 1),
    Opening("仙人指路对中炮 炮2平5", "兵三进一 炮2平5", False, 1),
    Opening("仙人指路对中炮 炮8平5", "兵三进一 炮8平5", False, 1),
    Opening("仙人指路对起马", "兵三进一 马8进7", False, 1),
    # against the horse opening
    Opening("起马对进7卒", "马二进三 卒7进1", False, 1),
    Opening("起马对进3卒", "马二进三 卒3进1", False, 1),
    Opening("起马对起马 马8进7", "马二进三 马8进7", False, 1),
    Opening("起马对起马 马2进3", "马二进三 马2进3", False, 1),
    Opening("起马对中炮 炮2平5", "马二进三 炮2平5", False, 1),
    Opening("起马对中炮 炮8平5", "马二进三 炮8平5", False, 1),
    # against the palace-crossing and the advisor-corner cannon
    Opening("过宫炮对起马 马8进7", "炮二平六 马8进7", False, 1),
    Opening("过宫炮对起马 马2进3", "炮二平六 马2进3", False, 1),
    Opening("过宫炮对中炮", "炮二平六 炮2平5", False, 1),
    Opening("士角炮对起马 马8进7", "炮二平四 马8进7", False, 1),
    Opening("士角炮对起马 马2进3", "炮二平四 马2进3", False, 1),
    Opening("士角炮对中炮", "炮二平四 炮2平5", False, 1),
    # the other ways into the defences against the central cannon that the shares below
    # ask for, searched wherever a shorter way loses too much; their replies figure makes
    # the growth take them first, until three lines (the two rarest: six) are below them
    Opening("中炮巡河炮对反宫马", "炮二平五 马2进3 炮八进二 炮8平6 兵七进一 马8进7", False, 6),
    Opening("中炮进七兵对单提马", "炮二平五 马2进3 兵七进一 马8进9", False, 3),
    Opening("中炮巡河炮对单提马", "炮二平五 马2进3 炮八进二 马8进9", False, 3),
    Opening("中炮对单提马 车9平8 兵七进一", "炮二平五 马8进7 马二进三 车9平8 兵七进一 马2进1", False, 3),
    Opening("中炮对单提马 车9平8 兵三进一", "炮二平五 马8进7 马二进三 车9平8 兵三进一 马2进1", False, 3),
    Opening("五七炮对三步虎", "炮二平五 马2进3 炮八平七 车1平2 兵三进一 炮2平1", False, 6),
    Opening("中炮进七兵对三步虎", "炮二平五 马8进7 马二进三 车9平8 兵七进一 炮8平9", False, 3),
    Opening("中炮进三兵对三步虎", "炮二平五 马8进7 马二进三 车9平8 兵三进一 炮8平9", False, 3),
)


class Share(NamedTuple):
    """How often a move should come up: its line in Chinese notation from the start
    (red's pieces on the right, as the book keeps them), and the percentage of the lines
    through the position before its last move that go on with it."""

    text: str
    percent: int


# How the lines of a position are shared among its moves. Where a position is listed,
# each listed move that the tree plays there gets its percentage of the position's line
# budget, and the moves not listed share what is left evenly; elsewhere the budget is
# split evenly. A listed move joins the candidates like a named opening's and is
# verified like every other move: a move that loses too much is simply not played, and
# the shares of the rest grow in proportion. The probe draws every matching line with
# the same chance, so a move's share of the lines is how often the computer plays it.
#
# What the figures rest on: not on counted statistics (none were at hand), but on the
# general knowledge of xiangqi practice that any opening manual gives. The central
# cannon (炮二平五) is by far the most played first move in master play; the elephant
# opening (相三进五), the horse opening (马二进三) and the pawn opening (兵三进一,
# 仙人指路) are the other three main first moves; everything else is rare. Against the
# central cannon the screen horses (屏风马) are the most common defence, and the
# same-side and opposite-side cannons (顺炮, 列炮), the reversed palace horse (反宫马),
# the single edge horse (单提马) and the three-step tiger (三步虎) the other established
# ones. Against the other main first moves the table prefers the replies the manuals
# treat as main lines. The percentages are rounded judgements of that order, not
# measurements. The deeper entries
# lead into the rarer defences by move orders that hold up at depth 16 (their shortest
# orders, such as 马2进3 马二进三 炮8平6 for 反宫马, lose more than max_loss_cp), with
# shares large enough that each comes up in a few per cent of the central cannon's
# games.
SHARES = (
    # the computer's first moves
    Share("炮二平五", 50),
    Share("相三进五", 13),
    Share("马二进三", 13),
    Share("兵三进一", 13),
    # against the central cannon: the screen horses first, by both of their move orders
    Share("炮二平五 马8进7", 40),
    Share("炮二平五 马2进3", 20),
    Share("炮二平五 炮8平5", 11),
    Share("炮二平五 炮2平5", 11),
    Share("炮二平五 马8进7 马二进三", 70),
    Share("炮二平五 马8进7 马二进三 车9平8", 45),
    Share("炮二平五 马8进7 马二进三 马2进3", 35),
    Share("炮二平五 马8进7 马二进三 车9平8 车一平二", 60),
    Share("炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3", 75),
    Share("炮二平五 马8进7 马二进三 车9平8 兵七进一 炮8平9", 40),
    Share("炮二平五 马8进7 马二进三 车9平8 兵三进一 炮8平9", 40),
    Share("炮二平五 马8进7 马二进三 车9平8 兵七进一 马2进1", 30),
    Share("炮二平五 马8进7 马二进三 车9平8 兵三进一 马2进1", 30),
    Share("炮二平五 马2进3 兵七进一", 35),
    Share("炮二平五 马2进3 炮八平七", 35),
    Share("炮二平五 马2进3 炮八进二", 30),
    Share("炮二平五 马2进3 兵七进一 马8进7", 40),
    Share("炮二平五 马2进3 兵七进一 马8进9", 30),
    Share("炮二平五 马2进3 炮八进二 炮8平6", 80),
    Share("炮二平五 马2进3 炮八进二 炮8平6 兵七进一", 80),
    Share("炮二平五 马2进3 炮八进二 炮8平6 兵七进一 马8进7", 90),
    Share("炮二平五 马2进3 炮八进二 马8进9", 20),
    Share("炮二平五 马2进3 炮八平七 车1平2", 70),
    Share("炮二平五 马2进3 炮八平七 车1平2 兵三进一", 80),
    Share("炮二平五 马2进3 炮八平七 车1平2 兵三进一 炮2平1", 70),
    # against the elephant opening: the pawn advances and the cannon moves first
    Share("相三进五 卒7进1", 20),
    Share("相三进五 卒3进1", 16),
    Share("相三进五 炮8平5", 14),
    Share("相三进五 马8进7", 14),
    # against the pawn opening: the cannon behind the pawn, the pawn exchange offer
    Share("兵三进一 炮8平7", 24),
    Share("兵三进一 卒3进1", 20),
    Share("兵三进一 象7进5", 14),
    Share("兵三进一 马8进7", 14),
    # against the horse opening
    Share("马二进三 卒7进1", 20),
    Share("马二进三 卒3进1", 18),
    Share("马二进三 马2进3", 14),
    Share("马二进三 马8进7", 14),
)


@dataclass(frozen=True)
class TreeShape:
    """What the tree looks like. Per ply of a node (0 = the start position), `multipv` is
    how many moves the MultiPV search reports, `margin_cp` how far below the best
    candidate a move may be and still branch, and `max_branches` at most how many moves
    branch (named openings come on top, within `max_loss_cp`); a ply beyond a list takes
    its last entry."""

    search_depth: int = 16  # every node's own search, and so every book move's check
    candidate_depth: int = 12  # the MultiPV search that proposes candidates at a branching node
    branch_plies: int = 12  # nodes at plies 0..11 branch
    target_plies: int = 26  # a line goes on with the best move up to this length
    min_plies: int = 14  # a shorter line is dropped
    max_moves: int = 30  # the book's limits
    max_lines: int = 10000

    max_loss_cp: int = 50  # no book move loses more than this against the best candidate
    end_cp: int = 100  # a line ends in a position within +-end_cp
    stop_cp: int = 150  # a line is not grown on from a position outside +-stop_cp
    candidate_margin_cp: int = 60  # candidates from the MultiPV search: within this of its best

    multipv: tuple = (12, 8, 6, 6, 5, 5, 4, 4, 4, 3, 3, 3)
    margin_cp: tuple = (50, 45, 40, 35, 30, 30, 25, 25, 20, 20, 15, 15)
    max_branches: tuple = (10, 6, 5, 4, 4, 3, 3, 3, 2, 2, 2, 2)

    # Lines the tree may grow to, split among the branches of every node by the shares
    # (elsewhere evenly, the better moves taking the remainder). A node with a budget of
    # one line does not branch (unless a named opening passes).
    line_budget: int = 3300
    shares: tuple = SHARES

    # Growth stages, breadth first: (nodes below this ply branch, lines grow to this
    # length). The last is the whole tree.
    stages: tuple = (
        (1, 14),
        (2, 14),
        (2, 16),
        (3, 18),
        (4, 20),
        (6, 22),
        (8, 24),
        (10, 26),
        (12, 26),
    )

    openings: tuple = OPENINGS

    def multipv_at(self, ply):
        return self.multipv[min(ply, len(self.multipv) - 1)]

    def named_openings(self):
        """[NamedOpening] of the table, their moves as the engine writes them."""
        return [
            NamedOpening(name, chinese_line(text), required, replies)
            for name, text, required, replies in self.openings
        ]

    def named_moves(self):
        """prefix (tuple of UCI moves) -> set of moves the named openings and the shares
        play there."""
        named = {}
        lines = [opening.moves for opening in self.named_openings()]
        lines += [chinese_line(share.text) for share in self.shares]
        for moves in lines:
            for i, move in enumerate(moves):
                named.setdefault(tuple(moves[:i]), set()).add(move)
        return named

    def share_table(self):
        """prefix (tuple of UCI moves) -> {move: percentage of the prefix's lines}."""
        table = {}
        for share in self.shares:
            moves = chinese_line(share.text)
            table.setdefault(tuple(moves[:-1]), {})[moves[-1]] = share.percent
        return table

    def named_systems(self):
        """Named openings beyond the first two plies (the systems, which the breadth-first
        order would reach last) -> how many replies they want."""
        return {
            tuple(opening.moves): opening.replies
            for opening in self.named_openings()
            if len(opening.moves) > 2
        }


SHAPE = TreeShape()
