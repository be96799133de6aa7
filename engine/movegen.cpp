// PLACEHOLDER: move generation, to be written.
#include "engine.h"
namespace xq {
void Engine::generateMoves(std::uint8_t, const Position&, MoveList& list, bool) const {
    list.count = 0;
}
}  // namespace xq
