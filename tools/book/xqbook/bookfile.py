# SPDX-License-Identifier: GPL-3.0-or-later
"""The lines of the tree as the book holds them: cut to what our rules play and to a
sound end, one orientation each, none the start of another, written as step.dat.

The file holds, for each line, its moves as 4 raw bytes (from column, from row, to
column, to row; column 0-8 is file a-i, row 0-9 is rank 1-10), with one byte 10 between
two lines and nothing else. The last line has no separator after it: the loader counts a
separator at the very end as one more, empty, line."""

import os
import tempfile

from .notation import canonical, parse_move


def end_of_line(shape, line, playable):
    """How many plies of the line to keep: the last position within +-end_cp, not
    reached by a capture, no later than `playable`; 0 when that leaves fewer than
    min_plies."""
    for end in range(min(playable, len(line.moves), shape.max_moves), shape.min_plies - 1, -1):
        if abs(line.scores[end]) <= shape.end_cp and not line.captures[end - 1]:
            return end
    return 0


def finish(shape, lines, playable_prefix, log=lambda text: None):
    """The lines to write, as (move tuples, their Line, kept length), sorted; cut to
    what our rules play and to a sound end, without duplicates and without lines that
    are the start of another (such a line would end book play early)."""
    kept = {}
    for line in lines:
        moves = [parse_move(m) for m in line.moves]
        playable = playable_prefix(moves)
        if playable < len(moves):
            log(f"our rules stop this line after {playable} plies: {' '.join(line.moves)}")
        end = end_of_line(shape, line, playable)
        if end == 0:
            continue
        key = canonical(moves[:end])
        kept.setdefault(key, (line, end))
    ordered = sorted(kept)
    result = []
    for i, key in enumerate(ordered):
        following = ordered[i + 1] if i + 1 < len(ordered) else None
        if following is not None and following[: len(key)] == key:
            continue
        result.append((key,) + kept[key])
    if len(result) > shape.max_lines:
        raise SystemExit(f"{len(result)} lines: more than the book holds ({shape.max_lines})")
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
    """Writes the book whole or not at all (a new file put in place of the old)."""
    directory = os.path.dirname(os.path.abspath(path))
    os.makedirs(directory, exist_ok=True)
    with tempfile.NamedTemporaryFile(dir=directory, delete=False) as out:
        out.write(data)
    os.replace(out.name, path)
