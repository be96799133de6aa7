// SPDX-License-Identifier: GPL-3.0-or-later
// Playing moves of the game: every move, whoever makes it, is checked against the move
// generator, played on positions[0] and appended to the history, so that
// history[plyCount] always equals positions[0] between calls.
#include "engine.h"

namespace xq {

std::uint8_t Engine::makeMove(std::uint8_t side, std::uint8_t fromColumn, std::uint8_t fromRow,
                              std::uint8_t toColumn, std::uint8_t toRow) {
    // The history holds plies 0-999: once it is full a further move is refused, before
    // anything is looked at or written.
    if (plyCount >= kMaxPlies) return 0;
    if (fromColumn > 8 || fromRow > 9 || toColumn > 8 || toRow > 9) return 0;

    Position& position = positions[0];
    const std::uint8_t code = position.board[squareOf(fromColumn, fromRow)];
    if (code == kNone) return 0;
    // The piece must belong to the side; a side other than 0 or 1 owns nothing.
    if (code < side * 20 || code >= side * 20 + 20) return 0;
    if (!isLegalMove(side, pieceNumberOf(code), toColumn, toRow)) return 0;

    // The piece's location is (fromColumn, fromRow): the board and the locations agree.
    position.movePiece(side, pieceNumberOf(code), toColumn, toRow);

    ++plyCount;
    playedMoves[plyCount] = PlayedMove{code, fromColumn, fromRow, toColumn, toRow};
    history[plyCount] = position;
    return 1;
}

bool Engine::isLegalMove(std::uint8_t side, std::uint8_t pieceNumber, std::uint8_t toColumn,
                         std::uint8_t toRow) const {
    MoveList list;
    generateMoves(side, positions[0], list, barredMove());
    for (int i = 0; i < list.count; ++i) {
        const Move& move = list.moves[i];
        if (move.piece == pieceNumber && move.toColumn == toColumn && move.toRow == toRow)
            return true;
    }
    return false;
}

void Engine::takeBack(std::uint32_t plies) {
    // More plies than were played: ignored altogether.
    if (plies > static_cast<std::uint32_t>(plyCount)) return;
    plyCount -= static_cast<std::int32_t>(plies);
    positions[0] = history[plyCount];
    bookUsable = 1;  // the book may match again, even after a take-back of 0 plies
}

void Engine::lastMove(std::uint8_t* piece, std::uint8_t* toColumn, std::uint8_t* toRow) const {
    const PlayedMove& move = playedMoves[plyCount];
    *piece = move.piece;
    *toColumn = move.toColumn;
    *toRow = move.toRow;
}

}  // namespace xq
