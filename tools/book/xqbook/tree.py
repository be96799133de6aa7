# SPDX-License-Identifier: GPL-3.0-or-later
"""The tree as far as the cache carries it: a walk from the start position that branches
where the shape says, follows the best move elsewhere, and names every search the tree
of that shape still needs."""

from .cache import Search
from .notation import MATE, Position, oriented, parse_move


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


def split_budget(budget, chosen, shares=None):
    """The lines each branch may grow to: the moves listed in `shares` (move ->
    percentage) their percentage of the budget, the others what is left of 100 evenly,
    every branch at least one line; without shares evenly. The earlier branches take
    the remainder."""
    shares = shares or {}
    unlisted = sum(1 for m in chosen if m not in shares)
    rest = max(100 - sum(shares.values()), 0)
    # In whole numbers: a listed move weighs its percentage times the unlisted moves,
    # an unlisted one what is left.
    weights = [shares[m] * max(unlisted, 1) if m in shares else rest for m in chosen]
    if sum(weights) == 0:
        weights = [1] * len(chosen)
    total = sum(weights)
    parts = [max(budget * w // total, 1) for w in weights]
    for i in range(max(budget - sum(parts), 0)):
        parts[i % len(parts)] += 1
    return parts


def grow(cache, shape, branch_plies, length, missing, order=None):
    """Walks the tree of `shape` as far as the cache carries it and returns its lines.
    Nodes below `branch_plies` (and on the way of a named opening) branch, lines end at
    `length` plies; every Search the tree of that shape still needs is added to
    `missing`, and its place in the order of growth to `order`."""
    named = shape.named_moves()
    shares = shape.share_table()
    first_shares = shares.get((), {})
    systems = shape.named_systems()
    lines = []
    rounds = {}  # first two moves -> lines ended below them so far
    system_rounds = {}  # named system -> lines ended below it so far

    def named_first(moves):
        """0 for a search on the way to a named system or below one that has fewer lines
        than the replies it wants, else 1."""
        for system, replies in systems.items():
            if tuple(moves[: len(system)]) == system[: len(moves)] and (
                len(moves) < len(system) or system_rounds.get(system, 0) < replies
            ):
                return 0
        return 1

    def need(moves, search):
        missing.add(search)
        if order is not None:
            # The first two plies breadth first; then the named systems, as far as
            # their wanted replies; then the first line below every reply to every
            # first move in turn, each line grown to its end before the next round of
            # lines, so that finished lines come early and below every reply.
            opening = tuple(moves[:2])
            first = opening[0] if opening else ""
            order.setdefault(
                search,
                (
                    min(search.ply, 2),
                    named_first(moves),
                    rounds.get(opening, 0),
                    -first_shares.get(first, 0),
                    opening,
                    search,
                ),
            )

    def visit(position, moves, positions, losses, captures, scores, budget):
        ply = len(moves)
        fen = position.fen()
        own = cache.get(fen, shape.search_depth, 1)
        scores = scores + [own[0][0] if own else -MATE]

        def leaf():
            lines.append(Line(moves, losses, captures, scores))
            opening = tuple(moves[:2])
            rounds[opening] = rounds.get(opening, 0) + 1
            for system in systems:
                if tuple(moves[: len(system)]) == system:
                    system_rounds[system] = system_rounds.get(system, 0) + 1

        def child(move, loss, child_budget):
            after = position.play(move)
            if cache.get(after.fen(), shape.search_depth, 1) is None:
                need(moves + [move], Search(ply + 1, after.fen(), shape.search_depth, 1))
                return leaf()  # the line ends here until the move's position is searched
            visit(
                after,
                moves + [move],
                positions | {after.fen()},
                losses + [loss],
                captures + [position.is_capture(move)],
                scores,
                child_budget,
            )

        def follow_best():
            move = oriented(moves, own[0][1])
            if not sound_move(moves, positions, position, move):
                return leaf()
            child(move, 0, budget)

        if not own or ply >= min(length, shape.max_moves) or abs(scores[-1]) > shape.stop_cp:
            return leaf()
        here = named.get(tuple(moves), set())
        if (ply >= min(branch_plies, shape.branch_plies) or budget <= 1) and not here:
            return follow_best()  # no branch here: no candidates to search
        multipv = shape.multipv_at(ply)
        proposals = cache.get(fen, shape.candidate_depth, multipv)
        if proposals is None:
            need(moves, Search(ply, fen, shape.candidate_depth, multipv))
            return follow_best()
        # The engine's best, the named moves, and of the proposals within the margin
        # as many as may branch here and one more: a move the shallower search ranks
        # lower than that is not searched for it (one searched already still counts).
        index = min(ply, len(shape.margin_cp) - 1)
        proposed = [
            oriented(moves, m)
            for s, m in proposals
            if s >= proposals[0][0] - shape.candidate_margin_cp
        ]
        proposed = [m for m in proposed if sound_move(moves, positions, position, m)]
        width = min(budget, shape.max_branches[index]) + 1
        best_own = oriented(moves, own[0][1])
        candidates = {best_own} | {oriented(moves, m) for m in here}
        candidates |= {
            m
            for i, m in enumerate(proposed)
            if i < width or cache.get(fen, shape.search_depth, 1, m) is not None
        }
        candidates = sorted(m for m in candidates if sound_move(moves, positions, position, m))
        # Each candidate's own search at the node, restricted to it: all of them at the
        # same depth from the same position. The best move's is the node's own search.
        values = {}
        for move in candidates:
            if move == best_own:
                values[move] = own[0][0]
                continue
            result = cache.get(fen, shape.search_depth, 1, move)
            if result is None:
                need(moves, Search(ply, fen, shape.search_depth, 1, move))
            elif result and result[0][1] == move:
                values[move] = result[0][0]  # else the engine does not know the move
        if len(values) < len(candidates) and any(
            cache.get(fen, shape.search_depth, 1, m) is None for m in candidates if m != best_own
        ):
            return follow_best()
        if not values:
            return leaf()
        # Against the engine's own best too, should that be no book move (a king's).
        best = max(max(values.values()), own[0][0])
        ranked = sorted(values, key=lambda m: (-values[m], m))
        chosen = [m for m in ranked if best - values[m] <= shape.margin_cp[index]]
        chosen = chosen[: shape.max_branches[index]]
        chosen += [
            m
            for m in ranked
            if m in here and m not in chosen and best - values[m] <= shape.max_loss_cp
        ]
        if not chosen:
            return leaf()  # the engine's best is no book move and every other loses too much
        if len(chosen) > budget:
            # The best move first, then the named ones, then the rest by their value;
            # the named ones stay beyond the budget too.
            chosen.sort(key=lambda m: (m != ranked[0], m not in here, -values[m], m))
            kept = max(budget, 1)
            chosen = chosen[:kept] + [m for m in chosen[kept:] if m in here]
        for move, share in zip(chosen, split_budget(budget, chosen, shares.get(tuple(moves)))):
            child(move, best - values[move], share)

    start = Position.start()
    if cache.get(start.fen(), shape.search_depth, 1) is None:
        need([], Search(0, start.fen(), shape.search_depth, 1))
        return lines
    visit(start, [], frozenset([start.fen()]), [], [], [], shape.line_budget)
    return lines
