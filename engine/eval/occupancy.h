// SPDX-License-Identifier: GPL-3.0-or-later
// Which squares hold a piece, per side and in all, as sets of squares, read from the
// board bytes.
#pragma once

#include <cstdint>
#include <cstring>

#include "eval/bitboard.h"
#include "rules/position.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define XQ_OCCUPANCY_SSE2 1
#endif

namespace xq {

struct Occupancy {
    Bitboard side[2];  // squares whose code / 20 is 0, or 1: the pieces of each side
    Bitboard any;      // squares that are not empty (code other than 255)
};

inline Occupancy occupancyOf(const Position& position) {
#ifdef XQ_OCCUPANCY_SSE2
    constexpr std::uint64_t kLowBoard = (std::uint64_t{1} << kHighWordSquare) - 1;
    constexpr std::uint64_t kHighBoard = (std::uint64_t{1} << (kSquares - kHighWordSquare)) - 1;
    // Sixteen board bytes at a time. Side 0 owns the codes below 20, side 1 the codes
    // 20-39 (code / 20 is the side), and 255 is empty. Bytes 48-59 and 60-89 load as
    // 48-63 and 60-75, 76-91: the bytes beyond the board (pieceLocation) and the doubly
    // read squares 60-63 fall outside the board's bits of each word and are masked off.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&position);
    const __m128i none = _mm_set1_epi8(-1);
    const __m128i twenty = _mm_set1_epi8(20);
    const __m128i nineteen = _mm_set1_epi8(19);
    const __m128i zero = _mm_setzero_si128();
    struct Masks {
        std::uint64_t own0, own1, empty;
    };
    auto masks = [&](int offset) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + offset));
        // x <= 19 as unsigned bytes: subtracting 19 with saturation leaves 0.
        auto atMost19 = [&](__m128i x) { return _mm_cmpeq_epi8(_mm_subs_epu8(x, nineteen), zero); };
        return Masks{
            static_cast<std::uint32_t>(_mm_movemask_epi8(atMost19(v))),
            static_cast<std::uint32_t>(_mm_movemask_epi8(atMost19(_mm_sub_epi8(v, twenty)))),
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, none)))};
    };
    const Masks m0 = masks(0), m1 = masks(16), m2 = masks(32), m3 = masks(48);
    const Masks m4 = masks(kHighWordSquare), m5 = masks(kHighWordSquare + 16);
    auto low = [&](std::uint64_t Masks::*field) {
        return (m0.*field | m1.*field << 16 | m2.*field << 32 | m3.*field << 48) & kLowBoard;
    };
    auto high = [&](std::uint64_t Masks::*field) {
        return (m4.*field | m5.*field << 16) & kHighBoard;
    };
    Occupancy occupancy;
    occupancy.side[0] = {low(&Masks::own0), high(&Masks::own0)};
    occupancy.side[1] = {low(&Masks::own1), high(&Masks::own1)};
    occupancy.any = {~low(&Masks::empty) & kLowBoard, ~high(&Masks::empty) & kHighBoard};
    return occupancy;
#else
    Occupancy occupancy;
    for (int square = 0; square < kSquares; ++square) {
        const std::uint8_t code = position.board[square];
        const Bitboard bit = squareBitOf(square);
        if (code != kNone) occupancy.any |= bit;
        if (sideOf(code) < 2) occupancy.side[sideOf(code)] |= bit;
    }
    return occupancy;
#endif
}

}  // namespace xq
