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
// The helper threads start at the first search that shares its children and then wait
// for the next one. Stopping them (stop, endAtUnload, the destructor) leaves the pool as
// it was before its first search: a later search starts them again.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine.h"
#include "search_work.h"
#include "threads.h"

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
    // One root child. move, capture and lateQuiet are written by searchRoot before the
    // helpers are woken and only read after. `record` is written by the one thread that
    // took the task from nextTask_, without a lock, while it searches the child; that
    // thread then sets `done` under commitLock_, and settle() reads the record only
    // under commitLock_ and only once `done` is set, so the lock orders every write to
    // the record before every read of it.
    struct Task {
        Move move;
        bool capture;
        bool lateQuiet;  // a quiet move after the seven always searched
        bool done;       // under commitLock_
        ChildRecord record;
    };

    explicit SearchPool(int helpers);
    bool startHelpers();
    void stopHelpers(bool atUnload);
    // Lists the root's children as tasks, up to the first king capture (its index in
    // the root's list, or -1).
    int listTasks(const Position& root, const MoveList& list, int count);
    static void helperMain(void* self);
    void helperLoop(Helper& helper);
    void runTasks(SearchWork& work);
    void settle();  // under commitLock_
    // Whether the settled children's best is a bound a sibling can stop at: not a lost
    // king (or no child settled yet). Under commitLock_.
    bool boundLetsSiblingsStop() const { return best_ > -kDecisiveScore; }

    int helperCount_;
    std::unique_ptr<Helper[]> helpers_;
    std::unique_ptr<Task[]> tasks_;
    bool started_ = false;

    // The search in hand, written before the helpers are woken.
    SearchSettings settings_{};
    int side_ = 0;
    Position root_{};
    int taskCount_ = 0;
    std::atomic<int> nextTask_{0};
    std::atomic<float> bound_{kWorstScore};  // the settled children's best
    std::atomic<bool> closed_{false};        // the settled children ended the open flag
    std::atomic<std::int64_t> leavesSearched_{0};

    // The root's rules over the children settled so far.
    threads::Mutex commitLock_;
    threads::Condition settledMore_;  // a child has settled
    int settled_ = 0;
    float best_ = kWorstScore;
    QuietMoveCap cap_;
    std::int32_t leaves_ = 0;
    bool haveBest_ = false;
    Move bestMove_{};

    // Waking the helpers and waiting for them.
    threads::Mutex parkLock_;
    threads::Condition wake_;
    threads::Condition idle_;
    std::uint64_t generation_ = 0;       // the search the helpers are to join
    std::uint64_t startGeneration_ = 0;  // generation_ when the helpers were started
    int busy_ = 0;
    bool stopping_ = false;  // set by stopHelpers until the helpers have ended
};

}  // namespace xq
