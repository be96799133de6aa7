// SPDX-License-Identifier: GPL-3.0-or-later
// The Engine's creation and end, and the threads its search runs on: the calling
// thread alone, or it and the helpers of a SearchPool.
#include "engine.h"

#include <cstdlib>

#include "eval/evaluate.h"
#include "search/search_pool.h"
#include "search/thread_count.h"

namespace xq {

Engine::Engine() : pool_(SearchPool::create(searchThreadsFromEnvironment())) {}

Engine::~Engine() = default;

void Engine::setSearchThreads(int count) {
    pool_.reset();
    pool_ = SearchPool::create(count < kMaxSearchThreads ? count : kMaxSearchThreads);
}

int Engine::searchThreads() const {
    return pool_ ? pool_->threads() : 1;
}

void Engine::endSearchThreads() {
    if (pool_) pool_->stop();
}

void Engine::endSearchThreadsAtUnload() {
    if (pool_) pool_->endAtUnload();
}

bool Engine::searchThreadsRunning() const {
    return pool_ && pool_->running();
}

int searchThreadsFromEnvironment() {
    return searchThreadsFor(std::getenv("XQCORE_THREADS"));
}

float Engine::evaluate(const Position& position) const {
    return xq::evaluate(position, plyCount);
}

}  // namespace xq
