// PLACEHOLDER: opening book, to be written.
#include "engine.h"
namespace xq {
void Engine::loadBook() {
    loadBookFromFile("step.dat");
}
void Engine::loadBookFromFile(const char*) {
    bookLineCount = 0;
}
void Engine::loadBookFromStream(std::FILE*) {
    bookLineCount = 0;
}
std::uint8_t Engine::probeBook(std::uint8_t) {
    return 0;
}
}  // namespace xq
