// SPDX-License-Identifier: GPL-3.0-or-later
// The forms' face names mapped to the page's web fonts (index.html loads them, cut
// down to the characters the game shows), with the system's faces behind them.
#include <cstdio>

#include "web_native.h"

namespace web {

std::string CssFamily(const String& name) {
    if (name == String("楷体_GB2312")) return "XQKai, \"AR PL UKai CN\", KaiTi, serif";
    return "XQSans, \"WenQuanYi Micro Hei\", \"Microsoft YaHei\", sans-serif";
}

std::string CssFont(const TFont& font) {
    return std::string(font.bold ? "bold " : "") + std::to_string(font.height) + "px " +
           CssFamily(font.name);
}

std::string CssColour(const TColor& colour) {
    char text[48];
    std::snprintf(text, sizeof text, "rgba(%d,%d,%d,%.4f)", colour.r, colour.g, colour.b,
                  colour.a / 255.0);
    return text;
}

}  // namespace web
