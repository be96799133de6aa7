// SPDX-License-Identifier: GPL-3.0-or-later
// The move generator as it was first written: a plain walk over the board with the
// direction tables, bounds checks at every step. The engine's generator is a faster
// rewrite; the comparison tests hold it to exactly this list, move for move.
#pragma once

#include <cstdint>

#include "rules/position.h"

namespace xq::reference {

namespace movegen_detail {

// Lists one side's moves in a fixed order: by piece number, then by the order of the direction
// table that piece uses. generateMoves wraps the caller's list in an Emitter and passes it to one
// function per kind of piece, which tests squares through it and appends moves to it. The list's
// count is valid only after finish, and the barred move is removed after that. Whether a move
// leaves the side's own king open to capture is not tested.
struct Step {
    int column;
    int row;
};

inline constexpr Step kHorseJump[8] = {{-1, +2}, {-2, +1}, {-2, -1}, {-1, -2},
                                       {+1, -2}, {+2, -1}, {+2, +1}, {+1, +2}};
inline constexpr Step kHorseLeg[8] = {{0, +1}, {-1, 0}, {-1, 0}, {0, -1},
                                      {0, -1}, {+1, 0}, {+1, 0}, {0, +1}};
inline constexpr Step kDiagonal[4] = {{-1, +1}, {-1, -1}, {+1, -1}, {+1, +1}};
inline constexpr Step kKingStep[4] = {{-1, 0}, {0, -1}, {+1, 0}, {0, +1}};
inline constexpr Step kChariotRay[4] = {{-1, 0}, {+1, 0}, {0, -1}, {0, +1}};
// The last two rays are swapped compared with kChariotRay. Ray order decides list order, so the
// two tables cannot be merged.
inline constexpr Step kCannonRay[4] = {{-1, 0}, {+1, 0}, {0, +1}, {0, -1}};
inline constexpr Step kSoldierSideways[2] = {{-1, 0}, {+1, 0}};

constexpr bool onBoard(int column, int row) {
    return column >= 0 && column <= 8 && row >= 0 && row <= 9;
}

constexpr bool inPalace(int side, int column, int row) {
    return column >= 3 && column <= 5 && row >= side * 7 && row <= side * 7 + 2;
}

// Binds a position, a side and the output list for one generation run. It keeps references, so the
// position and the list must outlive it.
class Emitter {
  public:
    Emitter(const Position& position, int side, MoveList& list)
        : position_(position), side_(side), list_(list) {}

    std::uint8_t at(int column, int row) const { return position_.board[squareOf(column, row)]; }
    bool isEmpty(int column, int row) const { return at(column, row) == kNone; }
    // False for an empty square as well as an enemy one, so callers use it alone to ask whether a
    // piece may land there. It relies on sideOf(kNone) matching neither side.
    bool isOwn(int column, int row) const { return sideOf(at(column, row)) == side_; }
    int side() const { return side_; }

    void emit(int piece, int column, int row) {
        // Moves beyond kMaxMoves are dropped silently, which keeps writes inside the array and
        // leaves the earliest ones in the list.
        if (count_ >= kMaxMoves) return;
        Move& move = list_.moves[count_++];
        move.piece = static_cast<std::uint8_t>(piece);
        move.toColumn = static_cast<std::uint8_t>(column);
        move.toRow = static_cast<std::uint8_t>(row);
    }
    // The running count lives in count_ until this call. Without it the list would keep whatever
    // count it had before.
    void finish() { list_.count = static_cast<std::uint8_t>(count_); }

  private:
    const Position& position_;
    int side_;
    MoveList& list_;
    int count_ = 0;
};

inline void chariotMoves(Emitter& out, int piece, int c, int r) {
    for (const Step& ray : kChariotRay) {
        for (int tc = c + ray.column, tr = r + ray.row; onBoard(tc, tr);
             tc += ray.column, tr += ray.row) {
            // An own piece ends the ray before its square is emitted; an enemy piece ends it only
            // afterwards, so the capture is listed.
            if (out.isOwn(tc, tr)) break;
            out.emit(piece, tc, tr);
            if (!out.isEmpty(tc, tr)) break;
        }
    }
}

inline void horseMoves(Emitter& out, int piece, int c, int r) {
    for (int i = 0; i < 8; ++i) {
        const int tc = c + kHorseJump[i].column;
        const int tr = r + kHorseJump[i].row;
        if (!onBoard(tc, tr) || out.isOwn(tc, tr)) continue;
        // The leg is read only after the target has passed onBoard, which guarantees that the leg
        // is on the board too.
        if (!out.isEmpty(c + kHorseLeg[i].column, r + kHorseLeg[i].row)) continue;
        out.emit(piece, tc, tr);
    }
}

// Each ray lists its quiet moves first, then at most one capture: the first piece beyond the one
// jumped over, if it is an enemy. Empty squares behind the jumped piece are passed over without a
// move.
inline void cannonMoves(Emitter& out, int piece, int c, int r) {
    for (const Step& ray : kCannonRay) {
        int tc = c + ray.column;
        int tr = r + ray.row;
        while (onBoard(tc, tr) && out.isEmpty(tc, tr)) {
            out.emit(piece, tc, tr);
            tc += ray.column;
            tr += ray.row;
        }
        if (!onBoard(tc, tr)) continue;
        tc += ray.column;
        tr += ray.row;
        while (onBoard(tc, tr) && out.isEmpty(tc, tr)) {
            tc += ray.column;
            tr += ray.row;
        }
        if (onBoard(tc, tr) && !out.isOwn(tc, tr)) out.emit(piece, tc, tr);
    }
}

inline void elephantMoves(Emitter& out, int piece, int c, int r) {
    const int ownHalfFirstRow = out.side() * 5;
    for (const Step& step : kDiagonal) {
        const int tc = c + 2 * step.column;
        const int tr = r + 2 * step.row;
        if (tc < 0 || tc > 8 || tr < ownHalfFirstRow || tr > ownHalfFirstRow + 4) continue;
        if (out.isOwn(tc, tr)) continue;
        // The midpoint must be empty. From (2,0) the move to (4,2) is blocked by any piece on
        // (3,1).
        if (!out.isEmpty(c + step.column, r + step.row)) continue;
        out.emit(piece, tc, tr);
    }
}

inline void advisorMoves(Emitter& out, int piece, int c, int r) {
    for (const Step& step : kDiagonal) {
        const int tc = c + step.column;
        const int tr = r + step.row;
        if (!inPalace(out.side(), tc, tr) || out.isOwn(tc, tr)) continue;
        out.emit(piece, tc, tr);
    }
}

// Adds palace steps first, then the capture of the enemy king along an open file, the one king
// move that leaves the palace. With kings on (4,0) and (4,9) and rows 1 to 8 empty, it also emits
// the move to (4,9).
inline void kingMoves(Emitter& out, const Position& position, int c, int r) {
    for (const Step& step : kKingStep) {
        const int tc = c + step.column;
        const int tr = r + step.row;
        if (!inPalace(out.side(), tc, tr) || out.isOwn(tc, tr)) continue;
        out.emit(kKing, tc, tr);
    }
    const std::uint8_t* enemy = position.locationOf(1 - out.side(), kKing);
    if (enemy[0] != c) return;
    const int enemyRow = enemy[1];
    // With equal rows the walk below would start one row off and move away from its end, never
    // meeting it.
    if (enemyRow == r) return;
    const int step = enemyRow > r ? 1 : -1;
    for (int row = r + step; row != enemyRow; row += step)
        if (!out.isEmpty(c, row)) return;
    out.emit(kKing, c, enemyRow);
}

inline void soldierMoves(Emitter& out, int piece, int c, int r) {
    const int side = out.side();
    const int forwardRow = side == 0 ? r + 1 : r - 1;
    if (forwardRow >= 0 && forwardRow <= 9 && !out.isOwn(c, forwardRow))
        out.emit(piece, c, forwardRow);
    // Zero on row 3 for side 0 and on row 6 for side 1. A side 1 soldier on row 5 gives 1 and
    // stops here; on row 4 it gives 2 and goes on to the sideways moves.
    const int distance = 3 + 3 * side - r;
    if (distance > -2 && distance < 2) return;
    for (const Step& step : kSoldierSideways) {
        const int tc = c + step.column;
        if (tc < 0 || tc > 8 || out.isOwn(tc, r)) continue;
        out.emit(piece, tc, r);
    }
}

// Removes the first move with the same piece number and target square; the from square plays no
// part. If nothing matches, the list stays as it is.
inline void removeBarredMove(MoveList& list, const PlayedMove& barred) {
    // barred.piece is a full code that includes the side, while moves in the list hold the bare
    // piece number.
    const int pieceNumber = pieceNumberOf(barred.piece);
    for (int i = 0; i < list.count; ++i) {
        const Move& move = list.moves[i];
        if (move.piece != pieceNumber || move.toColumn != barred.toColumn ||
            move.toRow != barred.toRow)
            continue;
        // Shifting the tail down keeps the remaining moves in generation order, which swapping in
        // the last move would break.
        for (int j = i + 1; j < list.count; ++j) list.moves[j - 1] = list.moves[j];
        --list.count;
        return;
    }
}

}  // namespace movegen_detail

// side's moves in `position` in generation order; with `filter` and the guard's flag set,
// the barred move is left out.
inline void generateMoves(std::uint8_t side, const Position& position, MoveList& list, bool filter,
                          std::int32_t repetitionFlag, const PlayedMove& excludedMove) {
    using namespace movegen_detail;
    // A side other than 0 or 1 gets an empty list before its number is used to look up any
    // location.
    if (side > 1) {
        list.count = 0;
        return;
    }
    Emitter out(position, side, list);
    for (int piece = 0; piece < 16; ++piece) {
        const std::uint8_t* location = position.locationOf(side, piece);
        if (location[0] == kNone) continue;
        const int c = location[0];
        const int r = location[1];
        switch (piece) {
            case kChariot0:
            case kChariot1:
                chariotMoves(out, piece, c, r);
                break;
            case kHorse2:
            case kHorse3:
                horseMoves(out, piece, c, r);
                break;
            case kCannon4:
            case kCannon5:
                cannonMoves(out, piece, c, r);
                break;
            case kElephant6:
            case kElephant7:
                elephantMoves(out, piece, c, r);
                break;
            case kAdvisor8:
            case kAdvisor9:
                advisorMoves(out, piece, c, r);
                break;
            case kKing:
                kingMoves(out, position, c, r);
                break;
            default:
                soldierMoves(out, piece, c, r);
                break;
        }
    }
    // Must come before the filter, which reads and lowers list.count.
    out.finish();
    if (filter && repetitionFlag == 1 && list.count > 0) removeBarredMove(list, excludedMove);
}

}  // namespace xq::reference
