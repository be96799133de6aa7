// SPDX-License-Identifier: GPL-3.0-or-later
// The system clock behind tickCountMs, read as milliseconds from a fixed point.
#include "platform.h"

#include <chrono>

namespace xq::platform {

std::uint32_t tickCountMs() {
    using namespace std::chrono;
    const auto sinceStart = steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so the count wraps to 0 about every 49.7 days.
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(sinceStart).count());
}

}  // namespace xq::platform
