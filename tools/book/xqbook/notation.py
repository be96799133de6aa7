# SPDX-License-Identifier: GPL-3.0-or-later
"""Moves as the engine writes them ('h3e3'), positions as its FEN sees them, the mirror
image the book leaves out, and the Chinese notation of the named openings."""

import re

# The start position as the engine writes it: rank 10 first, red (upper case) below.
START_BOARD = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR"
START_FEN = START_BOARD + " w"

FILES = "abcdefghi"
MOVE_RE = re.compile(r"^([a-i])(10|[1-9])([a-i])(10|[1-9])$")
MATE = 100000  # a mate in n counts as +-(MATE - n)


def parse_move(text):
    """'h10g8' -> (7, 9, 6, 7): columns are files a-i, rows are ranks 1-10 minus one."""
    match = MOVE_RE.match(text)
    if not match:
        raise ValueError(f"not a move: {text!r}")
    fc, fr, tc, tr = match.groups()
    return (FILES.index(fc), int(fr) - 1, FILES.index(tc), int(tr) - 1)


def format_move(move):
    fc, fr, tc, tr = move
    return f"{FILES[fc]}{fr + 1}{FILES[tc]}{tr + 1}"


def mirror_move(move):
    fc, fr, tc, tr = move
    return (8 - fc, fr, 8 - tc, tr)


def mirror_text(text):
    return format_move(mirror_move(parse_move(text)))


def canonical(line):
    """The orientation of a line that the book keeps: of the line and its mirror image
    the lexicographically larger, i.e. the first move that differs from its own mirror
    image starts (or, from the centre file, goes) further right."""
    line = tuple(line)
    return max(line, tuple(mirror_move(m) for m in line))


def oriented(moves, move):
    """`move` after the UCI moves `moves`, in the orientation the book keeps: only after
    moves that are all their own mirror images can the two orientations differ."""
    line = [parse_move(m) for m in list(moves) + [move]]
    return move if canonical(line) == tuple(line) else mirror_text(move)


class Position:
    """A board as the engine's FEN sees it: (column, row) -> FEN letter, red upper case."""

    def __init__(self, board, red_to_move):
        self.board = board
        self.red_to_move = red_to_move

    @staticmethod
    def from_fen(fen):
        placement, side = fen.split()[:2]
        board = {}
        for rank_index, rank in enumerate(placement.split("/")):
            row = 9 - rank_index
            column = 0
            for char in rank:
                if char.isdigit():
                    column += int(char)
                else:
                    board[(column, row)] = char
                    column += 1
        return Position(board, side == "w")

    @staticmethod
    def start():
        return Position.from_fen(START_FEN)

    def fen(self):
        ranks = []
        for row in range(9, -1, -1):
            text, empty = "", 0
            for column in range(9):
                char = self.board.get((column, row))
                if char is None:
                    empty += 1
                    continue
                if empty:
                    text += str(empty)
                    empty = 0
                text += char
            ranks.append(text + (str(empty) if empty else ""))
        return "/".join(ranks) + (" w" if self.red_to_move else " b")

    def piece(self, move):
        return self.board.get(parse_move(move)[:2])

    def is_capture(self, move):
        return parse_move(move)[2:] in self.board

    def play(self, move):
        fc, fr, tc, tr = parse_move(move)
        board = dict(self.board)
        board[(tc, tr)] = board.pop((fc, fr))
        return Position(board, not self.red_to_move)


def position_after(moves):
    """The position after the UCI moves `moves` from the start."""
    position = Position.start()
    for move in moves:
        position = position.play(move)
    return position


# Chinese move notation. Red counts its files from its right (一 is column 8), black from
# its own right (1 is column 0); 进 goes forward, 退 back, 平 along the rank. The pieces
# that move straight give the number of steps after 进 and 退, the others the file they
# go to.
RED_NUMBERS = "一二三四五六七八九"
KINDS = {
    "车": "r",
    "马": "n",
    "炮": "c",
    "相": "b",
    "象": "b",
    "仕": "a",
    "士": "a",
    "帅": "k",
    "将": "k",
    "兵": "p",
    "卒": "p",
}


def _file_column(char, red):
    if red:
        if char not in RED_NUMBERS:
            raise ValueError(f"not a red file: {char!r}")
        return 8 - RED_NUMBERS.index(char)
    if not "1" <= char <= "9":
        raise ValueError(f"not a black file: {char!r}")
    return int(char) - 1


def chinese_move(position, text):
    """The UCI move of the 4-character Chinese move `text` in `position`."""
    if len(text) != 4 or text[0] not in KINDS or text[2] not in "进退平":
        raise ValueError(f"not a move in Chinese notation: {text!r}")
    red = position.red_to_move
    letter = KINDS[text[0]].upper() if red else KINDS[text[0]]
    column = _file_column(text[1], red)
    squares = [sq for sq, p in position.board.items() if p == letter and sq[0] == column]
    if len(squares) != 1:
        raise ValueError(f"{text}: {len(squares)} such pieces on that file")
    ((fc, fr),) = squares
    forward = 1 if red else -1
    if text[2] == "平":
        tc, tr = _file_column(text[3], red), fr
    else:
        sign = forward if text[2] == "进" else -forward
        if letter.lower() in "rckp":
            steps = RED_NUMBERS.index(text[3]) + 1 if red else int(text[3])
            tc, tr = fc, fr + sign * steps
        else:
            tc = _file_column(text[3], red)
            files = abs(tc - fc)
            if files not in {"n": (1, 2), "b": (2,), "a": (1,)}[letter.lower()]:
                raise ValueError(f"{text}: no such move of that piece")
            rows = {"n": 3 - files, "b": 2, "a": 1}[letter.lower()]
            tr = fr + sign * rows
    if not (0 <= tc <= 8 and 0 <= tr <= 9):
        raise ValueError(f"{text}: leaves the board")
    return format_move((fc, fr, tc, tr))


def chinese_line(text):
    """UCI moves of a space-separated line in Chinese notation from the start."""
    position, moves = Position.start(), []
    for word in text.split():
        move = chinese_move(position, word)
        moves.append(move)
        position = position.play(move)
    return moves


NAMES = {
    "R": "车",
    "N": "马",
    "C": "炮",
    "B": "相",
    "A": "仕",
    "K": "帅",
    "P": "兵",
    "r": "车",
    "n": "马",
    "c": "炮",
    "b": "象",
    "a": "士",
    "k": "将",
    "p": "卒",
}


def _file_name(column, red):
    return RED_NUMBERS[8 - column] if red else str(column + 1)


def chinese_text(position, move):
    """The Chinese notation of the UCI move `move` in `position` (the reverse of
    chinese_move; two like pieces on one file are told apart as 前 and 后)."""
    fc, fr, tc, tr = parse_move(move)
    letter = position.board.get((fc, fr))
    if letter is None:
        raise ValueError(f"{move}: no piece there")
    red = letter.isupper()
    forward = 1 if red else -1
    if tr == fr:
        action, target = "平", _file_name(tc, red)
    else:
        action = "进" if (tr - fr) * forward > 0 else "退"
        if letter.lower() in "rckp":
            steps = abs(tr - fr)
            target = RED_NUMBERS[steps - 1] if red else str(steps)
        else:
            target = _file_name(tc, red)
    rows = sorted(r for (c, r), p in position.board.items() if p == letter and c == fc)
    if len(rows) == 2:
        front = rows[-1] if red else rows[0]
        return ("前" if fr == front else "后") + NAMES[letter] + action + target
    return NAMES[letter] + _file_name(fc, red) + action + target


def chinese_text_line(moves):
    """The Chinese notation of the UCI moves `moves` from the start, space-separated."""
    position, words = Position.start(), []
    for move in moves:
        words.append(chinese_text(position, move))
        position = position.play(move)
    return " ".join(words)
