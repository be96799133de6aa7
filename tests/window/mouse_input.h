// SPDX-License-Identifier: GPL-3.0-or-later
// Real mouse input for the window tests: Qt mouse events sent to the main window at a
// pixel of the board panel, so that Qt itself finds the control under the pointer (or
// the one holding the mouse) as it does for the user. Helpers to set up games and to
// check the computer's plies are here too.
#pragma once

#include <QTest>
#include <QWindow>
#include <initializer_list>

#include "window_fixture.h"

namespace play_input {

inline QPoint PanelToWindow(QPoint panel) {
    QWidget* widget = Form1->Panel1->clientWidget();
    return widget->mapTo(widget->window(), panel);
}
inline QWindow* MainWindowHandle() {
    return Form1->Panel1->widget()->window()->windowHandle();
}
inline void PressAt(QPoint panel, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(MainWindowHandle(), button, {}, PanelToWindow(panel));
}
inline void ReleaseAt(QPoint panel, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(MainWindowHandle(), button, {}, PanelToWindow(panel));
}
inline void ClickAt(QPoint panel, Qt::MouseButton button = Qt::LeftButton) {
    PressAt(panel, button);
    ReleaseAt(panel, button);
}
inline void MoveTo(QPoint panel) {
    QTest::mouseMove(MainWindowHandle(), PanelToWindow(panel));
}

// The corner of a sprite standing on screen square (column, screen row).
inline QPoint Corner(int column, int screenRow) {
    return {43 * column + 1, 43 * screenRow + 1};
}

struct Ply {
    int side, fromColumn, fromRow, toColumn, toRow;
};

// Plays plies in the engine directly and puts the sprites on their squares.
inline void SetUpPosition(std::initializer_list<Ply> plies) {
    for (const Ply& p : plies) {
        ASSERT_EQ(movechessbylocation(
                      static_cast<unsigned char>(p.side), static_cast<unsigned char>(p.fromColumn),
                      static_cast<unsigned char>(p.fromRow), static_cast<unsigned char>(p.toColumn),
                      static_cast<unsigned char>(p.toRow)),
                  1)
            << "side " << p.side << " (" << p.fromColumn << ", " << p.fromRow << ") to ("
            << p.toColumn << ", " << p.toRow << ")";
    }
    Form1->SyncView();
}

// The human's move through the handlers: a click on the sprite on (fromColumn,
// fromRow) picks it up, the sprite is carried to the target's place, and a click on it
// there drops it. Engine coordinates.
inline void DropMove(int fromColumn, int fromRow, int toColumn, int toRow) {
    TImage* piece = Form1->SpriteAtSquare(fromColumn, fromRow);
    ASSERT_NE(piece, nullptr) << "no piece on (" << fromColumn << ", " << fromRow << ")";
    Form1->PieceClick(piece);
    ASSERT_TRUE(Form1->PieceHeld);
    PutSpriteOn(piece, toColumn, toRow);
    Form1->PieceClick(piece);
}

// Runs the running glide to its end.
inline void FinishGlide() {
    for (int tick = 0; tick < 100 && Form1->Timer1->Step(); ++tick) {
    }
    ASSERT_FALSE(Form1->Timer1->enabled());
}

inline QString Digits(int a, int b, int c, int d) {
    return QString::number(a) + QString::number(b) + QString::number(c) + QString::number(d);
}

// Ply n of the record was the computer's, played for side, and it is the engine's last
// ply: the piece that the engine reports stands on the recorded to square, the from
// square is empty, and the log's line n (or logLine, counted from 1) is the computer's
// line for it. Whatever the engine chose, record, log and board agree.
inline void ExpectComputerPly(int n, int side, int logLine = 0) {
    if (logLine == 0) logLine = n;
    SCOPED_TRACE(::testing::Message() << "computer's ply " << n);
    ASSERT_GE(Form1->MoveCount, n);
    const int* ply = Form1->GameRecord[n];
    unsigned char piece = 255, toColumn = 255, toRow = 255;
    getlastmotion(&piece, &toColumn, &toRow);
    EXPECT_EQ(piece / 20, side);
    EXPECT_EQ(ply[2], toColumn);
    EXPECT_EQ(ply[3], toRow);
    EXPECT_EQ(
        getboardbylocation(static_cast<unsigned char>(ply[2]), static_cast<unsigned char>(ply[3])),
        piece);
    EXPECT_EQ(
        getboardbylocation(static_cast<unsigned char>(ply[0]), static_cast<unsigned char>(ply[1])),
        255);
    ASSERT_GE(Form1->Memo2->Lines->count(), logLine);
    EXPECT_EQ(Form1->Memo2->Lines->strings(logLine - 1),
              QStringLiteral("机方: ") + Digits(ply[0], 9 - ply[1], ply[2], 9 - ply[3]));
}

}  // namespace play_input
