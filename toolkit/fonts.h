// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts as the forms name them.
#pragma once

#include "native.h"

struct TFont {
    String name = "MS Sans Serif";
    int height = 11;  // pixels
    bool bold = false;
};

// Each back-end maps the forms' face names ("楷体_GB2312", "MS Sans Serif", "Times New
// Roman") to faces installed there, with fallbacks, so that the program runs and shows
// Chinese where these fonts are missing.
