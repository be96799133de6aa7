// The component layer the game window is built from: one header for all of it.
#pragma once

#include "buttons.h"
#include "classes.h"
#include "controls.h"
#include "dialogs.h"
#include "ext_controls.h"
#include "file_read.h"
#include "fonts.h"
#include "forms.h"
#include "menus.h"
#include "std_controls.h"
