// What a search works on: the positions, move lists and ordering scores of each depth,
// the board keys that go with the positions, the score cache and the count of leaves.
#pragma once

#include <cstdint>

#include "engine.h"
#include "score_cache.h"

namespace xq {

struct SearchWork {
    SearchWork(Engine& owner, Position* positionsOf, MoveList* listsOf, float* scoresOf,
               ScoreCache& cacheOf)
        : engine(owner),
          positions(positionsOf),
          searchMoves(listsOf),
          moveScores(scoresOf),
          cache(cacheOf) {}

    Engine& engine;  // the level and the rules; at the root also bestMove and the guard
    Position* positions;
    MoveList* searchMoves;
    float* moveScores;
    ScoreCache& cache;
    std::int32_t nodeCount = 0;
    BoardKey keys[kSearchPositions];
};

// The search of positions[depth] for side, whose evaluation state is made from the
// position and whose key is keys[depth]; counts leaves in work.nodeCount.
float searchFrom(SearchWork& work, int depth, int side, float parentBest);

}  // namespace xq
