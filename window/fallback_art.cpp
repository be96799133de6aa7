// SPDX-License-Identifier: GPL-3.0-or-later
// The stand-in pictures, painted on the toolkit's canvas on the board's own grid.
#include "fallback_art.h"

#include "board_geometry.h"

namespace {

using board::kGrid;

// Grid lines run from pixel 26 (k = 0) to 370 across (k = 8) and 413 down (k = 9).
int lineAt(int k) {
    return board::GridLine(k);
}

void DrawBoard(TCanvas& canvas) {
    canvas.Fill(TColor(0xE8, 0xC8, 0x8E));
    canvas.setPen(clBlack);
    for (int k = 0; k <= 9; ++k) canvas.Line(lineAt(0), lineAt(k), lineAt(8), lineAt(k));
    for (int k = 0; k <= 8; ++k) {
        // The two edge files run unbroken from top to bottom. The seven inner ones stop at row 4
        // (pixel 198) and start again at row 5 (pixel 241), which leaves the 43-pixel river band
        // where the text is centred.
        const bool edge = k == 0 || k == 8;
        canvas.Line(lineAt(k), lineAt(0), lineAt(k), edge ? lineAt(9) : lineAt(4));
        if (!edge) canvas.Line(lineAt(k), lineAt(5), lineAt(k), lineAt(9));
    }
    // The doubled outer frame: one more line just outside the grid's border lines.
    canvas.Rectangle(lineAt(0) - 1, lineAt(0) - 1, lineAt(8) - lineAt(0) + 2,
                     lineAt(9) - lineAt(0) + 2);
    // Each palace spans columns 3 to 5 and three rows, 0 to 2 at the top and 7 to 9 at the bottom,
    // with two crossing diagonals.
    canvas.Line(lineAt(3), lineAt(0), lineAt(5), lineAt(2));
    canvas.Line(lineAt(5), lineAt(0), lineAt(3), lineAt(2));
    canvas.Line(lineAt(3), lineAt(7), lineAt(5), lineAt(9));
    canvas.Line(lineAt(5), lineAt(7), lineAt(3), lineAt(9));
    canvas.setFont(TFont{"楷体_GB2312", 24, false});
    canvas.TextCentred({lineAt(0), lineAt(4), lineAt(8) - lineAt(0), kGrid},
                       "楚 河          汉 界");
    // Plates under the four buttons (board picture at (1, 1) on the panel).
    for (const TPoint& at : {TPoint{409, 33}, TPoint{482, 33}, TPoint{409, 79}, TPoint{482, 79}}) {
        canvas.FillRect({at.x, at.y, 60, 20}, TColor(0xD9, 0xB3, 0x6C));
        // Light top and left edges with dark bottom and right ones make the plate look raised. The
        // offsets 59 and 19 are the last pixels of a 60 x 20 plate.
        canvas.setPen(TColor(0xF4, 0xE2, 0xB8));
        canvas.Line(at.x, at.y, at.x + 59, at.y);
        canvas.Line(at.x, at.y, at.x, at.y + 19);
        canvas.setPen(TColor(0x7A, 0x55, 0x22));
        canvas.Line(at.x, at.y + 19, at.x + 59, at.y + 19);
        canvas.Line(at.x + 59, at.y, at.x + 59, at.y + 19);
    }
}

void DrawPiece(TCanvas& canvas, int index) {
    // The index is kind + 7 * side, with kinds in the order KindOf uses: index 9 is kind 2, the
    // cannon, of side 1. There is no bounds check here, so the caller must pass 0 to 13.
    static const char* const kCharacters[14] = {"车", "马", "炮", "相", "仕", "帅", "兵",
                                                "车", "马", "炮", "象", "士", "将", "卒"};
    canvas.setAntialiased(true);
    canvas.setPen(TColor(0x6B, 0x45, 0x1A), 1.5);
    canvas.setBrush(TColor(0xE9, 0xC7, 0x8B));
    canvas.Ellipse(5.5, 5.5, 39, 39);
    const TColor ink = index < 7 ? TColor(0xC0, 0x10, 0x10) : TColor(0x10, 0x10, 0x10);
    canvas.setPen(ink, 1);
    canvas.setBrush(clTransparent);
    // Both circles and the text box share the centre (25, 25): 5.5 + 39 / 2 and 9.5 + 31 / 2 both
    // give 25. Change one and the others must follow.
    canvas.Ellipse(9.5, 9.5, 31, 31);
    canvas.setFont(TFont{"楷体_GB2312", 24, true});
    canvas.TextCentred({5, 5, 40, 40}, String::fromUtf8(kCharacters[index]));
}

// A band from `inner` to `outer` around the centre of a transparent square of `size`.
TPicture PaintBand(int size, double inner, double outer, const TColor& colour) {
    TPicture picture(size, size);
    {
        TCanvas canvas(picture);
        canvas.setAntialiased(true);
        // An inner radius of 0 turns the band into a full disc, which is how the move dot is made.
        canvas.Ring(size / 2.0, size / 2.0, inner, outer, colour);
    }  // the canvas is done before the picture is handed out
    return picture;
}

}  // namespace

TPicture PaintBoardPlaceholder() {
    TPicture board(574, 440);
    {
        TCanvas canvas(board);
        DrawBoard(canvas);
    }
    return board;
}

TPicture PaintPiecePlaceholder(int index) {
    TPicture piece(50, 50);
    // An index outside 0 to 13 gives back a 50 x 50 picture with nothing painted on it.
    if (index >= 0 && index < 14) {
        TCanvas canvas(piece);
        DrawPiece(canvas, index);
    }
    return piece;
}

TPicture PaintCheckRingPlaceholder(int scale) {
    // Size and radii grow together, so the ring keeps its proportions: at scale 2 the picture is
    // 96 pixels wide and the band runs from radius 41 to 47, one pixel short of the edge.
    return PaintBand(48 * scale, 20.5 * scale, 23.5 * scale, TColor(230, 24, 24));
}

TPicture PaintMoveDotPlaceholder(int scale) {
    return PaintBand(14 * scale, 0.0, 6.0 * scale, TColor(16, 160, 72, 192));
}
