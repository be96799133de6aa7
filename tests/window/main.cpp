// SPDX-License-Identifier: GPL-3.0-or-later
// One application object for all window tests, as the program has. Timers never run by
// themselves here: the tests step the animation timer. Listing the tests (at build
// time) needs no display.
#include <gtest/gtest.h>

#include "toolkit.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    TApplication application(argc, argv);
    Application->Initialize();
    TTimer::setManualStepping(true);
    return RUN_ALL_TESTS();
}
