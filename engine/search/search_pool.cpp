// SPDX-License-Identifier: GPL-3.0-or-later
// The parallel search's scheduling: the shared nodes listed, their children taken by the
// threads and settled in each node's order (search_pool.h sketches the phases).
#include "search/search_pool.h"

#include <limits>

#include "search/search.h"

namespace xq {

namespace {

// The bound of a node that has been cut, which cuts every child at its next move.
constexpr float kCutBound = std::numeric_limits<float>::infinity();

}  // namespace

void SearchPool::SharedNode::start(NodeRole nodeRole, int nodeDepth, int nodeSide,
                                   const Position& node, const Move* moves,
                                   const float* childStatic, int count, float parentBound,
                                   ChildRecord* record) {
    role = nodeRole;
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
        task.alwaysSearched = QuietMoveCap::alwaysSearched(capture, quietListed);
        task.childStatic = childStatic[j];
        task.done = false;
        quietListed += !capture;
    }
    next.store(0);
    bound.store(kWorstScore);
    closed.store(false);
    settled = 0;
    rules = FullWidthNode(parentBound, role == NodeRole::kRootChild ? record : nullptr);
    leaves = 0;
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
    Move moves[kMaxMoves];
    float childStatic[kMaxMoves];
    float settled = 0.0f;
    const int count = listSharedChildren(work, kRootDepth, side, moves, childStatic, settled);
    if (count < 0) {
        engine.nodeCount += work.nodeCount;
        return settled;
    }
    settings_ = work.settings;
    root_.start(NodeRole::kRoot, kRootDepth, side, engine.positions[kRootDepth], moves, childStatic,
                count);

    // The first child is searched alone, so the helpers take root children only when at
    // least two follow it: with one, a helper would only take it over while this thread
    // waited, which costs the hand-over and gains nothing. Meanwhile they share the first
    // child's children, when it has enough of them.
    rootShared_ = root_.taskCount > 2;
    listLine(work);
    // The helpers are woken once there is something to share: at once for the line's
    // children; for the root's, once the children settled give a bound their siblings can
    // stop at, or a root child searched alone has children to share. A search that never
    // gets there, a think of a fraction of a millisecond, wakes none of them.
    helpersWoken_.store(false);
    if (lineLength_ > 1) wakeHelpersOnce();
    for (int i = lineLength_ - 1; i > 0; --i) {
        runTasks(work, line_[i], nullptr);
        settleFirstChild(work, i);
    }
    runTasks(work, root_, &spares_[0]);
    joinOthers(work);
    if (helpersWoken_.load()) waitForHelpers();

    engine.nodeCount += root_.leaves;
    if (root_.rules.hasBest()) engine.bestMove = root_.rules.bestMove();
    if (root_.kingCapture >= 0)
        return captureKing(work, kRootDepth, side, moves[root_.kingCapture]);
    return root_.rules.best();
}

void SearchPool::helpSearch(Helper& helper) {
    for (int i = 0; i < lineLength_; ++i) helper.positions[line_[i].depth] = line_[i].position;
    SearchWork work{settings_, helper.positions, helper.searchMoves, helper.moveScores};
    for (int i = lineLength_ - 1; i > 0; --i) runTasks(work, line_[i], nullptr);
    if (rootShared_) runTasks(work, root_, &spares_[1 + (&helper - helpers_.get())]);
    joinOthers(work);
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
        child.start(NodeRole::kLine, depth, 1 - parent.side, work.positions[depth], moves,
                    childStatic, count);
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
        // Kept waiting at the root, a thread takes the children of the root child being
        // searched instead (joinOthers), as it would once no root child was left.
        for (bool retry = node.next.load() > 0; retry;) {
            const std::uint64_t joinables = joinablesMade_.load();
            {
                threads::Hold hold(node.commitLock);
                if (!node.waitsToTake(work)) break;
                if (spare == nullptr || joinables == work.joinablesSeen) {
                    node.settledMore.wait(node.commitLock);
                    continue;
                }
            }
            work.joinablesSeen = joinables;
            joinOthers(work);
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
        bool siblingsCanStop = false;
        if (j > 0) {
            threads::Hold hold(node.commitLock);
            while (node.settled < j && !node.boundLetsSiblingsStop() && !node.stopped.load())
                node.settledMore.wait(node.commitLock);
            siblingsCanStop = node.boundLetsSiblingsStop();
        }
        // The root's children can now be shared: the helpers are woken if they are not yet.
        if (siblingsCanStop && spare != nullptr && rootShared_) wakeHelpersOnce();
        // A move the cap would not admit is not searched: once the settled children have
        // closed the node to later quiet moves nothing can open it again. Nothing is
        // searched for a node that has been cut.
        if (QuietMoveCap::admits(task.alwaysSearched, !node.closed.load()) &&
            !node.stopped.load()) {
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
    node.start(NodeRole::kRootChild, kRootChildDepth, side, work.positions[kRootChildDepth], moves,
               childStatic, count, bound, &task.record);
    {
        threads::Hold hold(joinLock_);
        node.joinable = true;
    }
    // The threads kept waiting at the root may take its children, if it has any to share.
    if (node.taskCount > 1 && rootShared_) {
        wakeHelpersOnce();
        joinablesMade_.fetch_add(1);
        { threads::Hold hold(root_.commitLock); }
        root_.settledMore.notifyAll();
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

bool SearchPool::SharedNode::waitsToTake(const SearchWork& work) const {
    return successor != &work && next.load() < taskCount &&
           (next.load() > settled || successor != nullptr) && !boundLetsSiblingsStop() &&
           !stopped.load();
}

bool SearchPool::SharedNode::handOnIfAlone(const SearchWork& work) {
    if (!(settled == next.load() && next.load() < taskCount && !boundLetsSiblingsStop() &&
          !stopped.load()))
        return false;
    successor = &work;
    return true;
}

// The children in the node's order, as far as they are done, taken by the node's rules as
// searchFullWidth takes them.
void SearchPool::SharedNode::settle() {
    if (stopped.load()) return;
    while (settled < taskCount && tasks[settled].done) {
        const Task& task = tasks[settled++];
        if (!rules.searches(task.capture)) continue;
        float score = 0.0f;
        std::int32_t childLeaves = 0;
        task.record.resultFor(rules.best(), score, childLeaves);
        leaves += childLeaves;
        if (rules.takeAndStop(score, task.move, leaves)) {
            stopped.store(true);
            // Every child still searched stops at its next move: no bound is higher.
            bound.store(kCutBound);
            return;
        }
    }
    bound.store(rules.best());
    if (!rules.admitsLateQuietMoves()) closed.store(true);
}

}  // namespace xq
