// SPDX-License-Identifier: GPL-3.0-or-later
// The board view: every piece the engine holds is shown by its sprite on its square,
// the human's side at the bottom. The view keeps no position of its own; it re-reads
// all 90 squares from the engine.
#include "Unit1.h"
#include "board_rules.h"
#include "engine/xqcore.h"

namespace {

constexpr unsigned char kEmpty = 255;
constexpr int kSprites = 32;
constexpr int kLastCode = 50;

const String kWon = String("恭喜您,您胜利了.");
const String kLost = String("非常遗憾,您输了,请继续努力.");

}  // namespace

board_rules::Board ReadBoard() {
    board_rules::Board codes{};
    for (int c = 0; c <= 8; ++c) {
        for (int r = 0; r <= 9; ++r) {
            codes[board_rules::SquareIndex(c, r)] =
                getboardbylocation(static_cast<unsigned char>(c), static_cast<unsigned char>(r));
        }
    }
    return codes;
}

unsigned char TForm1::PictureIndex(unsigned char code) {
    const int side = code >= 20 ? 1 : 0;
    const int number = code - 20 * side;
    // Codes beyond 35 never come from the engine; they show as soldiers.
    const int kind = number < 16 ? board_rules::KindOf(number) : 6;
    return static_cast<unsigned char>(kind + 7 * side);
}

TImage* TForm1::SpriteAtSquare(int column, int engineRow) const {
    const board::Corner corner = board::SpriteCorner(column, engineRow, HumanSide);
    for (int n = kSprites; n >= 1; --n) {
        TImage* sprite = PieceSprites[n];
        if (sprite && sprite->visible() && sprite->left() == corner.left &&
            sprite->top() == corner.top) {
            return sprite;
        }
    }
    return nullptr;
}

// Side 0 is placed at the bottom whatever HumanSide is; with the computer opening, the
// SyncView below turns the board before anything is painted.
//
// Nothing of the old game reaches into the new one: a glide still running stops where
// it is (every sprite is placed below), a piece still carried is let go with its dots,
// and an end still waiting to be reported is dropped.
void TForm1::NewGame() {
    ++GameNumber;
    GameEnding = false;
    PendingEnd.clear();
    StopGlide();
    PieceHeld = false;
    restart();
    Turn = 0;
    Memo2->Lines->Clear();
    MoveCount = 0;
    const board_rules::Board codes = ReadBoard();
    int n = 0;
    for (int c = 0; c <= 8; ++c) {
        for (int r = 0; r <= 9; ++r) {
            const unsigned char code = codes[board_rules::SquareIndex(c, r)];
            Occupied[c][9 - r] = code != kEmpty;
            if (code == kEmpty || n == kSprites || code > kLastCode) continue;
            ++n;
            TImage* sprite = PieceSprites[n];
            Qizilist->Draw(sprite, 0, 0, PictureIndex(code));
            const board::Corner corner = board::SpriteCorner(c, r, 0);
            sprite->setLeft(corner.left);
            sprite->setTop(corner.top);
            SpriteOfPiece[code] = n;
            sprite->setVisible(true);
        }
    }
    ShowLastMove();
    ShowBoardHints(codes);
    if (HumanSide == 1 && AnimateMoves) {
        SyncView();
        ComputerReply();
    }
}

void TForm1::SyncView() {
    const board_rules::Board codes = ReadBoard();
    bool placed[kSprites + 1] = {};
    for (int c = 0; c <= 8; ++c) {
        for (int r = 0; r <= 9; ++r) {
            const unsigned char code = codes[board_rules::SquareIndex(c, r)];
            Occupied[c][9 - r] = code != kEmpty;
            const int s = code <= kLastCode ? SpriteOfPiece[code] : 0;
            if (code == kEmpty || s < 1 || s > kSprites) continue;
            TImage* sprite = PieceSprites[s];
            placed[s] = true;
            sprite->setVisible(true);
            // The carried piece stays with the pointer (a glide may end while it is held).
            if (PieceHeld && sprite == ActiveSprite) continue;
            // Only a sprite that is not yet on its square is touched, so an unchanged
            // board repaints nothing.
            const board::Corner corner = board::SpriteCorner(c, r, HumanSide);
            if (sprite->left() != corner.left) sprite->setLeft(corner.left);
            if (sprite->top() != corner.top) sprite->setTop(corner.top);
        }
    }
    for (int s = 1; s <= kSprites; ++s) {
        if (placed[s]) continue;
        PieceSprites[s]->setVisible(false);
        // The computer's ply took the piece the person is carrying: it is let go.
        if (PieceHeld && PieceSprites[s] == ActiveSprite) PieceHeld = false;
    }
    ShowLastMove();
    ShowBoardHints(codes);
    // The new position took the dots away; a piece still carried gets its own back.
    if (PieceHeld) ShowMoveHints(HeldColumn, board::EngineRow(HeldRow, HumanSide));

    const unsigned char winner = getwinner();
    if (winner == 0 || winner == 1) DeclareWinner(winner);
}

void TForm1::DeclareWinner(int side) {
    EndGame(side == HumanSide ? kWon : kLost);
}

// The box is modal, and a glide's ticks run while it is open: the glide's closing
// SyncView may find the same game decided, and must neither report it again nor start
// a second new game. GameEnding stays set from here to the NewGame below.
//
// One box at a time: a game that ends while a box of the person's is open (the glide's
// last tick runs inside it) is reported when that box has closed, and a question about
// this game is withdrawn first.
void TForm1::EndGame(const String& text) {
    if (GameEnding) return;
    GameEnding = true;
    if (OpenBoxes > 0) {
        PendingEnd = text;
        if (QuestionOpen) Application->WithdrawMessageBox();
        return;
    }
    InformationBox(text, MB_OK);
    NewGame();
}

int TForm1::PersonsBox(const std::function<int()>& show, bool question) {
    ++OpenBoxes;
    const bool wasQuestion = QuestionOpen;
    QuestionOpen = question;
    int answer = 0;
    try {
        answer = show();
    } catch (...) {
        QuestionOpen = wasQuestion;
        --OpenBoxes;
        throw;
    }
    QuestionOpen = wasQuestion;
    --OpenBoxes;
    ReportPendingEnd();
    return answer;
}

int TForm1::InformationBox(const String& text, int buttons) {
    return Application->MessageBox(text, String("信息"), buttons);
}

void TForm1::Tell(const String& text) {
    PersonsBox([this, &text] { return InformationBox(text, MB_OK); });
}

void TForm1::ReportPendingEnd() {
    if (OpenBoxes > 0 || PendingEnd.isEmpty()) return;
    const String text = PendingEnd;
    PendingEnd.clear();
    InformationBox(text, MB_OK);
    NewGame();
}
