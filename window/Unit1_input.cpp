// SPDX-License-Identifier: GPL-3.0-or-later
// Mouse input. A complete click on a sprite picks its piece up; the sprite then follows
// the pointer at the offset where it was grabbed, and a second click (on the carried
// sprite or on the board picture) drops it on the nearest square, which submits the
// move. A right press on a sprite puts a carried piece back.
//
// Squares here are screen squares: a column 0-8 from the left and a screen row 0-9
// from the top of the board; SquareClick turns them into engine squares.
#include "Unit1.h"

// The square nearest the sprite's corner: a sprite at rest gives its own square.
void TForm1::PieceClick(TObject* Sender) {
    auto* sprite = static_cast<TImage*>(Sender);
    // A click on the computer's piece while it still glides ends the glide first: the
    // piece then stands on its square, and the click counts there.
    if (sprite == GlideSprite) {
        const GameInProgress game(*this);
        EndGlide();
        if (!game.GoesOn()) return;
    }
    if (!PieceHeld) {
        ActiveSprite = sprite;
        SavedLeft = sprite->left();
        SavedTop = sprite->top();
    }
    SquareClick(board::NearestSquare(sprite->left()), board::NearestSquare(sprite->top()));
}

void TForm1::PieceMouseDown(TObject*, TMouseButton Button, int X, int Y) {
    if (Button == mbRight && PieceHeld) {
        PutBackHeldPiece();
    }
    GrabX = X;
    GrabY = Y;
}

// Whichever sprite reports the move, the pointer's panel position is that sprite's
// place plus (X, Y); the carried sprite keeps the grab offset to it.
void TForm1::PieceMouseMove(TObject* Sender, int X, int Y) {
    if (!PieceHeld || !ActiveSprite) return;
    auto* sprite = static_cast<TImage*>(Sender);
    const int left = sprite->left() + X - GrabX;
    const int top = sprite->top() + Y - GrabY;
    ActiveSprite->setLeft(left);
    ActiveSprite->setTop(top);
    ActiveSprite->BringToFront();
}

// Every button counts here: a right press on the board drops a carried piece too.
void TForm1::Image1MouseDown(TObject*, TMouseButton, int X, int Y) {
    SquareClick(board::CellUnder(X), board::CellUnder(Y));
}

// Picture coordinates are used as panel coordinates, so over the board picture the
// sprite sits one pixel up and left of where the same pointer puts it over a sprite.
void TForm1::image1MouseMove(TObject*, int X, int Y) {
    if (!PieceHeld || !ActiveSprite) return;
    ActiveSprite->setLeft(X - GrabX);
    ActiveSprite->setTop(Y - GrabY);
    ActiveSprite->BringToFront();
}

void TForm1::PutBackHeldPiece() {
    if (ActiveSprite) {
        ActiveSprite->setLeft(SavedLeft);
        ActiveSprite->setTop(SavedTop);
    }
    PieceHeld = false;
    HideMoveHints();
}

// The first click selects an occupied square, the computer's pieces included (the
// engine judges the move at the drop); the second submits the move. Clicks off the
// board, or while it is not the human's turn, are ignored and leave a held piece held.
void TForm1::SquareClick(int column, int screenRow) {
    if (column < 0 || column > 8 || screenRow < 0 || screenRow > 9) return;
    if (HumanSide != Turn) return;

    if (!PieceHeld) {
        // Occupied is indexed by the screen row of the orientation with side 0 at the
        // bottom, whatever the current orientation.
        const int gridRow = board::ScreenRow(board::EngineRow(screenRow, HumanSide), 0);
        if (Occupied[column][gridRow]) {
            HeldColumn = column;
            HeldRow = screenRow;
            PieceHeld = true;
            ShowMoveHints(column, board::EngineRow(screenRow, HumanSide));
        }
        return;
    }

    // No ply reaches the engine unless the record has room for it; a full record ends
    // the game, and the new game's pieces all stand on their squares.
    if (DrawIfRecordFull()) {
        PieceHeld = false;
        return;
    }

    const int fromRow = board::EngineRow(HeldRow, HumanSide);
    const int toRow = board::EngineRow(screenRow, HumanSide);
    if (SubmitMove(HeldColumn, fromRow, column, toRow)) {
        // Let go before SyncView, which puts the dropped piece on its new square.
        PieceHeld = false;
        RecordPly(HeldColumn, fromRow, column, toRow);
        SyncView();
        // A ply that decided the game has started a new one in SyncView (MoveCount 0,
        // or 1 after the computer's opening), which gets no reply.
        if (HumanSide == 0 && MoveCount != 0) ComputerReply();
        if (HumanSide == 1 && MoveCount > 1) ComputerReply();
        return;
    }

    // Refused: the window is put back as it was before the first click, and only then
    // is the refusal shown. After the box the view is brought up to date, unless the
    // game ended while it was open: the new game has placed every piece itself.
    Turn = 1 - Turn;  // SubmitMove handed the turn over; the human is to move again
    if (Memo2->Lines->count() > 0) Memo2->Lines->Delete(Memo2->Lines->count() - 1);
    PutBackHeldPiece();
    const GameInProgress game(*this);
    Tell(String("对不起,您不能这么走."));
    if (game.GoesOn()) SyncView();
}
