// SPDX-License-Identifier: GPL-3.0-or-later
// What the help window is the same on every widget set: its title.
#include "help_viewer.h"

#include "texts.h"

void HelpViewer::Open(const String& fileName, const String& title) {
    OpenNative(fileName, texts::HelpTitle(title));
}
