// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's move generator and evaluation against the plain versions they were
// rewritten from (reference_movegen.h, reference_eval.h): the same move lists in the same
// order, the same reach maps and mobilities, and bit for bit the same scores, over many
// positions reached by play and over boards with pieces on unusual squares.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine.h"
#include "eval/eval_state.h"
#include "eval/evaluate.h"
#include "reference_eval.h"
#include "reference_movegen.h"
#include "search/captures.h"
#include "search/search.h"
#include "test_board.h"

namespace xq {
namespace {

std::string describe(const Position& position) {
    std::string text;
    for (int row = 9; row >= 0; --row) {
        for (int column = 0; column < kColumns; ++column) {
            const int code = position.board[squareOf(column, row)];
// GCC 12 at -O3 reports a -Wrestrict overlap inside std::string's operator+ that cannot
// happen (GCC bug 105329, a false positive of that compiler); silenced on this line only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
            text += code == kNone ? std::string(" .") : " " + std::to_string(code);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        }
        text += '\n';
    }
    return text;
}

std::uint32_t bitsOf(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

class AgainstReference : public ::testing::Test {
  protected:
    void SetUp() override { engine_ = test::newEngine(); }

    // Everything the comparison covers, for one position; false after the first mismatch.
    bool sameAsReference(const Position& position) {
        for (std::uint8_t side = 0; side < 2; ++side) {
            if (!sameMoves(side, position, nullptr)) return false;
            if (!sameCaptures(side, position)) return false;
            if (!sameReach(side, position)) return false;
        }
        for (const std::int32_t plies : {0, 11, 12, 40}) {
            engine_->plyCount = plies;
            const float fast = engine_->evaluate(position);
            const float plain = reference::evaluate(position, plies);
            EXPECT_EQ(bitsOf(plain), bitsOf(fast))
                << "evaluate " << fast << " vs " << plain << " at ply " << plies << "\n"
                << describe(position);
            if (bitsOf(plain) != bitsOf(fast)) return false;
        }
        return true;
    }

    // `barred`: the move the repetition guard bars, or nullptr.
    bool sameMoves(std::uint8_t side, const Position& position, const PlayedMove* barred) {
        MoveList fast{};
        MoveList plain{};
        xq::generateMoves(side, position, fast, barred);
        reference::generateMoves(side, position, plain, barred != nullptr, barred ? 1 : 0,
                                 barred ? *barred : PlayedMove{});
        EXPECT_EQ(test::targetsOf(plain), test::targetsOf(fast))
            << "side " << side << (barred ? " filtered" : "") << "\n"
            << describe(position);
        return test::targetsOf(plain) == test::targetsOf(fast);
    }

    // The captures the search lists at its captures-only depths: the plain list's captures,
    // in its order.
    bool sameCaptures(std::uint8_t side, const Position& position) {
        MoveList plain{};
        reference::generateMoves(side, position, plain, false, 0, PlayedMove{});
        MoveList captures{};
        int kept = 0;
        for (int i = 0; i < plain.count; ++i)
            if (position.board[squareOf(plain.moves[i].toColumn, plain.moves[i].toRow)] != kNone)
                captures.moves[kept++] = plain.moves[i];
        captures.count = static_cast<std::uint8_t>(kept);
        MoveList fast{};
        const EvalState state = EvalState::of(position, false);
        if (!generateCaptures(side, position, state, fast)) {
            ++fullListsAsked_;
            return true;  // the search asks generateMoves instead
        }
        EXPECT_EQ(test::targetsOf(captures), test::targetsOf(fast))
            << "captures of side " << int(side) << "\n"
            << describe(position);
        return test::targetsOf(captures) == test::targetsOf(fast);
    }

    bool sameReach(std::uint8_t side, const Position& position) {
        std::uint8_t fast[kSquares];
        std::uint8_t plain[kSquares];
        std::memset(fast, 0xAA, sizeof fast);  // every byte must be written
        const float fastMobility = scanReach(side, position, fast);
        const float plainMobility = reference::scanReach(side, position, plain);
        EXPECT_EQ(0, std::memcmp(plain, fast, kSquares)) << "reach of side " << int(side) << "\n"
                                                         << describe(position);
        EXPECT_EQ(plainMobility, fastMobility) << "mobility of side " << int(side) << "\n"
                                               << describe(position);
        return std::memcmp(plain, fast, kSquares) == 0 && plainMobility == fastMobility;
    }

    std::unique_ptr<Engine> engine_;
    int fullListsAsked_ = 0;
};

// Plays random games from the start, both sides choosing among the plain generator's moves
// (captures preferred with the given odds), and compares at every ply. A game ends when a
// king falls or after `plies` plies.
TEST_F(AgainstReference, PositionsReachedByRandomPlay) {
    std::mt19937 random(20240611);
    int compared = 0;
    for (int game = 0; game < 240; ++game) {
        const int captureOdds = game % 3 == 0 ? 0 : (game % 3 == 1 ? 30 : 80);
        Position position = initialPosition;
        for (int ply = 0; ply < 160; ++ply) {
            ASSERT_TRUE(sameAsReference(position)) << "game " << game << " ply " << ply;
            ++compared;
            const std::uint8_t side = static_cast<std::uint8_t>(ply % 2);
            MoveList list{};
            reference::generateMoves(side, position, list, false, 0, PlayedMove{});
            if (list.count == 0) break;
            std::vector<int> captures;
            for (int i = 0; i < list.count; ++i)
                if (position.board[squareOf(list.moves[i].toColumn, list.moves[i].toRow)] != kNone)
                    captures.push_back(i);
            int chosen = static_cast<int>(random() % list.count);
            if (!captures.empty() && static_cast<int>(random() % 100) < captureOdds)
                chosen = captures[random() % captures.size()];
            Position child;
            buildChild(position, child, side, list.moves[chosen]);
            position = child;
            if (position.locationOf(0, kKing)[0] == kNone ||
                position.locationOf(1, kKing)[0] == kNone) {
                ASSERT_TRUE(sameAsReference(position)) << "game " << game << " after a king fell";
                break;
            }
        }
    }
    EXPECT_GT(compared, 10000);
}

// The evaluation state the search carries: made move by move through random games (and
// unmade again at every ply, as the search does with the moves it tries), it scores every
// position as the plain evaluation does.
TEST_F(AgainstReference, StateFollowingTheMovesScoresLikeThePlainEvaluation) {
    std::mt19937 random(99);
    for (int game = 0; game < 120; ++game) {
        const bool opening = game % 2 == 0;
        const std::int32_t plies = opening ? 0 : 12;
        Position position = initialPosition;
        if (game % 3 == 2) {  // an odd board to start from
            position = test::emptyBoard();
            for (int side = 0; side < 2; ++side)
                for (int piece = 0; piece < 16; ++piece) {
                    if (random() % 3 == 0) continue;
                    int square = static_cast<int>(random() % kSquares);
                    while (position.board[square] != kNone)
                        square = static_cast<int>(random() % kSquares);
                    test::place(position, side, piece, square / 10, square % 10);
                }
        }
        EvalState state = EvalState::of(position, opening);
        for (int ply = 0; ply < 150; ++ply) {
            const std::uint8_t side = static_cast<std::uint8_t>(ply % 2);
            MoveList list{};
            reference::generateMoves(side, position, list, false, 0, PlayedMove{});
            if (list.count == 0) break;
            // Every move tried and taken back, then one of them played.
            const float before = state.score(position);
            for (int i = 0; i < list.count; ++i) {
                Position child;
                buildChild(position, child, side, list.moves[i]);
                EvalState::Undo undo;
                state.make(position, child, side, list.moves[i], undo);
                ASSERT_EQ(bitsOf(reference::evaluate(child, plies)), bitsOf(state.score(child)))
                    << "game " << game << " ply " << ply << " move " << i << "\n"
                    << describe(child);
                state.unmake(undo);
            }
            ASSERT_EQ(bitsOf(before), bitsOf(state.score(position))) << "unmade, ply " << ply;
            const Move& played = list.moves[random() % list.count];
            Position child;
            buildChild(position, child, side, played);
            EvalState::Undo undo;
            state.make(position, child, side, played, undo);
            position = child;
            if (position.locationOf(0, kKing)[0] == kNone ||
                position.locationOf(1, kKing)[0] == kNone)
                break;
        }
    }
}

// Boards with a random selection of pieces on random squares: kings outside their palace,
// elephants and advisors anywhere, soldiers behind their start, pieces on every edge.
TEST_F(AgainstReference, PiecesOnAnySquare) {
    std::mt19937 random(77);
    for (int trial = 0; trial < 6000; ++trial) {
        Position position = test::emptyBoard();
        const int density = 10 + static_cast<int>(random() % 85);
        for (int side = 0; side < 2; ++side) {
            for (int piece = 0; piece < 16; ++piece) {
                if (static_cast<int>(random() % 100) >= density) continue;
                int square = static_cast<int>(random() % kSquares);
                while (position.board[square] != kNone)
                    square = static_cast<int>(random() % kSquares);
                test::place(position, side, piece, square / 10, square % 10);
            }
        }
        position.materialBalance = static_cast<float>(static_cast<int>(random() % 41) - 20) * 0.5f;
        ASSERT_TRUE(sameAsReference(position)) << "trial " << trial;
    }
}

// Where a side might have more than 113 moves, the full list would keep only its first 113,
// so the captures are not listed on their own: the search asks generateMoves there.
TEST_F(AgainstReference, CapturesAreLeftToTheFullListWhereItMightOverflow) {
    MoveList list{};
    EXPECT_TRUE(generateCaptures(0, initialPosition, EvalState::of(initialPosition, false), list));
    EXPECT_EQ((std::vector<test::Target>{{4, 1, 9}, {5, 7, 9}}), test::targetsOf(list));

    // Side 0 with its pieces where they can have the most moves: 17 on the lines for each
    // chariot and cannon, eight jumps for each horse, soldiers across the river, advisor
    // and elephants on their central points: up to 114 moves.
    Position crowded = test::emptyBoard();
    test::place(crowded, 0, kKing, 4, 0);
    test::place(crowded, 0, kAdvisor8, 4, 1);
    test::place(crowded, 0, kAdvisor9, 3, 0);
    test::place(crowded, 0, kElephant6, 4, 2);
    test::place(crowded, 0, kElephant7, 6, 2);
    test::place(crowded, 0, kChariot0, 0, 4);
    test::place(crowded, 0, kChariot1, 8, 5);
    test::place(crowded, 0, kCannon4, 1, 6);
    test::place(crowded, 0, kCannon5, 7, 3);
    test::place(crowded, 0, kHorse2, 3, 5);
    test::place(crowded, 0, kHorse3, 5, 4);
    for (int i = 0; i < 5; ++i) test::place(crowded, 0, 11 + i, 2 * i, 7);
    test::place(crowded, 1, kKing, 3, 9);
    EXPECT_FALSE(generateCaptures(0, crowded, EvalState::of(crowded, false), list));
}

// A piece with a capture in every one of its directions, for each kind: the lister walks
// such a piece's captures in direction order without sorting them, and play seldom gives
// a horse six or more captures, or an advisor, an elephant or a king four.
TEST_F(AgainstReference, CapturesInEveryDirectionOfEachKind) {
    struct Square {
        int column;
        int row;
    };
    struct Case {
        const char* name;
        int piece;  // side 0's
        Square from;
        std::vector<Square> enemies;  // side 1's pieces, some of them screens
        int captures;
    };
    const Case cases[] = {
        {"chariot", kChariot0, {4, 4}, {{1, 4}, {7, 4}, {4, 2}, {4, 6}}, 4},
        {"cannon",
         kCannon4,
         {4, 4},
         {{2, 4}, {0, 4}, {6, 4}, {8, 4}, {4, 6}, {4, 8}, {4, 2}, {4, 1}},
         4},
        {"horse",
         kHorse2,
         {4, 4},
         {{3, 6}, {2, 5}, {2, 3}, {3, 2}, {5, 2}, {6, 3}, {6, 5}, {5, 6}},
         8},
        {"elephant", kElephant6, {4, 2}, {{2, 0}, {6, 0}, {2, 4}, {6, 4}}, 4},
        {"advisor", kAdvisor8, {4, 1}, {{3, 0}, {5, 0}, {3, 2}, {5, 2}}, 4},
        {"king", kKing, {4, 1}, {{3, 1}, {5, 1}, {4, 0}, {4, 2}}, 4},
        {"soldier", kSoldier11, {4, 6}, {{4, 7}, {3, 6}, {5, 6}}, 3},
    };
    for (const Case& c : cases) {
        Position position = test::emptyBoard();
        if (c.piece != kKing) test::place(position, 0, kKing, 3, 0);
        test::place(position, 1, kKing, 5, 9);
        test::place(position, 0, c.piece, c.from.column, c.from.row);
        int piece = kChariot0;
        for (const Square& square : c.enemies)
            test::place(position, 1, piece++, square.column, square.row);
        EXPECT_TRUE(sameCaptures(0, position)) << c.name;
        MoveList list{};
        ASSERT_TRUE(generateCaptures(0, position, EvalState::of(position, false), list)) << c.name;
        int ofPiece = 0;
        for (int i = 0; i < list.count; ++i) ofPiece += list.moves[i].piece == c.piece;
        EXPECT_EQ(c.captures, ofPiece) << c.name << "\n" << describe(position);
    }
}

// The search's sort against the exchange procedure done move by move, over lists with
// many equal scores: the same order, the same scores, the same move left in `swap`.
TEST_F(AgainstReference, SortIsTheExchangeProcedure) {
    std::mt19937 random(3);
    for (int trial = 0; trial < 3000; ++trial) {
        const int count = static_cast<int>(random() % (kMaxMoves + 1));
        Move moves[kMaxMoves];
        float scores[kMaxMoves];
        for (int i = 0; i < count; ++i) {
            moves[i] = Move{static_cast<std::uint8_t>(i % 16), static_cast<std::uint8_t>(i / 16), 0,
                            static_cast<std::uint8_t>(random() % 9),
                            static_cast<std::uint8_t>(random() % 10)};
            scores[i] = static_cast<float>(static_cast<int>(random() % 7) - 3) * 0.5f;
        }
        Move expectedMoves[kMaxMoves];
        float expectedScores[kMaxMoves];
        std::memcpy(expectedMoves, moves, sizeof moves);
        std::memcpy(expectedScores, scores, sizeof scores);
        std::uint8_t expectedSwap[5] = {1, 2, 3, 4, 5};
        for (int p = 0; p < count - 1; ++p) {
            for (int j = p + 1; j < count; ++j) {
                if (expectedScores[p] < expectedScores[j]) {
                    std::swap(expectedScores[p], expectedScores[j]);
                    std::memcpy(expectedSwap, &expectedMoves[p], 5);
                    expectedMoves[p] = expectedMoves[j];
                    std::memcpy(&expectedMoves[j], expectedSwap, 5);
                }
            }
        }
        std::uint8_t swap[5] = {1, 2, 3, 4, 5};
        sortByScore(moves, scores, count, swap);
        ASSERT_EQ(0, std::memcmp(expectedMoves, moves, 5 * count)) << "trial " << trial;
        ASSERT_EQ(0, std::memcmp(expectedScores, scores, sizeof(float) * count));
        ASSERT_EQ(0, std::memcmp(expectedSwap, swap, 5));
    }
}

// The repetition filter takes out exactly the barred move, wherever it stands in the list,
// and nothing when the barred move is not there.
TEST_F(AgainstReference, FilteredListsMatch) {
    std::mt19937 random(5);
    Position position = initialPosition;
    for (int ply = 0; ply < 120; ++ply) {
        const std::uint8_t side = static_cast<std::uint8_t>(ply % 2);
        MoveList list{};
        reference::generateMoves(side, position, list, false, 0, PlayedMove{});
        if (list.count == 0) break;
        for (int trial = 0; trial < 4; ++trial) {
            const Move& barred = list.moves[random() % list.count];
            const PlayedMove played{
                static_cast<std::uint8_t>(barred.piece + 20 * (trial % 2)), 0, 0,
                static_cast<std::uint8_t>(trial == 2 ? (barred.toColumn + 1) % 9 : barred.toColumn),
                barred.toRow};
            ASSERT_TRUE(sameMoves(side, position, trial == 3 ? nullptr : &played))
                << "ply " << ply << " trial " << trial;
        }
        Position child;
        buildChild(position, child, side, list.moves[random() % list.count]);
        position = child;
        if (position.locationOf(0, kKing)[0] == kNone || position.locationOf(1, kKing)[0] == kNone)
            break;
    }
}

}  // namespace
}  // namespace xq
