// SPDX-License-Identifier: GPL-3.0-or-later
// Captures in generation order. generateMoves walks the pieces by number and each piece's
// directions in its table order, and every direction yields at most one capture; so the
// captures of a piece, walked over its squares in the order search/capture_steps.h gives
// for its kind, are in the full list's order. A piece's captures are the enemy squares of
// its reach; the king adds the facing-kings capture after its steps, as generateMoves
// does. A piece with a single capture needs no walk (CaptureCursor); these are the others.
#include "search/captures.h"

namespace xq {

namespace captures {

namespace {

const geometry::CaptureWalk& walkOf(int from) {
    return geometry::kCaptureWalks.at[from];
}

}  // namespace

Move* severalOfChariot(Move* next, int piece, int from, Bitboard set) {
    const Bitboard& column = walkOf(from).column;
    next = upwards(next, piece, andNot(set, column));
    return upwards(next, piece, set & column);
}

Move* severalOfCannon(Move* next, int piece, int from, Bitboard set) {
    const Bitboard& column = walkOf(from).column;
    next = upwards(next, piece, andNot(set, column));
    return downwards(next, piece, set & column);
}

Move* severalOfHorse(Move* next, int piece, int from, Bitboard set) {
    const geometry::CaptureWalk& walk = walkOf(from);
    const Bitboard last = set & walk.horseLast;
    const Bitboard first = andNot(set, walk.horseLast);
    next = downwards(next, piece, first & walk.below);
    next = upwards(next, piece, last & walk.below);
    next = upwards(next, piece, andNot(first, walk.below));
    return upwards(next, piece, andNot(last, walk.below));
}

Move* severalOnDiagonals(Move* next, int piece, int from, Bitboard set) {
    const Bitboard& below = walkOf(from).below;
    next = downwards(next, piece, set & below);
    return upwards(next, piece, andNot(set, below));
}

Move* severalOfKing(Move* next, int piece, int from, Bitboard set) {
    const Bitboard& below = walkOf(from).below;
    next = upwards(next, piece, set & below);
    return downwards(next, piece, andNot(set, below));
}

Move* severalOfSoldier(Move* next, int piece, int from, Bitboard set) {
    const Bitboard& column = walkOf(from).column;
    next = upwards(next, piece, set & column);
    return upwards(next, piece, andNot(set, column));
}

}  // namespace captures

bool generateCaptures(int side, const Position& position, const EvalState& state, MoveList& list) {
    CaptureCursor cursor(side, position, state);
    Move* end = list.moves;
    for (Move* next = end; (next = cursor.next(end)) != end;) end = next;
    list.count = static_cast<std::uint8_t>(end - list.moves);
    return state.mostMovesOf(side) <= kMaxMoves;
}

}  // namespace xq
