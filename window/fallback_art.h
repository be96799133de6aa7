// SPDX-License-Identifier: GPL-3.0-or-later
// Plain pictures painted at run time, used only where a picture is missing from the
// program's resources, so that the game stays playable.
#pragma once

#include "toolkit.h"

// The 574 x 440 board picture: the grid, the doubled frame, the river, the palace
// diagonals and the four button plates, on plain light wood.
TPicture PaintBoardPlaceholder();
// Piece picture index (0-13): a 40-pixel disc at 5-44 with the piece's character, red
// for side 0 and black for side 1, transparent outside.
TPicture PaintPiecePlaceholder(int index);
// The check ring at `scale` (48 x 48 at 1x): a red band from radius 20.5 to 23.5 around
// the centre, transparent elsewhere.
TPicture PaintCheckRingPlaceholder(int scale);
// The move dot at `scale` (14 x 14 at 1x): a translucent green disc of radius 6.
TPicture PaintMoveDotPlaceholder(int scale);
