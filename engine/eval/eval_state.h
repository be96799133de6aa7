// SPDX-License-Identifier: GPL-3.0-or-later
// What the evaluation needs to know of a position, kept so that it can follow the search
// move by move: which squares hold pieces, every piece's reach and the sum of the
// opening and placement rows. Making a move on the state redoes only what the move can
// have changed and notes what it overwrote, so that unmaking it puts the state back; the
// score read from a state is exactly evaluate's.
#pragma once

#include <cstdint>

#include "eval/bitboard.h"
#include "eval/eval_tables.h"
#include "rules/position.h"
#include "support/cpu_clones.h"

namespace xq {

class EvalState {
  public:
    // The state of `position`; `opening` says whether the opening rows apply (fewer than
    // 12 plies played).
    static EvalState of(const Position& position, bool opening);

    // What a move overwrote. Its sets are left unset until a move writes them (each in a
    // union of its own, so that they do not start empty): a search node makes one.
    struct Undo {
        Undo() {}
        union {
            Bitboard own[2];
        };
        union {
            Bitboard any;
        };
        // Only the mover's kind and the captured piece's change: their sets, and which
        // kinds they are (the mover's twice when nothing is captured).
        union {
            Bitboard moverKind;
        };
        union {
            Bitboard capturedKind;
        };
        std::uint8_t moverKindIndex;
        std::uint8_t capturedKindIndex;
        Fixed pieceSquare;
        int mostMoves[2];
        int count;
        // side * 16 + piece number, for each reach saved, and after the last the first
        // again three times (at most 18 are saved: the mover, the captured piece and the
        // sliders, horses and elephants that watch). In 16 bits rather than 8: the
        // compiler takes a byte store as possibly writing any member, and reads the count
        // and the state's members again after it.
        std::uint16_t piece[34];
        union {
            Bitboard reach[34];
        };
    };

    // Turns the state of `parent` into that of `child`, which is `parent` with side's
    // `move` made on it (buildChild).
    void make(const Position& parent, const Position& child, int side, const Move& move,
              Undo& undo);
    // Turns it back into the state of `parent`.
    void unmake(const Undo& undo);

    // The evaluation of the position this is the state of.
    float score(const Position& position) const { return total(position, sum(position)); }
    // The evaluation's terms after the material balance, which depend on the board alone
    // (and on whether the opening rows apply), in 2^-29 units; and the evaluation made
    // of them and the position's material balance.
    XQ_TWO_FORMS_OF(Fixed sum(const Position& position) const);
    static float total(const Position& position, Fixed rest) {
        return static_cast<float>(static_cast<double>(position.materialBalance) + fromFixed(rest));
    }

    // The reach of side's `piece` (empty once captured), and the squares of side's pieces.
    const Bitboard& reachOf(int side, int piece) const { return reach_[side * 16 + piece]; }
    const Bitboard& squaresOf(int side) const { return own_[side]; }
    // The most moves side can have, whatever the board: an upper bound on its move count.
    int mostMovesOf(int side) const { return mostMoves_[side]; }

  private:
    // sum, with the attack term counted by kind (kCountBits) or summed square by square;
    // sumWide, with AVX2 (defined only where it is there); reachAndRows, the terms after
    // the attacks and the mobility, from both sides' reach maps.
    template <bool kCountBits>
    Fixed sumWith(const Position& position) const;
    Fixed sumWide(const Position& position) const;
    Fixed reachAndRows(const Position& position, const Bitboard& marks0,
                       const Bitboard& marks1) const;
    Bitboard& ofKind(Kind kind) { return kinds_[static_cast<int>(kind)]; }
    const Bitboard& ofKind(Kind kind) const { return kinds_[static_cast<int>(kind)]; }
    void save(int index, Undo& undo) const {
        undo.piece[undo.count] = static_cast<std::uint16_t>(index);
        undo.reach[undo.count] = reach_[index];
        ++undo.count;
    }
    // Redoes the reach of the pieces that look at the emptied square or, unless the move
    // captures (kFills false), the filled one, other than the mover, now on toSquare.
    template <bool kFills>
    void refreshWatchers(const Position& child, int fromSquare, int toSquare, Undo& undo);

    Bitboard own_[2];         // the squares of each side's pieces
    Bitboard any_;            // the occupied squares
    Bitboard kinds_[kKinds];  // the squares of each kind, both sides, by Kind
    Bitboard reach_[32];      // each piece's reach, side * 16 + piece number; empty once captured
    Fixed pieceSquare_ = 0;   // opening and placement rows, side 0's minus side 1's
    int mostMoves_[2] = {0, 0};
    bool opening_ = false;
};

}  // namespace xq
