// The last-move marks: small corner marks on the from and to squares of the last ply in
// the game record, drawn over the board picture and under the buttons and sprites. They
// let every mouse event through to the board picture beneath.
#pragma once

#include <QRect>
#include <array>
#include <optional>
#include <vector>

#include "Unit1.h"

class TMoveMarks : public TControl {
  public:
    // Covers the board picture, just above it among the panel's children.
    TMoveMarks(TForm1* form, TImage* board, TControl* above);

    // The ply whose squares are to be marked, read from the form's record now: {from
    // column, from row, to column, to row} in engine coordinates, or nothing before the
    // first ply and for a recorded ply that lies off the board.
    std::optional<std::array<int, 4>> MarkedPly() const;
    // The box of a square's marks, in the board picture's pixels, of an engine square.
    QRect MarkRect(int column, int row) const;

    // Brings the marks in line with the record and the orientation: the one place that
    // decides which squares' marks change, and repaints those squares only.
    void Refresh();
    // The boxes of the squares marked now, as they are painted.
    const std::vector<QRect>& Shown() const { return shown_; }
    const TForm1* Form() const { return form_; }

  private:
    // The boxes of the squares that should be marked now.
    std::vector<QRect> Wanted() const;

    const TForm1* form_;
    std::vector<QRect> shown_;
};
