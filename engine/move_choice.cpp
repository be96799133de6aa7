// PLACEHOLDER: move choice, to be written.
#include "engine.h"
namespace xq {
std::int32_t Engine::chooseMove(std::uint8_t) {
    return 0;
}
}  // namespace xq
