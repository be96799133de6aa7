// SPDX-License-Identifier: GPL-3.0-or-later
// The last-move marks: small corner marks on the from and to squares of the last ply in
// the game record, drawn over the board picture and under the buttons and sprites. They
// let every mouse event through to the board picture beneath.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "Unit1.h"

// Owned by the form; it owns its layer, a paint box that covers the board picture.
class TMoveMarks : public TComponent {
  public:
    // The layer covers the board picture, just under above among the panel's children.
    TMoveMarks(TForm1* form, TImage* board, TControl* above);
    ~TMoveMarks() override;

    // The ply whose squares are to be marked, read from the form's record now: {from
    // column, from row, to column, to row} in engine coordinates, or nothing before the
    // first ply and for a recorded ply that lies off the board.
    std::optional<std::array<int, 4>> MarkedPly() const;
    // The box of a square's marks, in the board picture's pixels, of an engine square.
    TRect MarkRect(int column, int row) const;

    // Brings the marks in line with the record and the orientation: the one place that
    // decides which squares' marks change, and repaints those squares only.
    void Refresh();
    // The boxes of the squares marked now, as they are painted.
    const std::vector<TRect>& Shown() const { return shown_; }
    const TForm1* Form() const { return form_; }
    TPaintBox* Layer() const { return layer_; }

  private:
    // Paints the check ring (the board hints') and the marks held in Shown().
    void Paint(TCanvas& canvas) const;

    // The boxes of the squares that should be marked now.
    std::vector<TRect> Wanted() const;

    const TForm1* form_;
    TPaintBox* layer_;
    std::vector<TRect> shown_;
};
