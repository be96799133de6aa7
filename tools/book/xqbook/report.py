# SPDX-License-Identifier: GPL-3.0-or-later
"""The figures of a written book, and the named openings it holds or lacks."""

from .notation import Position, format_move, mirror_move, parse_move


def summary(book, cache):
    """The figures of a written book, as lines of text."""
    out = []
    if not book:
        return ["no lines"]
    plies = sum(len(key) for key, _, _ in book)
    shortest = min(len(key) for key, _, _ in book)
    longest = max(len(key) for key, _, _ in book)
    out.append(f"{len(book)} lines, {plies} plies, lengths {shortest}-{longest}")
    prefixes, positions = [], []
    for ply in range(1, 17):
        seqs = {key[:ply] for key, _, _ in book if len(key) >= ply}
        prefixes.append(len(seqs))
        fens = set()
        for seq in seqs:
            position = Position.start()
            for move in seq:
                position = position.play(format_move(move))
            mirrored = Position(
                {(8 - c, r): p for (c, r), p in position.board.items()}, position.red_to_move
            )
            fens.add(min(position.fen(), mirrored.fen()))
        positions.append(len(fens))
    out.append("move sequences per ply 1-16: " + " ".join(map(str, prefixes)))
    out.append("distinct positions per ply 1-16: " + " ".join(map(str, positions)))
    firsts = {}
    for key, _, _ in book:
        firsts.setdefault(key[0], set()).add(key[1])
    by_replies = sorted(firsts.items(), key=lambda x: (-len(x[1]), x[0]))
    out.append(
        "first moves (replies): " + ", ".join(f"{format_move(m)} ({len(r)})" for m, r in by_replies)
    )
    edges = {}
    for key, line, end in book:
        for ply in range(end):
            edges[key[: ply + 1]] = line.losses[ply]
    losses = list(edges.values())
    chosen = [x for x in losses if x > 0]
    out.append(
        f"book moves: {len(losses)}, loss against the best candidate: largest "
        f"{max(losses)} cp, mean {sum(losses) / len(losses):.1f} cp "
        f"({len(chosen)} moves not the best, mean loss of those "
        f"{sum(chosen) / len(chosen) if chosen else 0:.1f} cp)"
    )
    ends = sorted(line.scores[end] * (1 if end % 2 == 0 else -1) for _, line, end in book)
    out.append(
        f"line-end scores (red's view): {ends[0]} to {ends[-1]} cp, median "
        f"{ends[len(ends) // 2]}, mean |score| {sum(map(abs, ends)) / len(ends):.1f}"
    )
    out.append(
        f"searches in the cache: {len(cache.results)}, {cache.seconds / 3600:.2f} " f"engine hours"
    )
    return out


def check_openings(shape, book, log):
    """Reports the named openings the book lacks or holds with too few replies; returns
    the names of the required ones among them."""
    lines = [key for key, _, _ in book]
    failures = []
    table = shape.named_openings()
    present = 0
    for name, moves, required, replies in table:
        prefix = tuple(parse_move(m) for m in moves)
        flipped = tuple(mirror_move(m) for m in prefix)
        found = {
            line[len(prefix)]
            for line in lines
            if len(line) > len(prefix) and line[: len(prefix)] in (prefix, flipped)
        }
        if len(found) >= replies:
            present += 1
            continue
        log(
            f"  {name}: {len(found)} replies in the book, {replies} wanted"
            f"{' (required)' if required else ''}"
        )
        if required:
            failures.append(name)
    log(f"named openings with their replies: {present} of {len(table)}")
    return failures
