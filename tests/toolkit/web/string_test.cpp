// SPDX-License-Identifier: GPL-3.0-or-later
// The web back-end's String (UTF-8 inside) against QString, whose meaning the toolkit's
// text subset takes (native.h): the same filling of %1..%99 and the same cut by UTF-16
// units, for the counts the subset names (0 and up).
#include "web/string.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

std::string Qt(const QString& text) {
    return text.toStdString();
}

struct ArgCase {
    const char* format;
    const char* first;
    const char* second;  // nullptr: arg with one argument
};

class WebStringArg : public testing::TestWithParam<ArgCase> {};

TEST_P(WebStringArg, FillsPlaceHoldersAsQString) {
    const ArgCase& c = GetParam();
    const QString qt = QString::fromUtf8(c.format);
    const String web(c.format);
    if (c.second == nullptr) {
        EXPECT_EQ(Qt(qt.arg(QString::fromUtf8(c.first))), web.arg(String(c.first)).toStdString());
    } else {
        EXPECT_EQ(Qt(qt.arg(QString::fromUtf8(c.first), QString::fromUtf8(c.second))),
                  web.arg(String(c.first), String(c.second)).toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WebStringArg,
    testing::Values(ArgCase{"无法打开棋局文件“%1”:\n%2", "棋局.txt", "文件不存在。"},
                    ArgCase{"%2 then %1", "one", "two"}, ArgCase{"%1 %1 twice", "x", nullptr},
                    ArgCase{"lowest first: %3 %7", "low", nullptr},
                    ArgCase{"%1 keeps a %2 inside the argument", "%2", "second"},
                    ArgCase{"%% is no place-holder, %1 is", "it", nullptr},
                    ArgCase{"two digits: %10 %9", "nine", "ten"},
                    ArgCase{"none here", "unused", nullptr}, ArgCase{"trailing %", "x", nullptr}));

TEST(WebString, LeftCountsUtf16UnitsAsQString) {
    const char* texts[] = {"人方: 7242", "abc", "", "象棋𠀋字"};  // U+2000B: two units
    for (const char* text : texts) {
        for (int n = 0; n <= 8; ++n) {
            const QString qt = QString::fromUtf8(text).left(n);
            const std::string web = String(text).left(n).toStdString();
            // QString may cut a surrogate pair in half; the web String never splits a
            // character, so it keeps one unit fewer there.
            if (qt.size() > 0 && qt.back().isHighSurrogate()) {
                EXPECT_EQ(Qt(qt.left(qt.size() - 1)), web) << text << " " << n;
            } else {
                EXPECT_EQ(Qt(qt), web) << text << " " << n;
            }
        }
    }
}

TEST(WebString, NumbersAndComparisons) {
    EXPECT_EQ(String::number(-2147483647 - 1).toStdString(), "-2147483648");
    EXPECT_EQ(String("第%1步").arg(200).toStdString(), "第200步");
    EXPECT_TRUE(String("信息") == String::fromStdString("信息"));
    EXPECT_TRUE(String("恭喜您,您胜利了.").contains("胜利"));
    EXPECT_FALSE(String("").contains("x"));
    EXPECT_TRUE(String().isEmpty());
}

}  // namespace
