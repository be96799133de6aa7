// SPDX-License-Identifier: GPL-3.0-or-later
// Sets of squares as bits, for the evaluation's reach: one bit per square in two 64-bit
// words. Columns 0-5 lie in `lo` at bit column * 10 + row (the square index itself);
// columns 6-8 lie in `hi` at bit (column - 6) * 10 + row. No column is split between the
// words, so a column's ten squares are always ten adjacent bits of one word.
#pragma once

#include <bit>
#include <cstdint>

#include "rules/position.h"
#include "support/cpu_clones.h"
#include "support/unroll.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define XQ_BITBOARD_SSE2 1
#endif

// AVX2 is there for the x86-64-v3 form of a routine built twice, or for the whole build
// when it targets such processors. XQ_AVX2_INLINE marks an always-inlined helper that uses
// it; only code of that form may call one.
#if defined(XQ_TWO_FORMS)
#include <immintrin.h>
#define XQ_BITBOARD_AVX2 1
#define XQ_AVX2_INLINE [[gnu::always_inline, gnu::target("arch=x86-64-v3")]] inline
#elif defined(__AVX2__)
#include <immintrin.h>
#define XQ_BITBOARD_AVX2 1
#define XQ_AVX2_INLINE XQ_INLINE
#endif

namespace xq {

struct Bitboard {
    std::uint64_t lo = 0;
    std::uint64_t hi = 0;

    constexpr Bitboard& operator|=(const Bitboard& other) {
        lo |= other.lo;
        hi |= other.hi;
        return *this;
    }
    friend constexpr Bitboard operator|(Bitboard a, const Bitboard& b) { return a |= b; }
    friend constexpr Bitboard operator&(const Bitboard& a, const Bitboard& b) {
        return {a.lo & b.lo, a.hi & b.hi};
    }
    friend constexpr bool operator==(const Bitboard&, const Bitboard&) = default;
    // The squares of `a` that are not in `b`.
    friend constexpr Bitboard andNot(const Bitboard& a, const Bitboard& b) {
        return {a.lo & ~b.lo, a.hi & ~b.hi};
    }
};

static_assert(sizeof(Bitboard) == 16);

// Columns from this one on live in the high word.
constexpr int kHighWordColumn = 6;
// Square index of the high word's bit 0, (6, 0).
constexpr int kHighWordSquare = kHighWordColumn * 10;

constexpr Bitboard squareBitOf(int square) {
    return square < kHighWordSquare ? Bitboard{std::uint64_t{1} << square, 0}
                                    : Bitboard{0, std::uint64_t{1} << (square - kHighWordSquare)};
}

constexpr bool contains(const Bitboard& set, int square) {
    return square < kHighWordSquare ? (set.lo >> square) & 1
                                    : (set.hi >> (square - kHighWordSquare)) & 1;
}

// The union of sixteen sets.
inline Bitboard unionOf16(const Bitboard* sets) {
#ifdef XQ_BITBOARD_SSE2
    auto at = [&](int i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(sets + i)); };
    __m128i a = _mm_or_si128(_mm_or_si128(at(0), at(1)), _mm_or_si128(at(2), at(3)));
    __m128i b = _mm_or_si128(_mm_or_si128(at(4), at(5)), _mm_or_si128(at(6), at(7)));
    __m128i c = _mm_or_si128(_mm_or_si128(at(8), at(9)), _mm_or_si128(at(10), at(11)));
    __m128i d = _mm_or_si128(_mm_or_si128(at(12), at(13)), _mm_or_si128(at(14), at(15)));
    Bitboard set;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&set),
                     _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)));
    return set;
#else
    Bitboard set;
    for (int i = 0; i < 16; ++i) set |= sets[i];
    return set;
#endif
}

// Calls visit(square) for every square of the set, lowest square index first. Always
// inlined: left to itself, GCC keeps some of its uses (the state's horse and elephant
// refresh) as calls in the x86-64-v3 build, which costs more than the loop.
template <typename Visit>
XQ_INLINE void forEachSquare(Bitboard set, Visit&& visit) {
    for (std::uint64_t bits = set.lo; bits != 0; bits &= bits - 1) visit(std::countr_zero(bits));
    for (std::uint64_t bits = set.hi; bits != 0; bits &= bits - 1)
        visit(kHighWordSquare + std::countr_zero(bits));
}

}  // namespace xq
