// What the evaluation needs to know of a position, kept so that it can follow the search
// move by move: which squares hold pieces, every piece's reach and the sum of the
// opening and placement rows. Making a move on the state redoes only what the move can
// have changed and notes what it overwrote, so that unmaking it puts the state back; the
// score read from a state is exactly evaluate's.
#pragma once

#include <cstdint>

#include "bitboard.h"
#include "eval_tables.h"
#include "position.h"

namespace xq {

class EvalState {
  public:
    // The state of `position`; `opening` says whether the opening rows apply (fewer than
    // 12 plies played).
    static EvalState of(const Position& position, bool opening);

    // What a move overwrote.
    struct Undo {
        Bitboard own[2];
        Bitboard any;
        Fixed pieceSquare;
        int count;
        std::uint8_t piece[34];  // side * 16 + piece number, for each reach saved
        Bitboard reach[34];
    };

    // Turns the state of `parent` into that of `child`, which is `parent` with side's
    // `move` made on it (buildChild).
    void make(const Position& parent, const Position& child, int side, const Move& move,
              Undo& undo);
    // Turns it back into the state of `parent`.
    void unmake(const Undo& undo);

    // The evaluation of the position this is the state of.
    float score(const Position& position) const;

  private:
    // What a move changed: the squares whose occupancy changed, as a set and as columns
    // and rows (255 when there is no second square), and the moving piece.
    struct Watch {
        Bitboard changed;
        int fromColumn;
        int fromRow;
        int toColumn;
        int toRow;
        int mover;  // side * 16 + piece number
    };

    // Redoes the reach of side's `Piece` if it looks at a changed square.
    template <int Piece>
    void refresh(int side, const Position& child, const Watch& watch, Undo& undo);

    void save(int index, Undo& undo) const {
        undo.piece[undo.count] = static_cast<std::uint8_t>(index);
        undo.reach[undo.count] = reach_[index];
        ++undo.count;
    }

    Bitboard own_[2];        // the squares of each side's pieces
    Bitboard any_;           // the occupied squares
    Bitboard reach_[32];     // each piece's reach, side * 16 + piece number; empty once captured
    Fixed pieceSquare_ = 0;  // opening and placement rows, side 0's minus side 1's
    bool opening_ = false;
};

}  // namespace xq
