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

}  // namespace

unsigned char TForm1::PictureIndex(unsigned char code) {
    const int side = code >= 20 ? 1 : 0;
    const int number = code - 20 * side;
    // Codes beyond 35 never come from the engine; they show as soldiers.
    const int kind = number < 16 ? board_rules::KindOf(number) : 6;
    return static_cast<unsigned char>(kind + 7 * side);
}

int TForm1::SquareLeft(int column) const {
    return 43 * column + 1;
}

int TForm1::SquareTop(int row) const {
    return HumanSide == 0 ? 388 - 43 * row : 43 * row + 1;
}

TImage* TForm1::SpriteAtSquare(int column, int row) const {
    for (int n = kSprites; n >= 1; --n) {
        TImage* sprite = PieceSprites[n];
        if (sprite && sprite->visible() && sprite->left() == SquareLeft(column) &&
            sprite->top() == SquareTop(row)) {
            return sprite;
        }
    }
    return nullptr;
}

// Side 0 is placed at the bottom whatever HumanSide is; with the computer opening, the
// SyncView below turns the board before anything is painted.
void TForm1::NewGame() {
    restart();
    Turn = 0;
    Memo2->Lines->Clear();
    MoveCount = 0;
    int n = 0;
    for (int c = 0; c <= 8; ++c) {
        for (int r = 0; r <= 9; ++r) {
            const unsigned char code = getboardbylocation(c, r);
            if (code == kEmpty) {
                Occupied[c][9 - r] = false;
                continue;
            }
            Occupied[c][9 - r] = true;
            if (n == kSprites || code > kLastCode) continue;  // never from a restart
            ++n;
            TImage* sprite = PieceSprites[n];
            Qizilist->Draw(sprite, 0, 0, PictureIndex(code));
            sprite->setLeft(43 * c + 1);
            sprite->setTop(388 - 43 * r);
            SpriteOfPiece[code] = n;
            sprite->setVisible(true);
        }
    }
    ShowLastMove();
    ShowBoardHints();
    if (HumanSide == 1 && AnimateMoves) {
        SyncView();
        ComputerReply();
    }
}

void TForm1::SyncView() {
    bool placed[kSprites + 1] = {};
    for (int c = 0; c <= 8; ++c) {
        for (int r = 0; r <= 9; ++r) {
            const unsigned char code = getboardbylocation(c, r);
            if (code == kEmpty) {
                Occupied[c][9 - r] = false;
                continue;
            }
            Occupied[c][9 - r] = true;
            const int s = code <= kLastCode ? SpriteOfPiece[code] : 0;
            if (s < 1 || s > kSprites) continue;
            TImage* sprite = PieceSprites[s];
            // Only a sprite that is not yet on its square is touched, so an unchanged
            // board repaints nothing.
            if (sprite->left() != SquareLeft(c)) sprite->setLeft(SquareLeft(c));
            if (sprite->top() != SquareTop(r)) sprite->setTop(SquareTop(r));
            placed[s] = true;
            sprite->setVisible(true);
        }
    }
    for (int s = 1; s <= kSprites; ++s) {
        if (!placed[s]) PieceSprites[s]->setVisible(false);
    }
    ShowLastMove();
    ShowBoardHints();

    const unsigned char winner = getwinner();
    if (winner == 0 || winner == 1) {
        Application->MessageBox(winner == HumanSide ? QStringLiteral("恭喜您,您胜利了.")
                                                    : QStringLiteral("非常遗憾,您输了,请继续努力."),
                                QStringLiteral("信息"), MB_OK);
        NewGame();
    }
}
