// Negamax search with a one-sided cut-off on float scores, over the Engine's per-depth
// positions and move lists. Depths up to searchLevel are full width, ordered by the
// static score of each child and capped at seven quiet moves; deeper depths search
// captures only, with stand pat; depth 11 is always a leaf. Nothing is allocated and no
// move is ever taken back: each child is a whole copy of its parent with one move made.
//
// Beside each node's position the search carries the node's evaluation state
// (eval_state.h), made from its parent's with the move that led to it, so that the static
// scores it asks for cost only what the move changed. The scores are evaluate's exactly.
#include "search.h"

#include <cstring>
#include <utility>

#include "captures.h"
#include "engine.h"
#include "eval_state.h"
#include "eval_tables.h"
#include "exchange_order.h"
#include "unroll.h"

namespace xq {

namespace {

constexpr float kWorstScore = -10000000.0f;
constexpr float kKingCaptureScore = 5000000.0f;
constexpr int kLeafDepth = 11;
constexpr int kQuietMovesAlwaysSearched = 7;
constexpr float kDecisiveScore = 100.0f;
constexpr int kFutilitySwing = 4;  // a swing whose whole part is above this

// The static score turned to the point of view of `side`.
float forSide(float score, int side) {
    return score * static_cast<float>(1 - 2 * side);
}

}  // namespace

void buildChild(const Position& parent, Position& child, int side, const Move& move) {
    child = parent;
    std::uint8_t* location = child.locationOf(side, move.piece);
    const int from = squareOf(location[0], location[1]);
    const int to = squareOf(move.toColumn, move.toRow);
    const std::uint8_t captured = child.board[to];
    if (captured != kNone) {
        child.materialBalance +=
            static_cast<float>(1 - 2 * side) * pieceValues[pieceNumberOf(captured)];
        child.locationOf(sideOf(captured), pieceNumberOf(captured))[0] = kNone;
    }
    child.board[to] = codeOf(side, move.piece);
    child.board[from] = kNone;
    location[0] = move.toColumn;
    location[1] = move.toRow;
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

XQ_INLINE float searchNode(Engine& engine, int depth, int side, float parentBest, EvalState& state);

// A node no deeper than searchLevel: every move is scored by its child's static score and
// the moves are taken best first, capped at seven quiet ones unless every child so far
// returned a decisive score.
float searchFullWidth(Engine& engine, int depth, int side, float parentBest, EvalState& state) {
    Position& node = engine.positions[depth];
    Position& child = engine.positions[depth + 1];
    MoveList& list = engine.searchMoves[depth];
    generateMoves(side, node, list, depth == 1 ? engine.barredMove() : nullptr);
    const int count = list.count;
    if (count == 0) {
        ++engine.nodeCount;
        return forSide(state.score(node), side);
    }

    float* moveScores = engine.moveScores;
    EvalState::Undo undo;
    int captures = 0;
    for (int i = 0; i < count; ++i) {
        const Move& move = list.moves[i];
        captures += node.board[squareOf(move.toColumn, move.toRow)] != kNone;
        buildChild(node, child, side, move);
        state.make(node, child, side, move, undo);
        moveScores[i] = forSide(state.score(child), side);
        state.unmake(undo);
    }
    // Best first. The exchange sort does not keep equal scores in generation order, and
    // the order it leaves is part of how the engine plays. The root's list is sorted
    // whole; below it each place is sorted when the search reaches it, which gives the
    // same order to every move searched. moveScores is shared by all depths, so the
    // order keeps its own copy of the scores.
    if (depth == 1) sortByScore(list.moves, moveScores, count, engine.swapMove);
    ExchangeOrder order(moveScores, count);
    const int first = order.place(0);
    // Futility: after a material swing of 5 or more against the root, a node whose best
    // child still looks bad is not searched further.
    const int swing = static_cast<int>(node.materialBalance - engine.positions[1].materialBalance);
    if ((swing > kFutilitySwing || swing < -kFutilitySwing) && order.scoreAt(0) < 0.0f) {
        for (int i = 0; i < count; ++i) moveScores[i] = order.scoreAt(i);
        return order.scoreAt(0);
    }

    float best = kWorstScore;
    int quiet = 0;
    bool open = true;  // every child searched so far returned a decisive score
    int capturesLeft = captures;
    for (int j = 0; j < count; ++j) {
        // Past seven quiet moves and a score that is not decisive only captures are
        // searched: with none left, the rest need no ordering.
        if (quiet >= kQuietMovesAlwaysSearched && !open && capturesLeft == 0) break;
        const Move& move = list.moves[j == 0 ? first : order.place(j)];
        const std::uint8_t target = node.board[squareOf(move.toColumn, move.toRow)];
        const bool capture = target != kNone;
        capturesLeft -= capture;
        if (!(quiet < kQuietMovesAlwaysSearched || capture || open)) continue;

        buildChild(node, child, side, move);
        if (capture && pieceNumberOf(target) == kKing) {
            if (depth == 1) engine.bestMove = move;
            return kKingCaptureScore;
        }
        if (!capture) ++quiet;

        state.make(node, child, side, move, undo);
        const float score = searchNode(engine, depth + 1, 1 - side, best, state);
        state.unmake(undo);
        if (-kDecisiveScore < score && score < kDecisiveScore) open = false;
        if (-score > best) {
            best = -score;
            if (depth == 1) engine.bestMove = move;
            if (-best <= parentBest) return best;
        }
    }
    return best;
}

// A node deeper than searchLevel: only captures, in the order generateMoves gives them,
// then stand pat. The node lists only its captures.
float searchCaptures(Engine& engine, int depth, int side, float parentBest, EvalState& state) {
    Position& node = engine.positions[depth];
    Position& child = engine.positions[depth + 1];
    MoveList& list = engine.searchMoves[depth];
    if (!generateCaptures(side, node, state, list)) generateMoves(side, node, list, nullptr);
    const int count = list.count;
    EvalState::Undo undo;

    float best = kWorstScore;
    bool searched = false;
    for (int j = 0; j < count; ++j) {
        const Move& move = list.moves[j];
        const std::uint8_t target = node.board[squareOf(move.toColumn, move.toRow)];
        if (target == kNone) continue;

        buildChild(node, child, side, move);
        searched = true;
        if (pieceNumberOf(target) == kKing) {
            if (depth == 1) engine.bestMove = move;
            return kKingCaptureScore;
        }

        state.make(node, child, side, move, undo);
        const float score = searchNode(engine, depth + 1, 1 - side, best, state);
        state.unmake(undo);
        if (-score > best) {
            best = -score;
            if (depth == 1) engine.bestMove = move;
            if (-best <= parentBest) return best;
        }
    }

    const float standing = forSide(state.score(node), side);
    if (searched) {
        // Stand pat: the side to move may decline every capture.
        return standing > best ? standing : best;
    }
    ++engine.nodeCount;
    return standing;
}

// The search at `depth` whose position, positions[depth], has the evaluation state `state`.
// The state is made to follow each child and put back before the node goes on.
XQ_INLINE float searchNode(Engine& engine, int depth, int side, float parentBest,
                           EvalState& state) {
    if (depth == kLeafDepth) {
        ++engine.nodeCount;
        return forSide(state.score(engine.positions[kLeafDepth]), side);
    }
    return depth <= engine.searchLevel ? searchFullWidth(engine, depth, side, parentBest, state)
                                       : searchCaptures(engine, depth, side, parentBest, state);
}

}  // namespace

float Engine::search(std::uint8_t depth, std::uint8_t side, float parentBest) {
    EvalState state = EvalState::of(positions[depth], plyCount < kOpeningPlies);
    return searchNode(*this, depth, side, parentBest, state);
}

}  // namespace xq
