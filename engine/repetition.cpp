// PLACEHOLDER: repetition guard, to be written.
#include "engine.h"
namespace xq {
void Engine::checkRepetition() {
    repetitionFlag = 0;
}
}  // namespace xq
