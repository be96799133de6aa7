#include "search_pool.h"

#include <cstdlib>
#include <new>

#include "search.h"

namespace xq {

struct SearchPool::Helper {
    SearchPool* pool = nullptr;
    Position positions[kSearchPositions];
    MoveList searchMoves[kSearchMoveLists];
    float moveScores[kMaxMoves];
    ScoreCache cache;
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
    started_ = false;
}

bool SearchPool::startHelpers() {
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
    for (;;) {
        {
            threads::Hold hold(parkLock_);
            while (!stopping_ && generation_ == seen) wake_.wait(parkLock_);
            if (stopping_) return;
            seen = generation_;
        }
        helper.positions[1] = root_;
        helper.cache.newSearch();
        SearchWork work{*engine_, helper.positions, helper.searchMoves, helper.moveScores,
                        helper.cache};
        runTasks(work);
        {
            threads::Hold hold(parkLock_);
            if (--busy_ == 0) idle_.notifyAll();
        }
    }
}

float SearchPool::searchRoot(Engine& engine, int side) {
    engine.scoreCache_.newSearch();
    SearchWork work{engine, engine.positions, engine.searchMoves, engine.moveScores,
                    engine.scoreCache_};
    float staticScore = 0.0f;
    const int count = listRootMoves(work, side, staticScore);
    if (count == 0) {
        ++engine.nodeCount;
        return staticScore;
    }

    // Every child up to the first king capture, which ends the root when it is reached.
    const Position& root = engine.positions[1];
    const MoveList& list = engine.searchMoves[1];
    int kingCapture = -1;
    int quietListed = 0;
    taskCount_ = 0;
    for (int j = 0; j < count; ++j) {
        const Move& move = list.moves[j];
        const std::uint8_t target = root.board[squareOf(move.toColumn, move.toRow)];
        const bool capture = target != kNone;
        if (capture && pieceNumberOf(target) == kKing) {
            kingCapture = j;
            break;
        }
        Task& task = tasks_[taskCount_++];
        task.move = move;
        task.capture = capture;
        task.lateQuiet = !capture && quietListed >= kQuietMovesAlwaysSearched;
        task.done = false;
        quietListed += !capture;
    }

    engine_ = &engine;
    side_ = side;
    root_ = root;
    nextTask_.store(0);
    bound_.store(kWorstScore);
    closed_.store(false);
    settled_ = 0;
    best_ = kWorstScore;
    quiet_ = 0;
    open_ = true;
    leaves_ = 0;
    haveBest_ = false;

    // A single child is searched here, without waking the helpers.
    const bool shared = taskCount_ > 1;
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
    if (kingCapture >= 0) {
        buildChild(root, engine.positions[2], side, list.moves[kingCapture]);
        engine.bestMove = list.moves[kingCapture];
        return kKingCaptureScore;
    }
    return best_;
}

void SearchPool::runTasks(SearchWork& work) {
    for (;;) {
        const int j = nextTask_.fetch_add(1);
        if (j >= taskCount_) return;
        Task& task = tasks_[j];
        // The first child is searched alone: the bound it gives its siblings is what
        // lets them stop early, and without it each would be searched whole.
        if (j > 0) {
            threads::Hold hold(commitLock_);
            while (settled_ == 0) firstSettled_.wait(commitLock_);
        }
        // A quiet move after the seventh is searched only while the open flag holds, and
        // once the settled children have ended it nothing can bring it back.
        if (!(task.lateQuiet && closed_.load())) {
            const float bound = bound_.load();
            buildChild(work.positions[1], work.positions[2], side_, task.move);
            work.nodeCount = 0;
            task.record.steps = 0;
            task.record.liveBound = &bound_;
            work.record = &task.record;
            task.record.score = searchFrom(work, 2, 1 - side_, bound);
            task.record.totalLeaves = work.nodeCount;
        }
        threads::Hold hold(commitLock_);
        task.done = true;
        const bool first = settled_ == 0;
        settle();
        if (first && settled_ > 0) firstSettled_.notifyAll();
    }
}

void SearchPool::settle() {
    while (settled_ < taskCount_ && tasks_[settled_].done) {
        const Task& task = tasks_[settled_++];
        if (!(quiet_ < kQuietMovesAlwaysSearched || task.capture || open_)) continue;
        if (!task.capture) ++quiet_;
        float score = 0.0f;
        std::int32_t leaves = 0;
        task.record.resultFor(best_, score, leaves);
        leaves_ += leaves;
        if (-kDecisiveScore < score && score < kDecisiveScore) open_ = false;
        if (-score > best_) {
            best_ = -score;
            bestMove_ = task.move;
            haveBest_ = true;
        }
    }
    bound_.store(best_);
    if (!open_) closed_.store(true);
}

// --- the Engine's side

Engine::Engine() : pool_(SearchPool::create(searchThreadsFromEnvironment())) {}

Engine::~Engine() = default;

void Engine::setSearchThreads(int count) {
    pool_.reset();
    pool_ = SearchPool::create(count < kMaxSearchThreads ? count : kMaxSearchThreads);
}

int Engine::searchThreads() const {
    return pool_ ? pool_->threads() : 1;
}

void Engine::endSearchThreadsAtUnload() {
    if (pool_) pool_->endAtUnload();
}

int searchThreadsFromEnvironment() {
    long count = threads::processorCount();
    // A value that is not a whole number is ignored.
    if (const char* text = std::getenv("XQCORE_THREADS")) {
        char* end = nullptr;
        const long asked = std::strtol(text, &end, 10);
        if (end != text && *end == '\0') count = asked;
    }
    return static_cast<int>(count < 1 ? 1 : count > kMaxSearchThreads ? kMaxSearchThreads : count);
}

}  // namespace xq
