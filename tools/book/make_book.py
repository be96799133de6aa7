#!/usr/bin/env python3
"""Makes the opening book data/step.dat.

Grows an opening tree from the start position with a general xiangqi engine spoken
to over UCI (Debian's fairy-stockfish), checks every line against our own rules by
replaying it through libxqcore.so, and writes the book:

- at each node of the first BRANCH_PLIES plies the engine searches with MultiPV at a
  fixed depth on one thread, and every move within a small margin of its best move
  becomes a branch; the named openings below are forced into the tree as well;
- each branch is then continued with the engine's principal variation (searching
  again from its end when it is short) up to TARGET_PLIES plies;
- a line and its left-right mirror image are the same line to the book's probe, so
  every line is kept in one orientation only: the one whose first move that is not
  its own mirror image starts further to the right from red's side (column 8 is the
  right), which keeps the customary "炮二平五", "相三进五", "兵三进一", "马二进三";
- duplicates and lines that are the start of a longer line are dropped (a drawn
  line that ends early stops book play for the rest of the game).

Every search starts from a cleared hash ("ucinewgame"), so each search result
depends only on its position, depth and MultiPV count, and the book comes out the
same on every run.

The file holds, for each line, its moves as 4 raw bytes (from column, from row, to
column, to row; column 0-8 is file a-i, row 0-9 is rank 1-10), with one byte 10
between two lines and nothing else. The last line has no separator after it: the
loader counts a separator at the very end as one more, empty, line, and a game that
drew that line at its first move would leave the book at once.

Usage: make_book.py LIBXQCORE [--engine PATH] [--output PATH] [--cache FILE]
Python 3 standard library only.
"""

import argparse
import ctypes
import json
import os
import re
import subprocess
import sys
import tempfile
import time

# --- what the tree looks like -----------------------------------------------------

BRANCH_PLIES = 4  # plies 1..4 branch; after that each line follows the engine
TARGET_PLIES = 20  # length of a finished line
MIN_PLIES = 14  # a line that comes out shorter (mate, rules refusal) is dropped
MAX_MOVES = 30  # the book's limits
MAX_LINES = 10000

BRANCH_DEPTH = 13  # depth of the MultiPV searches at branching nodes
EXTEND_DEPTH = 13  # depth of the searches that continue a line
EXTEND_MAX_PV = 12  # plies taken from one principal variation before searching again

# Per ply of the node being branched (0 = the start position): how many lines the
# engine reports, how many centipawns below the best a move may be and still branch,
# and at most how many of those moves branch (forced moves come on top).
MULTIPV = [10, 8, 5, 4]
MARGIN_CP = [30, 25, 15, 12]
MAX_BRANCHES = [4, 4, 3, 2]

# How widely the tree branches below red's first move. The book draws uniformly among
# the lines that match, so a wider tree is also played more often: the central cannon
# most, the elephant, pawn and horse openings as usual, the rest (the cannon crossing
# the palace, the advisor-corner cannon and what the engine adds) more rarely. Each step
# of width above 1 allows one more branch and 10 centipawns more margin from ply 2 on,
# one more reply at ply 1; width 0 keeps the engine's best reply only from ply 2 on.
WIDTH = {"h3e3": 2, "g1e3": 1, "g4g5": 1, "h1g3": 1}

ENGINE_OPTIONS = [("UCI_Variant", "xiangqi"), ("Threads", "1"), ("Hash", "64")]

# The openings every book must hold, red's pieces on the right-hand side (their
# mirror images come with them). Each sequence forces its moves into the tree; the
# engine grows the rest.
OPENINGS = [
    # red's first moves
    ("中炮 炮二平五", "h3e3"),
    ("飞相 相三进五", "g1e3"),
    ("仙人指路 兵三进一", "g4g5"),
    ("起马 马二进三", "h1g3"),
    ("过宫炮 炮二平六", "h3d3"),
    ("士角炮 炮二平四", "h3f3"),
    # against the central cannon
    ("中炮对屏风马 马8进7", "h3e3 h10g8"),
    ("中炮对屏风马 马2进3", "h3e3 b10c8"),
    ("顺炮 炮8平5", "h3e3 h8e8"),
    ("列炮 炮2平5", "h3e3 b8e8"),
    ("中炮对进7卒", "h3e3 g7g6"),
    ("中炮对反宫马", "h3e3 b10c8 h1g3 h8f8"),
    ("中炮对单提马", "h3e3 h10g8 h1g3 b10a8"),
    ("中炮对三步虎", "h3e3 h10g8 h1g3 i10h10"),
    ("中炮过河车对屏风马", "h3e3 h10g8 h1g3 i10h10 i1h1 b10c8 c4c5 g7g6 h1h7"),
    ("顺炮直车对横车", "h3e3 h8e8 h1g3 h10g8 i1h1 i10i9"),
    ("列炮", "h3e3 b8e8 h1g3 b10c8"),
    # against the elephant opening
    ("飞相对左中炮", "g1e3 h8e8"),
    ("飞相对右中炮", "g1e3 b8e8"),
    ("飞相对进3卒", "g1e3 c7c6"),
    ("飞相对进7卒", "g1e3 g7g6"),
    ("飞相对过宫炮", "g1e3 h8d8"),
    ("飞相对起马", "g1e3 h10g8"),
    # against the pawn opening
    ("仙人指路对卒底炮", "g4g5 h8g8"),
    ("仙人指路对兵", "g4g5 g7g6"),
    ("仙人指路对飞象 象3进5", "g4g5 c10e8"),
    ("仙人指路对飞象 象7进5", "g4g5 g10e8"),
    ("仙人指路对中炮 炮2平5", "g4g5 b8e8"),
    ("仙人指路对中炮 炮8平5", "g4g5 h8e8"),
    ("仙人指路对起马", "g4g5 h10g8"),
    # against the horse opening
    ("起马对进7卒", "h1g3 g7g6"),
    ("起马对进3卒", "h1g3 c7c6"),
    ("起马对起马 马8进7", "h1g3 h10g8"),
    ("起马对起马 马2进3", "h1g3 b10c8"),
    ("起马对中炮 炮2平5", "h1g3 b8e8"),
    ("起马对中炮 炮8平5", "h1g3 h8e8"),
    # against the palace-crossing and the advisor-corner cannon
    ("过宫炮对起马 马8进7", "h3d3 h10g8"),
    ("过宫炮对起马 马2进3", "h3d3 b10c8"),
    ("过宫炮对中炮", "h3d3 b8e8"),
    ("过宫炮对进3卒", "h3d3 c7c6"),
    ("士角炮对起马 马8进7", "h3f3 h10g8"),
    ("士角炮对起马 马2进3", "h3f3 b10c8"),
    ("士角炮对中炮", "h3f3 b8e8"),
    ("士角炮对进3卒", "h3f3 c7c6"),
]

# The start position as the engine writes it: rank 10 first, red (upper case) below.
START_FEN = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w"

FILES = "abcdefghi"
MOVE_RE = re.compile(r"^([a-i])(10|[1-9])([a-i])(10|[1-9])$")


# --- moves ------------------------------------------------------------------------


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


def canonical(line):
    """The orientation of a line that the book keeps: of the line and its mirror image
    the lexicographically larger, i.e. the first move that differs from its own mirror
    image starts (or, from the centre file, goes) further right."""
    line = tuple(line)
    return max(line, tuple(mirror_move(m) for m in line))


# --- the engine over UCI ------------------------------------------------------------


class UciEngine:
    def __init__(self, path, cache=None):
        self.cache = cache if cache is not None else {}
        self.process = subprocess.Popen(
            [path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.searches = 0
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

    def start_fen(self):
        self.send("position startpos")
        self.send("d")
        return self.wait_for("Fen:")[-1][len("Fen:"):].strip()

    def analyse(self, moves, depth, multipv):
        """Searches the position after `moves` (UCI strings from the start) and returns
        [(score in centipawns for the side to move, principal variation), ...], best
        first. Mates count as +-100000 minus the distance."""
        key = f"{depth} {multipv} {' '.join(moves)}"
        if key not in self.cache:
            self.cache[key] = self.search(moves, depth, multipv)
        return [(score, list(pv)) for score, pv in self.cache[key]]

    def search(self, moves, depth, multipv):
        if multipv != self.multipv:
            self.send(f"setoption name MultiPV value {multipv}")
            self.multipv = multipv
        self.send("ucinewgame")  # cleared hash: the result depends on nothing earlier
        self.ready()
        self.send("position startpos" + (" moves " + " ".join(moves) if moves else ""))
        self.send(f"go depth {depth}")
        self.searches += 1
        lines = {}
        last_depth = 0
        while True:
            line = self.read_line()
            if line.startswith("bestmove"):
                break
            words = line.split()
            if not words or words[0] != "info" or "pv" not in words or "score" not in words:
                continue
            if "lowerbound" in words or "upperbound" in words:
                continue
            info_depth = int(words[words.index("depth") + 1])
            if info_depth > last_depth:
                lines = {}
                last_depth = info_depth
            elif info_depth < last_depth:
                continue
            index = int(words[words.index("multipv") + 1]) if "multipv" in words else 1
            kind, value = words[words.index("score") + 1:words.index("score") + 3]
            value = int(value)
            if kind == "mate":
                score = 100000 - abs(value) if value > 0 else -100000 + abs(value)
            else:
                score = value
            pv = words[words.index("pv") + 1:]
            lines[index] = (score, pv)
        return [lines[k] for k in sorted(lines)]

    def close(self):
        try:
            self.send("quit")
            self.process.wait(timeout=10)
        except (OSError, subprocess.TimeoutExpired):
            self.process.kill()


# --- our rules, through the engine library ------------------------------------------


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
FEN_KINDS = {"r": "R", "n": "N", "h": "N", "c": "C", "b": "B", "e": "B", "a": "A",
             "k": "K", "p": "P"}


def check_coordinates(engine, rules):
    """Checks on the start position that file a-i / rank 1-10 of the engine is our
    column 0-8 / row 0-9, with red (side 0) at the bottom."""
    fen = engine.start_fen()
    if fen.split()[:2] != START_FEN.split():
        raise SystemExit(f"unexpected start position from the engine: {fen}")
    theirs = {}
    for rank_index, rank in enumerate(fen.split()[0].split("/")):
        row = 9 - rank_index
        column = 0
        for char in rank:
            if char.isdigit():
                column += int(char)
                continue
            side = 0 if char.isupper() else 1
            theirs[(column, row)] = (side, FEN_KINDS[char.lower()])
            column += 1
    ours = {}
    for square, code in rules.start_board().items():
        if code != 255:
            ours[square] = (code // 20, OUR_KINDS[code % 20])
    if ours != theirs:
        raise SystemExit("the engine's start position does not map onto ours")


# --- growing the tree ----------------------------------------------------------------


def forced_moves():
    """prefix (tuple of UCI moves) -> moves forced at that node, in table order."""
    forced = {}
    for _, text in OPENINGS:
        moves = text.split()
        for i, move in enumerate(moves):
            children = forced.setdefault(tuple(moves[:i]), [])
            if move not in children:
                children.append(move)
    return forced


def branching(moves):
    """(margin in centipawns, most branches) at the node after `moves`."""
    ply = len(moves)
    if ply == 0:
        return MARGIN_CP[0], MAX_BRANCHES[0]
    width = WIDTH.get(moves[0], 0)
    if ply == 1:
        return MARGIN_CP[1], MAX_BRANCHES[1] + width - 1
    if width == 0:
        return 0, 1
    return MARGIN_CP[ply] + 10 * (width - 1), MAX_BRANCHES[ply] + width - 1


def grow(engine, log):
    """Returns the finished lines as lists of UCI moves."""
    forced = forced_moves()
    seen = set()  # canonical prefixes already in the tree
    finished = []

    def key(moves):
        return canonical(parse_move(m) for m in moves)

    def extend(moves, continuation):
        """Continues a line with the engine's best play to TARGET_PLIES plies."""
        line = list(moves) + list(continuation[:EXTEND_MAX_PV])
        line = line[:TARGET_PLIES]
        while len(line) < TARGET_PLIES:
            result = engine.analyse(line, EXTEND_DEPTH, 1)
            if not result or not result[0][1]:
                break  # no move: mate or stalemate
            line += result[0][1][:min(EXTEND_MAX_PV, TARGET_PLIES - len(line))]
        return line

    def oriented(moves, move, rest):
        """The child move (and its continuation) in the orientation the book keeps: a
        move from a position that is its own mirror image may have to be mirrored."""
        line = [parse_move(m) for m in list(moves) + [move]]
        if canonical(line) == tuple(line):
            return move, list(rest)
        flip = lambda m: format_move(mirror_move(parse_move(m)))
        return flip(move), [flip(m) for m in rest]

    def leaf(moves, continuation):
        """Past the branching plies a line follows the engine, except where a named
        opening goes on: then the named move is followed as well (or instead, when the
        engine would play it too)."""
        named = forced.get(tuple(moves), [])
        if not named:
            finished.append(extend(moves, continuation))
            return
        if not continuation:
            continuation = extend(moves, [])[len(moves):]
        if continuation and continuation[0] not in named:
            finished.append(extend(moves, continuation))
        for move in named:
            rest = continuation[1:] if continuation and continuation[0] == move else []
            visit(list(moves) + [move], rest)

    def visit(moves, continuation):
        if moves and key(moves) in seen:
            return
        seen.add(key(moves))
        if len(moves) >= BRANCH_PLIES:
            leaf(moves, continuation)
            return
        ply = len(moves)
        result = engine.analyse(moves, BRANCH_DEPTH, MULTIPV[ply])
        if not result:
            finished.append(list(moves))
            return
        best = result[0][0]
        margin, most = branching(moves)
        children = []  # (move, rest of its principal variation)
        for score, pv in result:
            if best - score > margin or len(children) >= most:
                break
            move, rest = oriented(moves, pv[0], pv[1:])
            if move not in (m for m, _ in children):
                children.append((move, rest))
        for move in forced.get(tuple(moves), []):
            if move in (m for m, _ in children):
                continue
            pv = next((pv for _, pv in result if pv[0] == move), [move])
            children.append((move, pv[1:]))
        log(f"{' '.join(moves) or '(start)'}: best {best} cp, "
            f"branches {' '.join(m for m, _ in children)}")
        for move, rest in children:
            visit(list(moves) + [move], rest)

    visit([], [])
    return finished


# --- writing --------------------------------------------------------------------------


def finish(lines, rules, log):
    """Validates, orients and thins out the lines; returns them as move tuples, sorted."""
    kept = set()
    for moves in lines:
        line = [parse_move(m) for m in moves]
        playable = rules.playable_prefix(line)
        if playable < len(line):
            log(f"our rules stop this line after {playable} plies: {' '.join(moves)}")
            line = line[:playable]
        if len(line) < MIN_PLIES:
            log(f"dropped, too short ({len(line)} plies): {' '.join(moves)}")
            continue
        kept.add(canonical(line[:MAX_MOVES]))
    # Drop a line that is the start of another: it would end book play early.
    ordered = sorted(kept)
    result = []
    for i, line in enumerate(ordered):
        following = ordered[i + 1] if i + 1 < len(ordered) else None
        if following is not None and following[:len(line)] == line:
            continue
        result.append(line)
    if len(result) > MAX_LINES:
        raise SystemExit(f"{len(result)} lines: more than the book holds ({MAX_LINES})")
    return result


def write_book(path, lines):
    data = bytearray()
    for index, line in enumerate(lines):
        if index > 0:
            data.append(10)
        for move in line:
            data += bytes(move)
    directory = os.path.dirname(os.path.abspath(path))
    os.makedirs(directory, exist_ok=True)
    with tempfile.NamedTemporaryFile(dir=directory, delete=False) as out:
        out.write(data)
    os.replace(out.name, path)
    return len(data)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description="Makes the opening book step.dat.")
    parser.add_argument("library", help="path of libxqcore.so, whose rules check every line")
    parser.add_argument("--engine", default="/usr/games/fairy-stockfish",
                        help="UCI engine that plays xiangqi (default: %(default)s)")
    parser.add_argument("--output", default=os.path.join(root, "data", "step.dat"),
                        help="book file to write (default: data/step.dat)")
    parser.add_argument("--depth", type=int, default=None,
                        help="search depth instead of the book's own (for trying the tool "
                        "quickly; the shipped book uses the default)")
    parser.add_argument("--cache", help="JSON file that keeps the engine's answers between "
                        "runs (each search depends only on its position, depth and MultiPV)")
    parser.add_argument("--quiet", action="store_true", help="print only the summary")
    args = parser.parse_args()
    if args.depth is not None:
        global BRANCH_DEPTH, EXTEND_DEPTH
        BRANCH_DEPTH = EXTEND_DEPTH = args.depth

    def log(text):
        if not args.quiet:
            print(text, file=sys.stderr, flush=True)

    started = time.monotonic()
    rules = Rules(args.library)
    cache = {}
    if args.cache and os.path.exists(args.cache):
        with open(args.cache, encoding="utf-8") as file:
            cache = json.load(file)
    engine = UciEngine(args.engine, cache)
    try:
        check_coordinates(engine, rules)
        lines = grow(engine, log)
    finally:
        engine.close()
        if args.cache:
            with open(args.cache, "w", encoding="utf-8") as file:
                json.dump(engine.cache, file)
    book = finish(lines, rules, log)
    size = write_book(args.output, book)
    elapsed = time.monotonic() - started

    plies = sum(len(line) for line in book)
    firsts = {}
    for line in book:
        firsts[format_move(line[0])] = firsts.get(format_move(line[0]), 0) + 1
    print(f"{args.output}: {len(book)} lines, {plies} plies, {size} bytes")
    print(f"lines per first move: "
          + ", ".join(f"{m} {n}" for m, n in sorted(firsts.items(), key=lambda x: -x[1])))
    print(f"{engine.searches} searches in {elapsed:.0f} s")


if __name__ == "__main__":
    main()
