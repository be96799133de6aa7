// SPDX-License-Identifier: GPL-3.0-or-later
// A piece the person is carrying belongs to its game: every new game, whatever starts
// it, and every load begins with nothing held and no dots, and the first click in it
// picks a piece up. A take-back puts a carried piece back first.
#include <QFile>
#include <QTemporaryDir>

#include "Unit1_hints.h"
#include "mouse_input.h"
#include "play_helpers.h"

using namespace play_input;

namespace {

struct NewGameCase {
    const char* name;
    // Starts the new game while the red cannon on (7, 2) is carried.
    std::function<void(DialogResponder&, const QTemporaryDir&)> start;
};

using CarryTest = WindowTest;

class HeldPieceTest : public WindowTest, public ::testing::WithParamInterface<NewGameCase> {};

// Plies after which the computer (side 1, to move) takes the person's king with its cannon.
void playUntilTheComputerTakesTheKing() {
    const Ply plies[] = {
        {0, 0, 0, 0, 1}, {1, 7, 7, 4, 7}, {0, 5, 0, 4, 1}, {1, 4, 7, 4, 3}, {0, 0, 1, 0, 2}};
    for (const Ply& p : plies) {
        Form1->Turn = p.side;
        ASSERT_TRUE(Form1->SubmitMove(p.fromColumn, p.fromRow, p.toColumn, p.toRow));
        Form1->RecordPly(p.fromColumn, p.fromRow, p.toColumn, p.toRow);
        FinishGlide();
    }
    Form1->SyncView();
    ASSERT_EQ(Form1->Turn, 1);
}

}  // namespace

TEST_P(HeldPieceTest, NewGameStartsWithNothingHeld) {
    showMainWindow();
    QTemporaryDir dir;
    // The red cannon is picked up by a real click and carried a little.
    ClickAt(Corner(7, 7) + QPoint(25, 25));
    ASSERT_TRUE(Form1->PieceHeld);
    ASSERT_FALSE(Form1->BoardHints->DotSquares().empty());
    MoveTo(Corner(6, 6) + QPoint(20, 30));
    const int games = Form1->GameNumber;

    GetParam().start(*responder, dir);

    EXPECT_GT(Form1->GameNumber, games);
    EXPECT_FALSE(Form1->PieceHeld);
    EXPECT_TRUE(Form1->BoardHints->DotSquares().empty());
    EXPECT_EQ(place(26), QPoint(302, 302));  // the cannon at home
    // The next click on another piece picks that piece up; nothing is dropped there.
    responder->clearShown();
    ClickAt(Corner(1, 9) + QPoint(25, 25));
    EXPECT_TRUE(responder->shown().empty());
    EXPECT_TRUE(Form1->PieceHeld);
    EXPECT_EQ(Form1->ActiveSprite, sprite(5));  // the red horse
    EXPECT_EQ(Form1->MoveCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, HeldPieceTest,
    ::testing::Values(NewGameCase{"Resign",
                                  [](DialogResponder&, const QTemporaryDir&) {
                                      Form1->SpeedButton2->OnClick(Form1->SpeedButton2);
                                  }},
                      NewGameCase{"NewGameYes",
                                  [](DialogResponder& r, const QTemporaryDir&) {
                                      r.answerMessage(IDYES);
                                      Form1->N2->Click();
                                  }},
                      NewGameCase{"OpenFile",
                                  [](DialogResponder& r, const QTemporaryDir& dir) {
                                      QFile file(dir.filePath(QStringLiteral("empty.txt")));
                                      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                      file.write("0\r\n0\r\n");
                                      file.close();
                                      r.answerFile(file.fileName());
                                      Form1->N4->Click();
                                  }},
                      NewGameCase{"SettingsOk",
                                  [](DialogResponder& r, const QTemporaryDir&) {
                                      r.answerForm(mrOk, [](TForm& form) {
                                          static_cast<TForm2&>(form).RadioButton1->setChecked(true);
                                      });
                                      Form1->N6->Click();
                                  }}),
    [](const ::testing::TestParamInfo<NewGameCase>& testInfo) { return testInfo.param.name; });

// The computer's king-taking glide ends while the person carries a piece: the result
// box, then a new game with nothing held.
TEST_F(CarryTest, GameLostDuringACarryStartsWithNothingHeld) {
    showMainWindow();
    playUntilTheComputerTakesTheKing();
    Form1->ComputerReply();
    ASSERT_EQ(getwinner(), 1);
    ClickAt(Corner(1, 9) + QPoint(25, 25));  // the red horse, while the cannon glides
    ASSERT_TRUE(Form1->PieceHeld);
    FinishGlide();
    ASSERT_EQ(responder->shown().size(), 1u);
    EXPECT_EQ(responder->last().text, QStringLiteral("非常遗憾,您输了,请继续努力."));
    EXPECT_FALSE(Form1->PieceHeld);
    EXPECT_TRUE(Form1->BoardHints->DotSquares().empty());
    EXPECT_EQ(place(5), QPoint(44, 388));
}

// A take-back while a piece is carried puts it back first and takes back the two plies.
TEST_F(CarryTest, TakeBackPutsACarriedPieceBack) {
    showMainWindow();
    dropMove(1, 0, 2, 2);
    finishGlide();
    ASSERT_EQ(Form1->MoveCount, 2);
    ClickAt(Corner(7, 7) + QPoint(25, 25));
    ASSERT_TRUE(Form1->PieceHeld);
    MoveTo(Corner(5, 5) + QPoint(25, 25));
    Form1->SpeedButton1->OnClick(Form1->SpeedButton1);
    EXPECT_FALSE(Form1->PieceHeld);
    EXPECT_TRUE(Form1->BoardHints->DotSquares().empty());
    EXPECT_EQ(Form1->MoveCount, 0);
    EXPECT_EQ(place(26), QPoint(302, 302));
    EXPECT_EQ(place(5), QPoint(44, 388));
}
