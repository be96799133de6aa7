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
    if (!pool || !pool->helpers_) return nullptr;
    for (const SharedNode& node : pool->line_)
        if (!node.tasks) return nullptr;
    return pool;
}

SearchPool::SearchPool(int helpers)
    : helperCount_(helpers),
      helpers_(new (std::nothrow) Helper[static_cast<std::size_t>(helpers)]) {
    for (SharedNode& node : line_) node.tasks.reset(new (std::nothrow) Task[kMaxMoves]);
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
        for (int i = 0; i < lineLength_; ++i) helper.positions[line_[i].depth] = line_[i].position;
        SearchWork work{settings_, helper.positions, helper.searchMoves, helper.moveScores};
        for (int i = lineLength_ - 1; i > 0; --i) runTasks(work, line_[i]);
        if (rootShared_) runTasks(work, root_);
        {
            threads::Hold hold(parkLock_);
            if (--busy_ == 0) idle_.notifyAll();
        }
    }
}

void SearchPool::SharedNode::start(int nodeDepth, int nodeSide, const Position& node,
                                   const Move* moves, const float* childStatic, int count) {
    depth = nodeDepth;
    side = nodeSide;
    position = node;
    taskCount = 0;
    kingCapture = -1;
    int quietListed = 0;
    for (int j = 0; j < count; ++j) {
        const Move& move = moves[j];
        const std::uint8_t target = node.board[squareOf(move.toColumn, move.toRow)];
        const bool capture = target != kNone;
        // A king capture ends the node when the children before it are settled.
        if (capture && pieceNumberOf(target) == kKing) {
            kingCapture = j;
            break;
        }
        Task& task = tasks[taskCount++];
        task.move = move;
        task.capture = capture;
        task.lateQuiet = !capture && quietListed >= kQuietMovesAlwaysSearched;
        task.childStatic = childStatic[j];
        task.done = false;
        quietListed += !capture;
    }
    next.store(0);
    bound.store(kWorstScore);
    closed.store(false);
    settled = 0;
    best = kWorstScore;
    cap = QuietMoveCap{};
    leaves = 0;
    haveBest = false;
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
    const MoveList& list = engine.searchMoves[kRootDepth];
    // The root's moves are sorted whole, their ordering scores with them.
    float childStatic[kMaxMoves];
    for (int j = 0; j < count; ++j) childStatic[j] = -engine.moveScores[j];
    settings_ = work.settings;
    root_.start(kRootDepth, side, engine.positions[kRootDepth], list.moves, childStatic, count);

    // The first child is searched alone, so the helpers take root children only when at
    // least two follow it: with one, a helper would only take it over while this thread
    // waited, which costs the hand-over and gains nothing. Meanwhile they share the first
    // child's children, when it has enough of them.
    rootShared_ = root_.taskCount > 2;
    listLine(work);
    const bool shared = rootShared_ || lineLength_ > 1;
    if (shared) {
        if (!started_) startHelpers();
        threads::Hold hold(parkLock_);
        ++generation_;
        busy_ = helperCount_;
    }
    if (shared) wake_.notifyAll();
    for (int i = lineLength_ - 1; i > 0; --i) {
        runTasks(work, line_[i]);
        settleFirstChild(i);
    }
    runTasks(work, root_);
    if (shared) {
        threads::Hold hold(parkLock_);
        while (busy_ > 0) idle_.wait(parkLock_);
    }

    engine.nodeCount += root_.leaves;
    if (root_.haveBest) engine.bestMove = root_.bestMove;
    if (root_.kingCapture >= 0)
        return captureKing(work, kRootDepth, side, list.moves[root_.kingCapture]);
    return root_.best;
}

void SearchPool::listLine(SearchWork& work) {
    lineLength_ = 1;
    while (lineLength_ < kLongestLine) {
        SharedNode& parent = line_[lineLength_ - 1];
        const int depth = parent.depth + 1;
        if (parent.taskCount == 0 || depth > settings_.level) return;
        buildChild(work.positions[parent.depth], work.positions[depth], parent.side,
                   parent.tasks[0].move);
        Move moves[kMaxMoves];
        float childStatic[kMaxMoves];
        float settled = 0.0f;
        // A first child settled without a search of its children (no move, futility) is
        // left to its parent's task, which finds the same at once.
        const int count =
            listSharedChildren(work, depth, 1 - parent.side, moves, childStatic, settled);
        if (count < 0) return;
        SharedNode& child = line_[lineLength_];
        child.start(depth, 1 - parent.side, work.positions[depth], moves, childStatic, count);
        if (child.taskCount <= 2) return;
        parent.next.store(1);  // its first task is settled from the child's children
        ++lineLength_;
    }
}

void SearchPool::settleFirstChild(int index) {
    SharedNode& child = line_[index];
    SharedNode& parent = line_[index - 1];
    {
        threads::Hold hold(child.commitLock);
        while (child.settled < child.taskCount) child.settledMore.wait(child.commitLock);
    }
    // Given no bound, the first child's search is its children's, settled in its order:
    // its record holds no step any bound could stop at.
    Task& task = parent.tasks[0];
    task.record.steps = 0;
    task.record.score = child.score();
    task.record.totalLeaves = child.leaves;
    threads::Hold hold(parent.commitLock);
    task.done = true;
    parent.settle();
    parent.settledMore.notifyAll();
}

void SearchPool::runTasks(SearchWork& work, SharedNode& node) {
    for (;;) {
        const int j = node.next.fetch_add(1);
        if (j >= node.taskCount) return;
        Task& task = node.tasks[j];
        // A child is searched alone, after every child before it has settled, until the
        // settled children give a bound that lets their siblings stop early: the first
        // child always, and the next ones while every child so far lost the king. A child
        // given no such bound would be searched whole, and the one-thread search may
        // well have a bound for it by then (a later sibling that keeps the king).
        if (j > 0) {
            threads::Hold hold(node.commitLock);
            while (node.settled < j && !node.boundLetsSiblingsStop())
                node.settledMore.wait(node.commitLock);
        }
        // A quiet move after the seventh is searched only while the node is open, and
        // once the settled children have closed it nothing can open it again.
        if (!(task.lateQuiet && node.closed.load())) {
            const float bound = node.bound.load();
            buildChild(work.positions[node.depth], work.positions[node.depth + 1], node.side,
                       task.move);
            work.nodeCount = 0;
            task.record.steps = 0;
            task.record.liveBound = &node.bound;
            work.record = &task.record;
            work.recordDepth = node.depth + 1;
            task.record.score = searchFrom(work, node.depth + 1, 1 - node.side, bound,
                                           KnownScore{true, task.childStatic});
            task.record.totalLeaves = work.nodeCount;
            leavesSearched_.fetch_add(work.nodeCount, std::memory_order_relaxed);
        }
        threads::Hold hold(node.commitLock);
        task.done = true;
        const int before = node.settled;
        node.settle();
        if (node.settled > before) node.settledMore.notifyAll();
    }
}

// The rules of a full-width node, as searchFullWidth applies them, over the children in
// the node's order as far as they are done.
void SearchPool::SharedNode::settle() {
    while (settled < taskCount && tasks[settled].done) {
        const Task& task = tasks[settled++];
        if (!cap.admits(task.capture)) continue;
        cap.noteSearched(task.capture);
        float score = 0.0f;
        std::int32_t childLeaves = 0;
        task.record.resultFor(best, score, childLeaves);
        leaves += childLeaves;
        cap.noteScore(score);
        if (-score > best) {
            best = -score;
            bestMove = task.move;
            haveBest = true;
        }
    }
    bound.store(best);
    if (!cap.open) closed.store(true);
}

}  // namespace xq
