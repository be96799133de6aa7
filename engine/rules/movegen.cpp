// SPDX-License-Identifier: GPL-3.0-or-later
// Move generation: every pseudo-legal move of one side, in a fixed order. The order is
// part of the engine's behaviour (the search explores moves in it and keeps the first of
// equal scores), so the pieces, rays and direction tables are walked exactly as listed
// here. Nothing checks whether the mover's own king is left attacked; the game is
// decided by capturing a king instead.
//
// The targets of the stepping pieces and the length of every ray come from tables worked
// out at compile time (geometry.h), clipped to the board, palace or own half and kept in
// direction-table order, so the walk needs no bounds checks.
#include <cstring>

#include "rules/geometry.h"
#include "rules/rules.h"
#include "support/cpu_clones.h"
#include "support/unroll.h"

namespace xq {

namespace {

// Appends moves to a list. The list holds 113 moves. Positions that arise in play stay
// below that; a made-up position can yield more, and then the moves after the 113th are
// left out (the list keeps the first 113 in order) rather than written past the list.
class Emitter {
  public:
    Emitter(const Position& position, int side, MoveList& list)
        : board_(position.board),
          side_(side),
          list_(list),
          next_(list.moves),
          end_(list.moves + kMaxMoves) {}

    std::uint8_t at(int square) const { return board_[square]; }
    // Whether a code belongs to the moving side: code / 20 == side, for every byte value.
    bool isOwn(std::uint8_t code) const {
        return static_cast<std::uint8_t>(code - 20 * side_) < 20;
    }

    XQ_INLINE void emit(int piece, int square) {
        if (next_ == end_) return;
        next_->piece = static_cast<std::uint8_t>(piece);
        std::memcpy(&next_->toColumn, geometry::kCoordinates.at[square], 2);
        ++next_;
    }
    void finish() { list_.count = static_cast<std::uint8_t>(next_ - list_.moves); }

  private:
    const std::uint8_t* board_;
    int side_;
    MoveList& list_;
    Move* next_;
    Move* const end_;
};

// Along one ray: every empty square, then the first piece if it is the enemy's.
XQ_INLINE void chariotRay(Emitter& out, int piece, int square, int ray) {
    const int step = geometry::kRayStep[ray];
    for (int n = geometry::kRayLengths.length[square][ray], to = square; n > 0; --n) {
        to += step;
        const std::uint8_t code = out.at(to);
        if (code == kNone) {
            out.emit(piece, to);
            continue;
        }
        if (!out.isOwn(code)) out.emit(piece, to);  // captured an enemy piece
        return;
    }
}

// Along one ray: every empty square up to the first piece (the screen), then the next
// piece beyond it if it is the enemy's.
XQ_INLINE void cannonRay(Emitter& out, int piece, int square, int ray) {
    const int step = geometry::kRayStep[ray];
    int n = geometry::kRayLengths.length[square][ray];
    int to = square;
    for (; n > 0; --n) {
        to += step;
        if (out.at(to) != kNone) break;
        out.emit(piece, to);
    }
    if (n == 0) return;  // no screen on this ray
    for (--n; n > 0; --n) {
        to += step;
        const std::uint8_t code = out.at(to);
        if (code == kNone) continue;
        if (!out.isOwn(code)) out.emit(piece, to);
        return;
    }
}

// Each slider walks its rays in its own order (geometry.h).
XQ_INLINE void chariotMoves(Emitter& out, int piece, int square) {
    for (const geometry::Ray ray : geometry::kChariotRays) chariotRay(out, piece, square, ray);
}

XQ_INLINE void cannonMoves(Emitter& out, int piece, int square) {
    for (const geometry::Ray ray : geometry::kCannonRays) cannonRay(out, piece, square, ray);
}

// Horses (leg) and elephants (eye): a target needs its gate square empty and must not hold
// an own piece.
template <int N>
XQ_INLINE void gatedMoves(Emitter& out, int piece, const geometry::GatedTargets<N>& targets) {
    for (int i = 0; i < targets.count; ++i) {
        if (out.isOwn(out.at(targets.square[i])) || out.at(targets.gate[i]) != kNone) continue;
        out.emit(piece, targets.square[i]);
    }
}

// Advisors, kings and soldiers: a target must not hold an own piece.
template <int N>
XQ_INLINE void stepMoves(Emitter& out, int piece, const geometry::Targets<N>& targets) {
    for (int i = 0; i < targets.count; ++i)
        if (!out.isOwn(out.at(targets.square[i]))) out.emit(piece, targets.square[i]);
}

// Takes the first move with the barred piece number and to-square out of the list,
// keeping the order of the others.
void removeBarredMove(MoveList& list, const PlayedMove& barred) {
    const int pieceNumber = pieceNumberOf(barred.piece);
    for (int i = 0; i < list.count; ++i) {
        const Move& move = list.moves[i];
        if (move.piece != pieceNumber || move.toColumn != barred.toColumn ||
            move.toRow != barred.toRow)
            continue;
        for (int j = i + 1; j < list.count; ++j) list.moves[j - 1] = list.moves[j];
        --list.count;
        return;
    }
}

}  // namespace

XQ_HOT void generateMoves(int side, const Position& position, MoveList& list,
                          const PlayedMove* barred) {
    // Only sides 0 and 1 have pieces; any other value has no moves (and would index past
    // pieceLocation).
    if (side < 0 || side > 1) {
        list.count = 0;
        return;
    }
    Emitter out(position, side, list);
    const std::uint8_t(*location)[2] = &position.pieceLocation[side * 16];
    auto squareOfPiece = [&](int piece) {
        return squareOf(location[piece][0], location[piece][1]);
    };
    auto onBoard = [&](int piece) { return location[piece][0] != kNone; };
    for (const int piece : {kChariot0, kChariot1})
        if (onBoard(piece)) chariotMoves(out, piece, squareOfPiece(piece));
    for (const int piece : {kHorse2, kHorse3})
        if (onBoard(piece))
            gatedMoves(out, piece, geometry::kHorseTargets.at[squareOfPiece(piece)]);
    for (const int piece : {kCannon4, kCannon5})
        if (onBoard(piece)) cannonMoves(out, piece, squareOfPiece(piece));
    for (const int piece : {kElephant6, kElephant7})
        if (onBoard(piece))
            gatedMoves(out, piece, geometry::kElephantTargets.at[side][squareOfPiece(piece)]);
    for (const int piece : {kAdvisor8, kAdvisor9})
        if (onBoard(piece))
            stepMoves(out, piece, geometry::kAdvisorTargets.at[side][squareOfPiece(piece)]);
    if (onBoard(kKing)) {
        stepMoves(out, kKing, geometry::kKingTargets.at[side][squareOfPiece(kKing)]);
        // Facing kings: with nothing between them in one column, the king may take the other.
        const int facing = facingKingSquare(side, position);
        if (facing != kNone) out.emit(kKing, facing);
    }
    for (int piece = kSoldier11; piece <= kSoldier15; ++piece)
        if (onBoard(piece))
            stepMoves(out, piece, geometry::kSoldierTargets.at[side][squareOfPiece(piece)]);
    out.finish();

    if (barred != nullptr && list.count > 0) removeBarredMove(list, *barred);
}

}  // namespace xq
