// SPDX-License-Identifier: GPL-3.0-or-later
// The buttons and menu commands: take back, resign, draw offer, exit, new game, the
// three strengths, the settings dialog and the About box. Moves are played through
// move input and the computer's replies through the engine; every check holds
// whichever move the engine chooses (it may answer from its opening book at random).
#include <dlfcn.h>

#include <QTest>
#include <QTimer>
#include <vector>

#include "play_helpers.h"
#include "window_fixture.h"

// The engine's strength as the window last set it. The program's calls of setsearchdep
// bind to this definition, which records the level and hands it on to the engine
// library's own.
namespace {
int lastLevel = -1;
}

extern "C" void setsearchdep(unsigned char level) {
    using Setter = void (*)(unsigned char);
    static const auto engineSetter = reinterpret_cast<Setter>(dlsym(RTLD_NEXT, "setsearchdep"));
    lastLevel = level;
    engineSetter(level);
}

namespace {

void clickButton(TSpeedButton* button) {
    QTest::mouseClick(button->widget(), Qt::LeftButton, {}, QPoint(30, 10));
}

const ShownDialog& onlyBox(const DialogResponder& responder) {
    EXPECT_EQ(responder.shown().size(), 1u);
    return responder.shown().back();
}

}  // namespace

using CommandsTest = WindowTest;

TEST_F(CommandsTest, TakeBackReturnsToTheStartThenDoesNothing) {
    const Snapshot start = snapshot();
    humanMove(1, 0, 2, 2);
    ASSERT_EQ(Form1->Memo2->Lines->count(), 2);

    Form1->SpeedButton1->OnClick(Form1->SpeedButton1);
    EXPECT_EQ(snapshot(), start);
    EXPECT_EQ(Form1->Turn, 0);

    Form1->SpeedButton1->OnClick(Form1->SpeedButton1);
    EXPECT_EQ(snapshot(), start);
    EXPECT_TRUE(responder->shown().empty());

    // The player moves again from the start, and it is recorded as ply 1.
    humanMove(7, 0, 6, 2);
    EXPECT_EQ(Form1->GameRecord[1][0], 7);
    EXPECT_EQ(Form1->Memo2->Lines->strings(0), QStringLiteral("人方: 7062"));
}

TEST_F(CommandsTest, TakeBackKeepsTheComputersOpeningPly) {
    chooseFirstMover(*responder, 1);
    ASSERT_EQ(Form1->MoveCount, 1);
    const Snapshot opened = snapshot();

    Form1->SpeedButton1->OnClick(Form1->SpeedButton1);  // one ply only: nothing happens
    EXPECT_EQ(snapshot(), opened);

    humanMove(0, 6, 0, 5);  // a soldier step that every opening of side 0 leaves open
    ASSERT_EQ(Form1->MoveCount, 3);
    Form1->SpeedButton1->OnClick(Form1->SpeedButton1);
    EXPECT_EQ(snapshot(), opened);
    EXPECT_EQ(Form1->Turn, 1);  // the player's turn
    ASSERT_EQ(Form1->Memo2->Lines->count(), 1);
    EXPECT_TRUE(Form1->Memo2->Lines->strings(0).startsWith(QStringLiteral("机方: ")));
}

// A take-back while the computer's piece still glides ends the glide first: at once
// the pieces stand where the engine says, and no tick moves a sprite afterwards.
TEST_F(CommandsTest, TakeBackDuringAGlide) {
    const Snapshot start = snapshot();
    dropMove(1, 0, 2, 2);
    ASSERT_EQ(Form1->MoveCount, 2);
    ASSERT_TRUE(Form1->Timer1->enabled());
    for (int tick = 0; tick < 7; ++tick) Form1->Timer1->Step();
    Form1->SpeedButton1->OnClick(Form1->SpeedButton1);
    EXPECT_FALSE(Form1->Timer1->enabled());
    EXPECT_EQ(snapshot(), start);
    for (int tick = 0; tick < 25; ++tick) Form1->Timer1->Step();
    EXPECT_EQ(snapshot(), start);
    EXPECT_TRUE(responder->shown().empty());
}

// A take-back while the computer's king-taking piece glides: the glide's end comes
// first and reports the loss, and the new game is not taken back.
TEST_F(CommandsTest, TakeBackDuringAWinningGlideReportsTheLoss) {
    const int plies[][5] = {
        {0, 0, 0, 0, 1}, {1, 7, 7, 4, 7}, {0, 5, 0, 4, 1}, {1, 4, 7, 4, 3}, {0, 0, 1, 0, 2}};
    for (const auto& p : plies) {
        Form1->Turn = p[0];
        ASSERT_TRUE(Form1->SubmitMove(p[1], p[2], p[3], p[4]));
        Form1->RecordPly(p[1], p[2], p[3], p[4]);
        finishGlide();
    }
    Form1->ComputerReply();
    ASSERT_EQ(getwinner(), 1);
    ASSERT_TRUE(Form1->Timer1->enabled());
    Form1->SpeedButton1->OnClick(Form1->SpeedButton1);
    const ShownDialog& box = onlyBox(*responder);
    EXPECT_EQ(box.text, QStringLiteral("非常遗憾,您输了,请继续努力."));
    EXPECT_FALSE(Form1->Timer1->enabled());
    EXPECT_EQ(Form1->MoveCount, 0);
    EXPECT_EQ(getwinner(), 255);
}

TEST_F(CommandsTest, ResignAtAnyMomentStartsANewGame) {
    showMainWindow();
    // Before the first move.
    const Snapshot start = snapshot();
    clickButton(Form1->SpeedButton2);
    const ShownDialog& box = onlyBox(*responder);
    EXPECT_EQ(box.kind, QStringLiteral("message"));
    EXPECT_EQ(box.caption, QStringLiteral("信息"));
    EXPECT_EQ(box.text, QStringLiteral("您已经认输了,请继续努力."));
    EXPECT_EQ(box.buttons, (std::vector<String>{"OK"}));
    EXPECT_EQ(snapshot(), start);

    // In the middle of a game.
    humanMove(1, 0, 2, 2);
    responder->clearShown();
    clickButton(Form1->SpeedButton2);
    EXPECT_EQ(onlyBox(*responder).text, QStringLiteral("您已经认输了,请继续努力."));
    EXPECT_EQ(snapshot(), start);
}

TEST_F(CommandsTest, ResignWhenTheComputerMovesFirstLetsItOpenAgain) {
    chooseFirstMover(*responder, 1);
    humanMove(0, 6, 0, 5);
    responder->clearShown();
    Form1->SpeedButton2->OnClick(Form1->SpeedButton2);
    EXPECT_EQ(onlyBox(*responder).text, QStringLiteral("您已经认输了,请继续努力."));
    EXPECT_EQ(Form1->MoveCount, 1);
    EXPECT_EQ(Form1->Turn, 1);
    ASSERT_EQ(Form1->Memo2->Lines->count(), 1);
    EXPECT_TRUE(Form1->Memo2->Lines->strings(0).startsWith(QStringLiteral("机方: ")));
}

TEST_F(CommandsTest, DrawOfferIsRefusedAndNothingChanges) {
    showMainWindow();
    humanMove(1, 0, 2, 2);
    const Snapshot before = snapshot();
    clickButton(Form1->SpeedButton3);
    const ShownDialog& box = onlyBox(*responder);
    EXPECT_EQ(box.caption, QStringLiteral("信息"));
    EXPECT_EQ(box.text, QStringLiteral("电脑拒绝了您的求和要求."));
    EXPECT_EQ(box.buttons, (std::vector<String>{"OK"}));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(CommandsTest, NewGameAsksFirst) {
    humanMove(1, 0, 2, 2);
    const Snapshot played = snapshot();

    responder->answerMessage(IDNO);
    Form1->N2->Click();
    const ShownDialog& box = onlyBox(*responder);
    EXPECT_EQ(box.caption, QStringLiteral("信息"));
    EXPECT_EQ(box.text, QStringLiteral("重新开始游戏?"));
    EXPECT_EQ(box.buttons, (std::vector<String>{"Yes", "No"}));
    EXPECT_EQ(snapshot(), played);

    responder->answerMessage(IDYES);
    Form1->N2->Click();
    EXPECT_EQ(responder->pendingAnswers(), 0);
    EXPECT_EQ(Form1->MoveCount, 0);
    EXPECT_EQ(Form1->Turn, 0);
    EXPECT_EQ(Form1->Memo2->Lines->count(), 0);
    EXPECT_EQ(getboardbylocation(1, 0), 2);  // the horse is home again
}

// Exit ends the program at once, also while the computer's piece glides: the glide's
// clock stops, so its end cannot report anything on the way out.
TEST_F(CommandsTest, ExitAtOnceEvenDuringAGlide) {
    showMainWindow();
    for (auto exit : {+[] { clickButton(Form1->SpeedButton4); }, +[] { Form1->N8->Click(); }}) {
        Form1->NewGame();
        dropMove(1, 0, 2, 2);
        ASSERT_TRUE(Form1->Timer1->enabled());
        responder->clearShown();
        exit();
        ASSERT_EQ(responder->shown().size(), 1u);
        EXPECT_EQ(responder->shown()[0].kind, QStringLiteral("terminate"));
        EXPECT_FALSE(Form1->Timer1->enabled());
    }
}

TEST_F(CommandsTest, StrengthCheckMarksAndEngineLevel) {
    struct Choice {
        TMenuItem* item;
        int level;
    };
    EXPECT_EQ(lastLevel, 3);  // set at start-up
    const Choice choices[] = {{Form1->N17, 7}, {Form1->N17, 7}, {Form1->N16, 5}, {Form1->N7, 3}};
    for (const Choice& choice : choices) {
        lastLevel = -1;
        choice.item->Click();
        EXPECT_EQ(lastLevel, choice.level);
        EXPECT_EQ(Form1->N7->checked(), choice.item == Form1->N7);
        EXPECT_EQ(Form1->N16->checked(), choice.item == Form1->N16);
        EXPECT_EQ(Form1->N17->checked(), choice.item == Form1->N17);
    }
    EXPECT_TRUE(responder->shown().empty());
}

TEST_F(CommandsTest, StrengthSurvivesANewGameAndKeepsTheGame) {
    humanMove(1, 0, 2, 2);
    const Snapshot played = snapshot();
    Form1->N16->Click();
    EXPECT_EQ(snapshot(), played);
    Form1->SpeedButton2->OnClick(Form1->SpeedButton2);
    EXPECT_TRUE(Form1->N16->checked());
    EXPECT_FALSE(Form1->N7->checked());
}

TEST_F(CommandsTest, SettingsDialogShowsTheSettingInForce) {
    bool first = false, second = false;
    auto look = [&](TForm& form) {
        auto& dialog = static_cast<TForm2&>(form);
        first = dialog.RadioButton1->checked();
        second = dialog.RadioButton2->checked();
    };
    responder->answerForm(mrCancel, look);
    Form1->N6->Click();
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);

    chooseFirstMover(*responder, 1);
    responder->answerForm(mrCancel, look);
    Form1->N6->Click();
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    ASSERT_GE(responder->shown().size(), 1u);
    EXPECT_EQ(responder->shown().back().kind, QStringLiteral("form"));
    EXPECT_EQ(responder->shown().back().caption, QStringLiteral("设置"));
}

// Cancel, the close box and Esc all leave HumanSide and the game untouched, even when
// the other choice was selected in the dialog.
TEST_F(CommandsTest, SettingsDialogCancelledInEveryWay) {
    humanMove(1, 0, 2, 2);
    const Snapshot played = snapshot();
    auto pickComputer = [](TForm& form) {
        static_cast<TForm2&>(form).RadioButton2->setChecked(true);
    };

    responder->answerForm(mrNone, [&](TForm& form) {
        pickComputer(form);
        static_cast<TForm2&>(form).BitBtn2->Click();
    });
    Form1->N6->Click();
    EXPECT_EQ(snapshot(), played);

    // Close box and Esc of the real dialog, without the responder.
    responder.reset();
    for (auto dismiss : {+[](QWidget* dialog) { dialog->close(); },
                         +[](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }}) {
        bool wasShown = false;
        QTimer::singleShot(0, [dismiss, &wasShown] {
            QWidget* dialog = Form2->widget();
            wasShown = dialog->isVisible();
            Form2->RadioButton2->setChecked(true);
            dismiss(dialog);
        });
        Form1->N6Click(nullptr);
        EXPECT_TRUE(wasShown);
        EXPECT_EQ(Form2->modalResult(), mrCancel);
        EXPECT_EQ(snapshot(), played);
    }
    responder = std::make_unique<DialogResponder>();
}

TEST_F(CommandsTest, SettingsOkStartsANewGameEvenWithTheSameChoice) {
    humanMove(1, 0, 2, 2);
    responder->answerForm(mrNone, [](TForm& form) {
        auto& dialog = static_cast<TForm2&>(form);
        EXPECT_TRUE(dialog.RadioButton1->checked());
        dialog.BitBtn1->Click();
    });
    Form1->N6->Click();
    EXPECT_EQ(Form1->HumanSide, 0);
    EXPECT_EQ(Form1->MoveCount, 0);
    EXPECT_EQ(Form1->Memo2->Lines->count(), 0);

    // The computer first: it opens at once, and side 1 is at the bottom.
    chooseFirstMover(*responder, 1);
    EXPECT_EQ(Form1->MoveCount, 1);
    EXPECT_EQ(Form1->Turn, 1);
    EXPECT_EQ(Form1->PieceSprites[4]->top(), 388);  // black chariot (0, 9) at the bottom

    // Back to the human first.
    chooseFirstMover(*responder, 0);
    EXPECT_EQ(Form1->MoveCount, 0);
    EXPECT_EQ(Form1->PieceSprites[1]->top(), 388);  // red chariot (0, 0) at the bottom
}

TEST_F(CommandsTest, AboutBoxClosesWithCancelAndChangesNothing) {
    const Snapshot start = snapshot();
    responder->answerForm(mrNone, [](TForm& form) { static_cast<TForm3&>(form).Button1->Click(); });
    Form1->N11->Click();
    ASSERT_EQ(responder->shown().size(), 1u);
    EXPECT_EQ(responder->shown()[0].caption, QStringLiteral("关于"));
    EXPECT_EQ(Form3->modalResult(), mrCancel);
    EXPECT_EQ(snapshot(), start);
    EXPECT_EQ(Form3->Label2->caption(), QStringLiteral("版权所有 (C) 2026 xqboard 开发者"));
}
