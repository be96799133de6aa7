// SPDX-License-Identifier: GPL-3.0-or-later
// The bench: the engine's move choice on fixed positions at fixed levels, with an empty
// book. The sum of the node counts is the engine's signature: a faster engine must give
// the same signature and play the same moves. Header-only, so that the bench command,
// its tests and other drivers (soak runs, fuzzing) share one definition.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <span>
#include <string_view>
#include <vector>

#include "bench_positions.h"
#include "engine.h"

namespace xq::bench {

// Starts a new game and plays `moves` (groups of four digits, separated by spaces) for
// side 0, side 1, side 0 and so on. Returns the side to move afterwards, or -1 when a
// group is malformed or the engine refuses a move.
inline int replay(Engine& engine, std::string_view moves) {
    engine.resetGame();
    int side = 0;
    std::size_t at = 0;
    while (at < moves.size()) {
        if (moves[at] == ' ') {
            ++at;
            continue;
        }
        if (at + 4 > moves.size()) return -1;
        std::uint8_t digits[4];
        for (int i = 0; i < 4; ++i) {
            const char digit = moves[at + i];
            if (digit < '0' || digit > '9') return -1;
            digits[i] = static_cast<std::uint8_t>(digit - '0');
        }
        if (at + 4 < moves.size() && moves[at + 4] != ' ') return -1;
        if (engine.makeMove(static_cast<std::uint8_t>(side), digits[0], digits[1], digits[2],
                            digits[3]) != 1)
            return -1;
        side = 1 - side;
        at += 4;
    }
    return side;
}

// One think as the bench makes it.
struct Think {
    bool valid = false;      // the position replayed
    std::int32_t nodes = 0;  // what chooseMove returned
    double ms = 0;
    double cpuMs = 0;     // processor time, fairer than wall time on a busy machine
    PlayedMove played{};  // the engine's move; piece 255 when it played none
};

// Sets up `position`, then lets the engine choose a move for the side to move at `level`
// (3, 5 or 7, as setsearchdep takes it) with an empty book. The level is set right before
// the think, since a small first search leaves the engine at level 5.
inline Think think(Engine& engine, const BenchPosition& position, int level) {
    Think result;
    const int side = replay(engine, position.moves);
    if (side < 0) return result;
    result.valid = true;
    engine.bookLineCount = 0;
    engine.bookUsable = 0;
    engine.setLevel(static_cast<unsigned>(level));
    const std::int32_t plies = engine.plyCount;
    const std::clock_t cpuStart = std::clock();
    const auto start = std::chrono::steady_clock::now();
    result.nodes = engine.chooseMove(static_cast<std::uint8_t>(side));
    const auto stop = std::chrono::steady_clock::now();
    const std::clock_t cpuStop = std::clock();
    result.ms = std::chrono::duration<double, std::milli>(stop - start).count();
    result.cpuMs = 1000.0 * static_cast<double>(cpuStop - cpuStart) / CLOCKS_PER_SEC;
    result.played.piece = kNone;
    if (engine.plyCount == plies + 1) result.played = engine.playedMoves[engine.plyCount];
    return result;
}

struct LevelReport {
    int level = 0;
    std::int64_t nodes = 0;  // sum over the positions
    double totalMs = 0;
    double medianMs = 0;  // per think
    double maxMs = 0;
    double totalCpuMs = 0;
    double medianCpuMs = 0;
    double maxCpuMs = 0;
    bool valid = true;  // every position replayed
    std::vector<Think> thinks;
};

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline LevelReport runLevel(Engine& engine, int level, std::span<const BenchPosition> positions) {
    LevelReport report;
    report.level = level;
    std::vector<double> times;
    std::vector<double> cpuTimes;
    for (const BenchPosition& position : positions) {
        const Think result = think(engine, position, level);
        report.valid = report.valid && result.valid;
        report.nodes += result.nodes;
        report.totalMs += result.ms;
        report.maxMs = std::max(report.maxMs, result.ms);
        report.totalCpuMs += result.cpuMs;
        report.maxCpuMs = std::max(report.maxCpuMs, result.cpuMs);
        times.push_back(result.ms);
        cpuTimes.push_back(result.cpuMs);
        report.thinks.push_back(result);
    }
    report.medianMs = median(times);
    report.medianCpuMs = median(cpuTimes);
    return report;
}

// The first `count` bench positions (all of them when count is out of range).
inline std::span<const BenchPosition> benchPositions(int count = kBenchPositionCount) {
    if (count <= 0 || count > kBenchPositionCount) count = kBenchPositionCount;
    return std::span<const BenchPosition>(kBenchPositions, static_cast<std::size_t>(count));
}

}  // namespace xq::bench
