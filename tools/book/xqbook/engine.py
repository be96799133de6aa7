# SPDX-License-Identifier: GPL-3.0-or-later
"""The UCI engine driver: one engine process, one search at a time, each from a cleared
hash on one thread, so that a result depends only on its position."""

import subprocess

from .cache import ENGINE_OPTIONS, Result
from .notation import MATE


class UciEngine:
    def __init__(self, path):
        self.process = subprocess.Popen(
            [path],
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL,
            text=True,
            bufsize=1,
        )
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
        """[Result(score for the side to move, first move)], best first; with `only`,
        the search considers that move alone at the root."""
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
    'bestmove': [Result(score, first move)], best first."""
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
        kind, value = words[words.index("score") + 1 : words.index("score") + 3]
        value = int(value)
        if kind == "mate":
            score = MATE - value if value > 0 else -MATE - value
        else:
            score = value
        found[index] = Result(score, words[words.index("pv") + 1])
    return [found[k] for k in sorted(found)]
