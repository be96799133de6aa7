// SPDX-License-Identifier: GPL-3.0-or-later
// The parallel search: the root's children searched at once on several threads, with
// the moves and node counts of the one-thread search.
//
// A SharedNode is a full-width node whose children (its tasks) the threads take one by
// one; each child is searched with the best score the node's settled children give, which
// is never above the bound the one-thread search gives it, so the child only goes on
// longer on the same course (ChildRecord, search_work.h). The children are settled in the
// node's order by the one-thread search's rules (FullWidthNode, full_width_node.h), each
// with the score and leaves its record gives for the true bound. A search runs in phases:
//
//   1. list   the root (NodeRole::kRoot) and the line of its first children, each given
//             no bound (NodeRole::kLine), while each has three children or more (at
//             most kLongestLine nodes, none below searchLevel);
//   2. wake   the helpers (pool_threads.cpp), two by two, once there is something to
//             share: at once for the line, for the root once a settled bound lets its
//             children stop or a root child searched alone has children to share;
//   3. line   all threads take the children of the line's nodes, deepest first; the
//             calling thread settles each node's parent's first task from it;
//   4. root   the root's other children, each searched by the thread that took it as a
//             SharedNode of its own (NodeRole::kRootChild) given the root's bound so far;
//   5. join   a thread with no root child left takes the children of those root children
//             still searched; a root child stops where searchFullWidth would, and its
//             children still searched stop at their next move;
//   6. wait   for every helper at work on the search to leave it (one woken too late
//             leaves it alone); the root's best is the search's.
// Phases 3 to 5 overlap: each thread goes on to the next as it runs out of work.
//
// A child is taken alone, after the ones before it have settled, until the settled best is
// a bound worth having (the first child, and more while every child so far lost the king);
// meanwhile the thread that settled the last one takes the next (SharedNode::successor),
// and the threads kept waiting at the root join the root child being searched.
//
// Which lock guards what:
//   SharedNode::commitLock  the node's rules, settled, leaves, successor, each task's
//                           `done` and the reading of its record; settledMore waits on it
//   joinLock_               every spare node's joinable and visitors; visitorsLeft_
//   parkLock_               generation_, startGeneration_, open_, inside_, asleep_,
//                           stopping_; wake_, idle_
//   atomics, no lock        a node's next, bound, closed and stopped; leavesSearched_,
//                           joinablesMade_; helpersWoken_ (set by the caller alone)
//   written before the wake settings_, lineLength_, rootShared_, the line's nodes' tasks
//                           and positions; a spare's before joinable is set
//   one thread only         started_, helperCount_ (the pool's owner); a task's record
//                           while the thread that took it searches it
//
// The helper threads start at the first search that shares its children and then wait
// for the next one. Stopping them (stop, endAtUnload, the destructor) leaves the pool as
// it was before its first search: a later search starts them again.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine.h"
#include "search/full_width_node.h"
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
    // A helper thread and the search storage it works on.
    struct Helper {
        SearchPool* pool = nullptr;
        Position positions[kSearchPositions];
        MoveList searchMoves[kSearchMoveLists];
        float moveScores[kMaxMoves];
        threads::Thread thread;
    };
    // One child of a shared node. move, capture, alwaysSearched and childStatic are
    // written before the threads take tasks and only read after. `record` is written by
    // the one thread that took the task from the node's `next`, without a lock, while it
    // searches the child; that thread then sets `done` under the node's commitLock, and
    // settle() reads the record only under commitLock and only once `done` is set, so the
    // lock orders every write to the record before every read of it.
    struct Task {
        Move move;
        bool capture;
        bool alwaysSearched;  // searched whatever its siblings return (QuietMoveCap)
        float childStatic;    // the child's own static score
        bool done;            // under commitLock
        ChildRecord record;
    };

    // What a shared node is to the search: the root, a node on the line of first children
    // below it (both given no bound), or a root child searched by the thread that took it,
    // given the root's bound so far and noting its course in its task's record.
    enum class NodeRole { kRoot, kLine, kRootChild };

    struct SharedNode {
        NodeRole role = NodeRole::kRoot;
        int depth = kRootDepth;
        int side = 0;
        Position position{};  // positions[depth]
        std::unique_ptr<Task[]> tasks;
        int taskCount = 0;
        int kingCapture = -1;  // the place of the king capture that ends the node, or -1
        std::atomic<int> next{0};
        std::atomic<float> bound{kWorstScore};  // the settled children's best
        std::atomic<bool> closed{false};        // the settled children closed the quiet moves
        std::atomic<bool> stopped{false};       // cut: the children not yet settled are not needed
        bool joinable = false;                  // a root child other threads may join now
        int visitors = 0;                       // threads taking its children for it

        threads::Mutex commitLock;
        threads::Condition settledMore;  // a child has settled
        int settled = 0;                 // the children settled so far, in order
        FullWidthNode rules;             // over the settled children
        std::int32_t leaves = 0;

        // Lists moves[0..count), taken in that order, as tasks, up to the first king
        // capture; clears what the last search left. A root child is given its parent's
        // bound and the record it notes its course in; the others none.
        void start(NodeRole nodeRole, int nodeDepth, int nodeSide, const Position& node,
                   const Move* moves, const float* childStatic, int count,
                   float parentBound = kWorstScore, ChildRecord* record = nullptr);
        void settle();  // under commitLock
        // While the children are searched alone (no bound a sibling can stop at), the
        // thread that has settled every child taken so far takes the next one itself:
        // `successor` names its work, and the others wait while it is set. Under
        // commitLock, as is successor. True when handed on.
        bool handOnIfAlone(const SearchWork& work);
        // Whether the thread of `work` is to wait before it takes a child: they are
        // searched alone and another thread is to take the next. Under commitLock.
        bool waitsToTake(const SearchWork& work) const;
        const SearchWork* successor = nullptr;
        // Whether the settled children's best is a bound a sibling can stop at: not a
        // lost king (or no child settled yet). Under commitLock.
        bool boundLetsSiblingsStop() const { return rules.best() > -kDecisiveScore; }
        // Every child has settled, or the node was cut. Under commitLock.
        bool complete() const { return stopped.load() || settled == taskCount; }
        // The node's score once complete.
        float score() const {
            return kingCapture >= 0 && !stopped.load() ? kKingCaptureScore : rules.best();
        }
    };

    explicit SearchPool(int helpers);
    bool startHelpers();
    void stopHelpers(bool atUnload);
    static void helperMain(void* self);
    // Parks a helper between searches and runs helpSearch for each one it is woken for.
    void helperLoop(Helper& helper);
    // Starts the helpers if need be and wakes them for the search in hand; then waits
    // until every one at work on it has left it.
    void wakeHelpers();
    void waitForHelpers();
    // wakeHelpers, the first time it is called in a search.
    void wakeHelpersOnce();
    std::atomic<bool> helpersWoken_{false};
    // A helper's part of the search in hand: the line's children, the root's, then the
    // children of the root children other threads search.
    void helpSearch(Helper& helper);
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
    // they have all settled; the calling thread, `work`, goes on to line_[index - 1]'s.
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
    // Root children made joinable so far: a thread kept waiting at the root joins them
    // again only once a new one is made (SearchWork::joinablesSeen).
    std::atomic<std::uint64_t> joinablesMade_{0};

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
