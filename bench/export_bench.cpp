// SPDX-License-Identifier: GPL-3.0-or-later
// xqexportbench: the bench positions played through the eight exports of a built engine
// library, which may be any build of xqcore, an old one included: those eight functions
// are the library's whole, fixed interface. Two libraries timed this way search the
// same positions the same way, so their node counts must agree and their times compare.
//
//   xqexportbench LIBRARY [--level 3|5|7] [--positions K] [--random SEED] [--verbose]
//
// Each position: restart, setsearchdep(level), the moves replayed with
// movechessbylocation, then think for the side to move. The library is loaded from an
// empty folder of its own, so that it finds no step.dat and thinks with an empty book
// (the engine reads its book from the current folder when it is loaded). Prints the
// nodes per think with --verbose, then the total and the time thinking. --random SEED
// plays K positions from random play instead (random_play.h; 45 unless --positions says),
// made through the library's own exports, so every build makes the same ones.
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "bench_positions.h"
#include "random_play.h"

namespace {

struct Exports {
    void (*restart)();
    void (*setsearchdep)(unsigned char);
    unsigned char (*getboardbylocation)(unsigned char, unsigned char);
    unsigned char (*getwinner)();
    unsigned char (*movechessbylocation)(unsigned char, unsigned char, unsigned char, unsigned char,
                                         unsigned char);
    std::int32_t (*think)(unsigned char);
};

template <typename Function>
bool bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr) std::fprintf(stderr, "xqexportbench: no export %s\n", name);
    return function != nullptr;
}

// Replays "ftft ftft ..." from the start; the side to move afterwards, or -1.
int replay(const Exports& engine, std::string_view moves) {
    engine.restart();
    int side = 0;
    for (std::size_t at = 0; at + 4 <= moves.size(); at += 5) {
        unsigned char digit[4];
        for (int i = 0; i < 4; ++i) digit[i] = static_cast<unsigned char>(moves[at + i] - '0');
        if (engine.movechessbylocation(static_cast<unsigned char>(side), digit[0], digit[1],
                                       digit[2], digit[3]) != 1)
            return -1;
        side = 1 - side;
    }
    return side;
}

// The library's game as the board random play is made on.
struct ExportBoard {
    const Exports& engine;
    void restart() { engine.restart(); }
    int pieceAt(int column, int row) const {
        return engine.getboardbylocation(static_cast<unsigned char>(column),
                                         static_cast<unsigned char>(row));
    }
    bool move(int side, int fromColumn, int fromRow, int toColumn, int toRow) {
        return engine.movechessbylocation(
                   static_cast<unsigned char>(side), static_cast<unsigned char>(fromColumn),
                   static_cast<unsigned char>(fromRow), static_cast<unsigned char>(toColumn),
                   static_cast<unsigned char>(toRow)) == 1;
    }
    int winner() const { return engine.getwinner(); }
};

// The library's absolute path: it is loaded after the change of folder.
std::string absolute(const char* path) {
    char resolved[PATH_MAX];
    return realpath(path, resolved) != nullptr ? std::string(resolved) : std::string(path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: xqexportbench LIBRARY [--level 3|5|7] [--positions K] "
                     "[--random SEED] [--verbose]\n");
        return 2;
    }
    const std::string path = absolute(argv[1]);
    int level = 7;
    int count = xq::bench::kBenchPositionCount;
    bool random = false;
    std::uint32_t seed = 0;
    bool verbose = false;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc) {
            level = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--positions") == 0 && i + 1 < argc) {
            count = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--random") == 0 && i + 1 < argc) {
            seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
            random = true;
        } else if (std::strcmp(argv[i], "--verbose") == 0) {
            verbose = true;
        } else {
            std::fprintf(stderr, "xqexportbench: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (level != 3 && level != 5 && level != 7) {
        std::fprintf(stderr, "xqexportbench: the level is 3, 5 or 7\n");
        return 2;
    }
    if (count <= 0 || (!random && count > xq::bench::kBenchPositionCount))
        count = xq::bench::kBenchPositionCount;

    char folder[] = "/tmp/xqexportbench-XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0) {
        std::perror("xqexportbench: an empty folder");
        return 1;
    }
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::fprintf(stderr, "xqexportbench: %s\n", dlerror());
        rmdir(folder);
        return 1;
    }
    Exports engine{};
    if (!bind(library, "restart", engine.restart) ||
        !bind(library, "setsearchdep", engine.setsearchdep) ||
        !bind(library, "getboardbylocation", engine.getboardbylocation) ||
        !bind(library, "getwinner", engine.getwinner) ||
        !bind(library, "movechessbylocation", engine.movechessbylocation) ||
        !bind(library, "think", engine.think)) {
        rmdir(folder);
        return 1;
    }

    long long total = 0;
    double cpuMs = 0;
    double wallMs = 0;
    ExportBoard board{engine};
    for (int p = 0; p < count; ++p) {
        std::string moves;
        std::string name;
        if (random) {
            moves = xq::bench::randomPlay(board, seed, p);
            name = "seed " + std::to_string(seed) + " game " + std::to_string(p);
        }
        const xq::bench::BenchPosition position =
            random ? xq::bench::BenchPosition{"random", name.c_str(), moves.c_str()}
                   : xq::bench::kBenchPositions[p];
        const int side = random && moves.empty() ? -1 : replay(engine, position.moves);
        if (side < 0) {
            std::fprintf(stderr, "xqexportbench: %s does not replay\n", position.name);
            rmdir(folder);
            return 1;
        }
        // The level is set for each think: a small first search leaves the engine at 5.
        engine.setsearchdep(static_cast<unsigned char>(level));
        const std::clock_t cpuStart = std::clock();
        const auto start = std::chrono::steady_clock::now();
        const std::int32_t nodes = engine.think(static_cast<unsigned char>(side));
        const auto stop = std::chrono::steady_clock::now();
        cpuMs += 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        wallMs += std::chrono::duration<double, std::milli>(stop - start).count();
        total += nodes;
        if (verbose) std::printf("%s %s: %d nodes\n", position.phase, position.name, nodes);
    }
    rmdir(folder);
    std::printf("level %d, %d positions: %.0f ms thinking, %.0f ms processor\n", level, count,
                wallMs, cpuMs);
    std::printf("Nodes searched: %lld\n", total);
    return 0;
}
