// SPDX-License-Identifier: GPL-3.0-or-later
// xqbench-positions: makes candidate bench positions by letting the engine play itself.
//
//   xqbench-positions [GAMES]
//
// Game g seeds the C library's generator with 1000 + g, opens with 2 + g % 4 moves drawn
// among the eight statically best, then the engine plays both sides with an empty book
// (side s at level 5 when bit s of g is set, else 3) until a king falls or 200 plies. At
// plies 10, 24, 40, 60, 80, 100, 130 and 160 it prints the game so far, when no king is
// captured and the side to move cannot capture one, as a line for bench_positions.h. The
// bench list was picked from these lines across the phases of the game (16 games); it is
// kept as data, so later changes to the engine do not move the bench.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine.h"
#include "eval/evaluate.h"
#include "search/search.h"

namespace {

using xq::Engine;
using xq::Move;
using xq::MoveList;
using xq::Position;

// One of the eight moves whose children score best for side, drawn with rand().
bool playOpeningMove(Engine& engine, int side) {
    MoveList list{};
    xq::generateMoves(static_cast<std::uint8_t>(side), engine.positions[0], list,
                      engine.barredMove());
    if (list.count == 0) return false;
    float scores[xq::kMaxMoves];
    for (int i = 0; i < list.count; ++i) {
        Position child;
        xq::buildChild(engine.positions[0], child, side, list.moves[i]);
        scores[i] = engine.evaluate(child) * static_cast<float>(1 - 2 * side);
    }
    std::uint8_t swap[5];
    xq::sortByScore(list.moves, scores, list.count, swap);
    const int top = list.count < 8 ? list.count : 8;
    const Move& move = list.moves[std::rand() % top];
    const std::uint8_t* from = engine.positions[0].locationOf(side, move.piece);
    return engine.makeMove(static_cast<std::uint8_t>(side), from[0], from[1], move.toColumn,
                           move.toRow) == 1;
}

bool isSnapshotPly(int ply) {
    for (const int snapshot : {10, 24, 40, 60, 80, 100, 130, 160})
        if (ply == snapshot) return true;
    return false;
}

void printSnapshot(const Engine& engine, int game, const std::string& moves) {
    int pieces = 0;
    for (const std::uint8_t code : engine.positions[0].board)
        if (code != xq::kNone) ++pieces;
    const int ply = engine.plyCount;
    const char* phase = ply <= 10 ? "opening" : pieces >= 16 ? "middlegame" : "endgame";
    std::printf("    {\"%s\", \"game %d ply %d, %d pieces\", \"%s\"},  // balance %.1f\n", phase,
                game, ply, pieces, moves.c_str(), engine.positions[0].materialBalance);
}

void playGame(Engine& engine, int game) {
    std::srand(static_cast<unsigned>(1000 + game));
    engine.resetGame();
    engine.bookLineCount = 0;
    const int openingMoves = 2 + game % 4;
    std::string moves;
    while (engine.plyCount < 200 && engine.winner() == xq::kNone) {
        const int side = engine.plyCount % 2;
        const int before = engine.plyCount;
        if (engine.plyCount < openingMoves) {
            if (!playOpeningMove(engine, side)) break;
        } else {
            engine.bookUsable = 0;
            engine.setLevel(((game >> side) & 1) != 0 ? 5u : 3u);
            engine.chooseMove(static_cast<std::uint8_t>(side));
            if (engine.plyCount != before + 1) break;
        }
        const xq::PlayedMove& move = engine.playedMoves[engine.plyCount];
        char text[24];
        std::snprintf(text, sizeof text, "%s%d%d%d%d", moves.empty() ? "" : " ", move.fromColumn,
                      move.fromRow, move.toColumn, move.toRow);
        moves += text;
        if (isSnapshotPly(engine.plyCount) && engine.winner() == xq::kNone &&
            !xq::kingCanBeCaptured(1 - engine.plyCount % 2, engine.positions[0]))
            printSnapshot(engine, game, moves);
    }
    std::printf("    // game %d ended at ply %d, winner %d\n", game, engine.plyCount,
                engine.winner());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 16;
    std::unique_ptr<Engine> engine(new (std::nothrow) Engine());
    if (!engine) return 2;
    for (int game = 0; game < games; ++game) playGame(*engine, game);
    return 0;
}
