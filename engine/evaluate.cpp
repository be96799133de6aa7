// PLACEHOLDER: evaluation, to be written.
#include "evaluate.h"

#include "engine.h"
namespace xq {
float attackWeights[16];
void initAttackWeights() {}
float scanReach(std::uint8_t, const Position&, std::uint8_t[kSquares]) {
    return 0;
}
float Engine::evaluate(const Position& position) const {
    return position.materialBalance;
}
}  // namespace xq
