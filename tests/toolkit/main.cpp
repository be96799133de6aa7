// SPDX-License-Identifier: GPL-3.0-or-later
// One application object for all toolkit tests, as the program has. Listing the tests
// (at build time) needs no display.
#include <gtest/gtest.h>

#include "toolkit.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    TApplication application(argc, argv);
    Application->Initialize();
    Application->setTitle(QStringLiteral("测试程序"));
    return RUN_ALL_TESTS();
}
