// SPDX-License-Identifier: GPL-3.0-or-later
// The few system facilities the engine uses, behind one small interface.
#pragma once

#include <cstdint>

namespace xq::platform {

// Milliseconds from a fixed point in the past (on Linux, the system's start),
// truncated to 32 bits like a system tick count.
std::uint32_t tickCountMs();

}  // namespace xq::platform
