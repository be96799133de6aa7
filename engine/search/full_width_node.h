// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of a full-width node, stated once: how it opens (its moves listed, scored and
// ordered, or the node settled before any child), which of its moves get searched (the
// quiet-move cap), and the score it takes from each child and when that stops it. The
// one-thread search (searchFullWidth), the pool's listing of a shared node's children and
// its settling of them all go through FullWidthNode; a captures-only node takes its
// children's scores by the same rule (NodeBest).
#pragma once

#include <cstdint>

#include "eval/eval_state.h"
#include "rules/position.h"
#include "search/exchange_order.h"
#include "search/search_work.h"
#include "support/cpu_clones.h"
#include "support/unroll.h"

namespace xq {

constexpr int kQuietMovesAlwaysSearched = 7;

// The quiet-move cap: every capture and the first seven quiet moves are searched; a later
// quiet move only while every child searched so far returned a decisive score (the node
// is open).
struct QuietMoveCap {
    int quiet = 0;  // the quiet moves searched so far
    bool open = true;

    // Whether a move is searched, whatever the node's children return: a capture, or a
    // quiet move with fewer than seven quiet moves before it.
    static bool alwaysSearched(bool capture, int quietBefore) {
        return quietBefore < kQuietMovesAlwaysSearched || capture;
    }
    // Whether a move is searched, by that and whether the node is still open.
    static bool admits(bool alwaysSearched, bool open) { return alwaysSearched || open; }

    bool admits(bool capture) const { return admits(alwaysSearched(capture, quiet), open); }
    // No later quiet move can be admitted, whatever the children searched next return.
    bool closedToQuietMoves() const { return quiet >= kQuietMovesAlwaysSearched && !open; }
    // An admitted move is searched.
    void noteSearched(bool capture) { quiet += !capture; }
    // A child's score, from its own side's point of view.
    void noteScore(float score) {
        if (-kDecisiveScore < score && score < kDecisiveScore) open = false;
    }
};

// A node's best score and move so far, and the rule that stops it: its best reaches the
// bound its parent gave it, or, for a child of a shared node (one with a record), the
// bound that node has settled on meanwhile cuts it, which is looked at after every child,
// since it may rise while the best stays.
class NodeBest {
  public:
    NodeBest() = default;
    NodeBest(float parentBound, ChildRecord* record) : parentBound_(parentBound), record_(record) {}

    // Takes a searched child's score, from the child's side, with the leaves the node has
    // counted so far (for its record): true when that stops the node.
    XQ_INLINE bool takeAndStop(float score, const Move& move, std::int32_t leaves) {
        if (!(-score > best_)) return record_ != nullptr && record_->stopsWithoutImproving(best_);
        best_ = -score;
        move_ = move;
        if (-best_ <= parentBound_) return true;
        return record_ != nullptr && record_->noteAndStop(best_, leaves);
    }

    float best() const { return best_; }
    // Whether a child has been taken: every child's score improves on the first best.
    bool hasBest() const { return best_ > kWorstScore; }
    const Move& move() const { return move_; }

  private:
    float best_ = kWorstScore;
    Move move_{};
    float parentBound_ = kWorstScore;
    ChildRecord* record_ = nullptr;
};

class FullWidthNode {
  public:
    FullWidthNode() = default;
    // A node given `parentBound`; `record`, when set, notes the node's course.
    FullWidthNode(float parentBound, ChildRecord* record) : best_(parentBound, record) {}

    // Opens positions[depth] for side, whose evaluation state is `state`: lists its
    // moves (the root's under the repetition guard) into searchMoves[depth], scores each
    // by its child's static score into moveScores, and starts `order` on them, the root's
    // sorted whole. Returns the number of moves, or -1 when the node is settled before any
    // child is searched, with its score in `settled`: it has no move (a leaf, counted in
    // work.nodeCount: its static score) or it is futile.
    static int open(SearchWork& work, int depth, int side, EvalState& state, KnownScore staticScore,
                    ExchangeOrder& order, float& settled);

    // Whether the next move in the node's order, a capture or not, gets searched; counts
    // it when it does.
    XQ_INLINE bool searches(bool capture) {
        if (!cap_.admits(capture)) return false;
        cap_.noteSearched(capture);
        return true;
    }
    // Takes a searched child's score, from the child's side: true when that stops the
    // node (NodeBest).
    XQ_INLINE bool takeAndStop(float score, const Move& move, std::int32_t leaves) {
        cap_.noteScore(score);
        return best_.takeAndStop(score, move, leaves);
    }

    // No quiet move gets searched any more, whatever the next children return.
    bool closedToQuietMoves() const { return cap_.closedToQuietMoves(); }
    // A later quiet move may still get searched: every child so far was decisive.
    bool admitsLateQuietMoves() const { return cap_.open; }
    float best() const { return best_.best(); }
    bool hasBest() const { return best_.hasBest(); }
    const Move& bestMove() const { return best_.move(); }
    const NodeBest& nodeBest() const { return best_; }

  private:
    QuietMoveCap cap_;
    NodeBest best_;
};

}  // namespace xq
