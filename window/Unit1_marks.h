// The last-move marks: small corner marks on the from and to squares of the last ply in
// the game record, drawn over the board picture and under the buttons and sprites. They
// let every mouse event through to the board picture beneath.
#pragma once

#include <QRect>
#include <array>
#include <optional>

#include "Unit1.h"

class TMoveMarks : public TControl {
  public:
    // Covers the board picture, just above it among the panel's children.
    TMoveMarks(TForm1* form, TImage* board, TControl* above);

    // The ply whose squares are marked, read from the form's record now: {from column,
    // from row, to column, to row} in engine coordinates, or nothing before the first
    // ply and for a recorded ply that lies off the board.
    std::optional<std::array<int, 4>> MarkedPly() const;
    // The marks' corner points, in the board picture's pixels, of an engine square.
    QRect MarkRect(int column, int row) const;
    // Asks for the marks to be drawn again. The record is read when they are painted,
    // after the command under way has finished, so a command that changes MoveCount
    // after its SyncView (a take-back) is marked right.
    void Refresh();
    const TForm1* Form() const { return form_; }

  private:
    const TForm1* form_;
};
