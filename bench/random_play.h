// SPDX-License-Identifier: GPL-3.0-or-later
// Positions from random play, for timing the engine on positions it was not tuned on:
// short thinks, loose pieces and many captures, unlike the bench's games of the engine
// against itself. Made from a seed alone, through the board's contents and its validated
// move, so that every build of the engine, an old one driven through the eight exports
// included, makes the same positions from the same seed. Header-only.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace xq::bench {

constexpr int kFewestRandomPlies = 10;
constexpr int kMostRandomPlies = 80;

// Whether `side` can capture the enemy king on `board`: when it can, the capture is played
// (the game is then to be played again).
template <typename Board>
bool kingCapturable(Board& board, int side) {
    const int king = (1 - side) * 20 + 10;
    int kingSquare = -1;
    for (int square = 0; square < 90; ++square)
        if (board.pieceAt(square / 10, square % 10) == king) kingSquare = square;
    for (int square = 0; square < 90; ++square) {
        const int code = board.pieceAt(square / 10, square % 10);
        if (code == 255 || code / 20 != side) continue;
        if (board.move(side, square / 10, square % 10, kingSquare / 10, kingSquare % 10))
            return true;
    }
    return false;
}

// Plays random moves from the start on `board`, which has restart(), pieceAt(column, row)
// (the piece code, 255 for none), move(side, fromColumn, fromRow, toColumn, toRow) (true
// when the rules accept it and it is played) and winner() (255 while no king is taken).
// Position `index` of `seed` is 10 to 80 plies long, each ply a move of the side to move
// drawn by trying a random piece of its and a random target square until the rules take
// one; a game in which a king falls, a side finds no move, or the side to move at the end
// can take the enemy king at once, is played again from the start with the generator as
// it stands. Returns the moves as the bench writes them
// ("ftft ftft ..."), or "" when no such game was found.
template <typename Board>
std::string randomPlay(Board& board, std::uint32_t seed, int index) {
    // std::mt19937's sequence is fixed by the standard for every library; its numbers are
    // reduced with % rather than a distribution, whose results the standard leaves open.
    std::mt19937 random(seed * 7919u + static_cast<std::uint32_t>(index));
    const auto draw = [&random](int count) {
        return static_cast<int>(random() % static_cast<std::uint32_t>(count));
    };
    const int plies = kFewestRandomPlies + draw(kMostRandomPlies - kFewestRandomPlies + 1);
    for (int game = 0; game < 100; ++game) {
        board.restart();
        std::string moves;
        int ply = 0;
        for (; ply < plies; ++ply) {
            const int side = ply % 2;
            int own[16];
            int ownCount = 0;
            for (int square = 0; square < 90 && ownCount < 16; ++square) {
                const int code = board.pieceAt(square / 10, square % 10);
                if (code != 255 && code / 20 == side) own[ownCount++] = square;
            }
            bool moved = false;
            for (int attempt = 0; attempt < 4000 && ownCount > 0 && !moved; ++attempt) {
                const int from = own[draw(ownCount)];
                const int to = draw(90);
                if (!board.move(side, from / 10, from % 10, to / 10, to % 10)) continue;
                if (!moves.empty()) moves += ' ';
                for (const int digit : {from / 10, from % 10, to / 10, to % 10})
                    moves += static_cast<char>('0' + digit);
                moved = true;
            }
            if (!moved || board.winner() != 255) break;
        }
        if (ply == plies && !kingCapturable(board, plies % 2)) return moves;
    }
    return {};
}

}  // namespace xq::bench
