#!/usr/bin/env python3
"""Makes the opening book data/step.dat.

The book is a tree grown from the start position with a general xiangqi engine spoken
to over UCI (Debian's fairy-stockfish):

- Every node of the tree is searched on its own at SEARCH_DEPTH (16); its best move is
  the move a line plays there unless the node branches.
- Up to ply BRANCH_PLIES, and at every node on the way of a named opening, a node
  branches: a wider MultiPV search at CANDIDATE_DEPTH proposes moves, of which as many
  as may branch there and one more become candidates; the engine's own best move and
  the named openings' moves join them, every candidate gets its own search at
  SEARCH_DEPTH from the node, restricted to that move (searchmoves), so that all are
  scored at the same depth from the same position, and every candidate
  within MARGIN_CP[ply] of the best becomes a branch (named moves within MAX_LOSS_CP). The
  margin narrows with the ply; a budget of lines, split among the branches, keeps the book
  in size. A node whose budget is one line does not branch and so needs no candidate
  searches; named moves branch beyond the budget.
- Below that, and wherever a node's candidates are not all searched yet, a line goes on
  with the engine's best move only, up to TARGET_PLIES.
- A line never repeats a position, never moves a king, and never takes back its own
  side's previous move (a piece shuffled back and forth is no opening). A line stops
  where the score leaves +-STOP_CP and is cut back, when it is written, to its last
  position within +-END_CP that was not reached by a capture (the exchange would not be
  over); a line shorter than MIN_PLIES after that is dropped.

Every search result goes into the analysis cache (tools/book/analysis.txt), a text file
keyed by position, depth, MultiPV count and engine options, appended and flushed after
every search. A run can be stopped at any moment and resumed. The book is a function of
the cache alone: lines are written only as far as every move in them is verified, so a
tree that is still growing gives a smaller, sound book, and a rerun with --from-cache
writes the same step.dat byte for byte without the engine. Every search starts from a
cleared hash on one thread at a fixed depth, so it depends only on its position.

The growth goes in stages, breadth first (STAGES): the first plies branch and the lines
reach a playable length before the deeper plies branch. Within a stage the named systems
(named openings beyond ply 2) come first, up to the replies the table wants of them.

A line and its left-right mirror image are the same line to the book's probe, so every
line is kept in one orientation only (the one whose first move that is not its own
mirror image starts further right from red's side: "炮二平五", not "炮八平五"). Every
line is replayed through our own libxqcore.so before it is written, and cut where our
rules refuse a move.

The file holds, for each line, its moves as 4 raw bytes (from column, from row, to
column, to row; column 0-8 is file a-i, row 0-9 is rank 1-10), with one byte 10 between
two lines and nothing else. The last line has no separator after it: the loader counts a
separator at the very end as one more, empty, line.

Usage:
  make_book.py LIBXQCORE                 grow the tree (resuming from the cache), then write
  make_book.py LIBXQCORE --from-cache    write the book from the cache alone, no engine
  make_book.py --grow-only [--workers 2] grow only (no library needed)
Writing the book also notes in tools/book/book_source.txt how many lines of the cache it
was written from; --cache-lines N reads only that many, so the shipped book can be
written again while the cache grows on.
Python 3 standard library only.
"""

import argparse
import ctypes
import os
import queue
import re
import subprocess
import sys
import tempfile
import threading
import time

# --- what the tree looks like -------------------------------------------------------

SEARCH_DEPTH = 16  # every node's own search, and so every book move's check
CANDIDATE_DEPTH = 12  # the MultiPV search that proposes candidates at a branching node
BRANCH_PLIES = 12  # nodes at plies 0..11 branch
TARGET_PLIES = 26  # a line goes on with the best move up to this length
MIN_PLIES = 14  # a shorter line is dropped
MAX_MOVES = 30  # the book's limits
MAX_LINES = 10000

MAX_LOSS_CP = 50  # no book move loses more than this against the best candidate
END_CP = 100  # a line ends in a position within +-END_CP
STOP_CP = 150  # a line is not grown on from a position outside +-STOP_CP
CANDIDATE_MARGIN_CP = 60  # candidates from the MultiPV search: within this of its best

# Per ply of the node (0 = the start position): how many moves the MultiPV search
# reports, how far below the best candidate a move may be and still branch, and at most
# how many moves branch (named openings come on top, within MAX_LOSS_CP).
MULTIPV = [12, 8, 6, 6, 5, 5, 4, 4, 4, 3, 3, 3]
MARGIN_CP = [50, 45, 40, 35, 30, 30, 25, 25, 20, 20, 15, 15]
MAX_BRANCHES = [10, 6, 5, 4, 4, 3, 3, 3, 2, 2, 2, 2]

# Lines the tree may grow to, split among the branches of every node (at the start
# position by these weights, elsewhere evenly, the better moves taking the remainder).
# A node with a budget of one line does not branch (unless a named opening passes).
LINE_BUDGET = 3000
FIRST_MOVE_WEIGHTS = {"h3e3": 8, "g1e3": 3, "g4g5": 3, "h1g3": 3}

# Growth stages, breadth first: (nodes below this ply branch, lines grow to this length).
STAGES = [(1, 14), (2, 14), (2, 16), (3, 18), (4, 20), (6, 22), (8, 24), (10, 26), (BRANCH_PLIES, TARGET_PLIES)]

ENGINE_OPTIONS = [("UCI_Variant", "xiangqi"), ("Threads", "1"), ("Hash", "64")]
OPTIONS_TAG = "xiangqi,threads=1,hash=64"  # a cache entry made with other options is not used

# The named openings: name, moves in Chinese notation from the start (red's pieces on
# the right-hand side, as the book keeps them), whether the shipped book must hold them,
# and how many different replies the book must hold after them. Their moves join the
# candidates wherever they pass; each is still verified like every other move.
OPENINGS = [
    # red's first moves
    ("中炮", "炮二平五", True, 4),
    ("飞相", "相三进五", True, 2),
    ("仙人指路", "兵三进一", True, 2),
    ("起马", "马二进三", True, 2),
    ("过宫炮", "炮二平六", False, 1),
    ("士角炮", "炮二平四", False, 1),
    ("金钩炮", "炮二平七", False, 1),
    ("边马", "马二进一", False, 1),
    ("龟背炮", "炮二退一", False, 1),
    ("巡河炮", "炮二进二", False, 1),
    # against the central cannon
    ("中炮对屏风马", "炮二平五 马8进7", True, 1),
    ("中炮对屏风马 马2进3", "炮二平五 马2进3", False, 1),
    ("顺炮", "炮二平五 炮8平5", True, 1),
    ("列炮", "炮二平五 炮2平5", False, 1),
    ("中炮对进7卒", "炮二平五 卒7进1", False, 1),
    ("中炮对进3卒", "炮二平五 卒3进1", False, 1),
    ("中炮对屏风马 先跳两马", "炮二平五 马8进7 马二进三 马2进3", False, 1),
    ("中炮对反宫马", "炮二平五 马2进3 马二进三 炮8平6", False, 1),
    ("中炮对单提马", "炮二平五 马8进7 马二进三 马2进1", False, 1),
    ("中炮对三步虎", "炮二平五 马8进7 马二进三 炮8平9", False, 1),
    ("中炮直车对屏风马", "炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3", False, 2),
    ("中炮进七兵对屏风马", "炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3 兵七进一", False, 1),
    ("中炮进三兵对屏风马", "炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3 兵三进一", False, 1),
    ("中炮过河车对屏风马", "炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3 车二进六", False, 1),
    ("中炮巡河车对屏风马", "炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3 车二进四", False, 1),
    ("中炮巡河炮对屏风马", "炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3 炮八进二", False, 1),
    ("五七炮对屏风马", "炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3 炮八平七", False, 1),
    ("五六炮对屏风马", "炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3 炮八平六", False, 1),
    ("中炮过河车对屏风马 平炮兑车",
     "炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3 兵七进一 卒7进1 车二进六 炮8平9",
     False, 1),
    ("中炮过河车对屏风马 左马盘河",
     "炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3 兵七进一 卒7进1 车二进六 马7进6",
     False, 1),
    ("顺炮直车对横车", "炮二平五 炮8平5 马二进三 马8进7 车一平二 车9进1", False, 1),
    ("列炮 马2进3", "炮二平五 炮2平5 马二进三 马2进3", False, 1),
    # against the elephant opening
    ("飞相对左中炮", "相三进五 炮8平5", False, 1),
    ("飞相对右中炮", "相三进五 炮2平5", False, 1),
    ("飞相对进3卒", "相三进五 卒3进1", False, 1),
    ("飞相对进7卒", "相三进五 卒7进1", False, 1),
    ("飞相对过宫炮", "相三进五 炮8平4", False, 1),
    ("飞相对起马", "相三进五 马8进7", False, 1),
    # against the pawn opening
    ("仙人指路对卒底炮", "兵三进一 炮8平7", False, 1),
    ("对兵局", "兵三进一 卒3进1", True, 1),
    ("仙人指路对飞象 象3进5", "兵三进一 象3进5", False, 1),
    ("仙人指路对飞象 象7进5", "兵三进一 象7进5", False, 1),
    ("仙人指路对中炮 炮2平5", "兵三进一 炮2平5", False, 1),
    ("仙人指路对中炮 炮8平5", "兵三进一 炮8平5", False, 1),
    ("仙人指路对起马", "兵三进一 马8进7", False, 1),
    # against the horse opening
    ("起马对进7卒", "马二进三 卒7进1", False, 1),
    ("起马对进3卒", "马二进三 卒3进1", False, 1),
    ("起马对起马 马8进7", "马二进三 马8进7", False, 1),
    ("起马对起马 马2进3", "马二进三 马2进3", False, 1),
    ("起马对中炮 炮2平5", "马二进三 炮2平5", False, 1),
    ("起马对中炮 炮8平5", "马二进三 炮8平5", False, 1),
    # against the palace-crossing and the advisor-corner cannon
    ("过宫炮对起马 马8进7", "炮二平六 马8进7", False, 1),
    ("过宫炮对起马 马2进3", "炮二平六 马2进3", False, 1),
    ("过宫炮对中炮", "炮二平六 炮2平5", False, 1),
    ("士角炮对起马 马8进7", "炮二平四 马8进7", False, 1),
    ("士角炮对起马 马2进3", "炮二平四 马2进3", False, 1),
    ("士角炮对中炮", "炮二平四 炮2平5", False, 1),
]

# The start position as the engine writes it: rank 10 first, red (upper case) below.
START_BOARD = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR"
START_FEN = START_BOARD + " w"

FILES = "abcdefghi"
MOVE_RE = re.compile(r"^([a-i])(10|[1-9])([a-i])(10|[1-9])$")
MATE = 100000  # a mate in n counts as +-(MATE - n)

CACHE_HEADER = (
    "# Analysis cache of tools/book/make_book.py: one search a line, appended as it ends.\n"
    "# FEN (board, side to move) <TAB> depth <TAB> MultiPV <TAB> engine options <TAB>\n"
    "# seconds <TAB> move:score for each line the engine reported, best first\n"
    "# (score in centipawns for the side to move, a mate in n as +-(100000 - n);\n"
    "# '-' when the side to move has no move) <TAB> '.' (a record without it was cut short).\n")


# --- moves and positions -------------------------------------------------------------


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


# Chinese move notation. Red counts its files from its right (一 is column 8), black from
# its own right (1 is column 0); 进 goes forward, 退 back, 平 along the rank. The pieces
# that move straight give the number of steps after 进 and 退, the others the file they go to.
RED_NUMBERS = "一二三四五六七八九"
KINDS = {"车": "r", "马": "n", "炮": "c", "相": "b", "象": "b", "仕": "a", "士": "a",
         "帅": "k", "将": "k", "兵": "p", "卒": "p"}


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
    (fc, fr), = squares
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


def named_openings():
    """[(name, UCI moves, required, replies)] of OPENINGS."""
    return [(name, chinese_line(text), required, replies)
            for name, text, required, replies in OPENINGS]


def named_moves():
    """prefix (tuple of UCI moves) -> set of moves the named openings play there."""
    named = {}
    for _, moves, _, _ in named_openings():
        for i, move in enumerate(moves):
            named.setdefault(tuple(moves[:i]), set()).add(move)
    return named


def named_systems():
    """Named openings beyond the first two plies (the systems, which the breadth-first
    order would reach last) -> how many replies they want."""
    return {tuple(moves): replies for _, moves, _, replies in named_openings() if len(moves) > 2}


# --- the analysis cache ----------------------------------------------------------------


def options_tag(only=""):
    """The engine options of a search, with the one root move it was restricted to."""
    return OPTIONS_TAG + (f",searchmoves={only}" if only else "")


def format_record(fen, depth, multipv, seconds, results, only=""):
    entries = " ".join(f"{move}:{score}" for score, move in results) or "-"
    return (f"{fen}\t{depth}\t{multipv}\t{options_tag(only)}\t{seconds:.2f}\t{entries}"
            f"\t.\n")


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
                results.append((int(score), move))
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
            self.results[(fen, depth, multipv, options_tag(only))] = results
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


# --- the engine over UCI -----------------------------------------------------------------


class UciEngine:
    def __init__(self, path):
        self.process = subprocess.Popen(
            [path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.send("uci")
        self.wait_for("uciok")
        for name, value in ENGINE_OPTIONS:
            self.send(f"setoption name {name} value {value}")
        self.multipv = None
        self.ready()

    def send(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()

    def read_line(self):
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError("the engine stopped answering")
        return line.rstrip("\n")

    def wait_for(self, prefix):
        lines = []
        while True:
            line = self.read_line()
            lines.append(line)
            if line.startswith(prefix):
                return lines

    def ready(self):
        self.send("isready")
        self.wait_for("readyok")

    def search(self, fen, depth, multipv, only=""):
        """[(score for the side to move, first move)], best first; with `only`, the
        search considers that move alone at the root."""
        if multipv != self.multipv:
            self.send(f"setoption name MultiPV value {multipv}")
            self.multipv = multipv
        self.send("ucinewgame")  # cleared hash: the result depends on nothing earlier
        self.ready()
        self.send(f"position fen {fen} - - 0 1")
        self.send(f"go depth {depth}" + (f" searchmoves {only}" if only else ""))
        return parse_search_output(iter(self.read_line, None))

    def close(self):
        try:
            self.send("quit")
            self.process.wait(timeout=10)
        except (OSError, subprocess.TimeoutExpired):
            self.process.kill()
            self.process.wait()
        for pipe in (self.process.stdin, self.process.stdout):
            try:
                pipe.close()
            except OSError:
                pass


def parse_search_output(lines):
    """The lines of the last finished depth from the engine's 'info' output, up to
    'bestmove': [(score, first move)], best first."""
    found = {}
    last_depth = 0
    for line in lines:
        if line.startswith("bestmove"):
            break
        words = line.split()
        if not words or words[0] != "info" or "pv" not in words or "score" not in words:
            continue
        if "lowerbound" in words or "upperbound" in words:
            continue
        depth = int(words[words.index("depth") + 1])
        if depth > last_depth:
            found = {}
            last_depth = depth
        elif depth < last_depth:
            continue
        index = int(words[words.index("multipv") + 1]) if "multipv" in words else 1
        kind, value = words[words.index("score") + 1:words.index("score") + 3]
        value = int(value)
        if kind == "mate":
            score = MATE - value if value > 0 else -MATE - value
        else:
            score = value
        found[index] = (score, words[words.index("pv") + 1])
    return [found[k] for k in sorted(found)]


# --- the tree ------------------------------------------------------------------------------


class Line:
    """A line of the tree: its moves, the loss of each move against the best candidate
    at its node, whether each move captured, and the score of every position on it (for
    the side to move there, from the position's own search)."""

    def __init__(self, moves, losses, captures, scores):
        self.moves = list(moves)
        self.losses = list(losses)
        self.captures = list(captures)
        self.scores = list(scores)


def sound_move(moves, positions, position, move):
    """False for a move no book line plays: a king move, a move that takes back its own
    side's previous move, or one that repeats a position of the line."""
    if position.piece(move) in ("k", "K"):
        return False
    if len(moves) >= 2:
        fc, fr, tc, tr = parse_move(moves[-2])
        if parse_move(move) == (tc, tr, fc, fr):
            return False
    return position.play(move).fen() not in positions


def grow(cache, branch_plies, length, missing, order=None):
    """Walks the tree as far as the cache carries it and returns its lines. Nodes below
    `branch_plies` (and on the way of a named opening) branch, lines end at `length`
    plies; every search the tree of that shape still needs is added to `missing` as
    (ply, FEN, depth, MultiPV, the one move searched or ""), and its place in the order of growth to `order`."""
    named = named_moves()
    systems = named_systems()
    lines = []
    rounds = {}  # first two moves -> lines ended below them so far
    system_rounds = {}  # named system -> lines ended below it so far

    def named_first(moves):
        """0 for a search on the way to a named system or below one that has fewer lines
        than the replies it wants, else 1."""
        for system, replies in systems.items():
            if tuple(moves[:len(system)]) == system[:len(moves)] and (
                    len(moves) < len(system) or system_rounds.get(system, 0) < replies):
                return 0
        return 1

    def need(moves, job):
        missing.add(job)
        if order is not None:
            # The first two plies breadth first; then the named systems, as far as
            # their wanted replies; then the first line below every reply to every
            # first move in turn, each line grown to its end before the next round of
            # lines, so that finished lines come early and below every reply.
            opening = tuple(moves[:2])
            first = opening[0] if opening else ""
            order.setdefault(job, (min(job[0], 2), named_first(moves), rounds.get(opening, 0),
                                   -FIRST_MOVE_WEIGHTS.get(first, 1), opening, job))

    def visit(position, moves, positions, losses, captures, scores, budget):
        ply = len(moves)
        fen = position.fen()
        own = cache.get(fen, SEARCH_DEPTH, 1)
        scores = scores + [own[0][0] if own else -MATE]

        def leaf():
            lines.append(Line(moves, losses, captures, scores))
            opening = tuple(moves[:2])
            rounds[opening] = rounds.get(opening, 0) + 1
            for system in systems:
                if tuple(moves[:len(system)]) == system:
                    system_rounds[system] = system_rounds.get(system, 0) + 1

        def child(move, loss, child_budget):
            after = position.play(move)
            if cache.get(after.fen(), SEARCH_DEPTH, 1) is None:
                need(moves + [move], (ply + 1, after.fen(), SEARCH_DEPTH, 1, ""))
                return leaf()  # the line ends here until the move's position is searched
            visit(after, moves + [move], positions | {after.fen()}, losses + [loss],
                  captures + [position.is_capture(move)], scores, child_budget)

        def follow_best():
            move = oriented(moves, own[0][1])
            if not sound_move(moves, positions, position, move):
                return leaf()
            child(move, 0, budget)

        if not own or ply >= min(length, MAX_MOVES) or abs(scores[-1]) > STOP_CP:
            return leaf()
        here = named.get(tuple(moves), set())
        if (ply >= min(branch_plies, BRANCH_PLIES) or budget <= 1) and not here:
            return follow_best()  # no branch here: no candidates to search
        multipv = MULTIPV[min(ply, len(MULTIPV) - 1)]
        proposals = cache.get(fen, CANDIDATE_DEPTH, multipv)
        if proposals is None:
            need(moves, (ply, fen, CANDIDATE_DEPTH, multipv, ""))
            return follow_best()
        # The engine's best, the named moves, and of the proposals within the margin
        # as many as may branch here and one more: a move the shallower search ranks
        # lower than that is not searched for it (one searched already still counts).
        index = min(ply, len(MARGIN_CP) - 1)
        proposed = [oriented(moves, m) for s, m in proposals
                    if s >= proposals[0][0] - CANDIDATE_MARGIN_CP]
        proposed = [m for m in proposed if sound_move(moves, positions, position, m)]
        width = min(budget, MAX_BRANCHES[index]) + 1
        candidates = {oriented(moves, own[0][1])} | {oriented(moves, m) for m in here}
        candidates |= {m for i, m in enumerate(proposed)
                       if i < width or cache.get(fen, SEARCH_DEPTH, 1, m) is not None}
        candidates = sorted(m for m in candidates if sound_move(moves, positions, position, m))
        # Each candidate's own search at the node, restricted to it: all of them at the
        # same depth from the same position. The best move's is the node's own search.
        values = {}
        for move in candidates:
            if move == oriented(moves, own[0][1]):
                values[move] = own[0][0]
                continue
            result = cache.get(fen, SEARCH_DEPTH, 1, move)
            if result is None:
                need(moves, (ply, fen, SEARCH_DEPTH, 1, move))
            elif result and result[0][1] == move:
                values[move] = result[0][0]  # else the engine does not know the move
        if len(values) < len(candidates) and any(
                cache.get(fen, SEARCH_DEPTH, 1, m) is None for m in candidates
                if m != oriented(moves, own[0][1])):
            return follow_best()
        if not values:
            return leaf()
        # Against the engine's own best too, should that be no book move (a king's).
        best = max(max(values.values()), own[0][0])
        ranked = sorted(values, key=lambda m: (-values[m], m))
        chosen = [m for m in ranked if best - values[m] <= MARGIN_CP[index]]
        chosen = chosen[:MAX_BRANCHES[index]]
        chosen += [m for m in ranked if m in here and m not in chosen
                   and best - values[m] <= MAX_LOSS_CP]
        if not chosen:
            return leaf()  # the engine's best is no book move and every other loses too much
        if len(chosen) > budget:
            # The best move first, then the named ones, then the rest by their value;
            # the named ones stay beyond the budget too.
            chosen.sort(key=lambda m: (m != ranked[0], m not in here, -values[m], m))
            chosen = chosen[:max(budget, 1)] + [m for m in chosen[max(budget, 1):] if m in here]
        for move, share in zip(chosen, split_budget(budget, chosen, ply)):
            child(move, best - values[move], share)

    start = Position.start()
    if cache.get(start.fen(), SEARCH_DEPTH, 1) is None:
        need([], (0, start.fen(), SEARCH_DEPTH, 1, ""))
        return lines
    visit(start, [], frozenset([start.fen()]), [], [], [], LINE_BUDGET)
    return lines


def split_budget(budget, chosen, ply):
    """The lines each branch may grow to; the earlier branches take the remainder."""
    weights = [FIRST_MOVE_WEIGHTS.get(m, 1) if ply == 0 else 1 for m in chosen]
    total = sum(weights)
    shares = [max(budget * w // total, 1) for w in weights]
    for i in range(max(budget - sum(shares), 0)):
        shares[i % len(shares)] += 1
    return shares


# --- writing ------------------------------------------------------------------------------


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


# Kinds by our piece number (0-15) and by the engine's FEN letter.
OUR_KINDS = "RRNNCCBBAAKPPPPP"


def check_coordinates(rules):
    """Checks that file a-i / rank 1-10 of the engine's start position is our column 0-8
    / row 0-9, with red (side 0) at the bottom."""
    theirs = {sq: (0 if p.isupper() else 1, p.upper()) for sq, p in Position.start().board.items()}
    ours = {}
    for square, code in rules.start_board().items():
        if code != 255:
            ours[square] = (code // 20, OUR_KINDS[code % 20])
    if ours != theirs:
        raise SystemExit("the engine's start position does not map onto ours")


def end_of_line(line, playable):
    """How many plies of the line to keep: the last position within +-END_CP, not reached
    by a capture, no later than `playable`; 0 when that leaves fewer than MIN_PLIES."""
    for end in range(min(playable, len(line.moves), MAX_MOVES), MIN_PLIES - 1, -1):
        if abs(line.scores[end]) <= END_CP and not line.captures[end - 1]:
            return end
    return 0


def finish(lines, playable_prefix, log=lambda text: None):
    """The lines to write, as (move tuples, their Line, kept length), sorted; cut to
    what our rules play and to a sound end, without duplicates and without lines that
    are the start of another (such a line would end book play early)."""
    kept = {}
    for line in lines:
        moves = [parse_move(m) for m in line.moves]
        playable = playable_prefix(moves)
        if playable < len(moves):
            log(f"our rules stop this line after {playable} plies: {' '.join(line.moves)}")
        end = end_of_line(line, playable)
        if end == 0:
            continue
        key = canonical(moves[:end])
        kept.setdefault(key, (line, end))
    ordered = sorted(kept)
    result = []
    for i, key in enumerate(ordered):
        following = ordered[i + 1] if i + 1 < len(ordered) else None
        if following is not None and following[:len(key)] == key:
            continue
        result.append((key,) + kept[key])
    if len(result) > MAX_LINES:
        raise SystemExit(f"{len(result)} lines: more than the book holds ({MAX_LINES})")
    return result


def book_bytes(lines):
    data = bytearray()
    for index, line in enumerate(lines):
        if index > 0:
            data.append(10)
        for move in line:
            data += bytes(move)
    return bytes(data)


def write_book(path, data):
    directory = os.path.dirname(os.path.abspath(path))
    os.makedirs(directory, exist_ok=True)
    with tempfile.NamedTemporaryFile(dir=directory, delete=False) as out:
        out.write(data)
    os.replace(out.name, path)


def summary(book, cache):
    """The figures of a written book, as lines of text."""
    out = []
    plies = sum(len(key) for key, _, _ in book)
    out.append(f"{len(book)} lines, {plies} plies, lengths {min(len(k) for k, _, _ in book)}"
               f"-{max(len(k) for k, _, _ in book)}" if book else "no lines")
    if not book:
        return out
    prefixes, positions = [], []
    for ply in range(1, 17):
        seqs = {key[:ply] for key, _, _ in book if len(key) >= ply}
        prefixes.append(len(seqs))
        fens = set()
        for seq in seqs:
            position = Position.start()
            for move in seq:
                position = position.play(format_move(move))
            mirrored = Position({(8 - c, r): p for (c, r), p in position.board.items()},
                                position.red_to_move)
            fens.add(min(position.fen(), mirrored.fen()))
        positions.append(len(fens))
    out.append("move sequences per ply 1-16: " + " ".join(map(str, prefixes)))
    out.append("distinct positions per ply 1-16: " + " ".join(map(str, positions)))
    firsts = {}
    for key, _, _ in book:
        firsts.setdefault(key[0], set()).add(key[1])
    out.append("first moves (replies): " + ", ".join(
        f"{format_move(m)} ({len(r)})" for m, r in sorted(firsts.items(), key=lambda x: (-len(x[1]), x[0]))))
    edges = {}
    for key, line, end in book:
        for ply in range(end):
            edges[key[:ply + 1]] = line.losses[ply]
    losses = list(edges.values())
    chosen = [x for x in losses if x > 0]
    out.append(f"book moves: {len(losses)}, loss against the best candidate: largest "
               f"{max(losses)} cp, mean {sum(losses) / len(losses):.1f} cp "
               f"({len(chosen)} moves not the best, mean loss of those "
               f"{sum(chosen) / len(chosen) if chosen else 0:.1f} cp)")
    ends = sorted(line.scores[end] * (1 if end % 2 == 0 else -1) for _, line, end in book)
    out.append(f"line-end scores (red's view): {ends[0]} to {ends[-1]} cp, median "
               f"{ends[len(ends) // 2]}, mean |score| {sum(map(abs, ends)) / len(ends):.1f}")
    out.append(f"searches in the cache: {len(cache.results)}, {cache.seconds / 3600:.2f} "
               f"engine hours")
    return out


def check_openings(book, log):
    """Reports the named openings the book lacks or holds with too few replies; returns
    the names of the required ones among them."""
    lines = [key for key, _, _ in book]
    failures = []
    table = named_openings()
    present = 0
    for name, moves, required, replies in table:
        prefix = tuple(parse_move(m) for m in moves)
        flipped = tuple(mirror_move(m) for m in prefix)
        found = {line[len(prefix)] for line in lines if len(line) > len(prefix)
                 and line[:len(prefix)] in (prefix, flipped)}
        if len(found) >= replies:
            present += 1
            continue
        log(f"  {name}: {len(found)} replies in the book, {replies} wanted"
            f"{' (required)' if required else ''}")
        if required:
            failures.append(name)
    log(f"named openings with their replies: {present} of {len(table)}")
    return failures


# --- growing --------------------------------------------------------------------------------


def run_growth(cache, engine_path, workers, log, stages=STAGES):
    """Fills the cache stage by stage with the searches the tree needs, on `workers`
    engines at once; returns when the last stage needs nothing more."""
    jobs = queue.Queue()
    changed = threading.Condition()
    busy = set()
    failed = []

    def work():
        engine = UciEngine(engine_path)
        try:
            while True:
                job = jobs.get()
                if job is None:
                    return
                _, fen, depth, multipv, only = job
                started = time.monotonic()
                results = engine.search(fen, depth, multipv, only)
                cache.add(fen, depth, multipv, time.monotonic() - started, results, only)
                with changed:
                    busy.discard(job)
                    changed.notify()
        except Exception as error:  # an engine that died stops the run
            with changed:
                failed.append(error)
                changed.notify()
        finally:
            engine.close()

    def dispatch(job):
        busy.add(job)
        jobs.put(job)
        log(f"stage {stages[min(stage, len(stages) - 1)]}, ply {job[0]}, depth {job[2]}, "
            f"MultiPV {job[3]}{', only ' + job[4] if job[4] else ''}: {job[1]}")

    threads = [threading.Thread(target=work, daemon=True) for _ in range(workers)]
    for thread in threads:
        thread.start()
    stage = 0
    pending = []  # searches found by the last walk, in the order of growth
    next_walk = 0.0
    try:
        while not failed:
            with changed:
                if len(busy) >= workers or (stage >= len(stages) and busy):
                    changed.wait()
                    continue
                if stage >= len(stages):
                    break
                pending = [job for job in pending if job not in busy]
                if pending:
                    dispatch(pending.pop(0))
                    if time.monotonic() < next_walk:
                        continue
                busy_now = set(busy)
            # Walk the tree for the searches it needs next, while the engines search
            # what the last walk found (an engine waits only when that ran out). A walk
            # of a large tree takes a while, so the searches it finds are handed out
            # until ten times its own time has passed, then the tree is walked again.
            started = time.monotonic()
            missing, order = set(), {}
            lines = grow(cache, *stages[stage], missing, order)
            if not missing:
                log(f"stage {stages[stage]} done: {len(lines)} lines, "
                    f"{len(cache.results)} searches in the cache")
                stage += 1
                pending = []
                continue
            new = sorted(missing - busy_now, key=order.get)
            if not new and stage + 1 < len(stages):
                # The rest of this stage is being searched: look one stage ahead.
                missing, order = set(), {}
                grow(cache, *stages[stage + 1], missing, order)
                new = sorted(missing - busy_now, key=order.get)
            next_walk = time.monotonic() + 10 * (time.monotonic() - started)
            with changed:
                pending = [job for job in new if job not in busy]
                if pending and len(busy) < workers:
                    dispatch(pending.pop(0))
                elif not pending and busy:
                    changed.wait()
    finally:
        for _ in threads:
            jobs.put(None)
        for thread in threads:
            thread.join()
    if failed:
        raise SystemExit(f"the engine failed: {failed[0]}")


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description="Makes the opening book step.dat.")
    parser.add_argument("library", nargs="?",
                        help="path of libxqcore.so, whose rules check every line")
    parser.add_argument("--engine", default="/usr/games/fairy-stockfish",
                        help="UCI engine that plays xiangqi (default: %(default)s)")
    parser.add_argument("--output", default=os.path.join(root, "data", "step.dat"),
                        help="book file to write (default: data/step.dat)")
    parser.add_argument("--cache", default=os.path.join(root, "tools", "book", "analysis.txt"),
                        help="analysis cache (default: tools/book/analysis.txt)")
    parser.add_argument("--cache-lines", type=int, default=None,
                        help="read only this many lines of the cache (to write an earlier book "
                        "again; the cache only grows at its end)")
    parser.add_argument("--source", default=os.path.join(root, "tools", "book", "book_source.txt"),
                        help="where to note how many lines of the cache made the book "
                        "(default: tools/book/book_source.txt)")
    parser.add_argument("--from-cache", action="store_true",
                        help="write the book from the cache alone, without the engine")
    parser.add_argument("--grow-only", action="store_true",
                        help="grow the tree into the cache, write no book")
    parser.add_argument("--workers", type=int, default=1,
                        help="engines searching at once, one per core (default: 1)")
    parser.add_argument("--quiet", action="store_true", help="print only the summary")
    args = parser.parse_args()
    if not args.grow_only and not args.library:
        parser.error("the path of libxqcore.so is needed to write the book")

    def log(text):
        if not args.quiet:
            print(text, file=sys.stderr, flush=True)

    started = time.monotonic()
    cache = Cache(args.cache, args.cache_lines)
    rules = None
    if not args.grow_only:
        rules = Rules(args.library)
        check_coordinates(rules)
    if not args.from_cache:
        run_growth(cache, args.engine, max(args.workers, 1), log)
        cache = Cache(args.cache, args.cache_lines)
    if args.grow_only:
        return
    book = finish(grow(cache, BRANCH_PLIES, TARGET_PLIES, set()), rules.playable_prefix, log)
    data = book_bytes(key for key, _, _ in book)
    write_book(args.output, data)
    with open(args.source, "w", encoding="utf-8") as file:
        file.write(f"{cache.lines_read}\n# {os.path.basename(args.output)} was written from this "
                   f"many lines of {os.path.basename(args.cache)}: make_book.py LIBXQCORE "
                   f"--from-cache --cache-lines {cache.lines_read} writes it again.\n")
    print(f"{args.output}: {len(data)} bytes")
    for text in summary(book, cache):
        print(text)
    failures = check_openings(book, lambda text: print(text))
    print(f"made in {time.monotonic() - started:.0f} s")
    if failures:
        raise SystemExit("required openings missing: " + ", ".join(failures))


if __name__ == "__main__":
    main()
