// SPDX-License-Identifier: GPL-3.0-or-later
// The parallel search's helper threads: their storage, their start at the first shared
// search, their parking between searches, the wake-up for one search and their end.
#include <new>

#include "search/search_pool.h"

namespace xq {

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
        helpSearch(helper);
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

void SearchPool::wakeHelpersOnce() {
    // Only the caller runs the search until the helpers are woken, so only it gets here
    // with the flag clear.
    if (helpersWoken_.load(std::memory_order_relaxed)) return;
    helpersWoken_.store(true, std::memory_order_relaxed);
    wakeHelpers();
}

void SearchPool::wakeHelpers() {
    if (!started_) startHelpers();
    int toWake = 0;
    {
        threads::Hold hold(parkLock_);
        ++generation_;
        open_ = true;
        asleep_ = helperCount_;
        toWake = wakingMore();
    }
    wake(toWake);
}

void SearchPool::waitForHelpers() {
    threads::Hold hold(parkLock_);
    // Only the helpers at work on it are waited for: one the system has not yet run since
    // it was woken finds the search ended and leaves it alone, so that a short think does
    // not wait for every helper to wake and go back to sleep.
    open_ = false;
    while (inside_ > 0) idle_.wait(parkLock_);
}

}  // namespace xq
