// SPDX-License-Identifier: GPL-3.0-or-later
// The board's geometry in one place: where the sprite of a square stands on the board
// panel, which square a pointer or a sprite's corner falls on, where a square's grid
// point lies on the board picture, and how many plies a game record holds.
//
// Engine rows count from side 0's back rank (the engine's coordinates); screen rows
// count from the top of the board as the person sees it, with the person's own side at
// the bottom. Columns are the same in both. Pixel arithmetic truncates toward zero, as
// C++ integer division does.
#pragma once

namespace board {

constexpr int kGrid = 43;       // pixels from one square to the next
constexpr int kMaxPlies = 200;  // the plies a game record holds

// The screen row of an engine row for the side the person plays; the mapping is its own
// inverse, so it also gives the engine row of a screen row.
constexpr int ScreenRow(int engineRow, int humanSide) {
    return humanSide == 0 ? 9 - engineRow : engineRow;
}
constexpr int EngineRow(int screenRow, int humanSide) {
    return ScreenRow(screenRow, humanSide);
}

// Panel pixels of the top left corner of a sprite at rest on a screen square.
constexpr int SpriteLeft(int column) {
    return kGrid * column + 1;
}
constexpr int SpriteTop(int screenRow) {
    return kGrid * screenRow + 1;
}

// Panel pixels of a sprite's top left corner.
struct Corner {
    int left;
    int top;
};
// The corner of a sprite at rest on engine square (column, engineRow), with the side the
// person plays at the bottom.
constexpr Corner SpriteCorner(int column, int engineRow, int humanSide) {
    return {SpriteLeft(column), SpriteTop(ScreenRow(engineRow, humanSide))};
}

// The screen column (or row) whose placement lies nearest a sprite's Left (or Top): a
// sprite at rest gives its own square.
constexpr int NearestSquare(int spritePixel) {
    return (spritePixel + 21) / kGrid;
}
// The screen column (or row) of the cell under a pixel of the board picture.
constexpr int CellUnder(int picturePixel) {
    return (picturePixel - 1) / kGrid;
}
// The screen column (or row) of a sprite standing on its square.
constexpr int SquareOfSprite(int spritePixel) {
    return (spritePixel - 1) / kGrid;
}
// The board picture's pixel of a screen column's (or row's) grid line.
constexpr int GridLine(int square) {
    return 26 + kGrid * square;
}

static_assert(SpriteLeft(8) == 345 && SpriteTop(9) == 388);
static_assert(NearestSquare(SpriteLeft(8)) == 8 && SquareOfSprite(SpriteTop(9)) == 9);
static_assert(CellUnder(GridLine(4)) == 4);

}  // namespace board
