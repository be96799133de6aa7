// SPDX-License-Identifier: GPL-3.0-or-later
// xqbench: the engine's move choice on the bench positions at levels 3, 5 and 7 with an
// empty book. Prints per level the nodes and the time, then "Nodes searched: N", the sum
// of all node counts: the engine's signature.
//
//   xqbench [--levels 3,5,7] [--threads 1,T] [--positions K] [--random SEED] [--verbose]
//           [--expect N]
//
// --threads runs the whole bench once per thread count given, 0 standing for the engine's
// default (by default on 1 thread, then on T, the count XQCORE_THREADS or the processors
// give, when that is more than 1);
// every count must give the same signature. --positions K runs the first K positions
// only; --random SEED searches K positions from random play instead (random_play.h; 45
// when --positions is not given), the same positions xqexportbench --random SEED makes
// with any build of the library; --verbose prints every think; --expect N makes the exit status 1
// when the signature is not N. Times are wall-clock, with the processor time of all threads beside
// them (the fairer figure for one thread when the machine is busy).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench.h"
#include "eval/evaluate.h"
#include "random_play.h"

namespace {

constexpr int kMostRandomPositions = 10000;

struct Options {
    std::vector<int> levels{3, 5, 7};
    std::vector<int> threads;
    int positions = xq::bench::kBenchPositionCount;
    bool random = false;
    std::uint32_t seed = 0;
    bool verbose = false;
    bool expect = false;
    long long expected = 0;
};

void usage() {
    std::fprintf(stderr,
                 "usage: xqbench [--levels 3,5,7] [--threads 1,T] [--positions K] [--random SEED] "
                 "[--verbose] [--expect N]\n");
}

bool parseInteger(const char* text, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return end != text && *end == '\0';
}

// A comma-separated list of whole numbers, each accepted by `valid`.
template <typename Valid>
bool parseList(const char* text, std::vector<int>& values, Valid valid) {
    values.clear();
    std::string list = text;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = list.find(',', start);
        const std::string item =
            list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        long long value = 0;
        if (!parseInteger(item.c_str(), value) || !valid(value)) return false;
        values.push_back(static_cast<int>(value));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return !values.empty();
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--levels") == 0 && hasValue) {
            if (!parseList(argv[++i], options.levels,
                           [](long long level) { return level == 3 || level == 5 || level == 7; }))
                return false;
        } else if (std::strcmp(argv[i], "--threads") == 0 && hasValue) {
            if (!parseList(argv[++i], options.threads, [](long long count) {
                    return count >= 0 && count <= xq::kMaxSearchThreads;
                }))
                return false;
        } else if (std::strcmp(argv[i], "--positions") == 0 && hasValue) {
            long long count = 0;
            if (!parseInteger(argv[++i], count) || count < 1 || count > kMostRandomPositions)
                return false;
            options.positions = static_cast<int>(count);
        } else if (std::strcmp(argv[i], "--random") == 0 && hasValue) {
            long long seed = 0;
            if (!parseInteger(argv[++i], seed) || seed < 0 || seed > 0xffffffffLL) return false;
            options.seed = static_cast<std::uint32_t>(seed);
            options.random = true;
        } else if (std::strcmp(argv[i], "--expect") == 0 && hasValue) {
            if (!parseInteger(argv[++i], options.expected)) return false;
            options.expect = true;
        } else if (std::strcmp(argv[i], "--verbose") == 0) {
            options.verbose = true;
        } else {
            return false;
        }
    }
    return options.random || options.positions <= xq::bench::kBenchPositionCount;
}

void printThink(int index, const xq::bench::BenchPosition& position,
                const xq::bench::Think& think) {
    const xq::PlayedMove& move = think.played;
    std::printf("  %2d %-10s %-28s nodes %9d  %9.1f ms (cpu %9.1f ms)  ", index, position.phase,
                position.name, think.nodes, think.ms, think.cpuMs);
    if (move.piece == xq::kNone)
        std::printf("no move\n");
    else
        std::printf("piece %2d %d%d-%d%d\n", move.piece, move.fromColumn, move.fromRow,
                    move.toColumn, move.toRow);
}

// The engine as the board random play is made on.
struct EngineBoard {
    xq::Engine& engine;
    void restart() { engine.resetGame(); }
    int pieceAt(int column, int row) const {
        return engine.pieceAt(static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row));
    }
    bool move(int side, int fromColumn, int fromRow, int toColumn, int toRow) {
        return engine.makeMove(
                   static_cast<std::uint8_t>(side), static_cast<std::uint8_t>(fromColumn),
                   static_cast<std::uint8_t>(fromRow), static_cast<std::uint8_t>(toColumn),
                   static_cast<std::uint8_t>(toRow)) == 1;
    }
    int winner() const { return engine.winner(); }
};

// Positions from random play, held as the bench's own are.
struct RandomPositions {
    std::vector<std::string> moves;
    std::vector<std::string> names;
    std::vector<xq::bench::BenchPosition> positions;

    std::span<const xq::bench::BenchPosition> make(xq::Engine& engine, std::uint32_t seed,
                                                   int count) {
        EngineBoard board{engine};
        for (int i = 0; i < count; ++i) {
            moves.push_back(xq::bench::randomPlay(board, seed, i));
            if (moves.back().empty()) return {};
            names.push_back("seed " + std::to_string(seed) + " game " + std::to_string(i));
        }
        for (int i = 0; i < count; ++i)
            positions.push_back({"random", names[i].c_str(), moves[i].c_str()});
        return positions;
    }
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        usage();
        return 2;
    }
    std::unique_ptr<xq::Engine> engine(new (std::nothrow) xq::Engine());
    if (!engine) {
        std::fprintf(stderr, "xqbench: out of memory\n");
        return 2;
    }
    engine->resetGame();

    if (options.threads.empty()) {
        options.threads.push_back(1);
        const int all = xq::searchThreadsFromEnvironment();
        if (all > 1) options.threads.push_back(all);
    }

    RandomPositions random;
    const std::span<const xq::bench::BenchPosition> positions =
        options.random ? random.make(*engine, options.seed, options.positions)
                       : xq::bench::benchPositions(options.positions);
    if (positions.empty()) {
        std::fprintf(stderr, "xqbench: no random game of that seed\n");
        return 1;
    }
    std::printf("xqbench: %zu %spositions, levels", positions.size(),
                options.random ? "random-play " : "");
    for (const int level : options.levels) std::printf(" %d", level);
    std::printf("\n");

    long long signature = -1;
    bool valid = true;
    for (const int threads : options.threads) {
        engine->setSearchThreads(threads == 0 ? xq::searchThreadsFromEnvironment() : threads);
        std::printf("threads %d:\n", engine->searchThreads());
        long long nodes = 0;
        for (const int level : options.levels) {
            const xq::bench::LevelReport report = xq::bench::runLevel(*engine, level, positions);
            valid = valid && report.valid;
            if (options.verbose) {
                for (std::size_t i = 0; i < report.thinks.size(); ++i)
                    printThink(static_cast<int>(i), positions[i], report.thinks[i]);
            }
            std::printf("level %d: nodes %lld, %.0f ms (per think: median %.1f ms, max %.1f ms)\n",
                        level, static_cast<long long>(report.nodes), report.totalMs,
                        report.medianMs, report.maxMs);
            std::printf("level %d cpu: %.0f ms (per think: median %.1f ms, max %.1f ms)\n", level,
                        report.totalCpuMs, report.medianCpuMs, report.maxCpuMs);
            std::fflush(stdout);
            nodes += report.nodes;
        }
        if (signature >= 0 && nodes != signature) {
            std::fprintf(stderr, "xqbench: %d threads searched %lld nodes, the first count %lld\n",
                         threads, nodes, signature);
            return 1;
        }
        signature = nodes;
    }
    if (!valid) {
        std::fprintf(stderr, "xqbench: a bench position no longer replays\n");
        return 1;
    }
    std::printf("Nodes searched: %lld\n", signature);
    if (options.expect && signature != options.expected) {
        std::fprintf(stderr, "xqbench: signature %lld, expected %lld\n", signature,
                     options.expected);
        return 1;
    }
    return 0;
}
