# SPDX-License-Identifier: GPL-3.0-or-later
"""How often the computer plays each opening from a book: the shares of the first moves
and of the replies to them, the defences against the central cannon, and the shares the
book must reach.

The probe draws every matching line with the same chance, and a line and its mirror
image are one opening to it; so the share of a move is the share of the lines, kept in
one orientation (xqbook.notation.canonical), that play it after the same moves."""

from collections import Counter

from .notation import (
    canonical,
    chinese_line,
    chinese_text,
    chinese_text_line,
    format_move,
    parse_move,
    position_after,
)


def _moves(text):
    return tuple(parse_move(m) for m in chinese_line(text))


CENTRAL_CANNON = _moves("炮二平五")
MAIN_FIRST_MOVES = tuple(_moves(t)[0] for t in ("炮二平五", "相三进五", "马二进三", "兵三进一"))

# Black's moves after 炮二平五, as the book keeps the line (red's cannon from the right).
_BLACK = {
    name: _moves("炮二平五 " + text)[1]
    for name, text in (
        ("right horse", "马8进7"),
        ("left horse", "马2进3"),
        ("right edge horse", "马8进9"),
        ("left edge horse", "马2进1"),
        ("right edge cannon", "炮8平9"),
        ("left edge cannon", "炮2平1"),
        ("palace cannon", "炮8平6"),
        ("same-side central cannon", "炮8平5"),
        ("opposite central cannon", "炮2平5"),
    )
}

# The defences against the central cannon the book must hold, in the order they are told
# apart.
DEFENCES = ("顺炮", "列炮", "反宫马", "单提马", "三步虎", "屏风马")


def defence(line):
    """The defence a line of the central cannon (炮二平五 first, as the book keeps it)
    sets up in black's first four moves (the main lines often put a pawn or a chariot
    move among them): 顺炮 and 列炮 by black's first move (the cannon to the centre on
    red's cannon's side or the other); 反宫马 when both horses come out and the cannon to
    the palace corner on red's cannon's side (炮8平6); 单提马 when one horse goes to its
    usual square and the other to the edge; 三步虎 when a horse and then the cannon of its
    wing to the edge come out before the other horse; 屏风马 when both horses come out.
    Any other line is named by black's first move ("其他 ...")."""
    black = line[1:8:2]
    moves = set(black)
    b = _BLACK
    if black[:1] == (b["same-side central cannon"],):
        return "顺炮"
    if black[:1] == (b["opposite central cannon"],):
        return "列炮"
    right, left = b["right horse"] in moves, b["left horse"] in moves
    if right and left and b["palace cannon"] in moves:
        return "反宫马"
    if (right and b["left edge horse"] in moves) or (left and b["right edge horse"] in moves):
        return "单提马"
    for horse, cannon, other in (
        ("right horse", "right edge cannon", "left horse"),
        ("left horse", "left edge cannon", "right horse"),
    ):
        if b[horse] in moves and b[cannon] in moves:
            if b[other] not in moves or black.index(b[cannon]) < black.index(b[other]):
                return "三步虎"
    if right and left:
        return "屏风马"
    if not black:
        return "其他"
    return "其他 " + chinese_text(position_after(["h3e3"]), format_move(black[0]))


def canonical_lines(lines):
    return [canonical(line) for line in lines if line]


def move_shares(lines, prefix=()):
    """Counter of the next move after `prefix` over the lines that start with it, and
    how many lines start with it."""
    prefix = tuple(prefix)
    below = [line for line in lines if len(line) > len(prefix) and line[: len(prefix)] == prefix]
    return Counter(line[len(prefix)] for line in below), len(below)


def defence_shares(lines):
    """Counter of the defences over the lines of the central cannon, and their number."""
    below = [line for line in lines if line[:1] == CENTRAL_CANNON]
    return Counter(defence(line) for line in below), len(below)


def _percent(count, total):
    return 100.0 * count / total if total else 0.0


def report(lines):
    """The shares of a book's lines as text: the first moves, the replies to each main
    first move, the defences against the central cannon, the line count and lengths."""
    lines = canonical_lines(lines)
    if not lines:
        return ["no lines"]
    out = []
    lengths = Counter(len(line) for line in lines)
    out.append(
        f"{len(lines)} lines, lengths {min(lengths)}-{max(lengths)} plies, "
        f"mean {sum(len(line) for line in lines) / len(lines):.1f}; lines by length: "
        + " ".join(f"{n}:{lengths[n]}" for n in sorted(lengths))
    )
    firsts, total = move_shares(lines)
    out.append(
        "the computer's first moves (mirror images counted with them): "
        + ", ".join(
            f"{chinese_text_line([format_move(m)])} {_percent(n, total):.1f} %"
            for m, n in firsts.most_common()
        )
    )
    main = sum(firsts[m] for m in MAIN_FIRST_MOVES)
    out.append(f"the four main first moves together: {_percent(main, total):.1f} %")
    for first in MAIN_FIRST_MOVES:
        replies, count = move_shares(lines, (first,))
        if not count:
            continue
        position = position_after([format_move(first)])
        out.append(
            f"replies to {chinese_text_line([format_move(first)])} ({count} lines): "
            + ", ".join(
                f"{chinese_text(position, format_move(m))} {_percent(n, count):.1f} %"
                for m, n in replies.most_common()
            )
        )
    defences, count = defence_shares(lines)
    out.append(
        f"defences against 炮二平五 ({count} lines, by black's first four moves): "
        + ", ".join(f"{name} {_percent(n, count):.1f} %" for name, n in defences.most_common())
    )
    return out


# The shares the shipped book must reach, in percent.
CENTRAL_CANNON_MIN = 40.0
MAIN_FIRST_MOVES_MIN = 85.0
OTHER_FIRST_MOVE_MAX = 3.0
DEFENCE_MIN = 2.0


def check(lines, shape):
    """What the book's shares miss of the shares it must reach, as text (empty when
    they are all met). Besides the fixed figures above: 屏风马 is the most common of the
    defences (lines whose first three black moves show none count for none of them), and
    after each main first move every reply the shape's share table names comes up at
    least as often as every reply it does not."""
    lines = canonical_lines(lines)
    failures = []
    firsts, total = move_shares(lines)
    cannon = _percent(firsts[CENTRAL_CANNON[0]], total)
    if cannon < CENTRAL_CANNON_MIN:
        failures.append(f"炮二平五 {cannon:.1f} %, below {CENTRAL_CANNON_MIN} %")
    main = _percent(sum(firsts[m] for m in MAIN_FIRST_MOVES), total)
    if main < MAIN_FIRST_MOVES_MIN:
        failures.append(f"the main first moves {main:.1f} %, below {MAIN_FIRST_MOVES_MIN} %")
    for move, count in firsts.items():
        if move not in MAIN_FIRST_MOVES and _percent(count, total) > OTHER_FIRST_MOVE_MAX:
            failures.append(
                f"{chinese_text_line([format_move(move)])} {_percent(count, total):.1f} %, "
                f"above {OTHER_FIRST_MOVE_MAX} %"
            )
    defences, count = defence_shares(lines)
    for name in DEFENCES:
        if _percent(defences[name], count) < DEFENCE_MIN:
            failures.append(
                f"{name} {_percent(defences[name], count):.1f} % of 炮二平五, " f"below {DEFENCE_MIN} %"
            )
    leader = max((defences[name] for name in DEFENCES), default=0)
    if defences["屏风马"] < leader:
        failures.append("屏风马 is not the most common defence against 炮二平五")
    table = shape.share_table()
    for first in MAIN_FIRST_MOVES:
        listed = {parse_move(m) for m in table.get((format_move(first),), {})}
        replies, _ = move_shares(lines, (first,))
        played = [m for m in listed if replies[m]]
        others = [n for m, n in replies.items() if m not in listed]
        if played and others and min(replies[m] for m in played) < max(others):
            failures.append(
                f"after {chinese_text_line([format_move(first)])} a main reply comes up less "
                "often than another"
            )
    return failures
