// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers of the window tests that play: a snapshot of everything a command may change,
// the human's moves through move input, the end of a glide, and the settings dialog.
#pragma once

#include <QPoint>
#include <QStringList>
#include <array>
#include <initializer_list>
#include <vector>

#include "window_fixture.h"

// Everything a command may change: the engine's board, the window's game state, the
// log and the sprites.
struct Snapshot {
    std::vector<int> board;
    int humanSide, turn, moveCount;
    std::vector<int> record;
    QStringList log;
    std::vector<QPoint> places;
    std::vector<bool> visible;

    bool operator==(const Snapshot&) const = default;
};

inline Snapshot snapshot() {
    Snapshot s;
    for (int c = 0; c <= 8; ++c) {
        for (int r = 0; r <= 9; ++r) {
            s.board.push_back(
                getboardbylocation(static_cast<unsigned char>(c), static_cast<unsigned char>(r)));
        }
    }
    s.humanSide = Form1->HumanSide;
    s.turn = Form1->Turn;
    s.moveCount = Form1->MoveCount;
    for (int i = 1; i <= Form1->MoveCount; ++i) {
        for (int k = 0; k < 4; ++k) s.record.push_back(Form1->GameRecord[i][k]);
    }
    for (int i = 0; i < Form1->Memo2->Lines->count(); ++i) s.log << Form1->Memo2->Lines->strings(i);
    for (int n = 1; n <= 32; ++n) {
        s.places.emplace_back(Form1->PieceSprites[n]->left(), Form1->PieceSprites[n]->top());
        s.visible.push_back(Form1->PieceSprites[n]->visible());
    }
    return s;
}

// Runs a running glide to its end.
inline void finishGlide() {
    for (int tick = 0; tick < 100 && Form1->Timer1->Step(); ++tick) {
    }
    ASSERT_FALSE(Form1->Timer1->enabled());
}

// The human's move as move input gets it: a click on the piece's sprite picks it up,
// the sprite is carried to the target square, and a click on it there drops it. In
// engine coordinates.
inline void dropMove(int fromColumn, int fromRow, int toColumn, int toRow) {
    TImage* sprite = Form1->SpriteAtSquare(fromColumn, fromRow);
    ASSERT_NE(sprite, nullptr) << "no piece on (" << fromColumn << ", " << fromRow << ")";
    Form1->PieceClick(sprite);
    PutSpriteOn(sprite, toColumn, toRow);
    Form1->PieceClick(sprite);
}

// The human's move, the computer's answer, and its glide run to the end.
inline void humanMove(int fromColumn, int fromRow, int toColumn, int toRow) {
    const int before = Form1->MoveCount;
    dropMove(fromColumn, fromRow, toColumn, toRow);
    ASSERT_EQ(Form1->MoveCount, before + 2) << "the move was refused or not answered";
    finishGlide();
}

// The first of these moves that the engine accepts, played as humanMove does: for a
// move that an earlier choice of the computer might have blocked. A refused try leaves
// the game as it was.
inline void humanMoveOneOf(std::initializer_list<std::array<int, 4>> moves) {
    const int before = Form1->MoveCount;
    for (const auto& m : moves) {
        if (Form1->SpriteAtSquare(m[0], m[1]) == nullptr) continue;
        dropMove(m[0], m[1], m[2], m[3]);
        if (Form1->MoveCount != before) break;
    }
    ASSERT_EQ(Form1->MoveCount, before + 2) << "no move was accepted and answered";
    finishGlide();
}

// Chooses "电脑先走" or "人先走" in the settings dialog and confirms it; with the
// computer first, its opening glide is run to the end.
inline void chooseFirstMover(DialogResponder& responder, int humanSide) {
    responder.answerForm(mrOk, [humanSide](TForm& form) {
        auto& dialog = static_cast<TForm2&>(form);
        (humanSide == 0 ? dialog.RadioButton1 : dialog.RadioButton2)->setChecked(true);
    });
    Form1->N6->Click();
    ASSERT_EQ(Form1->HumanSide, humanSide);
    finishGlide();
}
