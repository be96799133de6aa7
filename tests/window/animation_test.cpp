// SPDX-License-Identifier: GPL-3.0-or-later
// The glide: its step sizes (truncated toward zero), the 21st tick that switches the
// timer off and brings the view up to date, a glide replaced by a new one, and the
// computer's winning capture reported once.
#include "Unit1_hints.h"
#include "mouse_input.h"

using namespace play_input;

namespace {

using GlideTest = WindowTest;

struct GlideCase {
    const char* name;
    std::vector<Ply> before;  // plies played directly first
    Ply glided;               // the ply submitted for side 0, which glides
    int sprite;
    QPoint from, to;
    int stepX, stepY;
    int captured;  // sprite of the piece the ply takes, or 0
};

class GlideStepTest : public WindowTest, public ::testing::WithParamInterface<GlideCase> {};

}  // namespace

TEST_P(GlideStepTest, TwentyStepsThenSyncView) {
    const GlideCase& c = GetParam();
    for (const Ply& p : c.before) SetUpPosition({p});
    Form1->Turn = 0;
    ASSERT_EQ(place(c.sprite), c.from);
    ASSERT_TRUE(Form1->SubmitMove(c.glided.fromColumn, c.glided.fromRow, c.glided.toColumn,
                                  c.glided.toRow));
    EXPECT_EQ(Form1->GlideSprite, sprite(c.sprite));
    EXPECT_EQ(Form1->StepX, c.stepX);
    EXPECT_EQ(Form1->StepY, c.stepY);
    EXPECT_EQ(Form1->GlideTick, 0);
    ASSERT_TRUE(Form1->Timer1->enabled());

    for (int tick = 1; tick <= 20; ++tick) {
        ASSERT_TRUE(Form1->Timer1->Step());
        ASSERT_EQ(place(c.sprite), c.from + tick * QPoint(c.stepX, c.stepY)) << "tick " << tick;
        ASSERT_TRUE(Form1->Timer1->enabled());
    }
    // Until the closing SyncView the rest of the view shows the position before.
    if (c.captured) {
        EXPECT_TRUE(sprite(c.captured)->visible());
    }
    EXPECT_NE(place(c.sprite), c.to);

    ASSERT_TRUE(Form1->Timer1->Step());  // the 21st tick
    EXPECT_FALSE(Form1->Timer1->enabled());
    EXPECT_EQ(place(c.sprite), c.to);
    if (c.captured) {
        EXPECT_FALSE(sprite(c.captured)->visible());
    }
    EXPECT_FALSE(Form1->Timer1->Step());
    EXPECT_TRUE(responder->shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Distances, GlideStepTest,
    ::testing::Values(
        // 43 pixels right: 2 a step, 40 by the glide, 3 by SyncView.
        GlideCase{"OneColumnRight", {}, {0, 1, 2, 2, 2}, 6, {44, 302}, {87, 302}, 2, 0, 0},
        // 129 pixels left: -6 a step (not -7), 120 by the glide, 9 by SyncView.
        GlideCase{"ThreeColumnsLeft", {}, {0, 7, 2, 4, 2}, 26, {302, 302}, {173, 302}, -6, 0, 0},
        // 387 pixels up, the whole board: -19 a step, 380 by the glide, 7 by SyncView;
        // the chariot takes the black chariot, whose sprite goes only at the end.
        GlideCase{"NineRowsUp",
                  {{0, 0, 3, 0, 4},
                   {1, 0, 6, 0, 5},
                   {0, 0, 4, 0, 5},
                   {1, 8, 9, 8, 8},
                   {0, 0, 5, 1, 5},
                   {1, 8, 8, 8, 9}},
                  {0, 0, 0, 0, 9},
                  1,
                  {1, 388},
                  {1, 1},
                  0,
                  -19,
                  4}),
    [](const ::testing::TestParamInfo<GlideCase>& testInfo) { return testInfo.param.name; });

// A glide started while another runs takes over the timer with its own sprite and
// steps; the first sprite stays where it had got to until the closing SyncView.
TEST_F(GlideTest, NewGlideReplacesTheRunningOne) {
    Form1->Turn = 0;
    ASSERT_TRUE(Form1->SubmitMove(1, 2, 2, 2));  // the red cannon, sprite 6
    for (int tick = 0; tick < 5; ++tick) Form1->Timer1->Step();
    ASSERT_EQ(place(6), QPoint(54, 302));

    ASSERT_TRUE(Form1->SubmitMove(7, 9, 6, 7));  // the black horse, sprite 28
    EXPECT_EQ(Form1->GlideSprite, sprite(28));
    EXPECT_EQ(Form1->GlideTick, 0);
    EXPECT_EQ(Form1->StepX, -2);  // -43 / 20
    EXPECT_EQ(Form1->StepY, 4);   // 86 / 20
    for (int tick = 1; tick <= 20; ++tick) {
        ASSERT_TRUE(Form1->Timer1->Step());
        ASSERT_EQ(place(6), QPoint(54, 302));
        ASSERT_EQ(place(28), QPoint(302 - 2 * tick, 1 + 4 * tick));
    }
    ASSERT_TRUE(Form1->Timer1->Step());
    EXPECT_FALSE(Form1->Timer1->enabled());
    EXPECT_EQ(place(6), QPoint(87, 302));
    EXPECT_EQ(place(28), QPoint(259, 87));
}

// A piece picked up during the glide only follows the pointer: the glide's remaining
// steps move the computer's sprite alone, and its closing SyncView leaves the carried
// sprite where the pointer put it, still held, with its dots.
TEST_F(GlideTest, PieceCarriedDuringAGlideOnlyFollowsThePointer) {
    showMainWindow();
    DropMove(7, 2, 4, 2);
    ASSERT_EQ(Form1->MoveCount, 2);
    ASSERT_TRUE(Form1->Timer1->enabled());
    Form1->Timer1->Step();
    TImage* gliding = Form1->GlideSprite;
    ASSERT_NE(gliding, nullptr);
    const QPoint step(Form1->StepX, Form1->StepY);
    ASSERT_NE(step, QPoint(0, 0));

    // A real click on the red horse, then the pointer carries it up the board.
    ClickAt(Corner(1, 9) + QPoint(25, 25));
    ASSERT_TRUE(Form1->PieceHeld);
    ASSERT_EQ(Form1->ActiveSprite, sprite(5));
    MoveTo(Corner(2, 7) + QPoint(25, 25));
    const QPoint carried = place(5);
    ASSERT_NE(carried, QPoint(44, 388));
    for (int tick = 2; tick <= 20; ++tick) {
        const QPoint before(gliding->left(), gliding->top());
        ASSERT_TRUE(Form1->Timer1->Step());
        ASSERT_EQ(place(5), carried) << "tick " << tick;
        ASSERT_EQ(QPoint(gliding->left(), gliding->top()), before + step) << "tick " << tick;
    }
    FinishGlide();
    EXPECT_EQ(QPoint(gliding->left(), gliding->top()),
              SquareCorner(Form1->GameRecord[2][2], Form1->GameRecord[2][3]));
    EXPECT_TRUE(Form1->PieceHeld);
    EXPECT_EQ(place(5), carried);
    EXPECT_FALSE(Form1->BoardHints->DotSquares().empty());

    // The drop there plays the horse.
    ClickAt(Corner(2, 7) + QPoint(25, 25));
    EXPECT_EQ(Form1->MoveCount, 4);
    EXPECT_EQ(Form1->GameRecord[3][0], 1);
    EXPECT_EQ(Form1->GameRecord[3][1], 0);
    EXPECT_EQ(Form1->GameRecord[3][2], 2);
    EXPECT_EQ(Form1->GameRecord[3][3], 2);
}

// A click on the computer's piece while it glides ends the glide first: the piece
// stands on its square, and the click counts there (it picks the piece up).
TEST_F(GlideTest, ClickOnTheGlidingPieceEndsItsGlide) {
    DropMove(7, 2, 4, 2);
    ASSERT_TRUE(Form1->Timer1->enabled());
    for (int tick = 0; tick < 8; ++tick) Form1->Timer1->Step();
    TImage* gliding = Form1->GlideSprite;
    ASSERT_NE(gliding, nullptr);
    Form1->PieceClick(gliding);
    EXPECT_FALSE(Form1->Timer1->enabled());
    EXPECT_EQ(QPoint(gliding->left(), gliding->top()),
              SquareCorner(Form1->GameRecord[2][2], Form1->GameRecord[2][3]));
    EXPECT_TRUE(Form1->PieceHeld);
    EXPECT_EQ(Form1->ActiveSprite, gliding);
    EXPECT_EQ(Form1->HeldColumn, Form1->GameRecord[2][2]);
}

// The computer's cannon takes the human's king over the advisor the human has just put
// before it. The log shows the ply at once; the loss is reported once, when the glide
// ends, and a new game follows.
TEST_F(GlideTest, ComputersWinningCaptureIsReportedOnceAtTheGlidesEnd) {
    SetUpPosition({{0, 0, 0, 0, 1}, {1, 7, 7, 4, 7}, {0, 8, 0, 8, 1}, {1, 4, 7, 4, 3}});
    Form1->MoveCount = 4;
    Form1->Turn = 0;
    for (int i = 0; i < 4; ++i) Form1->Memo2->Lines->Add(QStringLiteral("earlier"));

    DropMove(3, 0, 4, 1);
    ASSERT_EQ(Form1->MoveCount, 6);
    EXPECT_EQ(Form1->Memo2->Lines->strings(5), QStringLiteral("机方: 4649"));
    const int expected[4] = {4, 3, 4, 0};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Form1->GameRecord[6][k], expected[k]) << k;
    EXPECT_EQ(Form1->GlideSprite, sprite(27));  // the black cannon
    EXPECT_EQ(Form1->StepX, 0);
    EXPECT_EQ(Form1->StepY, 6);  // 129 / 20
    EXPECT_EQ(Form1->Turn, 0);

    for (int tick = 1; tick <= 20; ++tick) ASSERT_TRUE(Form1->Timer1->Step());
    EXPECT_TRUE(responder->shown().empty());
    EXPECT_EQ(place(27), QPoint(173, 259 + 120));
    ASSERT_TRUE(Form1->Timer1->Step());
    ASSERT_EQ(responder->shown().size(), 1u);
    EXPECT_EQ(responder->last().text, QStringLiteral("非常遗憾,您输了,请继续努力."));
    EXPECT_FALSE(Form1->Timer1->enabled());
    EXPECT_FALSE(Form1->Timer1->Step());
    EXPECT_EQ(responder->shown().size(), 1u);
    EXPECT_EQ(Form1->MoveCount, 0);
    EXPECT_EQ(Form1->Memo2->Lines->count(), 0);
    EXPECT_EQ(getwinner(), 255);
    EXPECT_EQ(place(27), QPoint(302, 87));  // back on (7, 7) in the new game
}
