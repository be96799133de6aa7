/*
 * Builds the hash numbers at compile time, makes a board's key from scratch, and manages the cache
 * table's memory and search tags.
 */
#include "score_cache.h"

#include <cstdlib>

namespace xq {

namespace score_cache_detail {

namespace {

constexpr HashTable makeHashes() {
    HashTable table{};
    std::uint64_t state = 0x9e3779b97f4a7c15ull;
    for (auto& piece : table.at) {
        for (auto& value : piece) {
            // splitmix64
            state += 0x9e3779b97f4a7c15ull;
            std::uint64_t z = state;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            value = z ^ (z >> 31);
        }
    }
    return table;
}

}  // namespace

constinit const HashTable kHashes = makeHashes();

}  // namespace score_cache_detail

BoardKey BoardKey::of(const Position& position) {
    using score_cache_detail::kHashes;
    BoardKey key{};
    for (int index = 0; index < 32; ++index) {
        const std::uint8_t* location = position.pieceLocation[index];
        const bool onBoard = location[0] != kNone;
        const int square = onBoard ? squareOf(location[0], location[1]) : kNone;
        key.squares[index] = static_cast<std::uint8_t>(square);
        // Captured pieces count too, through slot 90, so each of the 32 pieces always contributes
        // one number; makeChild relies on this when it xors a piece's old number out and its new
        // one in.
        key.hash ^= kHashes.at[index][onBoard ? square : score_cache_detail::kCapturedSlot];
    }
    return key;
}

// calloc leaves the table's pages untouched until an entry on them is written, and a
// zero tag is never a search's.
ScoreCache::ScoreCache(int bits)
    : entries_(static_cast<Entry*>(std::calloc(std::size_t{1} << bits, sizeof(Entry)))),
      mask_((std::uint64_t{1} << bits) - 1) {
    // With mask 0 every key lands on index 0, the one spare entry, so find and store need no
    // special case.
    if (entries_ == nullptr) {
        entries_ = &spare_;
        mask_ = 0;
    }
}

ScoreCache::~ScoreCache() {
    if (entries_ != &spare_) std::free(entries_);
}

void ScoreCache::newSearch() {
    // After 4294967295 the tag wraps to 0, and reused tags would revive old entries; hence the
    // wipe and the restart at 1, as wiped entries carry 0.
    if (++tag_ == 0) {
        std::memset(static_cast<void*>(entries_), 0, (mask_ + 1) * sizeof(Entry));
        tag_ = 1;
    }
}

}  // namespace xq
