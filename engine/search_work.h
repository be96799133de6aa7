// What one thread's search works on: the positions, move lists and ordering scores of
// each depth, the board keys that go with the positions, the score cache and the count
// of leaves. The one-thread search works on the Engine's own positions, lists and
// scores; each helper thread of the parallel search has its own.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine.h"
#include "score_cache.h"

namespace xq {

constexpr float kWorstScore = -10000000.0f;  // every node's first best, the root's bound
constexpr float kKingCaptureScore = 5000000.0f;
constexpr int kQuietMovesAlwaysSearched = 7;
constexpr float kDecisiveScore = 100.0f;  // a score inside (-100, 100) is not decisive

// The course of one search of a root child: after every improvement of its best score,
// that score and the leaves counted so far, then how it ended. The same child searched
// with a higher bound from its parent takes the same course and stops at the first
// improvement whose score reaches that bound, so one record answers for every bound at
// or above the one it was searched with. The search stops where the bound it was given,
// or the higher one settled while it ran, lets it.
struct ChildRecord {
    int steps = 0;
    float best[kMaxMoves + 1];
    std::int32_t leaves[kMaxMoves + 1];
    float score = 0.0f;
    std::int32_t totalLeaves = 0;

    // The bound the root has settled on so far, which only rises while the child is
    // searched and never passes the bound the one-thread search would give it.
    const std::atomic<float>* liveBound = nullptr;

    // Notes an improvement the search did not stop at; true when the bound settled
    // meanwhile makes it stop there after all.
    bool noteAndStop(float value, std::int32_t leafCount) {
        best[steps] = value;
        leaves[steps] = leafCount;
        ++steps;
        return -value <= liveBound->load(std::memory_order_relaxed);
    }
    // The score and leaf count of the search given parentBest `bound`.
    void resultFor(float bound, float& result, std::int32_t& leafCount) const {
        for (int i = 0; i < steps; ++i) {
            if (-best[i] <= bound) {
                result = best[i];
                leafCount = leaves[i];
                return;
            }
        }
        result = score;
        leafCount = totalLeaves;
    }
};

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
    ChildRecord* record = nullptr;  // when set, the depth-2 node notes its course here
    BoardKey keys[kSearchPositions];
};

// The search of positions[depth] for side, whose evaluation state is made from the
// position and whose key is keys[depth]; counts leaves in work.nodeCount.
float searchFrom(SearchWork& work, int depth, int side, float parentBest);

// The root's moves listed into searchMoves[1] (repetition guard included), scored and
// sorted best first, as the search takes them. With no move the root's static score for
// side is left in `staticScore`.
int listRootMoves(SearchWork& work, int side, float& staticScore);

}  // namespace xq
