// The evaluation's state of a position and how a move changes it.
//
// A move empties its from-square and, unless it captures, fills its to-square; nothing
// else changes occupancy. So besides the moving and the captured piece, the only pieces
// whose reach can change are those that look at one of those squares: a chariot whose
// reach holds it, a cannon on its column or row, a horse with its leg on it, an elephant
// with its eye on it. Advisors, kings and soldiers reach the same squares wherever the
// other pieces stand. Whose pieces stand on the reached squares is settled only when the
// score is read, from the occupancy.
#include "eval_state.h"

#include "eval_terms.h"
#include "geometry.h"
#include "occupancy.h"
#include "reach.h"
#include "unroll.h"

namespace xq {

namespace {

using geometry::kSquareBits;

XQ_INLINE bool intersects(const Bitboard& a, const Bitboard& b) {
    return ((a.lo & b.lo) | (a.hi & b.hi)) != 0;
}

}  // namespace

EvalState EvalState::of(const Position& position, bool opening) {
    EvalState state;
    const Occupancy occupancy = occupancyOf(position);
    state.own_[0] = occupancy.side[0];
    state.own_[1] = occupancy.side[1];
    state.any_ = occupancy.any;
    state.opening_ = opening;
    for (int side = 0; side < 2; ++side) {
        reach::ofSide(side, position, state.any_, state.reach_ + side * 16);
        for (int piece = 0; piece < 16; ++piece) {
            const std::uint8_t* location = position.locationOf(side, piece);
            if (location[0] == kNone) continue;
            state.pieceSquare_ += terms::pieceSquareValue(
                codeOf(side, piece), squareOf(location[0], location[1]), opening);
        }
    }
    return state;
}

void EvalState::make(const Position& parent, const Position& child, int side, const Move& move,
                     Undo& undo) {
    undo.own[0] = own_[0];
    undo.own[1] = own_[1];
    undo.any = any_;
    undo.pieceSquare = pieceSquare_;
    undo.count = 0;

    const int piece = move.piece;
    const std::uint8_t* from = parent.locationOf(side, piece);
    const int fromSquare = squareOf(from[0], from[1]);
    const int toSquare = squareOf(move.toColumn, move.toRow);
    const std::uint8_t code = codeOf(side, piece);
    const std::uint8_t captured = parent.board[toSquare];
    const Bitboard& fromBit = kSquareBits.at[fromSquare];
    const Bitboard& toBit = kSquareBits.at[toSquare];

    // The squares whose occupancy the move changes.
    Bitboard changed = fromBit;
    pieceSquare_ += terms::pieceSquareValue(code, toSquare, opening_) -
                    terms::pieceSquareValue(code, fromSquare, opening_);
    if (captured == kNone) {
        changed |= toBit;
    } else {
        const int capturedSide = sideOf(captured);
        const int capturedIndex = capturedSide * 16 + pieceNumberOf(captured);
        own_[capturedSide] = andNot(own_[capturedSide], toBit);
        save(capturedIndex, undo);
        reach_[capturedIndex] = Bitboard{};
        pieceSquare_ -= terms::pieceSquareValue(captured, toSquare, opening_);
    }
    own_[side] = andNot(own_[side], fromBit) | toBit;
    any_ = andNot(any_, fromBit) | toBit;
    const int moverIndex = side * 16 + piece;
    save(moverIndex, undo);
    reach_[moverIndex] = reach::ofPiece(side, piece, move.toColumn, move.toRow, child, any_);

    // The other pieces that look at a changed square.
    const Watch watch{changed,
                      from[0],
                      from[1],
                      captured == kNone ? move.toColumn : kNone,
                      captured == kNone ? move.toRow : kNone,
                      moverIndex};
    for (int s = 0; s < 2; ++s) {
        refresh<kChariot0>(s, child, watch, undo);
        refresh<kChariot1>(s, child, watch, undo);
        refresh<kCannon4>(s, child, watch, undo);
        refresh<kCannon5>(s, child, watch, undo);
        refresh<kHorse2>(s, child, watch, undo);
        refresh<kHorse3>(s, child, watch, undo);
        refresh<kElephant6>(s, child, watch, undo);
        refresh<kElephant7>(s, child, watch, undo);
    }
}

template <int Piece>
XQ_INLINE void EvalState::refresh(int side, const Position& child, const Watch& watch, Undo& undo) {
    const int index = side * 16 + Piece;
    const std::uint8_t* location = child.locationOf(side, Piece);
    const int column = location[0];
    const int row = location[1];
    if (column == kNone || index == watch.mover) return;
    bool looks;
    if constexpr (Piece == kChariot0 || Piece == kChariot1) {
        looks = intersects(reach_[index], watch.changed);
    } else if constexpr (Piece == kCannon4 || Piece == kCannon5) {
        looks = column == watch.fromColumn || row == watch.fromRow || column == watch.toColumn ||
                row == watch.toRow;
    } else if constexpr (Piece == kHorse2 || Piece == kHorse3) {
        looks = intersects(geometry::kLineNeighbours.at[squareOf(column, row)], watch.changed);
    } else {
        looks = intersects(geometry::kDiagonalNeighbours.at[squareOf(column, row)], watch.changed);
    }
    if (!looks) return;
    save(index, undo);
    if constexpr (Piece == kChariot0 || Piece == kChariot1)
        reach_[index] = lines::chariotReach(any_, column, row);
    else if constexpr (Piece == kCannon4 || Piece == kCannon5)
        reach_[index] = lines::cannonReach(any_, column, row);
    else if constexpr (Piece == kHorse2 || Piece == kHorse3)
        reach_[index] = reach::horse(child, squareOf(column, row));
    else
        reach_[index] = reach::elephant(side, child, squareOf(column, row));
}

void EvalState::unmake(const Undo& undo) {
    own_[0] = undo.own[0];
    own_[1] = undo.own[1];
    any_ = undo.any;
    pieceSquare_ = undo.pieceSquare;
    for (int i = 0; i < undo.count; ++i) reach_[undo.piece[i]] = undo.reach[i];
}

float EvalState::score(const Position& position) const {
    const Bitboard marks0 = reach::marksOf(reach_, own_[0]);
    const Bitboard marks1 = reach::marksOf(reach_ + 16, own_[1]);
    Fixed sum = terms::reachValue(0, marks0) + terms::attackValue(marks0, position, own_[1]) -
                terms::reachValue(1, marks1) - terms::attackValue(marks1, position, own_[0]);
    sum += pieceSquare_ + terms::cannonFileValue(position);
    sum += reach::mobilityOf(reach_, own_[0]) - reach::mobilityOf(reach_ + 16, own_[1]);
    return static_cast<float>(static_cast<double>(position.materialBalance) + fromFixed(sum));
}

}  // namespace xq
