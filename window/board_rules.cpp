// SPDX-License-Identifier: GPL-3.0-or-later
// The window's questions to the rules library: a position built from the 90 squares
// the engine reports, asked for check and for a piece's moves.
#include "board_rules.h"

#include "rules/rules.h"

namespace board_rules {

namespace {

// The copy is index for index, so it relies on the library numbering squares as SquareIndex does,
// column * 10 + row: (4, 0) is entry 40 in both.
xq::Position PositionOf(const Board& board) {
    std::uint8_t squares[xq::kSquares];
    for (int square = 0; square < xq::kSquares; ++square)
        squares[square] = board[static_cast<std::size_t>(square)];
    return xq::positionFromBoard(squares);
}

// Row and column are tested separately because a bad pair can still give an index inside the
// board: (0, 12) would come out as 12, which is (1, 2).
bool OnBoard(Square square) {
    return square.column >= 0 && square.column < xq::kColumns && square.row >= 0 &&
           square.row < xq::kRows;
}

}  // namespace

// KindOf casts the library's kind straight to a number, so a reordering there must stop the build.
static_assert(static_cast<int>(xq::Kind::kChariot) == 0 &&
              static_cast<int>(xq::Kind::kHorse) == 1 && static_cast<int>(xq::Kind::kCannon) == 2 &&
              static_cast<int>(xq::Kind::kElephant) == 3 &&
              static_cast<int>(xq::Kind::kAdvisor) == 4 && static_cast<int>(xq::Kind::kKing) == 5 &&
              static_cast<int>(xq::Kind::kSoldier) == 6);

int KindOf(int pieceNumber) {
    return static_cast<int>(xq::kindOf(pieceNumber));
}

int SideOn(const Board& board, Square square) {
    if (!OnBoard(square)) return -1;
    const int side =
        xq::sideOf(board[static_cast<std::size_t>(xq::squareOf(square.column, square.row))]);
    // Any side number from 2 up counts as no piece.
    return side < 2 ? side : -1;
}

std::optional<Square> CheckedKing(const Board& board, int side) {
    if (side < 0 || side > 1) return std::nullopt;
    const xq::Position position = PositionOf(board);
    if (!xq::kingCanBeCaptured(side, position)) return std::nullopt;
    // Read only once the capture test has passed; the pair is column, then row.
    const std::uint8_t* king = position.locationOf(side, xq::kKing);
    return Square{king[0], king[1]};
}

std::vector<Square> MoveTargets(const Board& board, Square from) {
    std::vector<Square> targets;
    if (!OnBoard(from)) return targets;
    const xq::Position position = PositionOf(board);
    const std::uint8_t code = position.board[xq::squareOf(from.column, from.row)];
    if (code == xq::kNone) return targets;
    xq::MoveList list;
    // Moves are generated for the whole side owning the piece, whoever's turn it is, then filtered
    // by piece number, which keeps two pieces of one kind apart.
    xq::generateMoves(xq::sideOf(code), position, list, nullptr);
    for (int i = 0; i < list.count; ++i) {
        const xq::Move& move = list.moves[i];
        if (move.piece == xq::pieceNumberOf(code)) targets.push_back({move.toColumn, move.toRow});
    }
    return targets;
}

}  // namespace board_rules
