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
    // themselves are put in their final order once at the end. Each pass keeps the score at
    // place p at hand, since only an exchange changes it.
    std::uint8_t original[kMaxMoves];
    for (int i = 0; i < count; ++i) original[i] = static_cast<std::uint8_t>(i);
    int lastExchange = -1;  // the later place of the last exchange
    for (int p = 0; p < count - 1; ++p) {
        float atP = scores[p];
        std::uint8_t originalAtP = original[p];
        for (int j = p + 1; j < count; ++j) {
            if (atP < scores[j]) {
                const float score = scores[j];
                scores[j] = atP;
                atP = score;
                const std::uint8_t moved = original[j];
                original[j] = originalAtP;
                originalAtP = moved;
                lastExchange = j;
            }
        }
        scores[p] = atP;
        original[p] = originalAtP;
    }
    if (lastExchange < 0) return;
    Move unsorted[kMaxMoves];
    std::memcpy(unsorted, moves, sizeof(Move) * count);
    for (int i = 0; i < count; ++i) moves[i] = unsorted[original[i]];
    // The exchange went through `swap`, which holds the move it put at its later place.
    std::memcpy(swap, &moves[lastExchange], sizeof(Move));
}

namespace {

// The search at `depth` whose position, positions[depth], has the evaluation state `state`.
// The state is made to follow each child and put back before the node goes on.
float searchNode(Engine& engine, int depth, int side, float parentBest, EvalState& state) {
    float best = kWorstScore;
    if (depth == kLeafDepth) {
        ++engine.nodeCount;
        return forSide(state.score(engine.positions[kLeafDepth]), side);
    }

    Position& node = engine.positions[depth];
    Position& child = engine.positions[depth + 1];
    MoveList& list = engine.searchMoves[depth];
    const auto side8 = static_cast<std::uint8_t>(side);
    const bool fullWidth = depth <= engine.searchLevel;
    if (depth == 1) {
        engine.checkRepetition();
        engine.generateMoves(side8, node, list, true);
    } else if (fullWidth || !generateCaptures(side, node, state, list)) {
        // Deeper than searchLevel only captures are searched, so the node lists only its
        // captures, in the order generateMoves gives them.
        engine.generateMoves(side8, node, list, false);
    }
    const int count = list.count;
    float* moveScores = engine.moveScores;
    EvalState::Undo undo;

    if (fullWidth) {
        for (int i = 0; i < count; ++i) {
            buildChild(node, child, side, list.moves[i]);
            state.make(node, child, side, list.moves[i], undo);
            moveScores[i] = forSide(state.score(child), side);
            state.unmake(undo);
        }
        // Best first. The exchange sort does not keep equal scores in generation order,
        // and the order it leaves is part of how the engine plays.
        sortByScore(list.moves, moveScores, count, engine.swapMove);
        // Futility: after a material swing of 5 or more against the root, a node whose
        // best child still looks bad is not searched further. moveScores is shared by all
        // depths, so it is read here, before any child overwrites it.
        const int swing =
            static_cast<int>(node.materialBalance - engine.positions[1].materialBalance);
        if (count >= 1 && (swing > kFutilitySwing || swing < -kFutilitySwing) &&
            moveScores[0] < 0.0f)
            return moveScores[0];
    }

    int quiet = 0;
    bool open = true;  // every child searched so far returned a decisive score
    bool searched = false;
    for (int j = 0; j < count; ++j) {
        const Move& move = list.moves[j];
        const std::uint8_t target = node.board[squareOf(move.toColumn, move.toRow)];
        const bool capture = target != kNone;
        if (fullWidth) {
            if (!(quiet < kQuietMovesAlwaysSearched || capture || open)) continue;
        } else if (!capture) {
            continue;
        }

        buildChild(node, child, side, move);
        searched = true;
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

    if (searched && fullWidth) return best;
    if (searched) {
        // Stand pat: the side to move may decline every capture.
        const float standing = forSide(state.score(node), side);
        return standing > best ? standing : best;
    }
    ++engine.nodeCount;
    return forSide(state.score(node), side);
}

}  // namespace

float Engine::search(std::uint8_t depth, std::uint8_t side, float parentBest) {
    EvalState state = EvalState::of(positions[depth], plyCount < kOpeningPlies);
    return searchNode(*this, depth, side, parentBest, state);
}

}  // namespace xq
