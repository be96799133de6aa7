// SPDX-License-Identifier: GPL-3.0-or-later
// Boxes that are open while a glide runs: the glide's ticks go on inside a modal box,
// and its closing SyncView may end the game and start the next one there. Whatever the
// order, each game's end is reported once, one new game follows it, and the person can
// move in that game. The responder's whileOpen runs the glide to its end while a chosen
// box is open, as a person who waits before closing it sees it.
#include <QFile>
#include <QTemporaryDir>

#include "mouse_input.h"
#include "play_helpers.h"

using namespace play_input;

namespace {

const QString kRefused = QStringLiteral("对不起,您不能这么走.");
const QString kWon = QStringLiteral("恭喜您,您胜利了.");
const QString kLost = QStringLiteral("非常遗憾,您输了,请继续努力.");
const QString kFull = QStringLiteral("已走满200步,本局和棋.");

// The plies before the king can be taken by a cannon, for each side that takes it:
// side 0's cannon reaches (4, 6) and the black advisor screens the black king; or side
// 1's cannon reaches (4, 3) and the red advisor screens the red king. They end with
// the taker to move.
const std::vector<Ply> kSide0TakesKing = {
    {0, 7, 2, 4, 2}, {1, 0, 9, 0, 8}, {0, 4, 2, 4, 6}, {1, 3, 9, 4, 8}};
const std::vector<Ply> kSide1TakesKing = {
    {0, 0, 0, 0, 1}, {1, 7, 7, 4, 7}, {0, 5, 0, 4, 1}, {1, 4, 7, 4, 3}, {0, 0, 1, 0, 2}};

class ModalTest : public WindowTest {
  protected:
    // Plays plies in the engine and records and logs them as the window would have.
    static void playRecorded(const std::vector<Ply>& plies) {
        for (const Ply& p : plies) {
            Form1->Turn = p.side;
            ASSERT_TRUE(Form1->SubmitMove(p.fromColumn, p.fromRow, p.toColumn, p.toRow));
            ++Form1->MoveCount;
            const int ply[4] = {p.fromColumn, p.fromRow, p.toColumn, p.toRow};
            std::copy(ply, ply + 4, Form1->GameRecord[Form1->MoveCount]);
            FinishGlide();
        }
        Form1->SyncView();
    }

    // Runs the glide to its end while the box with this text is open (once).
    void finishGlideWhile(const QString& text) {
        responder->whileOpen = [this, text](const ShownDialog& box) {
            if (box.text != text) return;
            responder->whileOpen = nullptr;
            FinishGlide();
        };
    }

    QStringList texts() const {
        QStringList list;
        for (const ShownDialog& box : responder->shown()) list << box.text;
        return list;
    }

    // The person is to move in a fresh game and can play a whole ply, which the
    // computer answers.
    static void expectPlayableNewGame(int humanSide) {
        FinishGlide();
        EXPECT_EQ(Form1->HumanSide, humanSide);
        EXPECT_EQ(Form1->MoveCount, humanSide);  // the computer's opening, if it opens
        EXPECT_EQ(Form1->Turn, humanSide);
        EXPECT_EQ(Form1->Memo2->Lines->count(), humanSide);
        EXPECT_FALSE(Form1->PieceHeld);
        if (humanSide == 1) ExpectComputerPly(1, 0);
        const int before = Form1->MoveCount;
        if (humanSide == 0) {
            DropMove(1, 0, 2, 2);
        } else {
            DropMove(0, 6, 0, 5);
        }
        EXPECT_EQ(Form1->MoveCount, before + 2) << "the person's move was not played and answered";
        FinishGlide();
    }
};

class ComputerTakesKingTest : public ModalTest, public ::testing::WithParamInterface<int> {};

}  // namespace

// The computer takes the person's king; while its piece glides the person drops the
// king's sprite, still shown, on the next square. The refusal box is open when the
// glide ends and reports the loss: the refused move's undo must not touch the new game.
TEST_P(ComputerTakesKingTest, RefusedDropDuringTheGlideLeavesAPlayableNewGame) {
    const int humanSide = GetParam();
    Form1->HumanSide = humanSide;
    const int computer = 1 - humanSide;
    playRecorded(computer == 0 ? kSide0TakesKing : kSide1TakesKing);
    ASSERT_EQ(Form1->Turn, computer);
    Form1->ComputerReply();
    ASSERT_EQ(getwinner(), computer) << "the computer did not take the king";
    ASSERT_TRUE(Form1->Timer1->enabled());

    const int kingRow = humanSide == 0 ? 0 : 9;
    const int games = Form1->GameNumber;
    finishGlideWhile(kRefused);
    DropMove(4, kingRow, humanSide == 0 ? 5 : 3, kingRow);

    EXPECT_EQ(texts(), (QStringList{kRefused, kLost}));
    EXPECT_EQ(Form1->GameNumber, games + 1);
    expectPlayableNewGame(humanSide);
}

INSTANTIATE_TEST_SUITE_P(BothSides, ComputerTakesKingTest, ::testing::Values(0, 1));

namespace {

struct EndCase {
    const char* name;
    int humanSide;
    std::vector<Ply> before;  // played and recorded first
    std::array<int, 4> drop;  // the person's ply, made while a glide runs
    QString text;             // the one box expected
};

class EndDuringGlideTest : public ModalTest, public ::testing::WithParamInterface<EndCase> {};

}  // namespace

// The person ends the game while a glide still runs: the box is open when the glide
// ends, and its SyncView must not report the same end again nor start a second game.
TEST_P(EndDuringGlideTest, IsReportedOnceWithOneNewGame) {
    const EndCase& c = GetParam();
    Form1->HumanSide = c.humanSide;
    if (c.before.empty()) {
        // A full record: its plies do not matter for the draw.
        Form1->MoveCount = TForm1::MaxPlies;
        Form1->Turn = 0;
    } else {
        playRecorded(c.before);
    }
    ASSERT_EQ(Form1->Turn, c.humanSide);
    // A glide under way, as after the computer's last ply: a piece of the person's
    // opponent glides one square down the board and back to its own square.
    TImage* glider = Form1->SpriteAtSquare(8, c.humanSide == 0 ? 9 : 0);
    ASSERT_NE(glider, nullptr);
    glider->setTop(glider->top() + 43);
    Form1->StartGlide(glider, glider->left(), glider->top() - 43);
    ASSERT_TRUE(Form1->Timer1->enabled());

    const int games = Form1->GameNumber;
    finishGlideWhile(c.text);
    DropMove(c.drop[0], c.drop[1], c.drop[2], c.drop[3]);

    EXPECT_EQ(texts(), QStringList{c.text});
    EXPECT_EQ(Form1->GameNumber, games + 1);
    expectPlayableNewGame(c.humanSide);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndDuringGlideTest,
    ::testing::Values(EndCase{"Side0TakesKing", 0, kSide0TakesKing, {4, 6, 4, 9}, kWon},
                      EndCase{"Side1TakesKing", 1, kSide1TakesKing, {4, 3, 4, 0}, kWon},
                      EndCase{"RecordFull", 0, {}, {1, 0, 2, 2}, kFull}),
    [](const ::testing::TestParamInfo<EndCase>& testInfo) { return testInfo.param.name; });

// Saving while the computer's king-taking piece glides: the glide ends while the save
// dialog is open and a new game starts, and the file holds the game that was shown,
// with the computer's last ply.
TEST_F(ModalTest, SaveKeepsTheGameShownWhenTheDialogOpened) {
    playRecorded(kSide1TakesKing);
    Form1->ComputerReply();
    ASSERT_EQ(getwinner(), 1);
    const Snapshot shown = snapshot();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("game"));
    responder->answerFile(file);
    responder->whileOpen = [this](const ShownDialog& box) {
        if (box.kind != QStringLiteral("save")) return;
        responder->whileOpen = nullptr;
        FinishGlide();
    };
    Form1->N3->Click();
    EXPECT_EQ(texts(), (QStringList{QString(), kLost}));
    EXPECT_EQ(Form1->MoveCount, 0);  // the new game

    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QByteArray expected = "0\r\n" + QByteArray::number(shown.moveCount) + "\r\n";
    for (int i = 0; i < shown.moveCount; ++i) {
        for (int k = 0; k < 4; ++k) expected += static_cast<char>('0' + shown.record[4 * i + k]);
        expected += "\r\n";
    }
    EXPECT_EQ(shown.moveCount, 6);
    EXPECT_EQ(saved.readAll(), expected);
}

namespace {

// A box of the person's, opened while the computer's king-taking piece glides.
struct PersonsBoxCase {
    const char* name;
    QString text;                                  // the box's text (empty for forms)
    std::function<void()> open;                    // opens it
    std::function<void(DialogResponder&)> answer;  // the person's answer, scripted
};

class PersonsBoxDuringAWinningGlideTest : public ModalTest,
                                          public ::testing::WithParamInterface<PersonsBoxCase> {};

}  // namespace

// One box at a time: the glide ends while the person's box is open, and the loss is
// reported only once that box has closed, alone, followed by one new game. A question
// about the game is withdrawn (answered No whatever the person would have said).
TEST_P(PersonsBoxDuringAWinningGlideTest, ReportsTheEndAfterTheBoxAlone) {
    const PersonsBoxCase& c = GetParam();
    playRecorded(kSide1TakesKing);
    Form1->ComputerReply();
    ASSERT_EQ(getwinner(), 1);
    ASSERT_TRUE(Form1->Timer1->enabled());
    const int games = Form1->GameNumber;
    c.answer(*responder);
    int boxesOpenAtTheLoss = 0;
    bool openedFirst = false;
    responder->whileOpen = [&](const ShownDialog& box) {
        if (box.text == kLost) {
            boxesOpenAtTheLoss = responder->openNow();
            return;
        }
        if (openedFirst) return;
        openedFirst = true;
        FinishGlide();
    };
    c.open();
    ASSERT_TRUE(openedFirst);
    ASSERT_EQ(responder->shown().size(), 2u);
    EXPECT_EQ(responder->shown()[0].text, c.text);
    EXPECT_EQ(responder->shown()[1].text, kLost);
    EXPECT_EQ(boxesOpenAtTheLoss, 1) << "the loss was shown over the person's box";
    EXPECT_EQ(Form1->GameNumber, games + 1);
    responder->whileOpen = nullptr;
    expectPlayableNewGame(0);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, PersonsBoxDuringAWinningGlideTest,
    ::testing::Values(PersonsBoxCase{"RefusedDrop", kRefused, [] { DropMove(4, 0, 5, 0); },
                                     [](DialogResponder&) {}},
                      PersonsBoxCase{"DrawOffer", QStringLiteral("电脑拒绝了您的求和要求."),
                                     [] { Form1->SpeedButton3->OnClick(Form1->SpeedButton3); },
                                     [](DialogResponder&) {}},
                      PersonsBoxCase{"NewGameQuestionWithdrawn", QStringLiteral("重新开始游戏?"),
                                     [] { Form1->N2->Click(); },
                                     [](DialogResponder& r) { r.answerMessage(IDYES); }},
                      PersonsBoxCase{"AboutBox", QString(), [] { Form1->N11->Click(); },
                                     [](DialogResponder& r) { r.answerForm(mrCancel); }},
                      PersonsBoxCase{"OpenDialogCancelled", QString(), [] { Form1->N4->Click(); },
                                     [](DialogResponder& r) { r.answerFile(QString()); }}),
    [](const ::testing::TestParamInfo<PersonsBoxCase>& testInfo) { return testInfo.param.name; });

// The question withdrawn when its game ends: it counts as answered No, and the person's
// Yes does not start a second new game.
TEST_F(ModalTest, QuestionWhoseGameIsOverIsWithdrawn) {
    playRecorded(kSide1TakesKing);
    Form1->ComputerReply();
    ASSERT_EQ(getwinner(), 1);
    const int games = Form1->GameNumber;
    responder->answerMessage(IDYES);
    finishGlideWhile(QStringLiteral("重新开始游戏?"));
    Form1->N2->Click();
    EXPECT_EQ(responder->withdrawn(), 1);
    EXPECT_EQ(responder->pendingAnswers(), 0);
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("重新开始游戏?"), kLost}));
    EXPECT_EQ(Form1->GameNumber, games + 1);
}

// A question answered while a glide that decides nothing still runs: the new game
// stops the glide, so no sprite of the new game moves afterwards.
TEST_F(ModalTest, NewGameStopsAGlideOfTheOldGame) {
    DropMove(7, 2, 4, 2);
    ASSERT_TRUE(Form1->Timer1->enabled());
    for (int tick = 0; tick < 5; ++tick) Form1->Timer1->Step();
    responder->answerMessage(IDYES);
    Form1->N2->Click();
    EXPECT_FALSE(Form1->Timer1->enabled());
    EXPECT_EQ(Form1->GlideSprite, nullptr);
    EXPECT_EQ(Form1->MoveCount, 0);
    // Every sprite stands on its starting square.
    for (int n = 1; n <= 32; ++n) {
        EXPECT_EQ((place(n).x() - 1) % 43, 0) << n;
        EXPECT_EQ((place(n).y() - 1) % 43, 0) << n;
    }
    EXPECT_EQ(place(26), QPoint(302, 302));  // the red cannon at home on (7, 2)
}
