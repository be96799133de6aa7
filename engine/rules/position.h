// SPDX-License-Identifier: GPL-3.0-or-later
// The board and its records: coordinates, piece codes, Position, Move, MoveList
// and the book records. Every record has a fixed byte layout, holds no pointers
// and is copied whole.
#pragma once

#include <cstddef>
#include <cstdint>

namespace xq {

constexpr int kColumns = 9;
constexpr int kRows = 10;
constexpr int kSquares = 90;
constexpr std::uint8_t kNone = 255;  // empty square, captured piece, no move, no winner

// Square index of (column, row); the squares of one column are contiguous.
constexpr int squareOf(int column, int row) {
    return column * 10 + row;
}
constexpr int columnOf(int square) {
    return square / 10;
}
constexpr int rowOf(int square) {
    return square % 10;
}
// The column seen from the other side of the board (left and right exchanged).
constexpr int mirrorColumn(int column) {
    return kColumns - 1 - column;
}

// A PieceCode is side * 20 + piece number. For 255 the side test code / 20 gives 12,
// which is neither side, so "belongs to side s" is simply code / 20 == s.
constexpr int sideOf(std::uint8_t code) {
    return code / 20;
}
constexpr int pieceNumberOf(std::uint8_t code) {
    return code % 20;
}
constexpr std::uint8_t codeOf(int side, int pieceNumber) {
    return static_cast<std::uint8_t>(side * 20 + pieceNumber);
}
// The place of the piece with `code` (0-15 or 20-35) among the 32 pieces:
// side * 16 + piece number, the order of Position::pieceLocation.
constexpr int pieceIndexOf(std::uint8_t code) {
    return code < 20 ? code : code - 4;
}

// Piece numbers 0-15 of either side.
enum PieceNumber : std::uint8_t {
    kChariot0 = 0,
    kChariot1 = 1,
    kHorse2 = 2,
    kHorse3 = 3,
    kCannon4 = 4,
    kCannon5 = 5,
    kElephant6 = 6,
    kElephant7 = 7,
    kAdvisor8 = 8,
    kAdvisor9 = 9,
    kKing = 10,
    kSoldier11 = 11,
    kSoldier15 = 15,
};

// What a piece number moves as. A piece number keeps the piece's identity (which
// chariot, which soldier); its kind is worked out from the number here and nowhere else.
enum class Kind : std::uint8_t { kChariot, kHorse, kCannon, kElephant, kAdvisor, kKing, kSoldier };
constexpr int kKinds = 7;

inline constexpr Kind kKindByNumber[16] = {
    Kind::kChariot,  Kind::kChariot,  Kind::kHorse,   Kind::kHorse,   Kind::kCannon, Kind::kCannon,
    Kind::kElephant, Kind::kElephant, Kind::kAdvisor, Kind::kAdvisor, Kind::kKing,   Kind::kSoldier,
    Kind::kSoldier,  Kind::kSoldier,  Kind::kSoldier, Kind::kSoldier};

constexpr Kind kindOf(int pieceNumber) {
    return kKindByNumber[pieceNumber];
}

// Material value of each piece number, the same for both sides.
inline constexpr float pieceValues[16] = {10, 10, 4.5f, 4.5f, 4.5f, 4.5f, 2,    2,
                                          2,  2,  50,   1.5f, 1.5f, 1.5f, 1.5f, 1.5f};

// One game position, 160 bytes.
// board: a PieceCode per square (255 empty). pieceLocation[s * 16 + p]: column and row
// of side s's piece p; column 255 marks a captured piece (its row byte keeps its old
// value). materialBalance: side 0's material minus side 1's, counted from the start.
struct Position {
    std::uint8_t board[kSquares];
    std::uint8_t pieceLocation[32][2];
    std::uint8_t filler[2];
    float materialBalance;

    std::uint8_t* locationOf(int side, int pieceNumber) {
        return pieceLocation[side * 16 + pieceNumber];
    }
    const std::uint8_t* locationOf(int side, int pieceNumber) const {
        return pieceLocation[side * 16 + pieceNumber];
    }
    // Takes the piece `captured` (a code) off: its location marked captured and its
    // value moved into the balance. Its square is left for the capturing move to fill.
    void takeOff(std::uint8_t captured) {
        const int side = sideOf(captured);
        const int number = pieceNumberOf(captured);
        // Losing a side-0 piece lowers side 0's material against side 1's.
        materialBalance += static_cast<float>(2 * side - 1) * pieceValues[number];
        pieceLocation[pieceIndexOf(captured)][0] = kNone;
    }
    // Moves side's piece `pieceNumber` from its square to (toColumn, toRow), taking off
    // the piece that stood there: the board, the locations and the balance follow.
    void movePiece(int side, int pieceNumber, std::uint8_t toColumn, std::uint8_t toRow) {
        std::uint8_t* location = locationOf(side, pieceNumber);
        const int from = squareOf(location[0], location[1]);
        const int to = squareOf(toColumn, toRow);
        if (board[to] != kNone) takeOff(board[to]);
        board[to] = codeOf(side, pieceNumber);
        board[from] = kNone;
        location[0] = toColumn;
        location[1] = toRow;
    }
};

static_assert(sizeof(Position) == 160);
static_assert(offsetof(Position, board) == 0);
static_assert(offsetof(Position, pieceLocation) == 90);
static_assert(offsetof(Position, filler) == 154);
static_assert(offsetof(Position, materialBalance) == 156);
static_assert(sizeof(float) == 4);

// A move, 5 bytes. In a MoveList and in bestMove, piece is the piece number (0-15) and
// the from bytes are unused (the from square is the piece's pieceLocation entry). As a
// PlayedMove, piece is the full PieceCode and all five bytes are set.
struct Move {
    std::uint8_t piece;
    std::uint8_t fromColumn;
    std::uint8_t fromRow;
    std::uint8_t toColumn;
    std::uint8_t toRow;
};
using PlayedMove = Move;

static_assert(sizeof(Move) == 5);
static_assert(offsetof(Move, piece) == 0);
static_assert(offsetof(Move, fromColumn) == 1);
static_assert(offsetof(Move, fromRow) == 2);
static_assert(offsetof(Move, toColumn) == 3);
static_assert(offsetof(Move, toRow) == 4);

constexpr int kMaxMoves = 113;

// Up to 113 moves in generation order, then the count.
struct MoveList {
    Move moves[kMaxMoves];
    std::uint8_t count;
};

static_assert(sizeof(MoveList) == kMaxMoves * 5 + 1);
static_assert(offsetof(MoveList, count) == kMaxMoves * 5);

// A book move: from column, from row, to column, to row.
struct BookMove {
    std::uint8_t fromColumn;
    std::uint8_t fromRow;
    std::uint8_t toColumn;
    std::uint8_t toRow;
};

constexpr int kBookSlots = 31;
constexpr int kBookMovesPerLine = 30;
constexpr int kBookLines = 10000;
constexpr std::uint8_t kBookEndMarker = 10;  // the toColumn byte of a line's end slot

// A book line: up to 30 moves, then a slot whose toColumn is 10.
struct BookLine {
    BookMove slots[kBookSlots];
};

static_assert(sizeof(BookMove) == 4);
static_assert(sizeof(BookLine) == 124);

// The starting position, a constant of the engine.
extern const Position initialPosition;

}  // namespace xq
