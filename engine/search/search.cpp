// SPDX-License-Identifier: GPL-3.0-or-later
// Negamax search with a one-sided cut-off on float scores, over the Engine's per-depth
// positions and move lists. Depths up to searchLevel are full width, ordered by the
// static score of each child and capped at seven quiet moves; deeper depths search
// captures only, with stand pat; depth 11 is always a leaf. Nothing is allocated and no
// move is ever taken back: each child is a whole copy of its parent with one move made.
//
// Beside each node's position the search carries the node's evaluation state
// (eval/eval_state.h), made from its parent's with the move that led to it, so that the
// static scores it asks for cost only what the move changed. The scores are evaluate's
// exactly. A full-width node scores every child to order them; the child, when searched,
// is given that score for its stand pat instead of working it out again.
#include "search/search.h"

#include <cstring>
#include <utility>

#include "engine.h"
#include "eval/eval_state.h"
#include "eval/eval_tables.h"
#include "search/captures.h"
#include "search/exchange_order.h"
#include "search/full_width_node.h"
#include "search/search_pool.h"
#include "search/search_work.h"
#include "support/cpu_clones.h"
#include "support/unroll.h"

namespace xq {

namespace {

constexpr int kLeafDepth = 11;
constexpr int kFutilitySwing = 4;  // a swing whose whole part is above this

// The static score turned to the point of view of `side`.
float forSide(float score, int side) {
    return score * static_cast<float>(1 - 2 * side);
}

// What taking off the piece with each code (of the 32 in use) adds to the material
// balance, as Position::takeOff works it out.
struct MaterialLosses {
    float of[40];
};

constexpr MaterialLosses makeMaterialLosses() {
    MaterialLosses losses{};
    for (int side = 0; side < 2; ++side)
        for (int number = 0; number < 16; ++number)
            losses.of[codeOf(side, number)] =
                static_cast<float>(2 * side - 1) * pieceValues[number];
    return losses;
}

constexpr MaterialLosses kMaterialLosses = makeMaterialLosses();

}  // namespace

// Position::movePiece on a copy, with what it reads taken from the parent.
XQ_HOT void buildChild(const Position& parent, Position& child, int side, const Move& move) {
    const int index = side * 16 + move.piece;
    const int from = squareOf(parent.pieceLocation[index][0], parent.pieceLocation[index][1]);
    const int to = squareOf(move.toColumn, move.toRow);
    const std::uint8_t captured = parent.board[to];
    child = parent;
    if (captured != kNone) {
        child.materialBalance = parent.materialBalance + kMaterialLosses.of[captured];
        child.pieceLocation[pieceIndexOf(captured)][0] = kNone;
    }
    child.board[to] = codeOf(side, move.piece);
    child.board[from] = kNone;
    child.pieceLocation[index][0] = move.toColumn;
    child.pieceLocation[index][1] = move.toRow;
}

void sortByScore(Move* moves, float* scores, int count, std::uint8_t* swap) {
    if (count > kMaxMoves) {
        // Longer than any move list: the procedure as it stands, exchanging moves directly.
        for (int p = 0; p < count - 1; ++p) {
            for (int j = p + 1; j < count; ++j) {
                if (scores[p] < scores[j]) {
                    std::swap(scores[p], scores[j]);
                    std::memcpy(swap, &moves[p], sizeof(Move));
                    moves[p] = moves[j];
                    std::memcpy(&moves[j], swap, sizeof(Move));
                }
            }
        }
        return;
    }
    // The exchanges are made on the scores and on the moves' original places; the moves
    // themselves are put in their final order once at the end.
    ExchangeOrder order(scores, count);
    Move unsorted[kMaxMoves];
    std::memcpy(unsorted, moves, sizeof(Move) * count);
    for (int p = 0; p < count; ++p) moves[p] = unsorted[order.place(p)];
    for (int p = 0; p < count; ++p) scores[p] = order.scoreAt(p);
    // The exchange went through `swap`, which holds the move it put at its later place.
    if (order.lastExchange() >= 0) std::memcpy(swap, &moves[order.lastExchange()], sizeof(Move));
}

namespace {

XQ_INLINE float searchNode(SearchWork& work, int depth, int side, float parentBest,
                           EvalState& state, KnownScore staticScore);

// The static score of positions[depth], whose evaluation state is `state`, for side.
XQ_INLINE float nodeScore(SearchWork& work, int depth, int side, const EvalState& state,
                          KnownScore staticScore) {
    if (staticScore.known) return staticScore.score;
    return forSide(state.score(work.positions[depth]), side);
}

// The static score (side 0's) of the child just built in positions[depth + 1] with side's
// `move`: the state is made to follow the move and put back.
XQ_INLINE float childScore(SearchWork& work, int depth, int side, const Move& move,
                           EvalState& state, EvalState::Undo& undo) {
    const Position& child = work.positions[depth + 1];
    state.make(work.positions[depth], child, side, move, undo);
    const float score = state.score(child);
    state.unmake(undo);
    return score;
}

// The search of the child just built in positions[depth + 1]. A child at the leaf depth
// is only scored.
XQ_INLINE float searchChild(SearchWork& work, int depth, int side, float best, const Move& move,
                            EvalState& state, EvalState::Undo& undo, KnownScore childStatic) {
    if (depth + 1 == kLeafDepth) {
        ++work.nodeCount;
        return forSide(childScore(work, depth, side, move, state, undo), 1 - side);
    }
    state.make(work.positions[depth], work.positions[depth + 1], side, move, undo);
    const float score = searchNode(work, depth + 1, 1 - side, best, state, childStatic);
    state.unmake(undo);
    return score;
}

// Lists side's moves at a full-width node and scores each by its child's static score;
// the root's list is sorted whole. Returns the number of moves.
XQ_INLINE int listAndScore(SearchWork& work, int depth, int side, EvalState& state) {
    const Position& node = work.positions[depth];
    MoveList& list = work.searchMoves[depth];
    const bool root = depth == kRootDepth;
    generateMoves(side, node, list, root ? work.settings.barred : nullptr);
    const int count = list.count;
    EvalState::Undo undo;
    for (int i = 0; i < count; ++i) {
        const Move& move = list.moves[i];
        buildChild(node, work.positions[depth + 1], side, move);
        work.moveScores[i] = forSide(childScore(work, depth, side, move, state, undo), side);
    }
    // Best first. The exchange sort does not keep equal scores in generation order, and
    // the order it leaves is part of how the engine plays. The root's list is sorted
    // whole; below it each place is sorted when the search reaches it, which gives the
    // same order to every move searched.
    if (root && count > 0) sortByScore(list.moves, work.moveScores, count, work.swap);
    return count;
}

// Futility: after a material swing of 5 or more against the root, a node whose best child
// still looks bad (its first place ordered) is not searched further; its score is that
// child's, and the ordering scores are left in moveScores as they stand.
XQ_INLINE bool futile(SearchWork& work, int depth, const ExchangeOrder& order, int count,
                      float& score) {
    const int swing = static_cast<int>(work.positions[depth].materialBalance -
                                       work.positions[kRootDepth].materialBalance);
    if (!((swing > kFutilitySwing || swing < -kFutilitySwing) && order.scoreAt(0) < 0.0f))
        return false;
    for (int i = 0; i < count; ++i) work.moveScores[i] = order.scoreAt(i);
    score = order.scoreAt(0);
    return true;
}

// The root notes the move of its best score as the search's move.
XQ_INLINE void noteRootMove(SearchWork& work, int depth, const NodeBest& best) {
    if (depth == kRootDepth && best.hasBest()) *work.bestMove = best.move();
}

// The node's score once it has taken its last child, or stopped at one.
XQ_INLINE float finish(SearchWork& work, int depth, const NodeBest& best) {
    noteRootMove(work, depth, best);
    return best.best();
}

// A node no deeper than searchLevel: every move is scored by its child's static score and
// the moves are taken best first under the quiet-move cap.
XQ_HOT float searchFullWidth(SearchWork& work, int depth, int side, float parentBest,
                             EvalState& state, KnownScore staticScore) {
    const Position& node = work.positions[depth];
    const MoveList& list = work.searchMoves[depth];
    // moveScores is shared by all depths, so the order keeps its own copy of the scores.
    ExchangeOrder order;
    float settled = 0.0f;
    const int count = FullWidthNode::open(work, depth, side, state, staticScore, order, settled);
    if (count < 0) return settled;

    int capturesLeft = 0;
    for (int i = 0; i < count; ++i) {
        const Move& move = list.moves[i];
        capturesLeft += node.board[squareOf(move.toColumn, move.toRow)] != kNone;
    }
    EvalState::Undo undo;
    FullWidthNode rules(parentBest, depth == work.recordDepth ? work.record : nullptr);
    for (int j = 0; j < count; ++j) {
        // Once no quiet move can be admitted only captures are searched: with none left,
        // the rest need no ordering.
        if (rules.closedToQuietMoves() && capturesLeft == 0) break;
        const Move& move = list.moves[j == 0 ? order.placed(0) : order.place(j)];
        const std::uint8_t target = node.board[squareOf(move.toColumn, move.toRow)];
        const bool capture = target != kNone;
        capturesLeft -= capture;
        if (!rules.searches(capture)) continue;
        if (capture && pieceNumberOf(target) == kKing) return captureKing(work, depth, side, move);

        buildChild(node, work.positions[depth + 1], side, move);
        // The child's own static score is this move's ordering score, turned round.
        const KnownScore childStatic{true, -order.scoreAt(j)};
        const float score =
            searchChild(work, depth, side, rules.best(), move, state, undo, childStatic);
        if (rules.takeAndStop(score, move, work.nodeCount)) break;
    }
    return finish(work, depth, rules.nodeBest());
}

// Stand pat at a captures-only node whose best capture scored `best` (kWorstScore when
// it had none to search): the side to move may decline every capture.
XQ_INLINE float standPat(SearchWork& work, int depth, int side, const EvalState& state,
                         KnownScore staticScore, const NodeBest& best, bool searched) {
    noteRootMove(work, depth, best);
    const float standing = nodeScore(work, depth, side, state, staticScore);
    if (searched) return standing > best.best() ? standing : best.best();
    ++work.nodeCount;
    return standing;
}

// A captures-only node where side may have more than 113 moves: the captures among the
// first 113 moves of generateMoves's list, as the full list would keep them.
[[gnu::noinline]] float searchListedCaptures(SearchWork& work, int depth, int side,
                                             float parentBest, EvalState& state,
                                             KnownScore staticScore) {
    const Position& node = work.positions[depth];
    MoveList& list = work.searchMoves[depth];
    generateMoves(side, node, list, nullptr);
    const int count = list.count;
    EvalState::Undo undo;

    NodeBest best(parentBest, depth == work.recordDepth ? work.record : nullptr);
    bool searched = false;
    for (int j = 0; j < count; ++j) {
        const Move& move = list.moves[j];
        const std::uint8_t target = node.board[squareOf(move.toColumn, move.toRow)];
        if (target == kNone) continue;

        searched = true;
        if (pieceNumberOf(target) == kKing) return captureKing(work, depth, side, move);
        buildChild(node, work.positions[depth + 1], side, move);
        const float score =
            searchChild(work, depth, side, best.best(), move, state, undo, KnownScore{});
        if (best.takeAndStop(score, move, work.nodeCount)) return finish(work, depth, best);
    }
    return standPat(work, depth, side, state, staticScore, best, searched);
}

// A node deeper than searchLevel: only captures, in the order generateMoves gives them,
// then stand pat. The node lists its captures a piece at a time into searchMoves[depth],
// so that the list holds the captures listed before the node ended.
XQ_HOT float searchCaptures(SearchWork& work, int depth, int side, float parentBest,
                            EvalState& state, KnownScore staticScore) {
    if (state.mostMovesOf(side) > kMaxMoves)
        return searchListedCaptures(work, depth, side, parentBest, state, staticScore);
    const Position& node = work.positions[depth];
    MoveList& list = work.searchMoves[depth];
    // A capture of the enemy king ends the node; a captured king's column matches none.
    std::uint16_t enemyKing;
    std::memcpy(&enemyKing, node.pieceLocation[(1 - side) * 16 + kKing], 2);
    CaptureCursor captures(side, node, state);
    EvalState::Undo undo;

    NodeBest best(parentBest, depth == work.recordDepth ? work.record : nullptr);
    // The list's count is set as the node ends.
    auto listedUpTo = [&](const Move* end) XQ_LAMBDA_INLINE {
        list.count = static_cast<std::uint8_t>(end - list.moves);
    };
    Move* listed = list.moves;
    for (Move* end; (end = captures.next(listed)) != listed; listed = end) {
        for (const Move* move = listed; move != end; ++move) {
            std::uint16_t target;
            std::memcpy(&target, &move->toColumn, 2);
            if (target == enemyKing) {
                listedUpTo(end);
                return captureKing(work, depth, side, *move);
            }
            buildChild(node, work.positions[depth + 1], side, *move);
            const float score =
                searchChild(work, depth, side, best.best(), *move, state, undo, KnownScore{});
            if (best.takeAndStop(score, *move, work.nodeCount)) {
                listedUpTo(end);
                return finish(work, depth, best);
            }
        }
    }
    listedUpTo(listed);
    return standPat(work, depth, side, state, staticScore, best, listed != list.moves);
}

// The search at `depth` whose position, positions[depth], has the evaluation state `state`.
// The state is made to follow each child and put back before the node goes on.
XQ_INLINE float searchNode(SearchWork& work, int depth, int side, float parentBest,
                           EvalState& state, KnownScore staticScore) {
    if (depth == kLeafDepth) {
        ++work.nodeCount;
        return nodeScore(work, kLeafDepth, side, state, staticScore);
    }
    return depth <= work.settings.level
               ? searchFullWidth(work, depth, side, parentBest, state, staticScore)
               : searchCaptures(work, depth, side, parentBest, state, staticScore);
}

EvalState stateOf(const SearchWork& work, int depth) {
    return EvalState::of(work.positions[depth], work.settings.opening);
}

}  // namespace

SearchSettings SearchSettings::of(const Engine& engine, bool fromRoot) {
    SearchSettings settings;
    settings.level = engine.searchLevel;
    settings.opening = engine.plyCount < kOpeningPlies;
    settings.barred = fromRoot ? engine.barredMove() : nullptr;
    return settings;
}

float captureKing(SearchWork& work, int depth, int side, const Move& move) {
    buildChild(work.positions[depth], work.positions[depth + 1], side, move);
    if (depth == kRootDepth) *work.bestMove = move;
    return kKingCaptureScore;
}

float searchFrom(SearchWork& work, int depth, int side, float parentBest, KnownScore staticScore) {
    EvalState state = stateOf(work, depth);
    return searchNode(work, depth, side, parentBest, state, staticScore);
}

XQ_HOT int FullWidthNode::open(SearchWork& work, int depth, int side, EvalState& state,
                               KnownScore staticScore, ExchangeOrder& order, float& settled) {
    const int count = listAndScore(work, depth, side, state);
    if (count == 0) {
        ++work.nodeCount;
        settled = nodeScore(work, depth, side, state, staticScore);
        return -1;
    }
    order.start(work.moveScores, count);
    order.place(0);
    if (futile(work, depth, order, count, settled)) return -1;
    return count;
}

int listSharedChildren(SearchWork& work, int depth, int side, Move* moves, float* childStatic,
                       float& settled) {
    EvalState state = stateOf(work, depth);
    ExchangeOrder order;
    const int count = FullWidthNode::open(work, depth, side, state, KnownScore{}, order, settled);
    const MoveList& list = work.searchMoves[depth];
    for (int j = 0; j < count; ++j) {
        moves[j] = list.moves[j == 0 ? order.placed(0) : order.place(j)];
        childStatic[j] = -order.scoreAt(j);
    }
    return count;
}

float Engine::search(std::uint8_t depth, std::uint8_t side, float parentBest) {
    // The root of a whole search goes to the helper threads when there are any; a root
    // with a bound of its own (no caller gives one) is searched here.
    if (depth == kRootDepth && parentBest <= kWorstScore && pool_ != nullptr)
        return pool_->searchRoot(*this, side);
    SearchWork work{SearchSettings::of(*this, depth == kRootDepth),
                    positions,
                    searchMoves,
                    moveScores,
                    &bestMove,
                    swapMove};
    const float score = searchFrom(work, depth, side, parentBest);
    nodeCount += work.nodeCount;
    return score;
}

}  // namespace xq
