// SPDX-License-Identifier: GPL-3.0-or-later
// What one thread's search works on: the settings it reads, the positions, move lists and
// ordering scores of each depth and the count of leaves. The one-thread search works on
// the Engine's own positions, lists and scores; each helper thread of the parallel search
// has its own and never sees the Engine.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine.h"
#include "search/search.h"

namespace xq {

constexpr int kRootDepth = 1;  // the root of a whole search, positions[1]
constexpr int kRootChildDepth = kRootDepth + 1;
constexpr float kKingCaptureScore = 5000000.0f;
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
        return settledBoundCuts(value);
    }
    // After a move that did not improve the child's best, `value`: true when the bound
    // settled since that best was noted cuts it. The one-thread search, given a bound at
    // least as high, stopped at that improvement, so the rest of the child is not needed.
    bool stopsWithoutImproving(float value) const { return steps > 0 && settledBoundCuts(value); }
    // Whether the bound settled so far cuts a best of `value`.
    bool settledBoundCuts(float value) const {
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

// What a search reads of the Engine, fixed for the whole search and copied into each
// thread's work, so that the helper threads read nothing the Engine's owner may change.
struct SearchSettings {
    int level = 0;                       // the deepest full-width depth (searchLevel)
    bool opening = false;                // the opening rows apply: fewer than 12 plies played
    const PlayedMove* barred = nullptr;  // the move the repetition guard bars at the root

    // The settings of a search of `engine` that starts at the root, or below it (which
    // bars no move).
    static SearchSettings of(const Engine& engine, bool fromRoot);
};

// A node's static score from the point of view of the side to move there, when its parent
// has already worked it out.
struct KnownScore {
    bool known = false;
    float score = 0.0f;
};

struct SearchWork {
    SearchSettings settings;
    Position* positions;
    MoveList* searchMoves;
    float* moveScores;
    // What the root writes, for the thread that searches the root: its best move and
    // the bytes its sort exchanges moves through. Null in the helpers, which search
    // root children only.
    Move* bestMove = nullptr;
    std::uint8_t* swap = nullptr;
    std::int32_t nodeCount = 0;
    // When set, the node at recordDepth (a child of a node whose children the threads
    // share) notes its course here.
    ChildRecord* record = nullptr;
    int recordDepth = kRootChildDepth;
    // The parallel search's count of joinable root children when this thread last
    // joined them (search_pool.h).
    std::uint64_t joinablesSeen = 0;
};

// The search of positions[depth] for side; counts leaves in work.nodeCount.
float searchFrom(SearchWork& work, int depth, int side, float parentBest,
                 KnownScore staticScore = {});

// A full-width node positions[depth] whose children the threads are to share, the root
// among them: opens it (FullWidthNode::open) and lists side's moves as the search takes
// them into moves[], with each child's own static score in childStatic[]. Returns their
// number, or -1 when the node is settled before any child is searched (no move, or a
// futile node), with its score in `settled` and its leaves added to work.nodeCount.
int listSharedChildren(SearchWork& work, int depth, int side, Move* moves, float* childStatic,
                       float& settled);

// A king capture by side's `move` at `depth`, which ends the node: the child is built,
// the root notes the move as its best, and the score is the king's.
float captureKing(SearchWork& work, int depth, int side, const Move& move);

}  // namespace xq
