// SPDX-License-Identifier: GPL-3.0-or-later
// The eight exports and the library's lifetime: the Engine is created while the
// library is loaded and deleted when it is unloaded.
#include <cstdlib>
#include <new>

#include "engine.h"
#include "platform.h"
#include "xqcore.h"

namespace {

xq::Engine* engine = nullptr;

// Creation order: random seed, new game, level 3, book. If the Engine
// cannot be allocated the library still loads and every export does nothing.
struct LibraryLifetime {
    LibraryLifetime() {
        // 655356, not 65536: the seed's modulus is the game's own and is kept as it is.
        // It only spreads the seeds; which moves the book picks depends on it.
        std::srand(xq::platform::tickCountMs() % 655356u);
        engine = new (std::nothrow) xq::Engine();
        if (engine == nullptr) return;
        engine->resetGame();
        engine->searchLevel = 3;
        engine->loadBook();
    }
    ~LibraryLifetime() {
        if (engine != nullptr) engine->endSearchThreadsAtUnload();
        delete engine;
        engine = nullptr;
    }
};

LibraryLifetime lifetime;

}  // namespace

extern "C" {

void restart(void) {
    if (engine) engine->resetGame();
}

void setsearchdep(unsigned char level) {
    if (engine) engine->setLevel(level);
}

unsigned char getboardbylocation(unsigned char column, unsigned char row) {
    return engine ? engine->pieceAt(column, row) : xq::kNone;
}

unsigned char getwinner(void) {
    return engine ? engine->winner() : xq::kNone;
}

void getlastmotion(unsigned char* piece, unsigned char* toColumn, unsigned char* toRow) {
    if (engine && piece && toColumn && toRow) engine->lastMove(piece, toColumn, toRow);
}

void backstep(uint32_t plies) {
    if (engine) engine->takeBack(plies);
}

unsigned char movechessbylocation(unsigned char side, unsigned char fromColumn,
                                  unsigned char fromRow, unsigned char toColumn,
                                  unsigned char toRow) {
    return engine ? engine->makeMove(side, fromColumn, fromRow, toColumn, toRow) : 0;
}

int32_t think(unsigned char side) {
    return engine ? engine->chooseMove(side) : 0;
}

}  // extern "C"
