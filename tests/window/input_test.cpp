// SPDX-License-Identifier: GPL-3.0-or-later
// Move input with real mouse events on the shown main window: picking up, carrying and
// dropping pieces on sprites and on the board picture, the right-button cancel, clicks
// that select nothing, refused drops, drops off the board, and the mirrored board.
#include "mouse_input.h"

using namespace play_input;

namespace {

const QString kRefused = QStringLiteral("对不起,您不能这么走.");

class MoveInputTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        showMainWindow();
    }

    // The engine's board, the game state and the log, to compare before and after.
    struct State {
        std::vector<int> board;
        int turn, moveCount;
        QStringList log;
        bool operator==(const State&) const = default;
    };
    static State state() {
        State s;
        for (int i = 0; i < 90; ++i) {
            s.board.push_back(getboardbylocation(static_cast<unsigned char>(i / 10),
                                                 static_cast<unsigned char>(i % 10)));
        }
        s.turn = Form1->Turn;
        s.moveCount = Form1->MoveCount;
        for (int i = 0; i < Form1->Memo2->Lines->count(); ++i) {
            s.log << Form1->Memo2->Lines->strings(i);
        }
        return s;
    }

    void expectOneRefusal() {
        ASSERT_EQ(responder->shown().size(), 1u);
        EXPECT_EQ(responder->last().kind, QStringLiteral("message"));
        EXPECT_EQ(responder->last().caption, QStringLiteral("信息"));
        EXPECT_EQ(responder->last().text, kRefused);
        EXPECT_EQ(responder->last().buttons, (std::vector<String>{"OK"}));
    }
};

}  // namespace

// The red horse on engine (1, 0) stands at (44, 388). A click picks it up; the sprite
// follows the pointer at the grab offset, over the board picture one pixel up and left
// of where the same pointer puts it over a sprite; a click with its corner at (87, 302)
// drops it on screen square (2, 7), the engine's (2, 2). The computer answers as ply 2.
TEST_F(MoveInputTest, HorseIsPickedUpCarriedAndDroppedThenTheComputerAnswers) {
    TImage* horse = sprite(5);
    ASSERT_EQ(place(5), QPoint(44, 388));
    ClickAt(QPoint(44 + 25, 388 + 25));
    EXPECT_TRUE(Form1->PieceHeld);
    EXPECT_EQ(Form1->HeldColumn, 1);
    EXPECT_EQ(Form1->HeldRow, 9);
    EXPECT_EQ(Form1->ActiveSprite, horse);
    EXPECT_EQ(QPoint(Form1->SavedLeft, Form1->SavedTop), QPoint(44, 388));
    EXPECT_EQ(QPoint(Form1->GrabX, Form1->GrabY), QPoint(25, 25));
    EXPECT_EQ(Form1->MoveCount, 0);

    MoveTo(QPoint(112, 327));  // over the board picture
    EXPECT_EQ(place(5), QPoint(86, 301));
    MoveTo(QPoint(113, 328));  // now over the carried sprite itself
    EXPECT_EQ(place(5), QPoint(88, 303));
    MoveTo(QPoint(112, 327));
    EXPECT_EQ(place(5), QPoint(87, 302));
    EXPECT_EQ(Form1->MoveCount, 0);

    ClickAt(QPoint(112, 327));
    EXPECT_FALSE(Form1->PieceHeld);
    EXPECT_TRUE(responder->shown().empty());
    const int expected[4] = {1, 0, 2, 2};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Form1->GameRecord[1][k], expected[k]) << k;
    EXPECT_EQ(getboardbylocation(2, 2), 2);
    EXPECT_EQ(place(5), QPoint(87, 302));
    ASSERT_EQ(Form1->MoveCount, 2);
    EXPECT_EQ(Form1->Turn, 0);
    EXPECT_EQ(Form1->Memo2->Lines->strings(0), QStringLiteral("人方: 1022"));
    ExpectComputerPly(2, 1);
    FinishGlide();
    EXPECT_TRUE(responder->shown().empty());
}

struct NothingSelectedCase {
    const char* name;
    int turn;
    QPoint click;  // panel pixel
};

class NothingSelectedTest : public MoveInputTest,
                            public ::testing::WithParamInterface<NothingSelectedCase> {};

TEST_P(NothingSelectedTest, ClickSelectsNothing) {
    const NothingSelectedCase& c = GetParam();
    Form1->Turn = c.turn;
    const State before = state();
    ClickAt(c.click);
    EXPECT_FALSE(Form1->PieceHeld);
    // A second click submits nothing either.
    ClickAt(QPoint(112, 327));
    EXPECT_FALSE(Form1->PieceHeld);
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(responder->shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, NothingSelectedTest,
    ::testing::Values(
        // The empty cell of engine square (1, 4): only the board picture is there.
        NothingSelectedCase{"EmptyCell", 0, QPoint(27 + 43, 27 + 43 * 5)},
        // The red horse while it is the computer's turn.
        NothingSelectedCase{"PieceWhileNotTheHumansTurn", 1, QPoint(44 + 25, 388 + 25)},
        // The picture's right-hand part lies off the board.
        NothingSelectedCase{"RightOfTheBoard", 0, QPoint(400, 150)}),
    [](const ::testing::TestParamInfo<NothingSelectedCase>& testInfo) {
        return testInfo.param.name;
    });

// Any piece can be picked up; the engine refuses a move of the computer's piece, and
// the window is as it was before the first click.
TEST_F(MoveInputTest, ComputersPieceCanBePickedUpButItsDropIsRefused) {
    const State before = state();
    ClickAt(QPoint(44 + 25, 1 + 25));  // the black horse
    ASSERT_TRUE(Form1->PieceHeld);
    EXPECT_EQ(Form1->ActiveSprite, sprite(8));
    MoveTo(QPoint(87 + 26, 87 + 26));
    EXPECT_EQ(place(8), QPoint(87, 87));
    ClickAt(QPoint(87 + 26, 87 + 26));
    expectOneRefusal();
    EXPECT_FALSE(Form1->PieceHeld);
    EXPECT_EQ(place(8), QPoint(44, 1));
    EXPECT_EQ(state(), before);
}

TEST_F(MoveInputTest, DroppingAPieceOnItsOwnSquareIsRefused) {
    const State before = state();
    ClickAt(QPoint(44 + 25, 388 + 25));
    ASSERT_TRUE(Form1->PieceHeld);
    ClickAt(QPoint(44 + 25, 388 + 25));
    expectOneRefusal();
    EXPECT_FALSE(Form1->PieceHeld);
    EXPECT_EQ(place(5), QPoint(44, 388));
    EXPECT_EQ(state(), before);
}

TEST_F(MoveInputTest, RightPressOnTheCarriedSpriteCancels) {
    const State before = state();
    ClickAt(QPoint(44 + 25, 388 + 25));
    MoveTo(QPoint(150, 250));
    EXPECT_EQ(place(5), QPoint(124, 224));
    ClickAt(QPoint(150, 250), Qt::RightButton);
    EXPECT_FALSE(Form1->PieceHeld);
    EXPECT_EQ(place(5), QPoint(44, 388));
    EXPECT_EQ(QPoint(Form1->GrabX, Form1->GrabY), QPoint(26, 26));  // taken after the cancel
    // The pointer's moves no longer carry it, and nothing went to the engine.
    MoveTo(QPoint(200, 250));
    EXPECT_EQ(place(5), QPoint(44, 388));
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(responder->shown().empty());
}

// Grabbed at its bottom edge, the carried sprite lies above the pointer over the board
// picture, so a press there lands on the picture: the right button drops too.
TEST_F(MoveInputTest, RightPressOnTheBoardPictureDrops) {
    ClickAt(QPoint(44 + 25, 388 + 49));
    ASSERT_TRUE(Form1->PieceHeld);
    EXPECT_EQ(Form1->GrabY, 49);
    MoveTo(QPoint(109, 324));
    EXPECT_EQ(place(5), QPoint(83, 274));
    PressAt(QPoint(109, 324), Qt::RightButton);  // picture (108, 323): screen square (2, 7)
    ReleaseAt(QPoint(109, 324), Qt::RightButton);
    EXPECT_FALSE(Form1->PieceHeld);
    const int expected[4] = {1, 0, 2, 2};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Form1->GameRecord[1][k], expected[k]) << k;
    EXPECT_EQ(Form1->MoveCount, 2);
    EXPECT_TRUE(responder->shown().empty());
    FinishGlide();
}

// The red chariot at rest has Left 345. Carried to Left 365 it still counts for column
// 8 (its own square: refused); from Left 366 on it is off the board and the drop click
// is ignored, the piece staying held. The pointer moves in small steps, as a hand
// does, so it stays over the carried sprite (Left = pointer - grab offset).
struct EdgeCase {
    int left;
    bool submitted;
};

class RightEdgeTest : public MoveInputTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(RightEdgeTest, DropNearTheRightEdge) {
    const EdgeCase& c = GetParam();
    QPoint pointer(345 + 25, 388 + 25);
    ClickAt(pointer);
    ASSERT_EQ(Form1->ActiveSprite, sprite(29));
    while (pointer.x() < c.left + 25) {
        pointer.setX(std::min(pointer.x() + 5, c.left + 25));
        MoveTo(pointer);
    }
    ASSERT_EQ(place(29), QPoint(c.left, 388));
    ClickAt(pointer);
    EXPECT_EQ(Form1->MoveCount, 0);
    if (c.submitted) {
        expectOneRefusal();
        EXPECT_FALSE(Form1->PieceHeld);
        EXPECT_EQ(place(29), QPoint(345, 388));
    } else {
        EXPECT_TRUE(responder->shown().empty());
        EXPECT_TRUE(Form1->PieceHeld);
        EXPECT_EQ(place(29), QPoint(c.left, 388));
        EXPECT_EQ(Form1->Memo2->Lines->count(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Lefts, RightEdgeTest,
                         ::testing::Values(EdgeCase{365, true}, EdgeCase{366, false}),
                         [](const ::testing::TestParamInfo<EdgeCase>& testInfo) {
                             return "Left" + std::to_string(testInfo.param.left);
                         });

// With HumanSide 1 side 1 stands at the bottom and a screen square is the engine
// square itself. The computer's opening (the cannon from (7, 2) to (4, 2)) is played
// directly, so the position is known.
TEST_F(MoveInputTest, HumanPlayingBlackUsesScreenRowsAsEngineRows) {
    Form1->HumanSide = 1;
    Form1->AnimateMoves = false;
    Form1->NewGame();
    Form1->AnimateMoves = true;
    SetUpPosition({{0, 7, 2, 4, 2}});
    Form1->MoveCount = 1;
    Form1->Turn = 1;
    const int opening[4] = {7, 2, 4, 2};
    std::copy(opening, opening + 4, Form1->GameRecord[1]);
    Form1->Memo2->Lines->Add(QStringLiteral("机方: 7747"));
    ASSERT_EQ(place(8), QPoint(44, 388));  // the black horse at the bottom

    // The cell of screen square (7, 2) is empty: engine (7, 2), which the cannon left.
    // (Read with the other orientation's row it would be engine (7, 7), occupied.)
    ClickAt(QPoint(27 + 43 * 7, 27 + 43 * 2));
    EXPECT_FALSE(Form1->PieceHeld);

    ClickAt(QPoint(44 + 25, 388 + 25));
    ASSERT_TRUE(Form1->PieceHeld);
    EXPECT_EQ(Form1->HeldColumn, 1);
    EXPECT_EQ(Form1->HeldRow, 9);
    MoveTo(QPoint(87 + 26, 302 + 26));
    ClickAt(QPoint(87 + 26, 302 + 26));  // screen square (2, 7) = engine (2, 7)
    EXPECT_TRUE(responder->shown().empty());
    const int expected[4] = {1, 9, 2, 7};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Form1->GameRecord[2][k], expected[k]) << k;
    EXPECT_EQ(getboardbylocation(2, 7), 22);
    ASSERT_EQ(Form1->MoveCount, 3);
    EXPECT_EQ(Form1->Turn, 1);
    EXPECT_EQ(Form1->Memo2->Lines->strings(1), QStringLiteral("人方: 1927"));
    ExpectComputerPly(3, 0);
    FinishGlide();
}
