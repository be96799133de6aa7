// SPDX-License-Identifier: GPL-3.0-or-later
// Turn flow and the move log. Every ply reaches the engine through SubmitMove (the
// human's, and each ply of a replayed game file) or ComputerReply (the computer's),
// and every ply the engine has played enters the record through RecordPly. The engine
// does not know whose turn it is: Turn says it, and between user actions
// Turn = MoveCount mod 2.
//
// A log line is a six-byte label and four digits in engine coordinates: the human's
// rows as they are, the computer's mirrored (9 - row).
#include "Unit1.h"
#include "engine/xqcore.h"

namespace {

const String kHumanLabel = String("人方: ");
const String kComputerLabel = String("机方: ");

// Squares are 0 to 9 in either direction, one digit each.
String Digits(int a, int b, int c, int d) {
    return String::number(a) + String::number(b) + String::number(c) + String::number(d);
}

}  // namespace

bool TForm1::SubmitMove(int fromColumn, int fromRow, int toColumn, int toRow) {
    const bool played = movechessbylocation(static_cast<unsigned char>(Turn),
                                            static_cast<unsigned char>(fromColumn),
                                            static_cast<unsigned char>(fromRow),
                                            static_cast<unsigned char>(toColumn),
                                            static_cast<unsigned char>(toRow)) != 0;

    // The line is written whatever the engine answered. MoveCount is the number of
    // plies recorded before this one, so in play the human's plies always get the
    // human's label; in a replay the computer's side gets the computer's.
    // The computer's rows are counted from the other side of the board.
    if (MoveCount % 2 == HumanSide) {
        Memo2->Lines->Add(kHumanLabel + Digits(fromColumn, fromRow, toColumn, toRow));
    } else {
        Memo2->Lines->Add(kComputerLabel + Digits(fromColumn, 9 - fromRow, toColumn, 9 - toRow));
    }

    if (!played) {
        Turn = 1 - Turn;
        return false;
    }
    // In play the carried sprite has left the from square, so normally none is found
    // and the SyncView that follows puts the piece on its square; in a replay the
    // sprite still stands there.
    if (TImage* sprite = SpriteAtSquare(fromColumn, fromRow)) {
        const board::Corner target = board::SpriteCorner(toColumn, toRow, HumanSide);
        if (AnimateMoves) {
            StartGlide(sprite, target.left, target.top);
        } else {
            sprite->setLeft(target.left);
            sprite->setTop(target.top);
        }
    }
    Turn = 1 - Turn;
    return true;
}

void TForm1::RecordPly(int fromColumn, int fromRow, int toColumn, int toRow) {
    if (MoveCount >= MaxPlies) return;
    ++MoveCount;
    int* ply = GameRecord[MoveCount];
    ply[0] = fromColumn;
    ply[1] = fromRow;
    ply[2] = toColumn;
    ply[3] = toRow;
}

void TForm1::ComputerReply() {
    // The record must have room for the computer's ply before the engine plays it.
    if (DrawIfRecordFull()) return;

    // The human's ply, just placed by SyncView, is shown while the engine thinks.
    Panel1->Repaint();
    const board_rules::Board before = ReadBoard();
    think(static_cast<unsigned char>(Turn));
    // A side with no move left has lost. Nothing was played, so nothing is recorded,
    // logged or animated.
    if (ReadBoard() == before) {
        DeclareWinner(1 - Turn);
        return;
    }

    unsigned char piece = 255, toColumn = 255, toRow = 255;
    getlastmotion(&piece, &toColumn, &toRow);

    // The engine reports only the piece and where it went; where it came from is read
    // from its sprite, which still stands on that square.
    int fromColumn = 0, fromRow = 0;
    const int s = piece <= 50 ? SpriteOfPiece[piece] : 0;
    if (s >= 1 && s <= 32) {
        const TImage* sprite = PieceSprites[s];
        fromColumn = board::SquareOfSprite(sprite->left());
        fromRow = board::EngineRow(board::SquareOfSprite(sprite->top()), HumanSide);
    }
    RecordPly(fromColumn, fromRow, toColumn, toRow);
    Memo2->Lines->Add(kComputerLabel + Digits(fromColumn, 9 - fromRow, toColumn, 9 - toRow));
    ShowLastMove();

    // The glide's end brings the whole view up to date and reports a decided game.
    if (TImage* sprite = SpriteAtSquare(fromColumn, fromRow)) {
        const board::Corner target = board::SpriteCorner(toColumn, toRow, HumanSide);
        StartGlide(sprite, target.left, target.top);
    }
    // The human may move at once, even while the piece still glides.
    Turn = 1 - Turn;
}

// Called before a ply would be handed to the engine, and when a glide ends on the
// last ply the record holds, so a full game is announced as soon as it is full.
bool TForm1::DrawIfRecordFull() {
    if (MoveCount < MaxPlies) return false;
    EndGame(String("已走满%1步,本局和棋.").arg(MaxPlies));
    return true;
}
