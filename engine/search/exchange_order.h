// SPDX-License-Identifier: GPL-3.0-or-later
// The exchange sort of the search's move ordering, one place at a time. The pass for place
// p exchanges into p every later entry scoring strictly more than the entry now at p; it
// depends only on the passes before it, so a node that stops early (a cut-off) needs only
// the passes for the places it reached, and the order of those places is the full sort's.
#pragma once

#include <cstdint>

#include "rules/position.h"

namespace xq {

class ExchangeOrder {
  public:
    ExchangeOrder() = default;
    ExchangeOrder(const float* scores, int count) { start(scores, count); }

    // Starts from scores[0..count), count at most kMaxMoves, in their given order.
    void start(const float* scores, int count) {
        count_ = count;
        lastExchange_ = -1;
        for (int i = 0; i < count; ++i) {
            scores_[i] = scores[i];
            original_[i] = static_cast<std::uint8_t>(i);
        }
    }

    // Runs the pass for place p, which must follow the pass for p - 1 (or be 0), and
    // returns the given index of the entry that ends at p. Each pass keeps the score at p
    // at hand, since only an exchange changes it.
    int place(int p) {
        float atP = scores_[p];
        std::uint8_t originalAtP = original_[p];
        for (int j = p + 1; j < count_; ++j) {
            if (atP < scores_[j]) {
                const float score = scores_[j];
                scores_[j] = atP;
                atP = score;
                const std::uint8_t moved = original_[j];
                original_[j] = originalAtP;
                originalAtP = moved;
                lastExchange_ = j;
            }
        }
        scores_[p] = atP;
        original_[p] = originalAtP;
        return originalAtP;
    }

    // The given index of the entry at place p, once the pass for p has run.
    int placed(int p) const { return original_[p]; }
    // The score now at place p (final once the pass for p has run).
    float scoreAt(int p) const { return scores_[p]; }
    // The later place of the last exchange made so far, or -1.
    int lastExchange() const { return lastExchange_; }

  private:
    float scores_[kMaxMoves];
    std::uint8_t original_[kMaxMoves];
    int count_ = 0;
    int lastExchange_ = -1;
};

}  // namespace xq
