// PLACEHOLDER: move execution and history, to be written.
#include "engine.h"
namespace xq {
std::uint8_t Engine::makeMove(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t,
                              std::uint8_t) {
    return 0;
}
bool Engine::isLegalMove(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t) {
    return false;
}
void Engine::takeBack(std::uint32_t) {}
void Engine::lastMove(std::uint8_t* piece, std::uint8_t*, std::uint8_t*) const {
    *piece = kNone;
}
}  // namespace xq
