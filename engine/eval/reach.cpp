// SPDX-License-Identifier: GPL-3.0-or-later
// The reach of one side's pieces from scratch, and scanReach, the reach map in bytes.
#include "eval/reach.h"

#include "eval/evaluate.h"
#include "eval/occupancy.h"

namespace xq {

// The sets still hold squares of the side's own pieces, which callers take out; `any` must match
// the board, which horses and elephants read instead.
void reach::ofSide(int side, const Position& position, const Bitboard& any, Bitboard* pieces) {
    for (int piece = 0; piece < 16; ++piece) {
        const std::uint8_t* location = position.locationOf(side, piece);
        // A captured piece needs an empty set, since marksOf unites the entries without checking
        // them.
        pieces[piece] = location[0] == kNone
                            ? Bitboard{}
                            : ofPiece(side, piece, location[0], location[1], position, any);
    }
}

float scanReach(std::uint8_t side, const Position& position, std::uint8_t map[kSquares]) {
    const Occupancy occupancy = occupancyOf(position);
    Bitboard pieces[16];
    reach::ofSide(side, position, occupancy.any, pieces);
    const Bitboard marks = reach::marksOf(pieces, occupancy.side[side]);
    for (int square = 0; square < kSquares; ++square) map[square] = contains(marks, square) ? 1 : 0;
    // Moves count per piece: a square both horses reach is one mark in the map but two moves here.
    return static_cast<float>(fromFixed(reach::mobilityOf(pieces, occupancy.side[side])));
}

}  // namespace xq
