// SPDX-License-Identifier: GPL-3.0-or-later
#include "search_pool.h"

#include <new>

#include "search.h"

namespace xq {

struct SearchPool::Helper {
    SearchPool* pool = nullptr;
    Position positions[kSearchPositions];
    MoveList searchMoves[kSearchMoveLists];
    float moveScores[kMaxMoves];
    threads::Thread thread;
};

std::unique_ptr<SearchPool> SearchPool::create(int threads) {
    if (threads < 2) return nullptr;
    std::unique_ptr<SearchPool> pool(new (std::nothrow) SearchPool(threads - 1));
    if (!pool || !pool->helpers_ || !pool->tasks_) return nullptr;
    return pool;
}

SearchPool::SearchPool(int helpers)
    : helperCount_(helpers),
      helpers_(new (std::nothrow) Helper[static_cast<std::size_t>(helpers)]),
      tasks_(new (std::nothrow) Task[kMaxMoves]) {
    if (helpers_)
        for (int i = 0; i < helperCount_; ++i) helpers_[i].pool = this;
}

SearchPool::~SearchPool() {
    stopHelpers(false);
}

void SearchPool::stop() {
    stopHelpers(false);
}

void SearchPool::endAtUnload() {
    stopHelpers(true);
}

void SearchPool::stopHelpers(bool atUnload) {
    if (!started_) return;
    {
        threads::Hold hold(parkLock_);
        stopping_ = true;
    }
    wake_.notifyAll();
    for (int i = 0; i < helperCount_; ++i) {
        if (atUnload)
            helpers_[i].thread.endWhileWaiting();
        else
            helpers_[i].thread.join();
    }
    // Every helper has ended: the next search may start new ones, which must not see
    // the stop meant for these.
    threads::Hold hold(parkLock_);
    stopping_ = false;
    started_ = false;
}

bool SearchPool::startHelpers() {
    {
        // New helpers wait for the next search, not for one they were started after.
        threads::Hold hold(parkLock_);
        startGeneration_ = generation_;
    }
    int running = 0;
    while (running < helperCount_ &&
           helpers_[running].thread.start(&SearchPool::helperMain, &helpers_[running]))
        ++running;
    // The helpers that could not be started are left out.
    helperCount_ = running;
    started_ = true;
    return running > 0;
}

void SearchPool::helperMain(void* self) {
    Helper& helper = *static_cast<Helper*>(self);
    helper.pool->helperLoop(helper);
}

void SearchPool::helperLoop(Helper& helper) {
    std::uint64_t seen = 0;
    {
        threads::Hold hold(parkLock_);
        seen = startGeneration_;
    }
    for (;;) {
        {
            threads::Hold hold(parkLock_);
            while (!stopping_ && generation_ == seen) wake_.wait(parkLock_);
            if (stopping_) return;
            seen = generation_;
        }
        helper.positions[kRootDepth] = root_;
        SearchWork work{settings_, helper.positions, helper.searchMoves, helper.moveScores};
        runTasks(work);
        {
            threads::Hold hold(parkLock_);
            if (--busy_ == 0) idle_.notifyAll();
        }
    }
}

int SearchPool::listTasks(const Position& root, const MoveList& list, int count) {
    int quietListed = 0;
    taskCount_ = 0;
    for (int j = 0; j < count; ++j) {
        const Move& move = list.moves[j];
        const std::uint8_t target = root.board[squareOf(move.toColumn, move.toRow)];
        const bool capture = target != kNone;
        // A king capture ends the root when the children before it are settled.
        if (capture && pieceNumberOf(target) == kKing) return j;
        Task& task = tasks_[taskCount_++];
        task.move = move;
        task.capture = capture;
        task.lateQuiet = !capture && quietListed >= kQuietMovesAlwaysSearched;
        task.done = false;
        quietListed += !capture;
    }
    return -1;
}

float SearchPool::searchRoot(Engine& engine, int side) {
    leavesSearched_.store(0);
    SearchWork work{SearchSettings::of(engine, true),
                    engine.positions,
                    engine.searchMoves,
                    engine.moveScores,
                    &engine.bestMove,
                    engine.swapMove};
    float staticScore = 0.0f;
    const int count = listRootMoves(work, side, staticScore);
    if (count == 0) {
        ++engine.nodeCount;
        return staticScore;
    }
    const Position& root = engine.positions[kRootDepth];
    const int kingCapture = listTasks(root, engine.searchMoves[kRootDepth], count);

    settings_ = work.settings;
    side_ = side;
    root_ = root;
    nextTask_.store(0);
    bound_.store(kWorstScore);
    closed_.store(false);
    settled_ = 0;
    best_ = kWorstScore;
    cap_ = QuietMoveCap{};
    leaves_ = 0;
    haveBest_ = false;

    // The first child is searched alone, so the helpers are woken only when at least two
    // children follow it: with one, a helper would only take it over while this thread
    // waited, which costs the hand-over and gains nothing.
    const bool shared = taskCount_ > 2;
    if (shared) {
        if (!started_) startHelpers();
        threads::Hold hold(parkLock_);
        ++generation_;
        busy_ = helperCount_;
    }
    if (shared) wake_.notifyAll();
    runTasks(work);
    if (shared) {
        threads::Hold hold(parkLock_);
        while (busy_ > 0) idle_.wait(parkLock_);
    }

    engine.nodeCount += leaves_;
    if (haveBest_) engine.bestMove = bestMove_;
    if (kingCapture >= 0)
        return captureKing(work, kRootDepth, side,
                           engine.searchMoves[kRootDepth].moves[kingCapture]);
    return best_;
}

void SearchPool::runTasks(SearchWork& work) {
    for (;;) {
        const int j = nextTask_.fetch_add(1);
        if (j >= taskCount_) return;
        Task& task = tasks_[j];
        // A child is searched alone, after every child before it has settled, until the
        // settled children give a bound that lets their siblings stop early: the first
        // child always, and the next ones while every child so far lost the king. A child
        // given no such bound would be searched whole, and the one-thread search may
        // well have a bound for it by then (a later sibling that keeps the king).
        if (j > 0) {
            threads::Hold hold(commitLock_);
            while (settled_ < j && !boundLetsSiblingsStop()) settledMore_.wait(commitLock_);
        }
        // A quiet move after the seventh is searched only while the root is open, and
        // once the settled children have closed it nothing can open it again.
        if (!(task.lateQuiet && closed_.load())) {
            const float bound = bound_.load();
            buildChild(work.positions[kRootDepth], work.positions[kRootChildDepth], side_,
                       task.move);
            work.nodeCount = 0;
            task.record.steps = 0;
            task.record.liveBound = &bound_;
            work.record = &task.record;
            task.record.score = searchFrom(work, kRootChildDepth, 1 - side_, bound);
            task.record.totalLeaves = work.nodeCount;
            leavesSearched_.fetch_add(work.nodeCount, std::memory_order_relaxed);
        }
        threads::Hold hold(commitLock_);
        task.done = true;
        const int before = settled_;
        settle();
        if (settled_ > before) settledMore_.notifyAll();
    }
}

// The root's rules, as searchFullWidth applies them at the root, over the children in
// the root's order as far as they are done.
void SearchPool::settle() {
    while (settled_ < taskCount_ && tasks_[settled_].done) {
        const Task& task = tasks_[settled_++];
        if (!cap_.admits(task.capture)) continue;
        cap_.noteSearched(task.capture);
        float score = 0.0f;
        std::int32_t leaves = 0;
        task.record.resultFor(best_, score, leaves);
        leaves_ += leaves;
        cap_.noteScore(score);
        if (-score > best_) {
            best_ = -score;
            bestMove_ = task.move;
            haveBest_ = true;
        }
    }
    bound_.store(best_);
    if (!cap_.open) closed_.store(true);
}

}  // namespace xq
