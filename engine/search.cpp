// PLACEHOLDER: search, to be written.
#include "engine.h"
namespace xq {
float Engine::search(std::uint8_t, std::uint8_t, float) {
    return 0;
}
}  // namespace xq
