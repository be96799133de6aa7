// SPDX-License-Identifier: GPL-3.0-or-later
// xqreferee: a second engine that keeps the same game as the window under test and
// chooses the person's moves, for the end-to-end test that plays a whole game by clicks.
// It reads one command a line from standard input and answers each with one line:
//   level N                  the strength of its own moves (3, 5 or 7), kept for
//                            all of them                                    -> ok
//   think SIDE               plays its best move for SIDE                   -> FC FR TC TR W
//   move SIDE FC FR TC TR    plays the move seen in the window              -> 1 W, or 0 W
//   board                    the 90 squares, engine row 9 first, columns 0-8: r (side 0),
//                            b (side 1) or . (empty)                        -> 90 characters
// W is the winner after the ply (0 or 1), or 255 while both kings stand. Squares are in
// the engine's coordinates. It reads the opening book from the current directory.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "xqcore.h"

namespace {

struct Board {
    unsigned char code[9][10];
};

Board read() {
    Board b{};
    for (int c = 0; c < 9; ++c) {
        for (int r = 0; r < 10; ++r) {
            b.code[c][r] =
                getboardbylocation(static_cast<unsigned char>(c), static_cast<unsigned char>(r));
        }
    }
    return b;
}

// The ply between two boards: the square the moved piece left, found by its code.
bool from(const Board& before, unsigned char piece, int& column, int& row) {
    for (int c = 0; c < 9; ++c) {
        for (int r = 0; r < 10; ++r) {
            if (before.code[c][r] == piece) {
                column = c;
                row = r;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

int main() {
    // The strength is given again before every move of its own: after a small search the
    // engine lowers its level for the moves that follow.
    unsigned char strength = 3;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        int side = 0;
        if (command == "level") {
            int level = 0;
            in >> level;
            strength = static_cast<unsigned char>(level);
            setsearchdep(strength);
            std::printf("ok\n");
        } else if (command == "think" && (in >> side)) {
            const Board before = read();
            setsearchdep(strength);
            think(static_cast<unsigned char>(side));
            unsigned char piece = 255, tc = 255, tr = 255;
            getlastmotion(&piece, &tc, &tr);
            int fc = -1, fr = -1;
            if (!from(before, piece, fc, fr)) {
                std::printf("error: no move\n");
            } else {
                std::printf("%d %d %d %d %d\n", fc, fr, tc, tr, getwinner());
            }
        } else if (command == "move") {
            int fc = 0, fr = 0, tc = 0, tr = 0;
            in >> side >> fc >> fr >> tc >> tr;
            const unsigned char played =
                movechessbylocation(static_cast<unsigned char>(side),
                                    static_cast<unsigned char>(fc), static_cast<unsigned char>(fr),
                                    static_cast<unsigned char>(tc), static_cast<unsigned char>(tr));
            std::printf("%d %d\n", played, getwinner());
        } else if (command == "board") {
            const Board b = read();
            for (int r = 9; r >= 0; --r) {
                for (int c = 0; c < 9; ++c) {
                    const unsigned char p = b.code[c][r];
                    std::putchar(p == 255 ? '.' : p < 20 ? 'r' : 'b');
                }
            }
            std::putchar('\n');
        } else {
            std::printf("error: %s\n", line.c_str());
        }
        std::fflush(stdout);
    }
    return 0;
}
