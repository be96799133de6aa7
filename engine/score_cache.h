// The score cache: the evaluation's sum of a board (everything but the material
// balance, which the position carries) kept for reuse within one search. A board is
// known by its key: where each of the 32 pieces stands, which is the whole board, and a
// 64-bit hash of that, kept up to date move by move. An entry is used only when its
// squares equal the board's, so a hash collision can only cost a miss, never a wrong
// score. The table is allocated once and never during a search; each search gets a new
// tag, and entries with another tag count as empty.
#pragma once

#include <cstdint>
#include <cstring>

#include "eval_tables.h"
#include "position.h"
#include "unroll.h"

namespace xq {

// The board's key: each piece's square (side * 16 + piece number), 255 once captured,
// and a hash of those squares.
struct BoardKey {
    std::uint8_t squares[32];
    std::uint64_t hash;

    static BoardKey of(const Position& position);
    // The key of the child that side's `move` makes from `parent` (buildChild).
    XQ_INLINE void makeChild(const Position& parent, BoardKey& child, int side,
                             const Move& move) const;
};

namespace score_cache_detail {

// A fixed pseudo-random number per piece and square (squares 0-89, then "captured").
constexpr int kCapturedSlot = kSquares;
struct HashTable {
    std::uint64_t at[32][kSquares + 1];
};
extern const HashTable kHashes;

}  // namespace score_cache_detail

XQ_INLINE void BoardKey::makeChild(const Position& parent, BoardKey& child, int side,
                                   const Move& move) const {
    using score_cache_detail::kHashes;
    child = *this;
    const int mover = side * 16 + move.piece;
    const int from = squares[mover];
    const int to = squareOf(move.toColumn, move.toRow);
    std::uint64_t next = hash ^ kHashes.at[mover][from] ^ kHashes.at[mover][to];
    const std::uint8_t captured = parent.board[to];
    if (captured != kNone) {
        const int index = captured < 20 ? captured : captured - 4;  // side * 16 + piece
        next ^= kHashes.at[index][to] ^ kHashes.at[index][score_cache_detail::kCapturedSlot];
        child.squares[index] = kNone;
    }
    child.squares[mover] = static_cast<std::uint8_t>(to);
    child.hash = next;
}

class ScoreCache {
  public:
    // A table of 2^bits entries; a single entry when that much memory cannot be had.
    explicit ScoreCache(int bits = kDefaultBits);
    ~ScoreCache();
    ScoreCache(const ScoreCache&) = delete;
    ScoreCache& operator=(const ScoreCache&) = delete;

    // Starts a new search: nothing stored before counts any more.
    void newSearch();

    // The sum stored for `key`, if any.
    bool find(const BoardKey& key, Fixed& sum) const {
        const Entry& entry = entries_[key.hash & mask_];
        if (entry.tag != tag_ || std::memcmp(entry.squares, key.squares, 32) != 0) return false;
        sum = entry.sum;
        return true;
    }
    void store(const BoardKey& key, Fixed sum) {
        Entry& entry = entries_[key.hash & mask_];
        std::memcpy(entry.squares, key.squares, 32);
        entry.sum = sum;
        entry.tag = tag_;
    }

    static constexpr int kDefaultBits = 16;

  private:
    struct Entry {
        std::uint8_t squares[32];
        Fixed sum;
        std::uint32_t tag;
    };

    Entry* entries_;  // calloc'd, or `spare_` alone when that failed
    std::uint64_t mask_;
    std::uint32_t tag_ = 1;
    Entry spare_{};
};

}  // namespace xq
