// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/search_pool.h"

#include <limits>
#include <new>

#include "search/search.h"

namespace xq {

namespace {

// The bound of a node that has been cut, which cuts every child at its next move.
constexpr float kCutBound = std::numeric_limits<float>::infinity();

}  // namespace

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
    if (!pool->spares_) return nullptr;
    for (int i = 0; i < threads; ++i)
        if (!pool->spares_[i].tasks) return nullptr;
    return pool;
}

SearchPool::SearchPool(int helpers)
    : helperCount_(helpers),
      helpers_(new (std::nothrow) Helper[static_cast<std::size_t>(helpers)]) {
    for (SharedNode& node : line_) node.tasks.reset(new (std::nothrow) Task[kMaxMoves]);
    spares_.reset(new (std::nothrow) SharedNode[static_cast<std::size_t>(helpers + 1)]);
    if (spares_)
        for (int i = 0; i <= helpers; ++i)
            spares_[i].tasks.reset(new (std::nothrow) Task[kMaxMoves]);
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
        int toWake = 0;
        {
            threads::Hold hold(parkLock_);
            while (!stopping_ && generation_ == seen) wake_.wait(parkLock_);
            if (stopping_) return;
            seen = generation_;
            // Woken after the search has ended: it was done without this helper, and its
            // nodes may already be the next search's.
            if (!open_) continue;
            ++inside_;
            toWake = wakingMore();
        }
        wake(toWake);
        for (int i = 0; i < lineLength_; ++i) helper.positions[line_[i].depth] = line_[i].position;
        SearchWork work{settings_, helper.positions, helper.searchMoves, helper.moveScores};
        for (int i = lineLength_ - 1; i > 0; --i) runTasks(work, line_[i], nullptr);
        if (rootShared_) runTasks(work, root_, &spares_[1 + (&helper - helpers_.get())]);
        joinOthers(work);
        {
            threads::Hold hold(parkLock_);
            if (--inside_ == 0) idle_.notifyAll();
        }
    }
}

int SearchPool::wakingMore() {
    const int count = asleep_ < kWokenByEach ? asleep_ : kWokenByEach;
    asleep_ -= count;
    return count;
}

void SearchPool::wake(int count) {
    // Outside parkLock_, which the woken helper takes first.
    for (int i = 0; i < count; ++i) wake_.notifyOne();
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
    parentBound = kWorstScore;
    record = nullptr;
    stopped.store(false);
    successor = nullptr;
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
    int toWake = 0;
    if (shared) {
        if (!started_) startHelpers();
        threads::Hold hold(parkLock_);
        ++generation_;
        open_ = true;
        asleep_ = helperCount_;
        toWake = wakingMore();
    }
    wake(toWake);
    for (int i = lineLength_ - 1; i > 0; --i) {
        runTasks(work, line_[i], nullptr);
        settleFirstChild(work, i);
    }
    runTasks(work, root_, &spares_[0]);
    joinOthers(work);
    if (shared) {
        threads::Hold hold(parkLock_);
        // Only the helpers at work on it are waited for: one the system has not yet run
        // since it was woken finds the search ended and leaves it alone, so that a short
        // think does not wait for every helper to wake and go back to sleep.
        open_ = false;
        while (inside_ > 0) idle_.wait(parkLock_);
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

void SearchPool::settleFirstChild(const SearchWork& work, int index) {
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
    // The caller goes on to the parent's children.
    if (!parent.handOnIfAlone(work)) parent.settledMore.notifyAll();
}

void SearchPool::runTasks(SearchWork& work, SharedNode& node, SharedNode* spare) {
    for (;;) {
        // While children are searched alone, the next one is left to the thread that
        // settles the one before it, which goes on to it at once: taken here, it would
        // wait for that settling and hand the node from thread to thread, a wake-up a
        // child, which costs more than a child whose every move loses the king.
        if (node.next.load() > 0) {
            threads::Hold hold(node.commitLock);
            while (node.successor != &work && node.next.load() < node.taskCount &&
                   (node.next.load() > node.settled || node.successor != nullptr) &&
                   !node.boundLetsSiblingsStop() && !node.stopped.load())
                node.settledMore.wait(node.commitLock);
        }
        const int j = node.next.fetch_add(1);
        if (node.successor == &work) {
            threads::Hold hold(node.commitLock);
            node.successor = nullptr;
        }
        if (j >= node.taskCount) return;
        Task& task = node.tasks[j];
        // A child is searched alone, after every child before it has settled, until the
        // settled children give a bound that lets their siblings stop early: the first
        // child always, and the next ones while every child so far lost the king. A child
        // given no such bound would be searched whole, and the one-thread search may
        // well have a bound for it by then (a later sibling that keeps the king).
        if (j > 0) {
            threads::Hold hold(node.commitLock);
            while (node.settled < j && !node.boundLetsSiblingsStop() && !node.stopped.load())
                node.settledMore.wait(node.commitLock);
        }
        // A quiet move after the seventh is searched only while the node is open, and
        // once the settled children have closed it nothing can open it again. Nothing is
        // searched for a node that has been cut.
        if (!(task.lateQuiet && node.closed.load()) && !node.stopped.load()) {
            const float bound = node.bound.load();
            const int childDepth = node.depth + 1;
            buildChild(work.positions[node.depth], work.positions[childDepth], node.side,
                       task.move);
            task.record.steps = 0;
            task.record.liveBound = &node.bound;
            if (spare != nullptr && childDepth <= settings_.level) {
                searchJoinable(work, *spare, task, bound);
            } else {
                work.nodeCount = 0;
                work.record = &task.record;
                work.recordDepth = childDepth;
                task.record.score = searchFrom(work, childDepth, 1 - node.side, bound,
                                               KnownScore{true, task.childStatic});
                task.record.totalLeaves = work.nodeCount;
                leavesSearched_.fetch_add(work.nodeCount, std::memory_order_relaxed);
            }
        }
        threads::Hold hold(node.commitLock);
        task.done = true;
        const int before = node.settled;
        node.settle();
        // Handed on, no other thread can go on: every child taken has settled.
        if (node.handOnIfAlone(work)) continue;
        if (node.settled > before || node.stopped.load()) node.settledMore.notifyAll();
    }
}

void SearchPool::searchJoinable(SearchWork& work, SharedNode& node, Task& task, float bound) {
    const int side = 1 - root_.side;
    Move moves[kMaxMoves];
    float childStatic[kMaxMoves];
    float settled = 0.0f;
    work.nodeCount = 0;
    const int count = listSharedChildren(work, kRootChildDepth, side, moves, childStatic, settled);
    if (count < 0) {
        // No move, or futile: settled at once, as the one-thread search finds it.
        task.record.score = settled;
        task.record.totalLeaves = work.nodeCount;
        leavesSearched_.fetch_add(work.nodeCount, std::memory_order_relaxed);
        return;
    }
    node.start(kRootChildDepth, side, work.positions[kRootChildDepth], moves, childStatic, count);
    node.parentBound = bound;
    node.record = &task.record;
    {
        threads::Hold hold(joinLock_);
        node.joinable = true;
    }
    runTasks(work, node, nullptr);
    {
        threads::Hold hold(node.commitLock);
        while (!node.complete()) node.settledMore.wait(node.commitLock);
        task.record.score = node.score();
        task.record.totalLeaves = node.leaves;
    }
    // The node is used again only once every thread that joined it has left it.
    threads::Hold hold(joinLock_);
    node.joinable = false;
    while (node.visitors > 0) visitorsLeft_.wait(joinLock_);
}

void SearchPool::joinOthers(SearchWork& work) {
    for (;;) {
        SharedNode* joined = nullptr;
        {
            threads::Hold hold(joinLock_);
            for (int i = 0; i < threads() && joined == nullptr; ++i) {
                SharedNode& node = spares_[i];
                if (node.joinable && !node.stopped.load() && node.next.load() < node.taskCount)
                    joined = &node;
            }
            if (joined == nullptr) return;
            ++joined->visitors;
        }
        work.positions[joined->depth] = joined->position;
        runTasks(work, *joined, nullptr);
        threads::Hold hold(joinLock_);
        if (--joined->visitors == 0) visitorsLeft_.notifyAll();
    }
}

// The rules of a full-width node, as searchFullWidth applies them, over the children in
// the node's order as far as they are done.
bool SearchPool::SharedNode::handOnIfAlone(const SearchWork& work) {
    if (!(settled == next.load() && next.load() < taskCount && !boundLetsSiblingsStop() &&
          !stopped.load()))
        return false;
    successor = &work;
    return true;
}

void SearchPool::SharedNode::settle() {
    if (stopped.load()) return;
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
            // Where searchFullWidth's improveAndStop stops, the node stops.
            if (record != nullptr && (-best <= parentBound || record->noteAndStop(best, leaves)))
                stopped.store(true);
        } else if (record != nullptr && record->stopsWithoutImproving(best)) {
            stopped.store(true);
        }
        if (stopped.load()) {
            // Every child still searched stops at its next move: no bound is higher.
            bound.store(kCutBound);
            return;
        }
    }
    bound.store(best);
    if (!cap.open) closed.store(true);
}

}  // namespace xq
