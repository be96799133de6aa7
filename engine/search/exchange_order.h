// SPDX-License-Identifier: GPL-3.0-or-later
// The exchange sort of the search's move ordering, one place at a time. The pass for place
// p exchanges into p every later entry scoring strictly more than the entry now at p; it
// depends only on the passes before it, so a node that stops early (a cut-off) needs only
// the passes for the places it reached, and the order of those places is the full sort's.
#pragma once

#include <cstdint>

#include "eval/bitboard.h"
#include "rules/position.h"
#include "support/unroll.h"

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
        // Whether an entry beats the score at hand is hard to foresee (a pass makes several
        // exchanges), so each step of the pass is taken without a branch: `exchange` is
        // all ones where the entry beats it.
        std::uint8_t originalAtP = original_[p];
        int lastExchange = lastExchange_;
        auto exchangeIndices = [&](int j, unsigned exchange) XQ_LAMBDA_INLINE {
            const unsigned original = original_[j];
            original_[j] =
                static_cast<std::uint8_t>((originalAtP & exchange) | (original & ~exchange));
            originalAtP =
                static_cast<std::uint8_t>((original & exchange) | (originalAtP & ~exchange));
            lastExchange = static_cast<int>((static_cast<unsigned>(j) & exchange) |
                                            (static_cast<unsigned>(lastExchange) & ~exchange));
        };
#ifdef XQ_BITBOARD_SSE2
        // The processor's minimum and maximum are exactly the exchange's choices: minss
        // gives atP < score ? atP : score, maxss score > atP ? score : atP.
        __m128 atP = _mm_load_ss(&scores_[p]);
        for (int j = p + 1; j < count_; ++j) {
            const __m128 score = _mm_load_ss(&scores_[j]);
            exchangeIndices(j, 0u - static_cast<unsigned>(_mm_comilt_ss(atP, score)));
            _mm_store_ss(&scores_[j], _mm_min_ss(atP, score));
            atP = _mm_max_ss(score, atP);
        }
        _mm_store_ss(&scores_[p], atP);
#else
        float atP = scores_[p];
        for (int j = p + 1; j < count_; ++j) {
            const float score = scores_[j];
            const bool exchange = atP < score;
            exchangeIndices(j, 0u - static_cast<unsigned>(exchange));
            scores_[j] = exchange ? atP : score;
            atP = exchange ? score : atP;
        }
        scores_[p] = atP;
#endif
        lastExchange_ = lastExchange;
        original_[p] = originalAtP;
        return originalAtP;
    }

    // The given index of the entry at place p, once the pass for p has run.
    int placed(int p) const {
        return original_[p];
    }
    // The score now at place p (final once the pass for p has run).
    float scoreAt(int p) const {
        return scores_[p];
    }
    // The later place of the last exchange made so far, or -1.
    int lastExchange() const {
        return lastExchange_;
    }

  private:
    float scores_[kMaxMoves];
    std::uint8_t original_[kMaxMoves];
    int count_ = 0;
    int lastExchange_ = -1;
};

}  // namespace xq
