// SPDX-License-Identifier: GPL-3.0-or-later
// The board's hints: a red ring around the king of the side to move when the other side
// could capture it with one move, and a small dot on every square that a piece the person
// has picked up may move to. Both are asked of the engine's rules library (engine/rules),
// with a position built from the squares read through getboardbylocation; the window
// keeps no rules of its own. The ring is painted in the last-move marks' layer, under the
// sprites; the dots in a layer of their own above the resting sprites, so that a dot on
// an enemy piece shows. Both layers let every mouse event through.
#pragma once

#include <optional>
#include <vector>

#include "Unit1.h"
#include "board_rules.h"

// Owned by the form; it owns the dots' layer.
class TBoardHints : public TComponent {
  public:
    explicit TBoardHints(TForm1* form);
    ~TBoardHints() override;

    // A new position on the board: the ring is worked out for the side to move, and
    // any dots go.
    void NewPosition(const board_rules::Board& board, int sideToMove);
    // The person picked up the piece on engine square `from`: dots on its targets if it
    // is one of their own (`side`).
    void PickedUp(const board_rules::Board& board, board_rules::Square from, int side);
    // The piece was dropped or put back: the dots go.
    void ClearDots();

    std::optional<board_rules::Square> RingSquare() const { return ring_; }
    const std::vector<board_rules::Square>& DotSquares() const { return dots_; }

    // Board-picture pixels of the ring or a dot on an engine square in the current
    // orientation, both centred on the centre of a piece standing there.
    TRect RingRect(board_rules::Square square) const;
    TRect DotRect(board_rules::Square square) const;

    // Paints the ring, if any, into the last-move marks' layer.
    void PaintRing(TCanvas& canvas) const;
    // Paints the dots into their layer.
    void PaintDots(TCanvas& canvas) const;
    TPaintBox* DotLayer() const { return dotLayer_; }

  private:
    TPoint DiscCentre(board_rules::Square square) const;
    TRect CentredOn(board_rules::Square square, const TPicture& picture) const;
    void SetRing(std::optional<board_rules::Square> ring);
    void SetDots(std::vector<board_rules::Square> dots);
    // The picture drawn on a canvas: the doubled one on a high-density screen.
    static const TPicture& Picture(const TCanvas& canvas, const TPicture& normal,
                                   const TPicture& doubled);

    TForm1* form_;
    TPaintBox* dotLayer_;
    std::optional<board_rules::Square> ring_;
    TRect ringPainted_;  // where the ring was last asked to be painted
    std::vector<board_rules::Square> dots_;
    TPicture ring1x_, ring2x_, dot1x_, dot2x_;
};
