// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for the innermost code of move generation and evaluation: straight-line
// repetition for loops with small constant trip counts, and always-inlined helpers. The
// compiler at its usual optimisation level keeps such loops as loops and leaves larger
// helpers as calls, which costs more than the work inside them.
#pragma once

#include <utility>

#if defined(__GNUC__) || defined(__clang__)
#define XQ_INLINE [[gnu::always_inline]] inline
#define XQ_LAMBDA_INLINE __attribute__((always_inline))
#elif defined(_MSC_VER)
#define XQ_INLINE __forceinline
#define XQ_LAMBDA_INLINE
#else
#define XQ_INLINE inline
#define XQ_LAMBDA_INLINE
#endif

namespace xq {

// Calls f(0), f(1), ... f(N - 1), written out.
template <int N, typename F>
XQ_INLINE void repeat(F&& f) {
    [&]<int... I>(std::integer_sequence<int, I...>) XQ_LAMBDA_INLINE {
        (f(I), ...);
    }
    (std::make_integer_sequence<int, N>{});
}

}  // namespace xq
