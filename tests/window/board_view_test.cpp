// SPDX-License-Identifier: GPL-3.0-or-later
// The board view: NewGame's sprites and grid, both orientations, PictureIndex,
// SyncView after captures and take-backs, and the game-over message.
#include <QEvent>

#include "window_fixture.h"

namespace {

// The starting position as NewGame meets it, column by column: sprite n shows the
// piece with code at engine square (column, row).
struct StartSprite {
    int sprite, code, column, row;
};
const StartSprite kStart[32] = {
    {1, 0, 0, 0},   {2, 11, 0, 3},  {3, 31, 0, 6},  {4, 20, 0, 9},  {5, 2, 1, 0},   {6, 4, 1, 2},
    {7, 24, 1, 7},  {8, 22, 1, 9},  {9, 6, 2, 0},   {10, 12, 2, 3}, {11, 32, 2, 6}, {12, 26, 2, 9},
    {13, 8, 3, 0},  {14, 28, 3, 9}, {15, 10, 4, 0}, {16, 13, 4, 3}, {17, 33, 4, 6}, {18, 30, 4, 9},
    {19, 9, 5, 0},  {20, 29, 5, 9}, {21, 7, 6, 0},  {22, 14, 6, 3}, {23, 34, 6, 6}, {24, 27, 6, 9},
    {25, 3, 7, 0},  {26, 5, 7, 2},  {27, 25, 7, 7}, {28, 23, 7, 9}, {29, 1, 8, 0},  {30, 15, 8, 3},
    {31, 35, 8, 6}, {32, 21, 8, 9},
};

// Counts the moves of the sprites' widgets.
class MoveCounter : public QObject {
  public:
    int moves = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move) ++moves;
        return false;
    }
};

bool occupiedAtStart(int column, int row) {
    for (const StartSprite& s : kStart) {
        if (s.column == column && s.row == row) return true;
    }
    return false;
}

// A short game in which side 0 captures side 1's king: a cannon to the centre, takes
// the centre soldier, and takes the king over the advisor that side 1 put before it.
const int kSide0Wins[][4] = {{7, 2, 4, 2}, {0, 9, 0, 8}, {4, 2, 4, 6}, {3, 9, 4, 8}, {4, 6, 4, 9}};
// The same with the sides swapped, after a waiting move of side 0.
const int kSide1Wins[][4] = {{0, 0, 0, 1}, {7, 7, 4, 7}, {8, 0, 8, 1},
                             {4, 7, 4, 3}, {3, 0, 4, 1}, {4, 3, 4, 0}};

}  // namespace

using BoardViewTest = WindowTest;

TEST_F(BoardViewTest, StartPositionGivesEverySpriteItsPieceAndPlace) {
    for (const StartSprite& s : kStart) {
        SCOPED_TRACE(s.sprite);
        EXPECT_EQ(Form1->SpriteOfPiece[s.code], s.sprite);
        EXPECT_EQ(place(s.sprite), QPoint(43 * s.column + 1, 388 - 43 * s.row));
        EXPECT_TRUE(sprite(s.sprite)->visible());
        EXPECT_EQ(pictureOf(s.sprite), pieceImage(Form1->PictureIndex(s.code)));
    }
}

TEST_F(BoardViewTest, StartStateOfTheWindow) {
    EXPECT_EQ(place(1), QPoint(1, 388));  // red chariot
    EXPECT_EQ(pictureOf(1), pieceImage(0));
    EXPECT_EQ(place(4), QPoint(1, 1));  // black chariot
    EXPECT_EQ(pictureOf(4), pieceImage(7));
    EXPECT_EQ(place(15), QPoint(173, 388));  // red king
    EXPECT_EQ(pictureOf(15), pieceImage(5));
    EXPECT_EQ(place(18), QPoint(173, 1));  // black king
    EXPECT_EQ(pictureOf(18), pieceImage(12));
    EXPECT_NE(pieceImage(5), pieceImage(12));

    EXPECT_TRUE(Form1->Occupied[0][9]);
    EXPECT_TRUE(Form1->Occupied[0][0]);
    EXPECT_FALSE(Form1->Occupied[0][5]);
    for (int c = 0; c <= 8; ++c) {
        for (int r = 0; r <= 9; ++r) {
            EXPECT_EQ(Form1->Occupied[c][9 - r], occupiedAtStart(c, r)) << c << "," << r;
        }
    }
    EXPECT_EQ(Form1->Turn, 0);
    EXPECT_EQ(Form1->MoveCount, 0);
    EXPECT_EQ(Form1->Memo2->Lines->count(), 0);
    EXPECT_FALSE(Form1->Timer1->enabled());
    EXPECT_TRUE(Form1->N7->checked());
}

TEST_F(BoardViewTest, HumanPlayingSideOneSeesTheBoardMirrored) {
    // NewGame's own placement, then its SyncView, without the computer's first move.
    Form1->HumanSide = 1;
    Form1->AnimateMoves = false;
    Form1->NewGame();
    Form1->SyncView();
    Form1->AnimateMoves = true;

    EXPECT_EQ(place(1), QPoint(1, 1));    // red chariot at the top
    EXPECT_EQ(place(4), QPoint(1, 388));  // black chariot at the bottom
    for (const StartSprite& s : kStart) {
        SCOPED_TRACE(s.sprite);
        EXPECT_EQ(place(s.sprite), QPoint(43 * s.column + 1, 43 * s.row + 1));
        if (s.code < 20) {
            EXPECT_LE(sprite(s.sprite)->top(), 130);
        }
    }
    for (int c = 0; c <= 8; ++c) {
        for (int r = 0; r <= 9; ++r) EXPECT_EQ(Form1->Occupied[c][9 - r], occupiedAtStart(c, r));
    }
    EXPECT_TRUE(responder->shown().empty());
}

TEST_F(BoardViewTest, PictureIndexOfEveryPieceCode) {
    const int side0[16] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 6, 6, 6, 6, 6};
    for (int number = 0; number < 16; ++number) {
        EXPECT_EQ(Form1->PictureIndex(static_cast<unsigned char>(number)), side0[number]);
        EXPECT_EQ(Form1->PictureIndex(static_cast<unsigned char>(20 + number)), side0[number] + 7);
    }
    EXPECT_EQ(Form1->PictureIndex(1), 0);
    EXPECT_EQ(Form1->PictureIndex(10), 5);
    EXPECT_EQ(Form1->PictureIndex(20), 7);
    EXPECT_EQ(Form1->PictureIndex(30), 12);
    EXPECT_EQ(Form1->PictureIndex(35), 13);
}

TEST_F(BoardViewTest, CapturedPieceDisappearsAndComesBackAfterATakeBack) {
    play(0, 7, 2, 4, 2);
    play(1, 0, 9, 0, 8);
    play(0, 4, 2, 4, 6);  // the cannon takes side 1's centre soldier, code 33 (sprite 17)
    Form1->SyncView();
    EXPECT_FALSE(sprite(17)->visible());
    EXPECT_EQ(Form1->SpriteOfPiece[33], 17);
    EXPECT_EQ(place(26), QPoint(173, 130));  // the cannon on the soldier's square
    EXPECT_TRUE(Form1->Occupied[4][3]);
    EXPECT_FALSE(Form1->Occupied[7][7]);
    EXPECT_EQ(place(4), QPoint(1, 44));  // black chariot on (0, 8)
    for (int n = 1; n <= 32; ++n) EXPECT_EQ(sprite(n)->visible(), n != 17) << n;

    backstep(1);
    Form1->SyncView();
    EXPECT_TRUE(sprite(17)->visible());
    EXPECT_EQ(place(17), QPoint(173, 130));
    EXPECT_EQ(place(26), QPoint(173, 302));  // the cannon back on (4, 2)
    EXPECT_TRUE(responder->shown().empty());
}

TEST_F(BoardViewTest, SyncViewOnAnUnchangedBoardMovesNothing) {
    showMainWindow();  // a hidden widget's moves are not reported at once
    MoveCounter counter;
    for (int n = 1; n <= 32; ++n) sprite(n)->widget()->installEventFilter(&counter);
    Form1->SyncView();
    EXPECT_EQ(counter.moves, 0);

    // A sprite left off its square (as by a drag) is the only one put back.
    sprite(5)->setLeft(100);
    sprite(5)->setTop(200);
    counter.moves = 0;
    Form1->SyncView();
    EXPECT_EQ(place(5), QPoint(44, 388));
    EXPECT_EQ(counter.moves, 2);  // its left, then its top
    for (int n = 1; n <= 32; ++n) sprite(n)->widget()->removeEventFilter(&counter);
}

TEST_F(BoardViewTest, NewGameResetsTheGameAndEverySprite) {
    play(0, 7, 2, 4, 2);
    play(1, 0, 9, 0, 8);
    play(0, 4, 2, 4, 6);
    Form1->SyncView();
    Form1->Turn = 1;
    Form1->MoveCount = 3;
    Form1->Memo2->Lines->Add(QStringLiteral("人方: 7242"));
    Form1->NewGame();
    EXPECT_EQ(Form1->Turn, 0);
    EXPECT_EQ(Form1->MoveCount, 0);
    EXPECT_EQ(Form1->Memo2->Lines->count(), 0);
    for (const StartSprite& s : kStart) {
        EXPECT_TRUE(sprite(s.sprite)->visible()) << s.sprite;
        EXPECT_EQ(place(s.sprite), QPoint(43 * s.column + 1, 388 - 43 * s.row)) << s.sprite;
        EXPECT_EQ(pictureOf(s.sprite), pieceImage(Form1->PictureIndex(s.code))) << s.sprite;
    }
    EXPECT_EQ(getboardbylocation(4, 6), 33);
}

struct GameOverCase {
    const char* name;
    const int (*plies)[4];
    int count;
    int humanSide;
    const char* message;
};

// Names the case in test listings instead of dumping its bytes.
static void PrintTo(const GameOverCase& c, std::ostream* os) {
    *os << c.name;
}

class GameOverTest : public WindowTest, public ::testing::WithParamInterface<GameOverCase> {};

TEST_P(GameOverTest, DecidedGameIsAnnouncedOnceThenANewGameStarts) {
    const GameOverCase& c = GetParam();
    Form1->HumanSide = c.humanSide;
    for (int i = 0; i < c.count; ++i) {
        play(i % 2, c.plies[i][0], c.plies[i][1], c.plies[i][2], c.plies[i][3]);
    }
    ASSERT_EQ(getwinner(), c.count % 2 == 1 ? 0 : 1);
    Form1->SyncView();

    ASSERT_EQ(responder->shown().size(), 1u);
    const ShownDialog& box = responder->shown().front();
    EXPECT_EQ(box.kind, QStringLiteral("message"));
    EXPECT_EQ(box.caption, QStringLiteral("信息"));
    EXPECT_EQ(box.text, QString::fromUtf8(c.message));
    EXPECT_EQ(box.buttons, (std::vector<String>{"OK"}));

    EXPECT_EQ(getwinner(), 255);
    for (const StartSprite& s : kStart) EXPECT_TRUE(sprite(s.sprite)->visible()) << s.sprite;
    if (c.humanSide == 0) {
        // The human moves first in the new game.
        EXPECT_EQ(Form1->MoveCount, 0);
        EXPECT_EQ(Form1->Turn, 0);
        EXPECT_EQ(Form1->Memo2->Lines->count(), 0);
        for (const StartSprite& s : kStart) {
            EXPECT_EQ(place(s.sprite), QPoint(43 * s.column + 1, 388 - 43 * s.row));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Winners, GameOverTest,
    ::testing::Values(
        GameOverCase{"HumanRedWins", kSide0Wins, 5, 0, "恭喜您,您胜利了."},
        GameOverCase{"HumanBlackLoses", kSide0Wins, 5, 1, "非常遗憾,您输了,请继续努力."},
        GameOverCase{"HumanRedLoses", kSide1Wins, 6, 0, "非常遗憾,您输了,请继续努力."},
        GameOverCase{"HumanBlackWins", kSide1Wins, 6, 1, "恭喜您,您胜利了."}),
    [](const ::testing::TestParamInfo<GameOverCase>& testInfo) { return testInfo.param.name; });
