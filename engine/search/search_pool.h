// SPDX-License-Identifier: GPL-3.0-or-later
// The parallel search: the root's children searched at once on several threads, with
// the moves and node counts of the one-thread search.
//
// A child of the root is a search of its own, given the best score the root has found
// before it. Each thread takes the next child in the root's order and searches it with
// the best score known from the children before it that are settled; that bound can only
// be lower than the one the one-thread search gives, and a lower bound only lets the
// child go on longer on the same course (search_work.h, ChildRecord), until the bound
// settled meanwhile stops it. Children are taken alone, each after the ones before it
// have settled, until the settled best is a bound worth having (the first child, and
// more while every child so far lost the king): given none, a child would be searched
// whole, however little of it the one-thread search needs. The children are
// settled in the root's order: each one's score and leaf count are those its record
// gives for the true bound, and the root's rules are the one-thread search's own
// (QuietMoveCap for the quiet moves, captureKing for a king capture, search_work.h).
//
// The first child, searched alone, is given no bound, so it is a full-width node of the
// same kind as the root, and so is its own first child, and so on down the line of first
// children: while the first child is searched, the children of each node on that line
// are shared the same way (SharedNode), the deepest node's first, and each node's score
// and leaves are those of its children, settled in its order, which settle the first
// child of the node above it. The root's other children are shared last.
//
// A thread searches each root child it takes as a SharedNode of its own too, given the
// root's bound: a thread that finds no root child left to take joins one of those and
// takes its children, instead of waiting for the last root children to end. Such a node
// settles its children by the same rules, stops where searchFullWidth would (the bound
// it was given, or the root's best settled meanwhile) and notes that course in its
// task's record; the children still searched when it stops stop at their next move.
//
// The helper threads start at the first search that shares its children and then wait
// for the next one. Stopping them (stop, endAtUnload, the destructor) leaves the pool as
// it was before its first search: a later search starts them again.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine.h"
#include "search/search_work.h"
#include "search/threads.h"

namespace xq {

class SearchPool {
  public:
    // Storage for the calling thread and threads - 1 helpers, whose threads start at the
    // first search. Null when threads < 2 or the memory cannot be had.
    static std::unique_ptr<SearchPool> create(int threads);
    ~SearchPool();
    SearchPool(const SearchPool&) = delete;
    SearchPool& operator=(const SearchPool&) = delete;

    int threads() const { return helperCount_ + 1; }
    // The whole search from engine.positions[1] for side (bound kWorstScore): adds the
    // leaves to engine.nodeCount and sets engine.bestMove as the one-thread search does.
    float searchRoot(Engine& engine, int side);
    // Ends the helper threads and waits for them; the next search starts new ones.
    void stop();
    // For the unloading of the library: ends the helpers without waiting for them to
    // return (threads.h, Thread::endWhileWaiting).
    void endAtUnload();
    // Whether helper threads are running (between a shared search and a stop).
    bool running() const { return started_; }
    // The leaves every thread searched in the last search, the part no bound needed
    // included: what the root cost here, where the leaves it adds to engine.nodeCount are
    // what it costs the one-thread search.
    std::int64_t leavesSearched() const { return leavesSearched_.load(); }

  private:
    struct Helper;
    // One child of a shared node. move, capture, lateQuiet and childStatic are written
    // before the threads take tasks and only read after. `record` is written by the one
    // thread that took the task from the node's `next`, without a lock, while it searches
    // the child; that thread then sets `done` under the node's commitLock, and settle()
    // reads the record only under commitLock and only once `done` is set, so the lock
    // orders every write to the record before every read of it.
    struct Task {
        Move move;
        bool capture;
        bool lateQuiet;     // a quiet move after the seven always searched
        float childStatic;  // the child's own static score
        bool done;          // under commitLock
        ChildRecord record;
    };

    // A full-width node given no bound (the root, or its first child) whose children the
    // threads take one by one and settle in the node's order, with the one-thread
    // search's rules for a full-width node: QuietMoveCap for the quiet moves, captureKing
    // for a king capture (search_work.h).
    struct SharedNode {
        int depth = kRootDepth;
        int side = 0;
        Position position{};  // positions[depth]
        std::unique_ptr<Task[]> tasks;
        int taskCount = 0;
        int kingCapture = -1;  // the place of the king capture that ends the node, or -1
        std::atomic<int> next{0};
        std::atomic<float> bound{kWorstScore};  // the settled children's best
        std::atomic<bool> closed{false};        // the settled children ended the open flag

        // A root child searched this way is given the root's bound so far: it stops where
        // that bound, or the root's settled best (its record's liveBound), cuts it, and
        // notes its course in its task's record as the one-thread search does. The
        // root and the line are given none (no record).
        float parentBound = kWorstScore;
        ChildRecord* record = nullptr;
        std::atomic<bool> stopped{false};  // cut: the children not yet settled are not needed
        bool joinable = false;             // under the pool's joinLock_
        int visitors = 0;                  // threads taking its children for it, the same

        // The node's rules over the children settled so far.
        threads::Mutex commitLock;
        threads::Condition settledMore;  // a child has settled
        int settled = 0;
        float best = kWorstScore;
        QuietMoveCap cap;
        std::int32_t leaves = 0;
        bool haveBest = false;
        Move bestMove{};

        // Lists moves[0..count), taken in that order, as tasks, up to the first king
        // capture; clears what the last search left.
        void start(int nodeDepth, int nodeSide, const Position& node, const Move* moves,
                   const float* childStatic, int count);
        void settle();  // under commitLock
        // While the children are searched alone (no bound a sibling can stop at), the
        // thread that has settled every child taken so far takes the next one itself:
        // `successor` names its work, and the others wait while it is set. Under
        // commitLock, as is successor. True when handed on.
        bool handOnIfAlone(const SearchWork& work);
        const SearchWork* successor = nullptr;
        // Whether the settled children's best is a bound a sibling can stop at: not a
        // lost king (or no child settled yet). Under commitLock.
        bool boundLetsSiblingsStop() const { return best > -kDecisiveScore; }
        // Every child has settled, or the node was cut. Under commitLock.
        bool complete() const { return stopped.load() || settled == taskCount; }
        // The node's score once complete.
        float score() const {
            return kingCapture >= 0 && !stopped.load() ? kKingCaptureScore : best;
        }
    };

    explicit SearchPool(int helpers);
    bool startHelpers();
    void stopHelpers(bool atUnload);
    static void helperMain(void* self);
    void helperLoop(Helper& helper);
    // Takes the node's children one by one until none is left. A root child is searched
    // as `spare`, whose children other threads can join, when it is given.
    void runTasks(SearchWork& work, SharedNode& node, SharedNode* spare);
    // Searches root child `task` (built in work.positions[kRootChildDepth]) given `bound`
    // as `node`, sharing its children with the threads that have no root child left.
    void searchJoinable(SearchWork& work, SharedNode& node, Task& task, float bound);
    // Takes the children of the root children other threads search that way, until none
    // is left to take.
    void joinOthers(SearchWork& work);
    // Lists the line of first children below the root whose children are worth sharing
    // (line_[1..lineLength_)); a first child not on it is its parent's task like any.
    void listLine(SearchWork& work);
    // Settles the first child of line_[index - 1], line_[index], from its children once
    // they have all settled.
    // The calling thread, `work`, goes on to line_[index - 1]'s children.
    void settleFirstChild(const SearchWork& work, int index);

    int helperCount_;
    std::unique_ptr<Helper[]> helpers_;
    bool started_ = false;

    // The search in hand, written before the helpers are woken.
    SearchSettings settings_{};
    // The root, then its first child, that child's first child and so on, each given no
    // bound: the nodes whose children are shared.
    static constexpr int kLongestLine = 8;
    SharedNode line_[kLongestLine];
    SharedNode& root_ = line_[0];
    int lineLength_ = 1;
    bool rootShared_ = false;  // the helpers take root children
    // A node for each thread (the caller's first) to search a root child in.
    std::unique_ptr<SharedNode[]> spares_;
    threads::Mutex joinLock_;
    threads::Condition visitorsLeft_;
    std::atomic<std::int64_t> leavesSearched_{0};

    // Waking the helpers and waiting for them.
    threads::Mutex parkLock_;
    threads::Condition wake_;
    threads::Condition idle_;
    std::uint64_t generation_ = 0;       // the search the helpers are to join
    std::uint64_t startGeneration_ = 0;  // generation_ when the helpers were started
    bool open_ = false;                  // the search in hand takes helpers still
    int inside_ = 0;                     // helpers at work on it
    // The helpers are woken as a tree: the caller wakes two, each helper that joins the
    // search wakes two more while any is left asleep, so the caller pays for two wake-ups
    // instead of one for every helper, the whole pool is up after a few wake-ups' time,
    // and a search that has ended before then wakes no more of them.
    static constexpr int kWokenByEach = 2;
    int asleep_ = 0;         // helpers not yet woken for the search in hand
    int wakingMore();        // how many the next wake-up wakes, under parkLock_
    void wake(int count);    // outside it
    bool stopping_ = false;  // set by stopHelpers until the helpers have ended
};

}  // namespace xq
