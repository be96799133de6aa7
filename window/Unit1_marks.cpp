// SPDX-License-Identifier: GPL-3.0-or-later
// The last-move marks. One paint box the size of the board picture lies just above it.
// Refresh compares the squares that GameRecord[MoveCount] marks with those marked so
// far and repaints only the squares that change; the layer paints the marks it holds,
// so the marks follow the record through plies, take-backs and new games.
#include "Unit1_marks.h"

#include <algorithm>

#include "Unit1_hints.h"

namespace {

// A blue that stands out on the light wood, the red and black characters and the
// grid lines alike.
constexpr TColor kMarkColour(24, 96, 224);
constexpr int kHalf = 20;  // from the grid point to a mark's corner
constexpr int kLeg = 7;    // length of each arm of a corner mark
constexpr int kWidth = 2;  // line width

// Four L-shaped corners, each arm a filled bar kWidth thick, pointing inwards.
void DrawCorners(TCanvas& canvas, const TRect& box) {
    const int x0 = box.left, y0 = box.top;
    const int x1 = box.right() - kWidth, y1 = box.bottom() - kWidth;
    for (const TPoint corner : {TPoint{x0, y0}, TPoint{x1, y0}, TPoint{x0, y1}, TPoint{x1, y1}}) {
        const int ax = corner.x == x0 ? x0 : x1 + kWidth - kLeg;
        const int ay = corner.y == y0 ? y0 : y1 + kWidth - kLeg;
        canvas.FillRect({ax, corner.y, kLeg, kWidth}, kMarkColour);  // across
        canvas.FillRect({corner.x, ay, kWidth, kLeg}, kMarkColour);  // down
    }
}

}  // namespace

TMoveMarks::TMoveMarks(TForm1* form, TImage* board, TControl* above)
    : TComponent(form), form_(form), layer_(new TPaintBox(form->Panel1)) {
    layer_->setBounds(board->left(), board->top(), board->width(), board->height());
    layer_->StackUnder(above);
    layer_->OnPaint = [this](TObject*, TCanvas& canvas) { Paint(canvas); };
}

TMoveMarks::~TMoveMarks() {
    delete layer_;
}

void TMoveMarks::Paint(TCanvas& canvas) const {
    if (const TBoardHints* hints = form_->BoardHints) hints->PaintRing(canvas);
    for (const TRect& box : shown_) DrawCorners(canvas, box);
}

std::optional<std::array<int, 4>> TMoveMarks::MarkedPly() const {
    const int n = form_->MoveCount;
    if (n < 1 || n > TForm1::MaxPlies) return std::nullopt;
    const int* ply = form_->GameRecord[n];
    for (int k = 0; k < 4; ++k) {
        const int limit = k % 2 == 0 ? 8 : 9;
        if (ply[k] < 0 || ply[k] > limit) return std::nullopt;
    }
    return std::array<int, 4>{ply[0], ply[1], ply[2], ply[3]};
}

// A box centred on the square's grid point.
TRect TMoveMarks::MarkRect(int column, int row) const {
    const TPoint grid{board::GridLine(column),
                      board::GridLine(board::ScreenRow(row, form_->HumanSide))};
    return {grid.x - kHalf, grid.y - kHalf, 2 * kHalf + 1, 2 * kHalf + 1};
}

std::vector<TRect> TMoveMarks::Wanted() const {
    const auto ply = MarkedPly();
    if (!ply) return {};
    return {MarkRect((*ply)[0], (*ply)[1]), MarkRect((*ply)[2], (*ply)[3])};
}

void TMoveMarks::Refresh() {
    std::vector<TRect> wanted = Wanted();
    const auto missingFrom = [](const std::vector<TRect>& boxes, const TRect& box) {
        return std::find(boxes.begin(), boxes.end(), box) == boxes.end();
    };
    for (const TRect& box : shown_) {
        if (missingFrom(wanted, box)) layer_->InvalidateRect(box);
    }
    for (const TRect& box : wanted) {
        if (missingFrom(shown_, box)) layer_->InvalidateRect(box);
    }
    shown_ = std::move(wanted);
}

// The layer is made at the first call (from the first NewGame), just above the board
// picture and so under the buttons and the sprites.
void TForm1::ShowLastMove() {
    if (!LastMoveMarks) LastMoveMarks = new TMoveMarks(this, image1, SpeedButton1);
    LastMoveMarks->Refresh();
}
