// Negamax search with a one-sided cut-off on float scores, over the Engine's per-depth
// positions and move lists. Depths up to searchLevel are full width, ordered by the
// static score of each child and capped at seven quiet moves; deeper depths search
// captures only, with stand pat; depth 11 is always a leaf. Nothing is allocated and no
// move is ever taken back: each child is a whole copy of its parent with one move made.
//
// Beside each node's position the search carries the node's evaluation state
// (eval_state.h), made from its parent's with the move that led to it, so that the static
// scores it asks for cost only what the move changed. The scores are evaluate's exactly.
//
// A board scored once in a search is not scored again: its key (score_cache.h) is kept
// beside each position, and the score cache gives the terms of a board it has seen. A
// child at the leaf depth whose board the cache holds needs neither its state nor a score.
#include "search.h"

#include <cstring>
#include <utility>

#include "captures.h"
#include "engine.h"
#include "eval_state.h"
#include "eval_tables.h"
#include "exchange_order.h"
#include "search_pool.h"
#include "search_work.h"
#include "unroll.h"

namespace xq {

namespace {

constexpr int kLeafDepth = 11;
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

XQ_INLINE float searchNode(SearchWork& work, int depth, int side, float parentBest,
                           EvalState& state);

// The static score (side 0's) of positions[depth], whose key is keys[depth] and whose
// evaluation state is `state`.
XQ_INLINE float nodeScore(SearchWork& work, int depth, const EvalState& state) {
    const Position& node = work.positions[depth];
    Fixed sum;
    if (!work.cache.find(work.keys[depth], sum)) {
        sum = state.sum(node);
        work.cache.store(work.keys[depth], sum);
    }
    return EvalState::total(node, sum);
}

// The static score (side 0's) of the child just built in positions[depth + 1] with side's
// `move`, whose key is keys[depth + 1]. Only when the cache does not hold it is the state
// made to follow the move (and put back).
XQ_INLINE float childScore(SearchWork& work, int depth, int side, const Move& move,
                           EvalState& state, EvalState::Undo& undo) {
    const Position& child = work.positions[depth + 1];
    Fixed sum;
    if (!work.cache.find(work.keys[depth + 1], sum)) {
        state.make(work.positions[depth], child, side, move, undo);
        sum = state.sum(child);
        state.unmake(undo);
        work.cache.store(work.keys[depth + 1], sum);
    }
    return EvalState::total(child, sum);
}

// positions[depth + 1] and its key made from positions[depth] with side's `move`.
XQ_INLINE void buildChildAndKey(SearchWork& work, int depth, int side, const Move& move) {
    buildChild(work.positions[depth], work.positions[depth + 1], side, move);
    work.keys[depth].makeChild(work.positions[depth], work.keys[depth + 1], side, move);
}

// The search of the child just built in positions[depth + 1]. A child at the leaf depth
// is only scored, so a cached score spares the state's update as well.
XQ_INLINE float searchChild(SearchWork& work, int depth, int side, float best, const Move& move,
                            EvalState& state, EvalState::Undo& undo) {
    if (depth + 1 == kLeafDepth) {
        ++work.nodeCount;
        return forSide(childScore(work, depth, side, move, state, undo), 1 - side);
    }
    state.make(work.positions[depth], work.positions[depth + 1], side, move, undo);
    const float score = searchNode(work, depth + 1, 1 - side, best, state);
    state.unmake(undo);
    return score;
}

// Lists side's moves at a full-width node and scores each by its child's static score;
// the root's list is sorted whole. Returns the number of moves.
XQ_INLINE int listAndScore(SearchWork& work, int depth, int side, EvalState& state) {
    Engine& engine = work.engine;
    const Position& node = work.positions[depth];
    MoveList& list = work.searchMoves[depth];
    generateMoves(side, node, list, depth == 1 ? engine.barredMove() : nullptr);
    const int count = list.count;
    EvalState::Undo undo;
    for (int i = 0; i < count; ++i) {
        const Move& move = list.moves[i];
        buildChildAndKey(work, depth, side, move);
        work.moveScores[i] = forSide(childScore(work, depth, side, move, state, undo), side);
    }
    // Best first. The exchange sort does not keep equal scores in generation order, and
    // the order it leaves is part of how the engine plays. The root's list is sorted
    // whole; below it each place is sorted when the search reaches it, which gives the
    // same order to every move searched.
    if (depth == 1 && count > 0) sortByScore(list.moves, work.moveScores, count, engine.swapMove);
    return count;
}

// A node no deeper than searchLevel: every move is scored by its child's static score and
// the moves are taken best first, capped at seven quiet ones unless every child so far
// returned a decisive score.
float searchFullWidth(SearchWork& work, int depth, int side, float parentBest, EvalState& state) {
    const Position& node = work.positions[depth];
    const MoveList& list = work.searchMoves[depth];
    const int count = listAndScore(work, depth, side, state);
    if (count == 0) {
        ++work.nodeCount;
        return forSide(nodeScore(work, depth, state), side);
    }

    // moveScores is shared by all depths, so the order keeps its own copy of the scores.
    float* moveScores = work.moveScores;
    int captures = 0;
    for (int i = 0; i < count; ++i) {
        const Move& move = list.moves[i];
        captures += node.board[squareOf(move.toColumn, move.toRow)] != kNone;
    }
    ExchangeOrder order(moveScores, count);
    const int first = order.place(0);
    // Futility: after a material swing of 5 or more against the root, a node whose best
    // child still looks bad is not searched further.
    const int swing = static_cast<int>(node.materialBalance - work.positions[1].materialBalance);
    if ((swing > kFutilitySwing || swing < -kFutilitySwing) && order.scoreAt(0) < 0.0f) {
        for (int i = 0; i < count; ++i) moveScores[i] = order.scoreAt(i);
        return order.scoreAt(0);
    }

    EvalState::Undo undo;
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

        if (capture && pieceNumberOf(target) == kKing) {
            buildChild(node, work.positions[depth + 1], side, move);
            if (depth == 1) work.engine.bestMove = move;
            return kKingCaptureScore;
        }
        buildChildAndKey(work, depth, side, move);
        if (!capture) ++quiet;

        const float score = searchChild(work, depth, side, best, move, state, undo);
        if (-kDecisiveScore < score && score < kDecisiveScore) open = false;
        if (-score > best) {
            best = -score;
            if (depth == 1) work.engine.bestMove = move;
            if (-best <= parentBest) return best;
            if (depth == 2 && work.record != nullptr &&
                work.record->noteAndStop(best, work.nodeCount))
                return best;
        }
    }
    return best;
}

// A node deeper than searchLevel: only captures, in the order generateMoves gives them,
// then stand pat. The node lists only its captures.
float searchCaptures(SearchWork& work, int depth, int side, float parentBest, EvalState& state) {
    const Position& node = work.positions[depth];
    MoveList& list = work.searchMoves[depth];
    if (!generateCaptures(side, node, state, list)) generateMoves(side, node, list, nullptr);
    const int count = list.count;
    EvalState::Undo undo;

    float best = kWorstScore;
    bool searched = false;
    for (int j = 0; j < count; ++j) {
        const Move& move = list.moves[j];
        const std::uint8_t target = node.board[squareOf(move.toColumn, move.toRow)];
        if (target == kNone) continue;

        searched = true;
        if (pieceNumberOf(target) == kKing) {
            buildChild(node, work.positions[depth + 1], side, move);
            if (depth == 1) work.engine.bestMove = move;
            return kKingCaptureScore;
        }
        buildChildAndKey(work, depth, side, move);

        const float score = searchChild(work, depth, side, best, move, state, undo);
        if (-score > best) {
            best = -score;
            if (depth == 1) work.engine.bestMove = move;
            if (-best <= parentBest) return best;
            if (depth == 2 && work.record != nullptr &&
                work.record->noteAndStop(best, work.nodeCount))
                return best;
        }
    }

    const float standing = forSide(nodeScore(work, depth, state), side);
    if (searched) {
        // Stand pat: the side to move may decline every capture.
        return standing > best ? standing : best;
    }
    ++work.nodeCount;
    return standing;
}

// The search at `depth` whose position, positions[depth], has the evaluation state `state`.
// The state is made to follow each child and put back before the node goes on.
XQ_INLINE float searchNode(SearchWork& work, int depth, int side, float parentBest,
                           EvalState& state) {
    if (depth == kLeafDepth) {
        ++work.nodeCount;
        return forSide(nodeScore(work, kLeafDepth, state), side);
    }
    return depth <= work.engine.searchLevel ? searchFullWidth(work, depth, side, parentBest, state)
                                            : searchCaptures(work, depth, side, parentBest, state);
}

EvalState stateOf(const SearchWork& work, int depth) {
    return EvalState::of(work.positions[depth], work.engine.plyCount < kOpeningPlies);
}

}  // namespace

float searchFrom(SearchWork& work, int depth, int side, float parentBest) {
    work.keys[depth] = BoardKey::of(work.positions[depth]);
    EvalState state = stateOf(work, depth);
    return searchNode(work, depth, side, parentBest, state);
}

int listRootMoves(SearchWork& work, int side, float& staticScore) {
    work.keys[1] = BoardKey::of(work.positions[1]);
    EvalState state = stateOf(work, 1);
    const int count = listAndScore(work, 1, side, state);
    if (count == 0) staticScore = forSide(nodeScore(work, 1, state), side);
    return count;
}

float Engine::search(std::uint8_t depth, std::uint8_t side, float parentBest) {
    // The root of a whole search goes to the helper threads when there are any; a root
    // with a bound of its own (no caller gives one) is searched here.
    if (depth == 1 && parentBest <= kWorstScore && pool_ != nullptr)
        return pool_->searchRoot(*this, side);
    scoreCache_.newSearch();
    SearchWork work{*this, positions, searchMoves, moveScores, scoreCache_};
    const float score = searchFrom(work, depth, side, parentBest);
    nodeCount += work.nodeCount;
    return score;
}

}  // namespace xq
