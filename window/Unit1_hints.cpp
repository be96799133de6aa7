// SPDX-License-Identifier: GPL-3.0-or-later
// The check ring and the move dots. The rules library runs only when the view takes in a
// new position and when the person picks a piece up; painting reads what those found.
#include "Unit1_hints.h"

#include "Unit1_marks.h"
#include "fallback_art.h"

using board_rules::Square;

namespace {

// The art's picture at scale 1 or 2 ("move-dot", "move-dot@2x"), or the painted stand-in.
TPicture Loaded(const String& name, TPicture (*fallback)(int scale), int scale) {
    TPicture picture = TPicture::FromArt(scale == 2 ? name + "@2x" : name);
    if (picture.isEmpty()) picture = fallback(scale);
    picture.setScale(scale);
    return picture;
}

}  // namespace

TBoardHints::TBoardHints(TForm1* form)
    : TComponent(form),
      form_(form),
      dotLayer_(new TPaintBox(form->Panel1)),
      ring1x_(Loaded(String("check-ring"), PaintCheckRingPlaceholder, 1)),
      ring2x_(Loaded(String("check-ring"), PaintCheckRingPlaceholder, 2)),
      dot1x_(Loaded(String("move-dot"), PaintMoveDotPlaceholder, 1)),
      dot2x_(Loaded(String("move-dot"), PaintMoveDotPlaceholder, 2)) {
    const TImage* board = form->image1;
    dotLayer_->setBounds(board->left(), board->top(), board->width(), board->height());
    dotLayer_->OnPaint = [this](TObject*, TCanvas& canvas) { PaintDots(canvas); };
}

TBoardHints::~TBoardHints() {
    delete dotLayer_;
}

// A piece's disc covers its sprite's pixels 5 to 44, so its centre lies 25 pixels right of
// and below the sprite's corner: a pixel edge, 25 + 43c across the board picture.
TPoint TBoardHints::DiscCentre(Square square) const {
    const TImage* board = form_->image1;
    const board::Corner corner = board::SpriteCorner(square.column, square.row, form_->HumanSide);
    return {corner.left + 25 - board->left(), corner.top + 25 - board->top()};
}

TRect TBoardHints::CentredOn(Square square, const TPicture& picture) const {
    const TPoint centre = DiscCentre(square);
    return {centre.x - picture.width() / 2, centre.y - picture.height() / 2, picture.width(),
            picture.height()};
}

TRect TBoardHints::RingRect(Square square) const {
    return CentredOn(square, ring1x_);
}

TRect TBoardHints::DotRect(Square square) const {
    return CentredOn(square, dot1x_);
}

const TPicture& TBoardHints::Picture(const TCanvas& canvas, const TPicture& normal,
                                     const TPicture& doubled) {
    return canvas.pixelRatio() > 1.0 ? doubled : normal;
}

void TBoardHints::PaintRing(TCanvas& canvas) const {
    if (!ring_) return;
    const TRect rect = RingRect(*ring_);
    canvas.Draw(rect.left, rect.top, Picture(canvas, ring1x_, ring2x_));
}

void TBoardHints::PaintDots(TCanvas& canvas) const {
    const TPicture& dot = Picture(canvas, dot1x_, dot2x_);
    for (const Square& square : dots_) {
        const TRect rect = DotRect(square);
        canvas.Draw(rect.left, rect.top, dot);
    }
}

void TBoardHints::SetRing(std::optional<Square> ring) {
    const TRect painted = ring ? RingRect(*ring) : TRect();
    if (ring == ring_ && painted == ringPainted_) return;
    ring_ = ring;
    if (TMoveMarks* marks = form_->LastMoveMarks) {
        marks->Layer()->InvalidateRect(ringPainted_);
        marks->Layer()->InvalidateRect(painted);
    }
    ringPainted_ = painted;
}

void TBoardHints::SetDots(std::vector<Square> dots) {
    if (dots == dots_) return;
    for (const Square& square : dots_) dotLayer_->InvalidateRect(DotRect(square));
    dots_ = std::move(dots);
    for (const Square& square : dots_) dotLayer_->InvalidateRect(DotRect(square));
    // Above the resting sprites; the carried one is brought to the front as it moves.
    if (!dots_.empty()) dotLayer_->BringToFront();
}

void TBoardHints::NewPosition(const board_rules::Board& board, int sideToMove) {
    SetDots({});
    SetRing(board_rules::CheckedKing(board, sideToMove));
}

void TBoardHints::PickedUp(const board_rules::Board& board, Square from, int side) {
    // A computer's piece, which the person may pick up too, gets no dots.
    if (board_rules::SideOn(board, from) != side) {
        SetDots({});
        return;
    }
    SetDots(board_rules::MoveTargets(board, from));
}

void TBoardHints::ClearDots() {
    SetDots({});
}

// The hints are made with the marks' layer, at the first NewGame. Between plies
// MoveCount mod 2 is the side to move, also while Turn is being handed back after a
// refused move.
void TForm1::ShowBoardHints(const board_rules::Board& codes) {
    if (!BoardHints) BoardHints = new TBoardHints(this);
    BoardHints->NewPosition(codes, MoveCount % 2);
}

void TForm1::ShowMoveHints(int column, int engineRow) {
    if (BoardHints) BoardHints->PickedUp(ReadBoard(), {column, engineRow}, HumanSide);
}

void TForm1::HideMoveHints() {
    if (BoardHints) BoardHints->ClearDots();
}
