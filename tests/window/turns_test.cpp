// SPDX-License-Identifier: GPL-3.0-or-later
// Turn flow and the move log: one exchange with the computer, the computer opening when
// the human plays black, the log's labels and digits, refused plies, plies replayed
// without animation, a full game record, and a computer left without a move.
#include "mouse_input.h"

using namespace play_input;

namespace {

const QString kDraw = QStringLiteral("已走满200步,本局和棋.");
const QString kHumanWins = QStringLiteral("恭喜您,您胜利了.");

using TurnFlowTest = WindowTest;

std::vector<int> EngineBoard() {
    std::vector<int> board;
    for (int i = 0; i < 90; ++i) {
        board.push_back(getboardbylocation(static_cast<unsigned char>(i / 10),
                                           static_cast<unsigned char>(i % 10)));
    }
    return board;
}

QStringList Log() {
    QStringList lines;
    for (int i = 0; i < Form1->Memo2->Lines->count(); ++i) lines << Form1->Memo2->Lines->strings(i);
    return lines;
}

void ExpectFreshGame(int humanSide) {
    EXPECT_EQ(Form1->MoveCount, humanSide);
    EXPECT_EQ(Form1->Turn, humanSide);
    EXPECT_EQ(Form1->Memo2->Lines->count(), humanSide);
    EXPECT_FALSE(Form1->PieceHeld);
}

}  // namespace

TEST_F(TurnFlowTest, OneExchangeRecordsAndLogsBothPlies) {
    const std::vector<int> start = EngineBoard();
    DropMove(1, 0, 2, 2);
    ASSERT_EQ(Form1->MoveCount, 2);
    EXPECT_EQ(Form1->Turn, 0);  // the human may move while the computer's piece glides
    EXPECT_TRUE(Form1->Timer1->enabled());
    const QStringList log = Log();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0], QStringLiteral("人方: 1022"));
    ExpectComputerPly(2, 1);

    // The computer's from square was read from its sprite: in the position before its
    // ply, that square held the piece the engine moved.
    const int* ply = Form1->GameRecord[2];
    unsigned char piece = 0, column = 0, row = 0;
    getlastmotion(&piece, &column, &row);
    backstep(1);
    EXPECT_EQ(
        getboardbylocation(static_cast<unsigned char>(ply[0]), static_cast<unsigned char>(ply[1])),
        piece);
    movechessbylocation(1, static_cast<unsigned char>(ply[0]), static_cast<unsigned char>(ply[1]),
                        column, row);

    FinishGlide();
    const TImage* moved = sprite(Form1->SpriteOfPiece[piece]);
    EXPECT_EQ(QPoint(moved->left(), moved->top()), SquareCorner(ply[2], ply[3]));
    EXPECT_NE(EngineBoard(), start);
    EXPECT_TRUE(responder->shown().empty());
}

// With HumanSide 1 every new game begins with the computer's ply; the human's first ply
// is ply 2 and gets the human's label.
TEST_F(TurnFlowTest, ComputerOpensWhenTheHumanPlaysBlack) {
    Form1->HumanSide = 1;
    Form1->NewGame();
    ASSERT_EQ(Form1->MoveCount, 1);
    EXPECT_EQ(Form1->Turn, 1);
    ASSERT_EQ(Form1->Memo2->Lines->count(), 1);
    ExpectComputerPly(1, 0);
    EXPECT_TRUE(Form1->Timer1->enabled());
    FinishGlide();

    // The black horse (1, 9) to (2, 7), unless the opening took the horse; then the
    // other one, (7, 9) to (6, 7).
    const bool left = getboardbylocation(1, 9) == 22 && getboardbylocation(2, 7) == 255;
    if (left) {
        DropMove(1, 9, 2, 7);
    } else {
        DropMove(7, 9, 6, 7);
    }
    ASSERT_EQ(Form1->MoveCount, 3);
    EXPECT_EQ(Form1->Turn, 1);
    EXPECT_EQ(Form1->Memo2->Lines->strings(1),
              left ? QStringLiteral("人方: 1927") : QStringLiteral("人方: 7967"));
    ExpectComputerPly(3, 0);
    FinishGlide();
    EXPECT_TRUE(responder->shown().empty());
}

// The log's digits: columns as they are; rows as they are in the human's lines and
// mirrored in the computer's, whichever side the human plays. SubmitMove labels a ply
// by the parity of the plies recorded before it, as a replay does.
struct LogLineCase {
    const char* name;
    int humanSide;
    int moveCount;
    const char* line;
};

class LogLineTest : public WindowTest, public ::testing::WithParamInterface<LogLineCase> {};

TEST_P(LogLineTest, CannonToTheCentre) {
    const LogLineCase& c = GetParam();
    Form1->HumanSide = c.humanSide;
    Form1->MoveCount = c.moveCount;
    Form1->Turn = 0;
    ASSERT_TRUE(Form1->SubmitMove(7, 2, 4, 2));
    ASSERT_EQ(Form1->Memo2->Lines->count(), 1);
    EXPECT_EQ(Form1->Memo2->Lines->strings(0), QString::fromUtf8(c.line));
    EXPECT_EQ(Form1->Turn, 1);
    EXPECT_EQ(getboardbylocation(4, 2), 5);
    Form1->Timer1->setEnabled(false);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LogLineTest,
    ::testing::Values(LogLineCase{"HumansPly", 0, 0, "人方: 7242"},
                      LogLineCase{"ComputersPly", 1, 0, "机方: 7747"},
                      LogLineCase{"HumanAsBlackOddCount", 1, 1, "人方: 7242"},
                      LogLineCase{"ComputerAsBlackEvenCount", 0, 1, "机方: 7747"}),
    [](const ::testing::TestParamInfo<LogLineCase>& testInfo) { return testInfo.param.name; });

// A refused ply, after one exchange: engine, Turn, MoveCount, record and log stay as
// they were, and the piece is back on its square.
TEST_F(TurnFlowTest, RefusedPlyLeavesStateAndLogUnchanged) {
    DropMove(1, 0, 2, 2);
    ASSERT_EQ(Form1->MoveCount, 2);
    FinishGlide();
    const std::vector<int> board = EngineBoard();
    const QStringList log = Log();
    int record[3][4];
    std::copy(&Form1->GameRecord[0][0], &Form1->GameRecord[0][0] + 12, &record[0][0]);
    const QPoint chariot = place(1);

    DropMove(0, 0, 1, 1);  // a chariot does not move diagonally
    ASSERT_EQ(responder->shown().size(), 1u);
    EXPECT_EQ(responder->last().text, QStringLiteral("对不起,您不能这么走."));
    EXPECT_EQ(EngineBoard(), board);
    EXPECT_EQ(Log(), log);
    EXPECT_EQ(Form1->Turn, 0);
    EXPECT_EQ(Form1->MoveCount, 2);
    EXPECT_TRUE(std::equal(&record[0][0], &record[0][0] + 12, &Form1->GameRecord[0][0]));
    EXPECT_EQ(place(1), chariot);
    EXPECT_FALSE(Form1->PieceHeld);
    EXPECT_FALSE(Form1->Timer1->enabled());
}

// While a game file is replayed nothing glides: the sprite goes straight to its square,
// and a refused ply keeps its log line and still hands the turn over.
TEST_F(TurnFlowTest, ReplayedPliesMoveSpritesAtOnce) {
    Form1->AnimateMoves = false;
    EXPECT_TRUE(Form1->SubmitMove(7, 2, 4, 2));
    EXPECT_EQ(place(26), QPoint(173, 302));
    EXPECT_FALSE(Form1->Timer1->enabled());
    EXPECT_EQ(Form1->Turn, 1);
    Form1->MoveCount = 1;
    EXPECT_FALSE(Form1->SubmitMove(1, 9, 1, 8));  // no horse move
    EXPECT_EQ(Form1->Turn, 0);
    EXPECT_EQ(Log(), (QStringList{QStringLiteral("人方: 7242"), QStringLiteral("机方: 1011")}));
    EXPECT_FALSE(Form1->Timer1->enabled());
    Form1->AnimateMoves = true;
    EXPECT_TRUE(responder->shown().empty());
}

// The record holds 200 plies. With the human to move on a full record (a loaded game
// of 200 plies) the drop never reaches the engine: the game ends as a draw.
TEST_F(TurnFlowTest, FullRecordEndsTheGameAsADrawBeforeTheHumansPly) {
    Form1->MoveCount = TForm1::MaxPlies;
    Form1->Turn = 0;
    Form1->PieceClick(sprite(5));
    ASSERT_TRUE(Form1->PieceHeld);
    sprite(5)->setLeft(87);
    sprite(5)->setTop(302);
    Form1->PieceClick(sprite(5));
    ASSERT_EQ(responder->shown().size(), 1u);
    EXPECT_EQ(responder->last().caption, QStringLiteral("信息"));
    EXPECT_EQ(responder->last().text, kDraw);
    EXPECT_EQ(responder->last().buttons, (std::vector<String>{"OK"}));
    ExpectFreshGame(0);
    EXPECT_EQ(place(5), QPoint(44, 388));
    EXPECT_EQ(getboardbylocation(1, 0), 2);
    EXPECT_FALSE(Form1->Timer1->enabled());
}

// With HumanSide 0 the computer makes ply 200; when its glide ends, the draw.
TEST_F(TurnFlowTest, FullRecordEndsTheGameAsADrawWhenTheComputersLastPlyHasGlided) {
    Form1->MoveCount = TForm1::MaxPlies - 2;
    DropMove(1, 0, 2, 2);
    ASSERT_EQ(Form1->MoveCount, TForm1::MaxPlies);
    EXPECT_EQ(Form1->GameRecord[TForm1::MaxPlies - 1][0], 1);
    ExpectComputerPly(TForm1::MaxPlies, 1, 2);  // its line is the log's second
    EXPECT_TRUE(responder->shown().empty());
    FinishGlide();
    ASSERT_EQ(responder->shown().size(), 1u);
    EXPECT_EQ(responder->last().text, kDraw);
    ExpectFreshGame(0);
}

// With HumanSide 1 the human makes ply 200; the computer has no room to answer.
TEST_F(TurnFlowTest, FullRecordEndsTheGameAsADrawBeforeTheComputersPly) {
    Form1->HumanSide = 1;
    Form1->NewGame();
    FinishGlide();
    ASSERT_EQ(Form1->MoveCount, 1);
    Form1->MoveCount = TForm1::MaxPlies - 1;
    const int from = getboardbylocation(1, 9) == 22 && getboardbylocation(2, 7) == 255 ? 1 : 7;
    DropMove(from, 9, from == 1 ? 2 : 6, 7);
    ASSERT_EQ(responder->shown().size(), 1u);
    EXPECT_EQ(responder->last().text, kDraw);
    EXPECT_EQ(Form1->GameRecord[TForm1::MaxPlies][0], from);  // the human's ply 200
    // The new game has begun with the computer's opening.
    ExpectFreshGame(1);
    ExpectComputerPly(1, 0);
    FinishGlide();
}

// Side 1 left with its king, both advisors and a horse on the palace centre, the
// horse's legs blocked by two red chariots and a red soldier: after the human's last
// ply the computer has no move at all. No ply is recorded or animated; the human has
// won and a new game starts.
TEST_F(TurnFlowTest, ComputerWithoutAMoveLosesAndNothingIsRecorded) {
    SetUpPosition({
        {1, 1, 9, 2, 7},
        {1, 2, 7, 4, 8},  // black horse to the palace centre
        // One red chariot takes the cannon, an elephant, two soldiers and a chariot.
        {0, 0, 0, 0, 1},
        {0, 0, 1, 3, 1},
        {0, 3, 1, 3, 7},
        {0, 3, 7, 1, 7},
        {0, 1, 7, 1, 9},
        {0, 1, 9, 2, 9},
        {0, 2, 9, 2, 6},
        {0, 2, 6, 0, 6},
        {0, 0, 6, 0, 9},
        // The other takes the rest but the centre soldier, which a red soldier takes.
        {0, 8, 0, 8, 1},
        {0, 8, 1, 5, 1},
        {0, 5, 1, 5, 7},
        {0, 5, 7, 7, 7},
        {0, 7, 7, 7, 9},
        {0, 7, 9, 6, 9},
        {0, 6, 9, 6, 6},
        {0, 6, 6, 8, 6},
        {0, 8, 6, 8, 9},
        {0, 4, 3, 4, 4},
        {0, 4, 4, 4, 5},
        {0, 4, 5, 4, 6},
        {0, 4, 6, 4, 7},
        // The chariots close in on the horse's legs.
        {0, 0, 9, 0, 8},
        {0, 0, 8, 3, 8},
        {0, 8, 9, 8, 8},
    });
    Form1->MoveCount = 4;
    Form1->Turn = 0;
    Form1->GameRecord[5][0] = -7;  // the computer's ply would go here
    Form1->Memo2->Lines->Add(QStringLiteral("4 earlier lines"));

    DropMove(8, 8, 5, 8);
    ASSERT_EQ(responder->shown().size(), 1u);
    EXPECT_EQ(responder->last().caption, QStringLiteral("信息"));
    EXPECT_EQ(responder->last().text, kHumanWins);
    EXPECT_EQ(Form1->GameRecord[5][0], 8);  // the human's ply, recorded as ply 5
    EXPECT_EQ(Form1->GameRecord[6][0], 0);  // and nothing after it
    EXPECT_FALSE(Form1->Timer1->enabled());
    ExpectFreshGame(0);
    EXPECT_EQ(getboardbylocation(4, 8), 255);
    EXPECT_EQ(getboardbylocation(1, 9), 22);
}
