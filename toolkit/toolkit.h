// SPDX-License-Identifier: GPL-3.0-or-later
// The component layer the game window is built from: one header for all of it. The
// window includes nothing of a widget set but through this.
#pragma once

#include "buttons.h"
#include "classes.h"
#include "controls.h"
#include "dialogs.h"
#include "ext_controls.h"
#include "file_read.h"
#include "files.h"
#include "fonts.h"
#include "forms.h"
#include "graphics.h"
#include "menus.h"
#include "std_controls.h"
