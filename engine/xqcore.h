// SPDX-License-Identifier: GPL-3.0-or-later
/* The eight exports of the engine library xqcore, with C linkage.
 * All squares are (column 0-8, row 0-9) pairs; side 0 starts on rows 0-3 and moves first.
 * 255 means "nothing": an empty square, no piece, no winner. */
#ifndef XQCORE_H
#define XQCORE_H

#include <stdint.h>

#if defined(_WIN32)
#if defined(XQCORE_BUILD)
#define XQCORE_API __declspec(dllexport)
#else
#define XQCORE_API __declspec(dllimport)
#endif
#else
#define XQCORE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A new game from the initial setup; the level and the book stay. */
XQCORE_API void restart(void);
/* Strength: 3, 5 or 7 (searched at depth 3, 5 and 6); other values are ignored. */
XQCORE_API void setsearchdep(unsigned char level);
/* The piece code on a square (side * 20 + piece number), 255 if empty or off the board. */
XQCORE_API unsigned char getboardbylocation(unsigned char column, unsigned char row);
/* 0 or 1 once that side has captured the other's king, else 255. */
XQCORE_API unsigned char getwinner(void);
/* The piece code and the to-square of the last ply played. */
XQCORE_API void getlastmotion(unsigned char* piece, unsigned char* toColumn, unsigned char* toRow);
/* Takes n plies back; does nothing when fewer than n have been played. */
XQCORE_API void backstep(uint32_t plies);
/* Plays a move for a side: 1 when played, 0 when refused. */
XQCORE_API unsigned char movechessbylocation(unsigned char side, unsigned char fromColumn,
                                             unsigned char fromRow, unsigned char toColumn,
                                             unsigned char toRow);
/* Plays the computer's move for a side; returns the leaves searched, 0 when no search ran. */
XQCORE_API int32_t think(unsigned char side);

#ifdef __cplusplus
}
#endif

#endif
